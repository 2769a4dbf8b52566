// A shade level as a player reaches it: from the map's play panel, whose
// preview draws the shade's own picture, into the level, where swaps made
// by the player's drags (an input script) clear shades that fly their own
// picture to the HUD's shade slot and count it down. Every frame is drawn
// and none shows the placeholder.
#include "tests/map/FrontTestSupport.hpp"

#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "level/GameUIManager.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

bool shaded(game::Board* b) {
    if (!b || !b->panel) return false;
    for (const auto& layer : b->panel->pi)
        if (layer.pnd && layer.pnd->kindClass() == "ShadedPanel") return true;
    return false;
}

// A drag of the player's that moves a piece into a run on a shaded cell, as script lines.
std::string dragOntoAShade(game::GameManager* gm) {
    for (game::Board* onto : gm->cells()) {
        if (!shaded(onto)) continue;
        for (game::Board* from : onto->allNeighbourBoards)
            for (game::Board* partner : board_tests::swapPartners(gm, from))
                if (partner == onto)
                    return testing_support::dragLines(0, board_tests::cellOnScreen(gm, from->arrayRef[0], from->arrayRef[1]),
                                                      board_tests::cellOnScreen(gm, onto->arrayRef[0], onto->arrayRef[1]));
    }
    return {};
}

std::string drawnPicture(engine::SceneObject* o) {
    auto* s = o ? o->getComponent<engine::UISprite>() : nullptr;
    if (!s || !s->sprite()) return "<none>";
    return s->sprite()->isPlaceholder() ? "<placeholder>" : s->spriteSet() + "/" + s->spriteName();
}

} // namespace

TEST_F(FrontTest, AShadeLevelEnteredFromTheMapFliesItsShadesPictureToTheHud) {
    constexpr int kLevel = 20;
    testing_support::RenderSession gfx(h());
    auto& hub = *game::GameDataManager::Instance;
    hub.setLevelNum(kLevel - 1);
    hub.SetisRated();
    game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
    // The map as it comes back from the level before: it opens the play panel for the stored level.
    hub.setLevelNumber(kLevel);
    game::Commondata::isGotoPlayPanel = true;
    open("LevelScene");
    h().stepSeconds(1.3);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(drawnPicture(e().find("UI Root/PanelPlay/bg2/Targets/Slot 0/bg")), "panels/shade_1");
    ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Play"));
    ASSERT_TRUE(stepUntilScene(std::to_string(kLevel)));
    h().stepSeconds(1.5); // the intro brings the board in
    game::GameManager* gm = game::RunningLevel::gm.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->gameState, game::GameState::GameActive);
    game::GameUIManager* gum = gm->gum.get();
    ASSERT_TRUE(gum && !gum->grouplist.empty());
    engine::SceneObject* slot = gum->grouplist[0].get();
    EXPECT_EQ(drawnPicture(slot), "panels/shade_1");
    auto* count = slot->findChild("count")->getComponent<engine::Label>();
    const int before = count->intValue().value_or(-1);
    ASSERT_GT(before, 0);

    engine::SceneObject* flyUps = e().find("UI Root/FlyUps");
    ASSERT_NE(flyUps, nullptr);
    testing_support::ScriptedInput script(h());
    int flights = 0;
    for (int move = 0; move < 6 && flights == 0; ++move) {
        ASSERT_TRUE(board_tests::settle(h(), gm));
        const std::string drag = dragOntoAShade(gm);
        ASSERT_FALSE(drag.empty()) << "move " << move << ": no swap onto a shade";
        ASSERT_TRUE(script.play(drag));
        for (int f = 0; f < 150; ++f) {
            h().step();
            for (int c = 0; c < flyUps->childCount(); ++c) {
                engine::SceneObject* copy = flyUps->child(c);
                if (!copy->activeInHierarchy() || !copy->getComponent<engine::UISprite>()) continue;
                if (++flights == 8) gfx.graphics().saveScreenshot(testing_support::screenPath("shade_level", "shade_flying.png"));
                EXPECT_EQ(drawnPicture(copy), "panels/shade_1") << testing_support::pathOf(copy);
            }
            ASSERT_EQ(testing_support::placeholderPixels(gfx.frame()), 0) << "move " << move << ", frame " << f;
        }
    }
    EXPECT_GT(flights, 0) << "no shade flew to the HUD in 6 moves";
    ASSERT_TRUE(board_tests::settle(h(), gm));
    EXPECT_LT(count->intValue().value_or(before), before) << "the HUD still asks for " << count->text() << " shades";
    gfx.graphics().saveScreenshot(testing_support::screenPath("shade_level", "after_shades.png"));
}
