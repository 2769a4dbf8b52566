// Bot play on every shipped level: a bot makes random valid swaps until the
// level ends, for several seeds, and fails on a board that never settles, a
// level that never ends, a move level lost with moves to spare, or a broken
// board (a filled cell without its own piece object, piece objects that do
// not match the filled cells). CI runs
// it again under ASan and UBSan, where any crash or report fails it too.
//
// The levels are whatever content/levels/N.json holds when the test runs, so
// a new level file is played without any change here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "board/RunningLevel.hpp"
#include "content/scenes/LevelHud.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/TempPrefs.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/AppPaths.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/PlaySupport.hpp"

namespace {

using game::GameManager;
using game::GameState;

// Coarse fixed frames keep the campaign fast; the board's own waits are longer.
constexpr double kFrame = 0.05;
// Game seconds a swap may take to settle, and a whole level to end.
constexpr double kSettleLimit = 60;
constexpr double kLevelLimit = 1200;
// Game seconds to wait for a reshuffle when the bot finds no move.
constexpr double kReshuffleLimit = 30;
constexpr unsigned kSeeds[] = {11, 23, 37};

// Every level file, or only those named in BOTPLAY_LEVELS ("3,27") when a
// maintainer follows one failure up.
std::vector<int> shippedLevels() {
    std::vector<int> levels;
    std::set<int> only;
    if (const char* list = std::getenv("BOTPLAY_LEVELS")) {
        std::stringstream in(list);
        for (std::string n; std::getline(in, n, ',');) only.insert(std::atoi(n.c_str()));
    }
    static const std::regex name("([1-9][0-9]*)\\.json");
    for (const auto& e : std::filesystem::directory_iterator(engine::AppPaths::contentPath("levels"))) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name) && (only.empty() || only.count(std::stoi(m[1]))))
            levels.push_back(std::stoi(m[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

struct Outcome {
    std::string failure; // empty when the level was played to its end
    bool won = false;
    int swaps = 0;
};

class Bot {
public:
    Bot(testing_support::Harness& h, unsigned seed) : h_(h), rng_(seed) {}

    Outcome play(int level) {
        Outcome out;
        h_.engine().loadSceneNow(std::to_string(level));
        h_.step();
        if (!gm()) return fail(out, "the level did not build");
        if (!clock_.waitFor([&] { return !gm() || gm()->gameState != GameState::GamePending; }, 60))
            return fail(out, "the level never started");
        while (clock_.elapsed() < kLevelLimit) {
            if (!gm()) return fail(out, "the board went away before the result");
            if (const int result = board_tests::shownResult(gm())) {
                out.won = result > 0;
                return out.won ? out : checkLoss(out);
            }
            if (gm()->gameState != GameState::GameActive || !gm()->canMove) {
                clock_.step();
                continue;
            }
            // The obstacles' turns after the last move come first.
            if (!clock_.waitFor([&] { return !gm() || !game::WinningConditions::running->turnsHoldMoves(); }, kSettleLimit))
                return fail(out, "the obstacle turns never ended");
            if (!board_tests::settle(h_, gm(), kSettleLimit)) return fail(out, "the board never settled");
            if (gm()->gameState != GameState::GameActive || !gm()->canMove || !gm()->checkedPossibleMove) {
                clock_.step();
                continue;
            }
            if (!gm()->pickedSuggestion) {
                // The board's own search found no move: the reshuffle must come and give one.
                if (!clock_.waitFor([&] { return !gm() || gm()->gameState != GameState::GameActive || gm()->pickedSuggestion; },
                             kReshuffleLimit))
                    return fail(out, "no move on the board and no reshuffle");
                continue;
            }
            h_.stepSeconds(0.4); // the last glides end
            if (gm()->gameState != GameState::GameActive || !gm()->canMove || !gm()->pickedSuggestion ||
                !gm()->checkedPossibleMove || game::WinningConditions::running->turnsHoldMoves())
                continue;
            // Special pieces pop and bounce in place, so only the counts are checked here.
            if (auto problem = board_tests::boardInvariantProblem(gm(), false); !problem.empty())
                return fail(out, "after swap " + std::to_string(out.swaps) + ": " + problem);
            const auto moves = validSwaps();
            if (moves.empty()) {
                // A hint made of a swap combination this bot does not look for: ask again.
                if (++hintsWithoutSwap_ > 20) return fail(out, "the board offers a hint but no valid swap");
                gm()->notifyBoardHasChanged();
                continue;
            }
            hintsWithoutSwap_ = 0;
            const auto [from, to] = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng_)];
            const std::string swapText = describe(from) + " with " + describe(to);
            const int movesBefore = gm()->moves;
            gm()->draggedFromHere(from->arrayRef, to->arrayRef);
            if (!clock_.waitFor([&] { return !gm() || gm()->moves != movesBefore || gm()->gameState != GameState::GameActive; }, 3))
                return fail(out, "the valid swap of " + swapText + " was not taken as a move");
            ++out.swaps;
        }
        return fail(out, "the level never ended (" + std::to_string(int(kLevelLimit)) + " s of play)");
    }

private:
    GameManager* gm() { return game::RunningLevel::gm.get(); }

    // A move level lost with moves to spare and nothing that ends it early (a
    // climbing monster at its goal, a countdown bomb): one goal ended the
    // level while another was still open.
    Outcome& checkLoss(Outcome& out) {
        const game::WinningConditions* wc = game::WinningConditions::running.get();
        if (!wc || !wc->isMaxMovesGame || wc->isTimerGame || wc->noMoreType == 2 || wc->noMoreType == 3) return out;
        if (gm()->moves < wc->allowedMoves)
            return fail(out, "lost with " + std::to_string(wc->allowedMoves - gm()->moves) + " moves left");
        return out;
    }

    Outcome& fail(Outcome& out, const std::string& what) {
        out.failure = what;
        if (gm()) {
            std::ostringstream picture;
            for (const auto& row : board_tests::picture(gm())) picture << "\n  " << row;
            out.failure += "; board:" + picture.str();
            if (const std::string cells = board_tests::unsettled(gm()); !cells.empty()) out.failure += "\n" + cells;
        }
        return out;
    }


    static std::string describe(const game::Board* b) {
        const auto* pd = b->pd();
        return "(" + std::to_string(b->arrayRef[0]) + "," + std::to_string(b->arrayRef[1]) + " " +
               (pd ? pd->kindClass() : std::string("empty")) + " on " +
               (b->pnd() ? b->pnd()->kindClass() : std::string("no panel")) + ")";
    }

    std::vector<std::pair<game::Board*, game::Board*>> validSwaps() {
        std::vector<std::pair<game::Board*, game::Board*>> moves;
        for (game::Board* b : gm()->cells())
            for (game::Board* to : board_tests::swapPartners(gm(), b)) moves.push_back({b, to});
        return moves;
    }

    testing_support::Harness& h_;
    std::mt19937 rng_;
    int hintsWithoutSwap_ = 0;
    board_tests::PlayClock clock_{h_};
};

// One level played by the bot in a fresh process state of its own.
Outcome playLevel(int level, unsigned seed) {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs(folder.path());
    testing_support::RecordedAudio audio;
    testing_support::Harness h(seed * 1000 + unsigned(level));
    h.setFrameSeconds(kFrame);
    // The guided first levels allow only their taught swaps; their guides
    // count as seen, so the bot plays them freely like any other level.
    game::GameDataManager::ensure()->ChangeGuideLevelgameL(game::Commondata::GameTotalLevelNumber);
    content::registerLevelScenes(h.engine(), 1, game::Commondata::GameTotalLevelNumber);
    content::registerMapPlaceholderScene(h.engine());
    Outcome out = Bot(h, seed + unsigned(level)).play(level);
    if (out.failure.empty() && h.log().contains(engine::LogLevel::Error, "level file"))
        out.failure = "the level file was refused";
    return out;
}

// Open faults of the game that the campaign finds on a shipped level, each
// with the start of the failure it gives. Such a level still plays every
// seed and any other failure on it still fails; once the fault is mended
// the campaign says so, and the entry must go.
struct KnownFault {
    int level;
    const char* failure;
    const char* fault;
};
const std::vector<KnownFault> kKnownFaults = {};

const KnownFault* knownFault(int level, const std::string& failure) {
    for (const KnownFault& k : kKnownFaults)
        if (k.level == level && failure.rfind(k.failure, 0) == 0) return &k;
    return nullptr;
}

// The shipped levels are played in slices (every tenth level from the
// slice's own start), one test entry per seed and slice, so that each entry
// stays short when the suite runs under the sanitizers.
constexpr int kSlices = 10;

struct CampaignRun {
    unsigned seed;
    int slice;
};

std::vector<CampaignRun> campaignRuns() {
    std::vector<CampaignRun> runs;
    for (unsigned seed : kSeeds)
        for (int slice = 0; slice < kSlices; ++slice) runs.push_back({seed, slice});
    return runs;
}

class BotPlayCampaign : public ::testing::TestWithParam<CampaignRun> {};

TEST_P(BotPlayCampaign, EveryShippedLevelIsPlayedToItsEnd) {
    const std::vector<int> levels = shippedLevels();
    ASSERT_FALSE(levels.empty()) << "no level files in " << engine::AppPaths::contentPath("levels");
    const auto [seed, slice] = GetParam();
    for (size_t i = size_t(slice); i < levels.size(); i += kSlices) {
        const int level = levels[i];
        SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
        const Outcome out = playLevel(level, seed);
        if (const KnownFault* k = knownFault(level, out.failure)) {
            std::printf("[ KNOWN    ] level %d, seed %u: %s (open fault: %s)\n", level, seed, k->failure, k->fault);
            continue;
        }
        EXPECT_EQ(out.failure, "");
    }
}

// A known fault that no seed meets any more is mended: its entry must go.
TEST(BotPlayCampaignFaults, EveryKnownFaultStillShows) {
    if (std::getenv("BOTPLAY_LEVELS")) GTEST_SKIP() << "only some levels are played";
    for (const KnownFault& k : kKnownFaults) {
        bool seen = false;
        for (unsigned seed : kSeeds) seen = seen || knownFault(k.level, playLevel(k.level, seed).failure);
        EXPECT_TRUE(seen) << "level " << k.level << " no longer shows \"" << k.failure
                          << "\": the fault is mended, take it off the list";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotPlayCampaign, ::testing::ValuesIn(campaignRuns()), [](const auto& info) {
    return "seed" + std::to_string(info.param.seed) + "_slice" + std::to_string(info.param.slice);
});

} // namespace
