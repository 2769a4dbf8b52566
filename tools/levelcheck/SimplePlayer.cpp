#include "tools/levelcheck/SimplePlayer.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>


#include "board/StartRuns.hpp"
#include "content/scenes/LevelHud.hpp"
#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/TempPrefs.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Graphics.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideManager.hpp"
#include "tutorial/Guidedata.hpp"

namespace levelcheck {

namespace {

using game::Board;
using game::GameManager;
using game::GameState;

// Coarse fixed frames keep the play fast; the board's own waits are longer.
constexpr double kFrame = 0.05;
constexpr double kSettleLimit = 60, kLevelLimit = 1200, kReshuffleLimit = 30;

// Nothing here looks at a frame: building the draw list of each one would be
// half the cost of the play.
void playWithoutDrawing() { engine::Graphics::get().setDrawPassEnabled(false); }

std::string cellName(const Board* b) { return std::to_string(b->arrayRef[0]) + "," + std::to_string(b->arrayRef[1]); }

class Player {
public:
    Player(testing_support::Harness& h) : h_(h) {}

    PlayResult play(int level) {
        PlayResult out;
        h_.engine().loadSceneNow(std::to_string(level));
        h_.step();
        if (!gm()) return fail(out, "the level did not build");
        checkStart(out);
        if (!clock_.waitFor([&] { return !gm() || gm()->gameState != GameState::GamePending; }, 60))
            return fail(out, "the level never started");
        while (clock_.elapsed() < kLevelLimit) {
            if (!gm()) return fail(out, "the board went away before the result");
            game::WinningConditions* wc = game::WinningConditions::running.get();
            if (wc && !decided_ && gm()->gameState != GameState::GameActive && gm()->gameState != GameState::GamePending) {
                decided_ = true;
                out.left = wc->isTimerGame ? int(wc->TimeGiven - wc->timeKeeper) : wc->allowedMoves - gm()->moves;
            }
            if (const int result = board_tests::shownResult(gm())) {
                takeResult(out, result, wc);
                return out;
            }
            if (gm()->gameState != GameState::GameActive || !gm()->canMove) {
                clock_.step();
                continue;
            }
            decided_ = false; // a continue brings the level back
            // The obstacles' turns after the last move come first.
            if (!clock_.waitFor([&] { return !gm() || !game::WinningConditions::running->turnsHoldMoves(); }, kSettleLimit))
                return fail(out, "the obstacle turns never ended");
            if (!board_tests::settle(h_, gm(), kSettleLimit)) {
                traceUnsettledBoard();
                return fail(out, "the board never settled");
            }
            if (gm()->gameState != GameState::GameActive || !gm()->canMove || !gm()->checkedPossibleMove) {
                clock_.step();
                continue;
            }
            noteEmptyCells(out);
            if (!gm()->pickedSuggestion) {
                if (!clock_.waitFor([&] { return !gm() || gm()->gameState != GameState::GameActive || gm()->pickedSuggestion; },
                             kReshuffleLimit))
                    return fail(out, "no move on the board and no reshuffle");
                continue;
            }
            h_.stepSeconds(0.4);
            // The goal checks may have taken a piece off the board meanwhile (a
            // treasure on its goal row): the board refills, and a swap waits for it.
            if (gm()->gameState != GameState::GameActive || !gm()->canMove || !gm()->pickedSuggestion ||
                !gm()->checkedPossibleMove || game::WinningConditions::running->turnsHoldMoves())
                continue;
            const auto move = chooseSwap();
            if (!move.first) {
                if (++hintsWithoutSwap_ > 20) return fail(out, "the board offers a hint but no valid swap");
                gm()->notifyBoardHasChanged();
                continue;
            }
            hintsWithoutSwap_ = 0;
            traceMove(move);
            const int before = gm()->moves;
            gm()->draggedFromHere(move.first->arrayRef, move.second->arrayRef);
            if (!clock_.waitFor([&] { return !gm() || gm()->moves != before || gm()->gameState != GameState::GameActive; }, 3))
                return fail(out, "the valid swap of " + cellName(move.first) + " with " + cellName(move.second) +
                                     " was not taken as a move");
        }
        return fail(out, "the level never ended");
    }

private:
    GameManager* gm() { return game::RunningLevel::gm.get(); }

