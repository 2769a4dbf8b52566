// The map's pet offers over the play panel: the free-pet panels of levels 6
// and 24 (once each, for good), the pet-promotion popup on the pet levels
// (two choices in three) and the way to the map's pet panel and back to the
// play panel. Frames of both are kept in <temp>/front_screens/.
#include "tests/map/FrontTestSupport.hpp"

#include <filesystem>

#include "harness/RenderHarness.hpp"
#include "map/FrontKit.hpp"
#include "map/PanelPetAds.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class MapPetOffersTest : public FrontTest {
protected:
    MapPetOffersTest() {
        hub().setLevelNum(30); // levels up to 31 are open
        hub().SetisRated();    // no rate panel in the way
    }
    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    // The map opened on the level's button, which is then chosen.
    void choose(int level) {
        // The map's feature guides are done: they would stand in the way.
        game::Guidedata::guide_is_select_spin = game::Guidedata::guide_is_select_snow = true;
        game::Guidedata::guide_is_select_cookit = true;
        game::GameData::current_lv = level;
        open("LevelScene");
        ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/" + std::to_string(level)));
    }
    // Escape closes what is open, the top one first, then the map is left for the menu.
    void leaveMap() {
        for (int i = 0; i < 4 && game::GameData::isPanelOpen; ++i) {
            input().pressKey(engine::Key::Escape);
            h().stepSeconds(0.5);
        }
        ASSERT_FALSE(game::GameData::isPanelOpen);
        open("MenuScene");
    }
};

} // namespace

TEST_F(MapPetOffersTest, FreePetPanelsShowOnceForGoodAndLeadToTheDrawAndBackToThePlayPanel) {
    testing_support::RenderSession gfx(h());
    choose(6);
    h().stepSeconds(0.7);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    ASSERT_TRUE(shown("UI Root/PanelFreePet"));
    EXPECT_EQ(engine::Prefs::getInt("FreePet1", 0), 1);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "map_free_pet.png"));

    ASSERT_TRUE(input().clickWidget("UI Root/PanelFreePet/Draw"));
    EXPECT_FALSE(shown("UI Root/PanelFreePet"));
    EXPECT_FALSE(shown("UI Root/PanelPlay")) << "put aside for the pet screens";
    EXPECT_TRUE(shown("UI Root/PetPanel"));
    ASSERT_TRUE(shown("UI Root/BuyPetsPanel/Draw"));
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Back"));
    EXPECT_FALSE(shown("UI Root/BuyPetsPanel"));
    EXPECT_TRUE(shown("UI Root/PetPanel"));
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Back"));
    EXPECT_FALSE(shown("UI Root/PetPanel"));
    EXPECT_TRUE(shown("UI Root/PanelPlay")) << "back on the play panel of level 6";
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), "6");
    EXPECT_TRUE(game::GameData::isPanelOpen) << "so Escape closes it first";
    input().pressKey(engine::Key::Escape);
    h().stepSeconds(0.5);
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(e().activeScene().name, "LevelScene");

    // Chosen again, later or after a restart: the play panel alone.
    restartProcess();
    choose(6);
    h().stepSeconds(0.7);
    EXPECT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_FALSE(shown("UI Root/PanelFreePet"));

    leaveMap();
    choose(24);
    h().stepSeconds(0.7);
    EXPECT_TRUE(shown("UI Root/PanelFreePet2"));
    EXPECT_FALSE(shown("UI Root/PanelFreePet"));
    EXPECT_EQ(engine::Prefs::getInt("FreePet2", 0), 1);
    ASSERT_TRUE(input().clickWidget("UI Root/PanelFreePet2/Close"));
    EXPECT_FALSE(shown("UI Root/PanelFreePet2"));
    EXPECT_TRUE(shown("UI Root/PanelPlay"));
}

