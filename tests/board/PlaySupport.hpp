#pragma once
// Boards laid out colour by colour, and the moves of a player on them.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.hpp"
#include "game_harness/Tutorials.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/QelRelay.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/UiInput.hpp"
#include "level/WinningConditions.hpp"
#include "platform/render/Camera.hpp"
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

inline int colourAt(game::GameManager* gm, int x, int y) {
    game::Board* b = gm->board(x, y);
    return b->isFilled() ? b->piece()->slotNum : -1;
}

// Builds the level, starts the game and lets the first match pass run.
inline game::GameManager* startLevel(testing_support::Harness& h, const nlohmann::json& level, const std::string& name) {
    game::GameManager* gm = buildFixture(h, level, name);
    if (!gm) return nullptr;
    game::QelUtils::wc->startThisGame();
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
    if (!game::QelUtils::wc) return nullptr;
    game::QelUtils::wc->startThisGame();
    h.stepSeconds(0.25);
    return game::QelUtils::gm.get();
}

// Makes the taught swap of a guided level's step, waits until the board has
// settled and `afterwards` seconds more, and answers the cells that scored
// (empty when the board did not settle).
inline std::set<std::pair<int, int>> playTaughtSwap(testing_support::Harness& h, game::GameManager* gm, int level, int step,
                                                    double afterwards = 0) {
    std::set<std::pair<int, int>> scored;
    game::QelRelay::dlgOnScoreIssue.push_back([&scored](int num, int x, int y) {
        scored.insert({x, y});
        return num;
    });
    const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(level - 1)][size_t(step)];
    gm->draggedFromHere({pair[0][0], pair[0][1]}, {pair[1][0], pair[1][1]});
    h.stepSeconds(gm->gemSwitchSpeed + 0.1);
    bool settled = settle(h, gm);
    if (settled && afterwards > 0) {
        h.stepSeconds(afterwards);
        settled = settle(h, gm);
    }
    game::QelRelay::dlgOnScoreIssue.pop_back();
    if (!settled) scored.clear();
    return scored;
}

// The partner of a swap that moves `from` into a neighbour where it fires a
// swap combination or where its colour completes a run.
inline bool findSwap(game::GameManager* gm, game::Board* from, game::Board*& to) {
    using game::Check;
    const std::pair<game::Board*, Check> tries[] = {
        {from->top, Check::UP},           {from->bottom, Check::DOWN},          {from->left, Check::LEFT},
        {from->right, Check::RIGHT},      {from->topLeft, Check::TopLeft},      {from->topRight, Check::TopRight},
        {from->bottomLeft, Check::BottomLeft}, {from->bottomRight, Check::BottomRight}};
    const auto& near = from->allNeighbourBoards;
    if (from->pd()->kindClass() != "NormalPiece") {
        for (game::Board* n : near)
            if (gm->specialToPosition(n, from)) {
                to = n;
                return true;
            }
    }
    if (from->pd()->isSpecial) return false;
    for (const auto& [cell, dir] : tries)
        if (cell && std::find(near.begin(), near.end(), cell) != near.end() &&
            gm->checkThisPosition(cell, from->piece()->slotNum, dir)) {
            to = cell;
            return true;
        }
    return false;
}

} // namespace board_tests