    // A level must start without a run of three: its set-up removes them, and says so when it cannot.
    void checkStart(PlayResult& out) {
        if (h_.log().contains("failed to eliminate pre-start match..."))
            out.problems.push_back("a run of three at the start could not be removed");
        if (const game::StartRun run = game::firstRunOfThree(*gm()); run.cell)
            out.problems.push_back("the level starts with a run of three at " + cellName(run.cell));
    }

    // The result the level shows, with the targets still open when it was lost.
    void takeResult(PlayResult& out, int result, game::WinningConditions* wc) {
        out.won = result > 0;
        if (!out.won) out.left = 0;
        if (!wc || !gm()->gum) return;
        for (const auto& row : gm()->gum->typeList)
            if (wc->remainingOf(row[0], row[1]) > 0)
                out.unmet += "target " + std::to_string(row[0]) + "/" + std::to_string(row[1]) + ": " +
                             std::to_string(wc->remainingOf(row[0], row[1])) + " left; ";
    }

    static bool tracing() { return std::getenv("LEVELCHECK_TRACE") != nullptr; }

    // With LEVELCHECK_TRACE set: every cell's state, top row first, when the board never settles
    // (filled, falling, active, delayed, removal pending, and its panel's kind).
    void traceUnsettledBoard() {
        if (!tracing()) return;
        for (int y = gm()->boardHeight - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < gm()->boardWidth; ++x) {
                Board* b = gm()->board(x, y);
                row += std::string(b->isFilled() ? "F" : "_") + (b->isFalling ? "f" : "-") + (b->isActive ? "a" : "-") +
                       (b->isBeingDelayed ? "d" : "-") + (b->piece() && b->piece()->removalPending ? "r" : "-") +
                       (b->pnd() ? b->pnd()->kindClass().substr(0, 3) : "") + " ";
            }
            std::fprintf(stderr, "%s\n", row.c_str());
        }
    }

    // With LEVELCHECK_TRACE set: each swap played, the board before it and where its special pieces stand.
    void traceMove(const std::pair<Board*, Board*>& move) {
        if (!tracing()) return;
        std::fprintf(stderr, "move %d: %s with %s\n", gm()->moves, cellName(move.first).c_str(), cellName(move.second).c_str());
        for (const auto& row : board_tests::picture(gm())) std::fprintf(stderr, "  %s\n", row.c_str());
        for (Board* b : gm()->cells())
            if (b->isFilled() && b->pd()->kindClass() != "NormalPiece")
                std::fprintf(stderr, "  %s at %s\n", b->pd()->kindClass().c_str(), cellName(b).c_str());
    }

    PlayResult& fail(PlayResult& out, const std::string& what) {
        out.won = false;
        out.problems.push_back(what);
        return out;
    }


    // A settled board has a piece in every cell that can take one. A cell
    // may wait for an obstacle above it to go (chocolate, a rock, a tree that
    // the player breaks), or for a cell above that waits so; one that stays
    // empty for many moves otherwise is a cell that gravity and the refill
    // never reach.
    void noteEmptyCells(PlayResult& out) {
        static const std::set<std::string> structural = {"BlockPanel", "EmptyPanel", "EmptyNoFallingPanel"};
        auto obstacle = [](Board* f) {
            return f && f->panel && !f->panel->allowsGravity() && f->pnd() && !structural.count(f->pnd()->kindClass());
        };
        std::set<Board*> waiting;
        for (int y = gm()->boardHeight - 1; y >= 0; --y)
            for (int x = 0; x < gm()->boardWidth; ++x) {
                Board* b = gm()->board(x, y);
                const std::string at = cellName(b);
                if (b->isFilled() || !b->pnd() || !b->pnd()->hasStartingPiece || !b->pnd()->isFillable(b->panel.get())) {
                    emptyFor_.erase(at);
                    continue;
                }
                bool waits = false;
                for (Board* f : {b->top, b->topLeft, b->topRight})
                    if (obstacle(f) || waiting.count(f)) waits = true;
                if (waits) {
                    waiting.insert(b);
                    emptyFor_.erase(at);
                    continue;
                }
                if (++emptyFor_[at] == kEmptyMoves)
                    out.problems.push_back("the cell " + at + " stays empty for " + std::to_string(kEmptyMoves) + " moves");
            }
    }

