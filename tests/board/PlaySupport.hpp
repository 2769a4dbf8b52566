#pragma once
// Boards laid out colour by colour, and the moves of a player on them.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/BoardRelay.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/StartRuns.hpp"
#include "game_harness/Tutorials.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/UiInput.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Label.hpp"
#include "tests/board/BoardTestSupport.hpp"
#include "tutorial/GuideTypeData.hpp"

namespace board_tests {

// A square level whose colours are drawn as rows of digits, top row first
// (each digit a colour slot). Five colours are active, so slot 0 is written 5.
inline nlohmann::json paintedLevel(const std::vector<std::string>& rows) {
    const int h = int(rows.size()), w = int(rows.front().size());
    auto level = blankLevel(w, h);
    level["gameManager"]["size"] = 0.52; // the whole board on the 480 x 800 screen
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const int slot = rows[size_t(r)][size_t(x)] - '0';
            level["layout"]["colorArray"][size_t(r * w + x)] = slot == 0 ? 5 : slot;
        }
    return level;
}

// The colours on the board as the same picture ('.' for an empty cell).
inline std::vector<std::string> picture(game::GameManager* gm) {
    std::vector<std::string> rows;
    for (int y = gm->boardHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < gm->boardWidth; ++x) {
            game::Board* b = gm->board(x, y);
            row += b->isFilled() ? char('0' + b->piece()->slotNum) : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// The cells that keep a board from settling, one line each, for a failure message.
inline std::string unsettled(game::GameManager* gm) {
    std::string out;
    for (int y = gm->boardHeight - 1; y >= 0; --y)
        for (int x = 0; x < gm->boardWidth; ++x) {
            game::Board* b = gm->board(x, y);
            const bool removing = b->piece() && b->piece()->removalPending;
            if (!b->isFalling && !b->isBeingDelayed && !b->isActive && !removing && (b->isFilled() || !b->replacementNeeded()))
                continue;
            out += "(" + std::to_string(x) + "," + std::to_string(y) + ") " + (b->pnd() ? b->pnd()->kindClass() : "no panel") +
                   (b->isFilled() ? " " + b->pd()->kindClass() : " empty") + (b->isFalling ? " falling" : "") +
                   (b->isBeingDelayed ? " delayed" : "") + (b->isActive ? " active" : "") +
                   (removing ? " removal-pending" : "") + (b->replacementNeeded() ? " needs-refill" : "") + "\n";
        }
    return out;
}

inline int colourAt(game::GameManager* gm, int x, int y) {
    game::Board* b = gm->board(x, y);
    return b->isFilled() ? b->piece()->slotNum : -1;
}

// Builds the level, starts the game and lets the first match pass run.
inline game::GameManager* startLevel(testing_support::Harness& h, const nlohmann::json& level, const std::string& name) {
    game::GameManager* gm = buildFixture(h, level, name);
    if (!gm) return nullptr;
    game::WinningConditions::running->startThisGame();
    h.stepSeconds(0.25);
    return gm;
}

// Steps until the board has settled and been searched (or `limit` seconds).
inline bool settle(testing_support::Harness& h, game::GameManager* gm, double limit = 10) {
    for (double t = 0; t < limit; t += h.frameSeconds()) {
        if (gm->checkedPossibleMove || gm->isCheckingPossibleMoves) return true;
        h.step();
    }
    return false;
}

// The moves left as the HUD draws them.
inline std::string movesShown(game::GameManager* gm) {
    auto* hud = gm ? gm->gameObject()->getComponent<game::GameUIManager>() : nullptr;
    return hud && hud->moveleftLabel ? hud->moveleftLabel->text() : "<no moves label>";
}

// The screen point of a cell's centre.
inline engine::Vec2 cellOnScreen(game::GameManager* gm, int x, int y) {
    const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(gm->board(x, y)->position);
    return {p.x, p.y};
}

inline engine::Vec3 pieceObjectAt(game::GameManager* gm, int x, int y) {
    game::Board* b = gm->board(x, y);
    return b->piece() && b->piece()->thisPiece ? b->piece()->thisPiece->transform().position() : engine::Vec3{};
}

// Builds shipped level n from its file, starts the game and lets the first pass run.
inline game::GameManager* startShippedLevel(testing_support::Harness& h, int n) {
    testing_support::skipTutorials();
    openShippedLevel(h, n);
    if (!game::WinningConditions::running) return nullptr;
    game::WinningConditions::running->startThisGame();
    h.stepSeconds(0.25);
    return game::RunningLevel::gm.get();
}

// Makes the taught swap of a guided level's step, waits until the board has
// settled and `afterwards` seconds more, and answers the cells that scored
// (empty when the board did not settle).
inline std::set<std::pair<int, int>> playTaughtSwap(testing_support::Harness& h, game::GameManager* gm, int level, int step,
                                                    double afterwards = 0) {
    std::set<std::pair<int, int>> scored;
    game::BoardRelay::dlgOnScoreIssue.push_back([&scored](int num, int x, int y) {
        scored.insert({x, y});
        return num;
    });
    const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(level - 1)][size_t(step)];
    gm->draggedFromHere({pair[0][0], pair[0][1]}, {pair[1][0], pair[1][1]});
    h.stepSeconds(gm->gemSwitchSpeed + 0.1);
    // A long cascade of refills that match again can take more than 10 s.
    bool settled = settle(h, gm, 30);
    if (settled && afterwards > 0) {
        h.stepSeconds(afterwards);
        settled = settle(h, gm, 30);
    }
    game::BoardRelay::dlgOnScoreIssue.pop_back();
    if (!settled) scored.clear();
    return scored;
}

// The partner of a swap that moves `from` into a neighbour where it fires a
// swap combination or where its colour completes a run.
// Every neighbour the piece at `from` can be swapped with to make a move:
// a special with a special, or a piece into a run. The game's own would-match
// tests decide, so a refused swap (a wall, a lock) is never offered.
// Whether the board lets the pieces of the two cells change places at all
// (the same questions a player's drag gets: walls, panels, falls, locks).
inline bool swapAllowed(game::Board* a, game::Board* b) {
    if (!a || !b || !a->isFilled() || !b->isFilled() || a->isFalling || b->isFalling) return false;
    game::SubBoardPanel* wall = a->getSubPanelBetween(b);
    if (wall && wall->wallKind() && !wall->isSwitchable()) return false;
    if (!a->panel || !b->panel || !a->panel->isSwitchable() || !b->panel->isSwitchable()) return false;
    return !game::isLockedPiece(a) && !game::isLockedPiece(b);
}

inline std::vector<game::Board*> swapPartners(game::GameManager* gm, game::Board* from) {
    using game::Check;
    std::vector<game::Board*> partners;
    // A closed pop piece opens by a match beside it, never by a swap of its own.
    if (!from || !from->isFilled() || !from->pd() || game::isPopPieceOff(from->pd())) return partners;
    const std::pair<game::Board*, Check> tries[] = {
        {from->top, Check::UP},           {from->bottom, Check::DOWN},          {from->left, Check::LEFT},
        {from->right, Check::RIGHT},      {from->topLeft, Check::TopLeft},      {from->topRight, Check::TopRight},
        {from->bottomLeft, Check::BottomLeft}, {from->bottomRight, Check::BottomRight}};
    const auto& near = from->allNeighbourBoards;
    if (from->pd()->kindClass() != "NormalPiece") {
        for (game::Board* n : near)
            if (swapAllowed(from, n) && gm->specialToPosition(n, from)) partners.push_back(n);
        if (!partners.empty()) return partners;
    }
    if (!from->pd()->standsInRuns()) return partners;
    for (const auto& [cell, dir] : tries)
        if (cell && std::find(near.begin(), near.end(), cell) != near.end() && swapAllowed(from, cell) &&
            gm->checkThisPosition(cell, from->piece()->slotNum, dir))
            partners.push_back(cell);
    return partners;
}

inline bool findSwap(game::GameManager* gm, game::Board* from, game::Board*& to) {
    const auto partners = swapPartners(gm, from);
    if (partners.empty()) return false;
    to = partners.front();
    return true;
}

// The move the board offers that `rank(from, to)` puts highest (the first
// of equals); two nulls when it offers none.
template <class Rank>
std::pair<game::Board*, game::Board*> bestSwap(game::GameManager* gm, Rank rank) {
    std::pair<game::Board*, game::Board*> best{nullptr, nullptr};
    int bestRank = 0;
    for (game::Board* from : gm->cells())
        for (game::Board* to : swapPartners(gm, from)) {
            const int r = rank(from, to);
            if (!best.first || r > bestRank) {
                bestRank = r;
                best = {from, to};
            }
        }
    return best;
}

// The first move the board offers: a drag from `from` onto `to`.
inline bool findAnySwap(game::GameManager* gm, game::Board*& from, game::Board*& to) {
    for (game::Board* b : gm->cells())
        if (findSwap(gm, b, to)) {
            from = b;
            return true;
        }
    return false;
}

// What is wrong with a settled board, or "" when nothing is: every filled
// cell has its own piece object (standing on the cell, with `checkPlaces`),
// and every live piece object is some cell's piece.
inline std::string boardInvariantProblem(game::GameManager* gm, bool checkPlaces = true) {
    std::set<const engine::SceneObject*> objects;
    int filled = 0;
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y) {
            game::Board* b = gm->board(x, y);
            if (!b->isFilled()) continue;
            ++filled;
            const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
            if (!b->piece()->thisPiece) return "a piece without its object" + at;
            if (!objects.insert(b->piece()->thisPiece.get()).second) return "one object in two cells" + at;
            if (b->piece()->master != b) return "a piece that names another cell" + at;
            const engine::Vec3 p = b->piece()->thisPiece->transform().position();
            if (checkPlaces && (std::abs(p.x - b->position.x) > 1e-3f || std::abs(p.y - b->position.y) > 1e-3f))
                return "a piece object away from its cell" + at;
        }
    // Pooled pieces wait inactive in their pool; every live one is some cell's.
    int strays = 0;
    for (auto* t : engine::Engine::get().findObjectsOfType<game::PieceTracker>())
        if (t->gameObject()->activeInHierarchy() && !t->gameObject()->isDestroying() && !objects.count(t->gameObject()))
            ++strays;
    if (strays > 0)
        return std::to_string(strays) + " live piece objects that are no cell's piece (" + std::to_string(filled) +
               " filled cells)";
    return {};
}

