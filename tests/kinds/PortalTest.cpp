// Portals: a piece resting in an entrance leaves at the exit of its strength
// and falls on, on square and hexagon boards; afterwards it answers taps as
// the exit's piece. Level files refuse a portal without its pair.
#include <gtest/gtest.h>

#include "level/LevelFile.hpp"
#include "board/PieceTracker.hpp"
#include "game_harness/KindNumbers.hpp"
#include "harness/UiInput.hpp"
#include "state/Commondata.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

const int kEntrance = testing_support::panelKind("PortalA"), kExit = testing_support::panelKind("PortalB");

// Entrance (1, 3) and exit (5, 4) of strength 2; a second exit of strength 3 at (3, 5).
nlohmann::json portalLevel(int boardType) {
    // Strength is the key that pairs portals: (1, 3) leads to (5, 4) by strength 2, and (2, 1)
    // leads to (3, 5) by strength 3. The second pair gives the tests a wrong exit to watch, and it
    // needs its own entrance because the parser refuses a portal without its pair.
    auto level = board_tests::blankLevel(7, 7, boardType);
    level["gameManager"]["size"] = 0.6;
    // Kind and strength sit in two parallel arrays under one cell index, so they have to be
    // written together.
    auto set = [&](int x, int y, int kind, int strength) {
        level["layout"]["panelArray"][board_tests::cellIndex(level, x, y)] = kind;
        level["layout"]["pStrength"][board_tests::cellIndex(level, x, y)] = strength;
    };
    set(1, 3, kEntrance, 2);
    set(5, 4, kExit, 2);
    set(3, 5, kExit, 3);
    set(2, 1, kEntrance, 3);
    return level;
}

// The parameter is the board type: 0 for square, 1 for hexagon.
class Portals : public ::testing::TestWithParam<int> {};

TEST_P(Portals, APieceInTheEntranceLeavesAtItsExitAndFallsOn) {
    Fixture f(7, 7, GetParam(), portalLevel(GetParam()));
    testing_support::UiInput input(f.h);
    keepAMove(f);
    // Both pieces are taken before play starts, so the later checks compare the piece itself and
    // not just its kind or colour.
    const auto travelling = f.cell(1, 3)->piece();
    const auto decoy = f.cell(3, 5)->piece();
    ASSERT_TRUE(travelling && travelling->pd);
    startPlay(f);
    f.hit(5, 3); // the exit's own piece falls out, and the exit is free
    f.h.stepSeconds(2);
    EXPECT_EQ(f.cell(5, 4)->piece(), travelling) << "the entrance's piece did not arrive at its exit";
    EXPECT_FALSE(f.cell(1, 3)->isFilled());
    EXPECT_EQ(f.cell(3, 5)->piece(), decoy) << "the exit of another strength was used";
    // The tracker sits on the piece's own object and has to follow the jump. Cell, tracker and
    // world position are checked separately, since any of them could lag behind the others.
    auto* tracker = travelling->thisPiece->getComponent<game::PieceTracker>();
    EXPECT_EQ(tracker->arrayRef, (game::CellRef{5, 4}));
    const engine::Vec3 at = travelling->thisPiece->transform().position();
    EXPECT_NEAR(at.x, f.cell(5, 4)->position.x, 1e-3);
    EXPECT_NEAR(at.y, f.cell(5, 4)->position.y, 1e-3);

    // No cell has the coordinate -1, so 5 and 4 can only come from the tap.
    game::Commondata::PieceX = game::Commondata::PieceY = -1;
    input.tap(board_tests::cellOnScreen(f.gm, 5, 4));
    EXPECT_EQ(game::Commondata::PieceX, 5);
    EXPECT_EQ(game::Commondata::PieceY, 4);

    // This removes the piece that dropped out of the exit earlier. The traveller, now at (5, 4),
    // falls one row into the gap like any other piece.
    f.hit(5, 3);
    f.h.stepSeconds(2);
    EXPECT_EQ(f.cell(5, 3)->piece(), travelling) << "the piece did not fall on below the exit";
    EXPECT_EQ(tracker->arrayRef, (game::CellRef{5, 3}));
    // Every piece in exactly one cell.
    std::set<const game::GamePiece*> seen;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            // The insert reports false for a piece already met in another cell, as when an exit is
            // filled without its entrance being emptied.
            if (f.cell(x, y)->isFilled()) {
                EXPECT_TRUE(seen.insert(f.cell(x, y)->piece().get()).second);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Boards, Portals, ::testing::Values(0, 1), [](const auto& info) {
    return std::string(info.param == 0 ? "Square" : "Hexagon");
});

// Row 0 is the bottom row. The exit moves there with strength 2 unchanged, so the entrance still
// has its pair and the level still loads.
TEST(Portals, AnExitOnTheEdgeAdmitsNothing) {
    auto level = portalLevel(0);
    level["layout"]["panelArray"][board_tests::cellIndex(level, 5, 4)] = 0;
    level["layout"]["panelArray"][board_tests::cellIndex(level, 5, 0)] = kExit;
    level["layout"]["pStrength"][board_tests::cellIndex(level, 5, 0)] = 2;
    Fixture f(7, 7, 0, level);
    keepAMove(f);
    const auto staying = f.cell(1, 3)->piece();
    startPlay(f);
    f.hit(5, 1);
    f.h.stepSeconds(2);
    EXPECT_EQ(f.cell(1, 3)->piece(), staying);
}

TEST(PortalFile, APortalWithoutItsPairIsRefused) {
    struct Case {
        int kind, strength;
        const char* says;
    };
    // Strengths 4 and 5 are not used by portalLevel, so the portal added at (0, 0) cannot find a
    // partner by accident.
    const Case cases[] = {{kEntrance, 4, "entrance of strength 4 has no exit"}, {kExit, 5, "exit of strength 5 has no entrance"}};
    for (const Case& c : cases) {
        auto level = portalLevel(0);
        level["layout"]["panelArray"][board_tests::cellIndex(level, 0, 0)] = c.kind;
        level["layout"]["pStrength"][board_tests::cellIndex(level, 0, 0)] = c.strength;
        const auto load = game::parseLevelFile(level.dump(), "portals.json");
        EXPECT_FALSE(load.level);
        EXPECT_NE(load.error.find("layout.panelArray"), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
    }
    // The unchanged level loads, so the refusals above come from the added portal alone.
    EXPECT_TRUE(game::parseLevelFile(portalLevel(0).dump(), "portals.json").level);
}

} // namespace