    // How much a swap of these two cells does for the level's goals: goal
    // obstacles on or beside them, a treasure above them in their column,
    // a goal colour still wanted.
    int use(Board* a, Board* b) {
        static const std::set<std::string> beside = {"ChristmasTreePanel", "ColorJellyPanel", "BossPanel",
                                                     "RandomMonsterPanel", "ChocolatePanel", "FlowerPanel"};
        static const std::set<std::string> on = {"ShadedPanel", "LockedPanel"};
        static const std::set<std::string> pieces = {"LollipopPiece", "LollipopPiece_2", "MoveUpMonster", "CountDownBoom"};
        int n = 0;
        for (Board* c : {a, b}) {
            if (c->pnd() && on.count(c->pnd()->kindClass())) n += 2;
            for (Board* near : c->allNeighbourBoards) {
                if (near->pnd() && beside.count(near->pnd()->kindClass())) n += 2;
                if (near->isFilled() && near->pd() && pieces.count(near->pd()->kindClass())) n += 2;
            }
            for (int y = c->arrayRef[1] + 1; y < gm()->boardHeight; ++y) {
                Board* up = gm()->board(c->arrayRef[0], y);
                if (up && up->isFilled() && up->pd() && up->pd()->kindClass() == "TreasurePiece") n += 3;
            }
        }
        if (game::WinningConditions* wc = game::WinningConditions::running.get(); wc && a->isFilled() && a->piece()) {
            const int slot = a->piece()->slotNum;
            if (slot >= 0 && slot < 9 && wc->remainingOf(1, slot) > 0) n += 1;
        }
        return n;
    }

    // Two specials (or a special and its partner) first, then the swap that
    // does most for the goals, then the lowest swap, leftmost first.
    std::pair<Board*, Board*> chooseSwap() {
        std::pair<Board*, Board*> best{nullptr, nullptr};
        long bestRank = 0;
        for (Board* b : gm()->cells())
            for (Board* to : board_tests::swapPartners(gm(), b)) {
                // A special swapped into a run of its colour is an ordinary swap here.
                const bool special = b->pd() && b->pd()->isSpecial && gm()->specialToPosition(to, b);
                const int low = std::min(b->arrayRef[1], to->arrayRef[1]);
                const long rank = (special ? 0L : 100000000L) - long(use(b, to)) * 100000L + low * 1000L +
                                  std::min(b->arrayRef[0], to->arrayRef[0]) * 10L;
                if (!best.first || rank < bestRank) best = {b, to}, bestRank = rank;
            }
        return best;
    }

    testing_support::Harness& h_;
    bool decided_ = false;
    int hintsWithoutSwap_ = 0;
    board_tests::PlayClock clock_{h_};
    static constexpr int kEmptyMoves = 12;
    std::map<std::string, int> emptyFor_; // cell -> settled boards in a row it was empty on
};

// A process of its own for one level's play, as far as the game can tell:
// a fresh data folder, sound recorded, the level's scene and the map's
// stand-in registered, and tutorials counted as ended up to `guidesEnded`.
struct LevelRun {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::RecordedAudio audio;
    testing_support::Harness h;

    LevelRun(int level, const std::string& file, unsigned seed, int guidesEnded) : h(seed * 7919u + unsigned(level)) {
        h.setFrameSeconds(kFrame);
        playWithoutDrawing();
        game::GameDataManager::ensure()->ChangeGuideLevelgameL(guidesEnded);
        h.engine().registerScene(std::to_string(level), 2 + level, [file, level] { content::buildLevelScene(file, level); });
        content::registerMapPlaceholderScene(h.engine());
    }
};

} // namespace

PlayResult playLevel(int level, const std::string& file, unsigned seed) {
    // Guides count as seen: the player plays a guided level freely.
    LevelRun run(level, file, seed, game::Commondata::GameTotalLevelNumber);
    testing_support::Harness& h = run.h;
    PlayResult out = Player(h).play(level);
    if (h.log().contains(engine::LogLevel::Error, "level file")) out.problems.push_back("the level file was refused");
    return out;
}

namespace {

// A step that swaps a special teaches it: the step must clear that special
// (its power fires). Any other step must clear, or turn into the special its
// run makes, one of the two pieces it swaps: a run elsewhere is not the lesson.
std::string pointedPieceProblem(const std::shared_ptr<game::GamePiece> (&moved)[2], game::PieceDefinition* const (&kindOf)[2]) {
    if (!moved[0] || !moved[1]) return "a taught cell holds no piece";
    for (int i = 0; i < 2; ++i)
        if (kindOf[i]->isSpecial) {
            if (moved[i]->pd) return "the " + kindOf[i]->kindClass() + " the step points at is not cleared by it";
            return {};
        }
    for (int i = 0; i < 2; ++i)
        if (moved[i]->pd != kindOf[i]) return {};
    return "neither piece of the taught swap is cleared by it";
}

} // namespace