// The longest run of one colour through `cell` (the board's own reading of runs).
inline int longestRun(game::GameManager* gm, game::Board* cell) { return game::longestRun(*gm, cell); }

// What the HUD shows of the level's end: 1 the win panel, -1 the lose panel,
// 0 neither. A continue offer is declined, so that the level ends.
inline int shownResult(game::GameManager* gm) {
    game::GameUIManager* gum = gm ? gm->gum.get() : nullptr;
    if (!gum) return 0;
    auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); };
    if (shown(gum->GameWinPanel)) return 1;
    if (shown(gum->GameLosePanel)) return -1;
    if (shown(gum->buyMorePanel) || shown(gum->monsterwon) || shown(gum->timeboontrigger)) gum->buyMoreCanel();
    return 0;
}

// The game seconds of a whole play on fixed frames, counted from its start,
// and waits for what the play expects next.
class PlayClock {
public:
    explicit PlayClock(testing_support::Harness& h) : h_(h), start_(engine::Time::frameCount()) {}
    void step() { h_.step(); }
    double elapsed() const { return double(engine::Time::frameCount() - start_) * h_.frameSeconds(); }
    // Steps until `done` or `seconds` have passed; whether it came.
    template <class F>
    bool waitFor(F done, double seconds) {
        for (double t = 0; t < seconds; t += h_.frameSeconds()) {
            if (done()) return true;
            step();
        }
        return done();
    }

private:
    testing_support::Harness& h_;
    int64_t start_;
};

} // namespace board_tests
