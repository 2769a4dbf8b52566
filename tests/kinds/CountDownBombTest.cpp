// The countdown bomb: its face counts the moves down, it is lost at 0 (end
// reason 3) exactly once, and its flight takes only the bomb away.
#include <gtest/gtest.h>

#include "kinds/pieces/CountDownBoom.hpp"
#include "platform/render/TextMesh.hpp"
#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

std::string face(Fixture& f, int x, int y) {
    game::Board* b = f.cell(x, y);
    if (!b->isFilled() || !b->piece()->thisPiece) return "<none>";
    engine::SceneObject* label = b->piece()->thisPiece->findChild("CountDownText");
    auto* text = label ? label->getComponent<engine::TextMesh>() : nullptr;
    return text ? text->text() : "<no label>";
}

// rfind with position 0 matches only at the start of the name, so this counts active objects named
// "countdown_bomb_..." directly under the piece manager.
int flyingBombs() {
    int n = 0;
    for (engine::SceneObject* o : game::RunningLevel::gm->pieceManager->transform().children())
        if (o->activeSelf() && o->name().rfind("countdown_bomb_", 0) == 0) ++n;
    return n;
}

// BoomMoves is set in the constructor, ahead of any put, so each bomb a test places starts from
// that number.
struct Bombs : Fixture {
    explicit Bombs(int moves) : Fixture(7, 7) {
        goals().BoomMoves = moves;
        keepAMove(*this);
    }
};

TEST(CountDownBomb, CountsTheMovesDownAndGoesOffOnTheLast) {
    Bombs f(3);
    f.put(6, 3, CountDown, 2);
    EXPECT_EQ(face(f, 6, 3), "3");
    startPlay(f);
    playAMove(f);
    EXPECT_EQ(face(f, 6, 3), "2");
    playAMove(f);
    EXPECT_EQ(face(f, 6, 3), "1");
    EXPECT_FALSE(goals().isGameOver);
    // The third move takes the count from 1 to 0. It waits 0.3 s instead of playAMove's 2.5 s, to
    // catch the bomb while it is still in flight.
    moveAtTopLeft(f);
    f.h.stepSeconds(0.3);
    EXPECT_TRUE(goals().isGameOver);
    EXPECT_EQ(goals().noMoreType, 3);
    EXPECT_NE(f.kindAt(6, 3), "CountDownBoom");
    EXPECT_EQ(flyingBombs(), 1);
    f.h.stepSeconds(3);
    EXPECT_EQ(flyingBombs(), 0);
    EXPECT_TRUE(f.cell(6, 3)->isFilled()) << "the flight took the piece that fell into the bomb's cell";
}

TEST(CountDownBomb, MatchedAwayBeforeZeroNeverGoesOff) {
    Bombs f(2);
    f.put(4, 3, Normal, 2);
    f.put(5, 3, Normal, 2);
    f.put(6, 4, CountDown, 2);
    f.put(6, 3, Normal, 0);
    startPlay(f);
    // The swap brings the bomb down to (6,3), beside the colour 2 pieces at (4,3) and (5,3), which
    // completes a run of three. The two moves played afterwards would use up its count of 2 if it
    // were still counting.
    f.swap({6, 4}, {6, 3});
    f.h.stepSeconds(2);
    EXPECT_EQ(flyingBombs(), 0);
    playAMove(f);
    playAMove(f);
    EXPECT_FALSE(goals().isGameOver);
}

TEST(CountDownBomb, TwoBombsAtZeroOnOneMoveLoseTheLevelOnce) {
    Bombs f(1);
    f.put(6, 3, CountDown, 2);
    f.put(6, 5, CountDown, 4);
    startPlay(f);
    playAMove(f, 0.3);
    EXPECT_TRUE(goals().isGameOver);
    EXPECT_EQ(goals().noMoreType, 3);
    EXPECT_EQ(flyingBombs(), 2);
    f.h.stepSeconds(8);
    // One end sequence: it ends on the continue offer for the bomb.
    EXPECT_EQ(f.gm->gameState, game::GameState::GameFinalizing);
    EXPECT_EQ(goals().noMoreType, 3);
    EXPECT_EQ(flyingBombs(), 0);
}

} // namespace