std::vector<std::string> taughtStepProblems(int level, const std::string& file, unsigned seed) {
    // A new player: no tutorial has ended yet (the play of other seeds in
    // this process counted them all as seen).
    LevelRun run(level, file, seed, -1);
    testing_support::Harness& h = run.h;
    h.engine().loadSceneNow(std::to_string(level));
    h.step();
    board_tests::PlayClock clock(h);
    GameManager* gm = game::RunningLevel::gm.get();
    game::GuideManager* guide = gm ? gm->getComponent<game::GuideManager>() : nullptr;
    if (!guide) return {"the guided level does not build"};
    const int steps = game::GuideTypeData::guidegamelnewplay_num[size_t(level - 1)];
    if (steps < 1) return {"the level is marked guided, but the tutorial has no step for it"};
    // The board as a picture of colours, and what stands on the taught cells.
    auto board = [&](const std::array<std::array<int, 2>, 2>& pair) {
        std::string out;
        for (const auto& row : board_tests::picture(gm)) out += "\n    " + row;
        for (const auto& c : pair)
            if (Board* b = gm->board(c[0], c[1]))
                out += "\n    (" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + "): " +
                       (b->pnd() ? b->pnd()->kindClass() : "no panel") + ", " +
                       (b->isFilled() ? b->pd()->kindClass() + " of colour " + std::to_string(b->piece()->slotNum) : "no piece");
        return out;
    };
    using game::Guidedata;
    for (int step = 0; step < steps; ++step) {
        const std::string at = "step " + std::to_string(step) + ": ";
        const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(level - 1)][size_t(step)];
        const bool swaps = pair[0][0] >= 0 && pair[0][1] >= 0 && pair[1][0] >= 0 && pair[1][1] >= 0;
        const std::string swapText = "(" + std::to_string(pair[0][0]) + ", " + std::to_string(pair[0][1]) + ") with (" +
                                     std::to_string(pair[1][0]) + ", " + std::to_string(pair[1][1]) + ")";
        // The step is on screen, and the board at rest after what came before.
        const bool shown = clock.waitFor(
            [&] {
                return !Guidedata::guide_state ||
                       (Guidedata::current_guide_level == step && !Guidedata::guide_state_waiting &&
                        !Guidedata::guide_change_nextstate && guide->obj_bg && guide->obj_bg->activeSelf() &&
                        (!swaps || (gm->checkedPossibleMove && gm->boardIsSettled() && !gm->events().holdsMoves())));
            },
            kSettleLimit);
        if (!Guidedata::guide_state)
            return {at + "the tutorial let go before this step: its taught swap " + swapText + " made no move on the board" + board(pair)};
        if (!shown) return {at + "the step never came on a board at rest"};
        if (!swaps) {
            guide->ShowNextGuide(); // the next button
            continue;
        }
        if (!gm->swapWouldMove(pair[0], pair[1]))
            return {at + "the taught swap " + swapText + " makes no move on the board" + board(pair)};
        // The pieces the step points at, as they stand before the swap.
        std::shared_ptr<game::GamePiece> moved[2];
        game::PieceDefinition* kindOf[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i)
            if (Board* b = gm->board(pair[size_t(i)][0], pair[size_t(i)][1]); b && b->isFilled())
                moved[i] = b->piece(), kindOf[i] = b->pd();
        const int before = gm->moves;
        const auto scored = board_tests::playTaughtSwap(h, gm, level, step, 1.5);
        if (std::getenv("LEVELCHECK_TRACE")) std::fprintf(stderr, "taught step %d: %zu cells scored%s\n", step, scored.size(), board(pair).c_str());
        if (gm->moves != before + 1) return {at + "the taught swap " + swapText + " is not taken as a move" + board(pair)};
        if (scored.empty() && !board_tests::settle(h, gm, 1)) return {at + "the board never settled"};
        if (scored.empty()) return {at + "the taught swap clears nothing"};
        if (const std::string why = pointedPieceProblem(moved, kindOf); !why.empty()) return {at + why};
    }
    if (!clock.waitFor([&] { return !Guidedata::guide_state; }, 5)) return {"the tutorial does not end after its last step"};
    if (Guidedata::guide_and_level != level - 1) return {"the tutorial ends, but is not stored as done"};
    return {};
}

} // namespace levelcheck
