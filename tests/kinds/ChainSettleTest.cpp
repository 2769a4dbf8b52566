// Powers on a running board: chains fire in turn, no piece is destroyed
// twice or lost, and the board refills and settles afterwards.
#include <gtest/gtest.h>

#include "level/WinningConditions.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

constexpr int W = 7, H = 7;

// Watches every piece record that stands on the board, frame by frame.
class PieceWatch {
public:
    explicit PieceWatch(Fixture& f) : f_(f) { look(); }

    void step(double seconds) {
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            f_.h.step();
            look();
        }
    }

    // Pieces of a kind that counts for its colour (normal pieces, striped
    // pieces, bombs) that have since lost that kind: each loss is one count.
    int colourPiecesGone() const { return gone_; }

private:
    void look() {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const auto& p = f_.cell(x, y)->piece();
                if (!p) continue;
                auto [it, fresh] = seen_.try_emplace(p, p->pd);
                const game::PieceDefinition* was = it->second;
                if (!fresh && was != p->pd && was && was->standsInRuns()) ++gone_;
                it->second = p->pd;
            }
    }

    Fixture& f_;
    std::map<std::shared_ptr<game::GamePiece>, const game::PieceDefinition*> seen_;
    int gone_ = 0;
};

struct ChainCase {
    const char* name;
    std::vector<std::tuple<int, int, int>> pieces;
    Cell dragged, onto;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

void settlesFullWithEveryPieceDestroyedOnce(const ChainCase& c, bool pooled) {
    nlohmann::json level = board_tests::blankLevel(W, H);
    level["gameManager"]["usingObjectPool"] = pooled;
    Fixture f(W, H, 0, level);
    for (auto [x, y, k] : c.pieces) f.put(x, y, k, k == Five || k == Six ? 0 : 1);
    game::WinningConditions::running->startThisGame();
    PieceWatch watch(f);
    f.h.stepSeconds(0.5);
    f.swap(c.dragged, c.onto);
    watch.step(12);

    EXPECT_TRUE(f.emptyCells().empty()) << show(f.emptyCells());
    EXPECT_TRUE(f.gm->boardIsSettled());
    int destroyed = 0;
    for (int n : f.gm->matchCount) destroyed += n;
    EXPECT_GT(destroyed, 10);
    EXPECT_EQ(destroyed, watch.colourPiecesGone()) << "each piece of a colour that left was counted once";
    EXPECT_EQ(f.shownPieceObjects(), W * H) << "one object per cell: none lost, none left behind";
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const auto& p = f.cell(x, y)->piece();
            ASSERT_TRUE(p->thisPiece) << x << "," << y;
            EXPECT_TRUE(p->thisPiece->activeSelf()) << x << "," << y;
            EXPECT_NEAR(p->thisPiece->transform().position().x, f.cell(x, y)->position.x, 1e-3);
            EXPECT_NEAR(p->thisPiece->transform().position().y, f.cell(x, y)->position.y, 1e-3);
            EXPECT_FALSE(p->markedForDestroy);
        }
}

class RunningBoard : public ::testing::TestWithParam<ChainCase> {};

TEST_P(RunningBoard, SettlesFullWithEveryPieceDestroyedOnce) { settlesFullWithEveryPieceDestroyedOnce(GetParam(), false); }
TEST_P(RunningBoard, SettlesFullWithPooledObjects) { settlesFullWithEveryPieceDestroyedOnce(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Specials, RunningBoard,
                         ::testing::Values(ChainCase{"StripedPairWithABombOnTheLine", {{3, 3, Horizontal}, {4, 3, Vertical}, {1, 3, Bomb}}, {3, 3}, {4, 3}},
                                           ChainCase{"BombAndStripedReachingAnotherStriped", {{3, 3, Bomb}, {4, 3, Vertical}, {6, 5, Horizontal}}, {3, 3}, {4, 3}},
                                           ChainCase{"BombPair", {{3, 3, Bomb}, {3, 4, Bomb}}, {3, 3}, {3, 4}},
                                           ChainCase{"SixMatchWaveOverSpecials", {{3, 3, Six}, {0, 0, Bomb}, {6, 6, Vertical}}, {3, 3}, {4, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour bomb swapped with a piece holds itself for its clearing; until the
// clearing is over the board is still changing, so no move is searched or
// offered on it (a swap offered then would glide back under the clearing).
class ColourBombClearing : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ColourBombClearing, BoardSettlesOnlyAfterIt) {
    const ChainCase& c = GetParam();
    Fixture f(W, H);
    for (auto [x, y, k] : c.pieces) f.put(x, y, k, k == Five ? 0 : 1);
    // A spare move, so that the board is searched, not reshuffled, before the swap.
    for (auto [x, y] : {Cell{3, 0}, Cell{4, 0}, Cell{5, 1}}) f.put(x, y, Normal, 1);
    game::WinningConditions::running->startThisGame();
    f.h.stepSeconds(0.5);
    f.swap(c.dragged, c.onto);
    ASSERT_FALSE(f.gm->checkedPossibleMove);
    int frames = 0;
    while (!f.gm->checkedPossibleMove && frames++ < 12 * 60) f.h.step();
    ASSERT_TRUE(f.gm->checkedPossibleMove) << "the board never settled";
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            EXPECT_NE(f.kindAt(x, y), "SpecialFive") << "the colour bomb still stands at " << x << "," << y;
            if (f.cell(x, y)->isFilled()) {
                EXPECT_FALSE(f.cell(x, y)->piece()->markedForDestroy) << x << "," << y;
            }
        }
}

// A colour bomb set off by another power leaves the board at once and clears
// its colour seconds later: the board waits for that clearing as well, so the
// end of a level is not decided on it (the result dialog's score would miss
// what it clears, the top bar's would not).
TEST(ColourBombSetOff, TheBoardSettlesOnlyAfterItsClearing) {
    Fixture f(W, H);
    for (auto [x, y, k] : {std::tuple{3, 3, Horizontal}, {4, 3, Vertical}, {0, 3, Five}}) f.put(x, y, k, k == Five ? 0 : 1);
    game::WinningConditions::running->startThisGame();
    f.h.stepSeconds(0.5);
    f.swap({3, 3}, {4, 3});
    ASSERT_TRUE(f.h.stepUntil([&] { return f.gm->checkedPossibleMove; }, 12)) << "the board never settled";
    const int64_t score = f.gm->score;
    const auto settled = board_tests::picture(f.gm);
    f.h.stepSeconds(4);
    EXPECT_EQ(f.gm->score, score) << "the board was cleared after it had settled";
    EXPECT_EQ(board_tests::picture(f.gm), settled);
}

INSTANTIATE_TEST_SUITE_P(Specials, ColourBombClearing,
                         ::testing::Values(ChainCase{"WithAPieceBelow", {{3, 4, Five}}, {3, 4}, {3, 3}},
                                           ChainCase{"WithAPieceBeside", {{3, 3, Five}}, {3, 3}, {4, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