TEST_F(MapPetOffersTest, ThePetPopupSlidesInOnPetLevelsAndOpensThePetPanelInPlaceOfThePlayPanel) {
    testing_support::RenderSession gfx(h());
    // A level that is not a pet level never offers it.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::seed(seed);
        choose(16);
        h().stepSeconds(0.7);
        ASSERT_TRUE(shown("UI Root/PanelPlay")) << "seed " << seed;
        EXPECT_FALSE(shown("UI Root/PanelPetAds")) << "seed " << seed;
        leaveMap();
    }
    // On a pet level it comes two times in three.
    int offered = 0;
    const int tries = 30;
    for (int i = 0; i < tries; ++i) {
        choose(17);
        h().stepSeconds(0.6);
        offered += shown("UI Root/PanelPetAds") ? 1 : 0;
        leaveMap();
    }
    EXPECT_GE(offered, tries / 3);
    EXPECT_LE(offered, tries * 9 / 10);

    do {
        choose(17);
        h().stepSeconds(0.6);
    } while (!shown("UI Root/PanelPetAds") && (leaveMap(), true));
    engine::SceneObject* popup = e().find("UI Root/PanelPetAds");
    EXPECT_FALSE(game::GameData::petAds) << "the popup took its flag";
    const std::string pet = popup->findChild("Pet")->getComponent<engine::UISprite>()->spriteName();
    EXPECT_EQ(pet.rfind("pet_", 0), 0u) << pet;
    EXPECT_NEAR(popup->transform().localPosition().y, game::PanelPetAds::kClosedPlace.y, 0.5f) << "waits above the screen";
    h().stepSeconds(1.0);
    EXPECT_NEAR(popup->transform().localPosition().y, 0, 0.5f) << "slid in";
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "map_pet_popup.png"));

    ASSERT_TRUE(input().clickWidget("UI Root/PanelPetAds/IKnow"));
    EXPECT_TRUE(shown("UI Root/PanelPetAds")) << "half a second first";
    h().stepSeconds(0.6);
    EXPECT_FALSE(shown("UI Root/PanelPetAds"));
    EXPECT_NEAR(popup->transform().localPosition().y, game::PanelPetAds::kClosedPlace.y, 0.5f) << "back above the screen";
    EXPECT_TRUE(shown("UI Root/PetPanel"));
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 2);
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Back"));
    EXPECT_TRUE(shown("UI Root/PanelPlay"));

    // Opened from the bottom bar, the pet panel just closes.
    input().pressKey(engine::Key::Escape);
    h().stepSeconds(0.5);
    ASSERT_FALSE(shown("UI Root/PanelPlay"));
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Pets"));
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Back"));
    EXPECT_FALSE(shown("UI Root/PetPanel"));
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_FALSE(game::GameData::isPanelOpen);
}

TEST_F(MapPetOffersTest, ThePopupsCloseButtonAndEscapePutItAway) {
    game::GameData::petAds = true;
    open("LevelScene");
    engine::SceneObject* popup = game::front::underUiRoot("PanelPetAds");
    ASSERT_NE(popup, nullptr);
    auto* ads = popup->getComponent<game::PanelPetAds>();
    popup->setActive(true);
    popup->getComponent<engine::AnimationClips>()->play("playMoveIn");
    h().stepSeconds(0.5);
    ASSERT_TRUE(input().clickWidget("UI Root/PanelPetAds/Close"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_NEAR(popup->transform().localPosition().y, game::PanelPetAds::kClosedPlace.y, 0.5f);

    // The draw's own operations: the pet panel gives way to the draw and back.
    ads->buyPet();
    EXPECT_EQ(game::PetGameData::CurrentPageStay, 3);
    EXPECT_TRUE(shown("UI Root/BuyPetsPanel"));
    EXPECT_FALSE(shown("UI Root/PetPanel"));
    ads->Back_BuyPetPanel();
    EXPECT_FALSE(shown("UI Root/BuyPetsPanel"));
    EXPECT_TRUE(shown("UI Root/PetPanel"));
    ads->buyPet();

    game::GameData::isPanelOpen = true;
    popup->setActive(true);
    input().pressKey(engine::Key::Escape);
    EXPECT_FALSE(popup->activeSelf()) << "Escape closes it through its own close";
    EXPECT_TRUE(shown("UI Root/BuyPetsPanel")) << "the draw under it stays";
    input().pressKey(engine::Key::Escape);
    EXPECT_FALSE(shown("UI Root/BuyPetsPanel")) << "until the next Escape";
}
