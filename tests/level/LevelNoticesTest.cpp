// The level scene's reshuffle announcement and no-moves notice, in the real
// level scene.
#include "tests/level/LevelTestSupport.hpp"

#include "board/CustomAnimations.hpp"
#include "level/NoMoreMoves.hpp"
#include "level/ResetBoardAnimation.hpp"

using namespace level_tests;

namespace {

// Each link may be missing: without a running level, or with Refresh unset, the result is nullptr.
// The tests therefore assert on it before they use it.
game::ResetBoardAnimation* announcement(game::GameManager* gm) {
    return gm && gm->Refresh ? gm->Refresh->getComponent<game::ResetBoardAnimation>() : nullptr;
}

// True when title, jar and lid are each present and each in the state asked for. With `on` false
// that means the three are hidden, not merely that one of them is, so it is not the opposite of
// the `true` call. A missing object fails both ways, so a lost reference cannot pass for a hidden
// one.
bool allShown(const game::ResetBoardAnimation& a, bool on) {
    for (const auto& o : {a.title, a.jar, a.jarLid})
        if (!o || o->activeInHierarchy() != on) return false;
    return true;
}

} // namespace

TEST_F(LevelTest, ReshuffleAnnouncementShowsDuringTheReshuffleAndGoesAfter) {
    ASSERT_NE(openAndStart(1), nullptr);
    game::ResetBoardAnimation* a = announcement(gm());
    ASSERT_NE(a, nullptr) << "the level scene places the announcement as Refreash";
    ASSERT_NE(gm()->Refresh->transform().find("GuanZi"), nullptr);
    EXPECT_EQ(gm()->Refresh->transform().find("GuanZi")->gameObject(), a->jar.get())
        << "the jar the pieces fly into is the announced jar";
    EXPECT_TRUE(allShown(*a, false)) << "hidden while the board has moves";

    // Called directly, so the test needs no board that has really run out of moves.
    gm()->noMoveLeft();
    EXPECT_TRUE(allShown(*a, true));
    // The two waits bracket the end of the announcement: still up 4.3 s after the call, gone by
    // 4.7 s.
    h().stepSeconds(4.3);
    EXPECT_TRUE(allShown(*a, true)) << "up while the pieces are still in the jar or on their way back";
    h().stepSeconds(0.4);
    EXPECT_TRUE(allShown(*a, false)) << "taken down once the pieces are back";
}

TEST_F(LevelTest, ReshuffleAnnouncementStartsItsTimeOverWhenAnnouncedAgain) {
    ASSERT_NE(openAndStart(1), nullptr);
    game::ResetBoardAnimation* a = announcement(gm());
    ASSERT_NE(a, nullptr);
    a->showAnimation();
    // The second call comes at 3 s, while the first announcement is still up. The next check falls
    // 6 s after the first call but 3 s after the second, so it fails if the first call's ending is
    // still pending. The last check is 4.6 s after the second call.
    h().stepSeconds(3);
    a->showAnimation();
    h().stepSeconds(3);
    EXPECT_TRUE(allShown(*a, true)) << "the first announcement's end must not cut the second short";
    h().stepSeconds(1.6);
    EXPECT_TRUE(allShown(*a, false));
}

TEST_F(LevelTest, NoMoreMovesNoticeBouncesToTwiceItsWidthAndHeight) {
    ASSERT_NE(openAndStart(1), nullptr);
    auto* fx = gm()->getComponent<game::CustomAnimations>();
    ASSERT_NE(fx, nullptr);
    fx->doAnim(game::animType::NOMOREMOVES, 0, 0);
    auto notices = h().engine().findObjectsOfType<game::NoMoreMoves>();
    ASSERT_EQ(notices.size(), 1u);
    // Held as a Ref because the object is destroyed before the test ends; the last check reads the
    // Ref as false once that has happened.
    engine::Ref<engine::SceneObject> notice = notices[0]->gameObject();
    const engine::Vec3 before = notice->transform().localScale();
    // Samples the bounce while it is under way. Here x must merely have grown, since the exact
    // size at this moment is not fixed by the test; the final size is checked at 0.55 s.
    h().stepSeconds(0.25);
    const engine::Vec3 mid = notice->transform().localScale();
    EXPECT_GT(mid.x, before.x);
    EXPECT_FLOAT_EQ(mid.z, before.z) << "depth stays";
    h().stepSeconds(0.3);
    const engine::Vec3 after = notice->transform().localScale();
    EXPECT_NEAR(after.x, before.x * 2, 1e-4);
    EXPECT_NEAR(after.y, before.y * 2, 1e-4);
    EXPECT_FLOAT_EQ(after.z, before.z);
    // Brings the total to 1.65 s after the notice appeared, by which time it must have destroyed
    // itself.
    h().stepSeconds(1.1);
    EXPECT_FALSE(notice) << "the notice takes itself away";
}

// "5 moves left!" shows as the moves left fall to five and goes again, and
// shows again after a continue brings the count back to five.
TEST_F(LevelTest, TheLastFiveMovesWarningShowsAndGoes) {
    ASSERT_NE(openAndStart(1), nullptr);
    EXPECT_FALSE(shown(gum()->zuihouFive));
    // The label is driven directly, without swaps, so the counts can be chosen freely. Six is the
    // nearest count that must not raise the warning.
    gum()->updateMovesLeftLabel(6);
    EXPECT_FALSE(shown(gum()->zuihouFive));
    gum()->updateMovesLeftLabel(5);
    EXPECT_TRUE(shown(gum()->zuihouFive));
    // Two equal waits bracket the display time: visible at 1.5 s, gone by 3 s.
    h().stepSeconds(1.5);
    EXPECT_TRUE(shown(gum()->zuihouFive)) << "long enough to be read";
    h().stepSeconds(1.5);
    EXPECT_FALSE(shown(gum()->zuihouFive)) << "then out of the way of the board";
    gum()->updateMovesLeftLabel(4);
    gum()->updateMovesLeftLabel(5);
    EXPECT_TRUE(shown(gum()->zuihouFive));
}

// Two swaps in quick succession from six moves left: the warning that came up
// with five left goes with the next move, instead of reading "5 moves left!"
// beside a counter of four for the rest of its time.
TEST_F(LevelTest, TheLastFiveMovesWarningGoesWithTheNextMove) {
    // Rows are drawn top first, while swap coordinates count y from the bottom, so y = 1 is the
    // row "0010221". Swapping (2, 1) with (3, 1) makes it "0001221", with three 0s on the left.
    // The second swap brings the 2 up from (6, 0) beside the two at x = 4 and 5. It uses other
    // columns than the first match, and the goal of 40 keeps the level running through both swaps.
    addFixtureLevel(paintedLevel(7, {"1212121", "2121212", "1212121", "0010221", "2121212"},
                                 {{"isMaxMovesGame", true}, {"allowedMoves", 6}, {"isGetTypesGame", true},
                                  {"typeEndsGame", true}, {"numToGet", {40, 0, 0}}, {"scoreToReach", 1}}));
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    swap(input, 2, 1, 1, 0);
    // `moves` counts swaps made, not swaps left: 1 of 6 used leaves five, the count that raises
    // the warning.
    ASSERT_TRUE(stepUntil([&] { return gm()->moves == 1; }, 2));
    EXPECT_TRUE(shown(gum()->zuihouFive));
    // Waits for the board to take input again and for its check for possible moves to finish
    // before the second drag.
    ASSERT_TRUE(stepUntil([&] { return gm()->canMove && gm()->checkedPossibleMove; }, 2));
    ASSERT_TRUE(shown(gum()->zuihouFive)) << "the second swap comes while the warning still shows";
    swap(input, 6, 1, 0, -1);
    ASSERT_TRUE(stepUntil([&] { return gm()->moves == 2; }, 1));
    // One more frame, so that the label and the warning are read after the new count has had time
    // to reach them.
    h().step();
    EXPECT_EQ(text(gum()->moveleftLabel), "4");
    EXPECT_FALSE(shown(gum()->zuihouFive));
}

// With the object pools on, the no-more-moves notice still shows at its own
// place (where the template puts it), not at the world's origin.
TEST_F(LevelTest, PooledNoMoreMovesNoticeShowsAtItsOwnPlace) {
    json level = paintedLevel(8, {"121", "212", "121"}, {{"isMaxMovesGame", true}, {"allowedMoves", 5}, {"isGetTypesGame", true},
                                                         {"numToGet", {30, 0, 0}}, {"scoreToReach", 1}});
    // paintedLevel has no parameter for pooling, so the flag is set in the JSON before the level
    // file is written.
    level["gameManager"]["usingObjectPool"] = true;
    addFixtureLevel(level);
    ASSERT_NE(openAndStart(8), nullptr);
    auto* fx = gm()->getComponent<game::CustomAnimations>();
    ASSERT_NE(fx, nullptr);
    // A plain copy of the template, made without doAnim, supplies the expected position, so the
    // test holds no coordinates of its own.
    engine::SceneObject* own = h().engine().instantiate(fx->noMoreMoves);
    ASSERT_NE(own, nullptr);
    const engine::Vec3 expected = own->transform().position();
    // The reference copy must be gone before doAnim runs, or the search below would find two
    // notices instead of one.
    h().engine().destroy(own);
    h().step();
    // Guards the test itself: if the template stood at the origin, a notice wrongly placed there
    // would still match.
    ASSERT_GT(engine::Vec3::distance(expected, {0, 0, 0}), 0.01f) << "the template has a place of its own";
    fx->doAnim(game::animType::NOMOREMOVES, 0, 0);
    auto notices = h().engine().findObjectsOfType<game::NoMoreMoves>();
    ASSERT_EQ(notices.size(), 1u);
    const engine::Vec3 at = notices[0]->gameObject()->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_NEAR(at.z, expected.z, 1e-4);
}
