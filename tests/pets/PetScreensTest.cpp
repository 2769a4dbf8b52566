// The pet screens of the menu: the room, the panel's bars and choice, the
// upgrade and the draw, as the player presses them and as the store keeps
// them across a restart.
#include "harness/KilledWrites.hpp"
#include "tests/map/FrontTestSupport.hpp"

#include "boosters/LevelShopManager.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "pets/BuyPets.hpp"
#include "platform/core/Random.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

using namespace front_tests;
using game::PetGameData;

namespace {

// Tests press the menu's widgets by path through input() and then read the results from
// PetGameData, Commondata and Prefs. Pets are owned and chosen through the hub before the menu
// opens, so the screens build from that state. Coins are set after the menu is open, because
// opening it changes the balance. Where storage matters, restartProcess() or KilledWrites checks
// what was really written.
class PetScreensTest : public FrontTest {
protected:
    game::GameDataManager& hub() { return *game::GameDataManager::ensure(); }
    // Sets the balance by adding the difference, so it also lowers it: with 250 coins and n = 100
    // it adds -150.
    void setCoins(int n) { hub().addCoins(n - game::Commondata::coin_count); }
    // Buys the pet, then raises it step by step until petLevel() reaches `level`. The loop has no
    // other way out, so ask for at most 10, where the level stops rising.
    void own(int pet, int level) {
        hub().BuyPets(pet);
        while (PetGameData::petLevel(pet) < level) hub().ChangePetLevel(pet);
    }
    // The menu, on the pet panel.
    void openPetPanel() {
        // A failed ASSERT in here leaves this helper but not the test that called it, so the
        // test's own steps still run afterwards.
        open("MenuScene");
        ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
        ASSERT_TRUE(input().clickWidget("UI Root/Room/Pets"));
        // Game time has to pass before the panel is looked for; the tests that open it by hand
        // wait the same 0.7 s.
        h().stepSeconds(0.7);
        ASSERT_TRUE(shown("UI Root/PetPanel"));
    }
    void openDraw() {
        openPetPanel();
        // Bar0, with its Get button, belongs to a pet not owned. A test whose chosen pet is owned
        // sees Bar1 instead and opens the draw by sending "BuyPets" to MainButton.
        ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar0/Get")) << "pet 0 is not owned in these tests";
        ASSERT_TRUE(shown("UI Root/BuyPetsPanel/Draw"));
    }
    bool shownPet(int pet) { return shown("UI Root/PetPanel/Show/Pet" + std::to_string(pet)); }
    // Wants both the shop manager's object active and its page shown; with no manager in the scene
    // the answer is false rather than a crash.
    bool coinShopOpen() {
        auto* shop = e().findObjectOfType<game::LevelShopManager>();
        return shop && shop->gameObject()->activeInHierarchy() && shown("UI Root/PanelShop");
    }
    // Pet ids run from 0 to 10. A new pet shows up in this count, a raised one in levelSum(), so
    // tests that expect no draw compare the two added together.
    int ownedCount() {
        int n = 0;
        for (int p = 0; p < 11; ++p) n += PetGameData::owned(p) ? 1 : 0;
        return n;
    }
    int levelSum() {
        int n = 0;
        for (int p = 0; p < 11; ++p) n += PetGameData::petLevel(p);
        return n;
    }
};

} // namespace

TEST_F(PetScreensTest, WithNoPetTheRoomShowsTheEggAndThePanelOpensOnPetZero) {
    open("MenuScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    // Nothing was bought or chosen, so the room has no level to print and the label is hidden
    // along with any pet.
    EXPECT_TRUE(shown("UI Root/Room/Pet/NoPet"));
    EXPECT_FALSE(shown("UI Root/Room/Pet/Lv"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Pets"));
    h().stepSeconds(0.7);
    // With no chosen pet the panel falls back to pet 0, and as that one is not owned it gets Bar0.
    EXPECT_TRUE(shownPet(0));
    EXPECT_TRUE(shown("UI Root/PetPanel/Bar0"));
    EXPECT_FALSE(shown("UI Root/PetPanel/Bar1"));
}

// The room's egg snoozes, then wobbles, with its own sounds, over and over.
TEST_F(PetScreensTest, TheRoomsEggSnoozesAndWobblesWithItsSounds) {
    open("MenuScene");
    // Cleared before Play, so the counts below take in just what sounds from the room's opening
    // on.
    audio().clear();
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    h().step();
    EXPECT_TRUE(shown("UI Root/Room/Pet/NoPet/Sleep"));
    EXPECT_FALSE(shown("UI Root/Room/Pet/NoPet/Shake"));
    // By about 3 s the egg must have gone from sleeping to shaking, with one sound for each state.
    // The 1.2 s that follow must reach the next sleep, so a change to the egg's timing has to keep
    // the first switch before 3 s and the new round before 4.2 s.
    h().stepSeconds(3.0);
    EXPECT_FALSE(shown("UI Root/Room/Pet/NoPet/Sleep"));
    EXPECT_TRUE(shown("UI Root/Room/Pet/NoPet/Shake"));
    EXPECT_EQ(audio().count("egg_sleep"), 1);
    EXPECT_EQ(audio().count("egg_shake"), 1);
    h().stepSeconds(1.2);
    EXPECT_TRUE(shown("UI Root/Room/Pet/NoPet/Sleep"));
    EXPECT_EQ(audio().count("egg_sleep"), 2) << "the next round";
}

TEST_F(PetScreensTest, ShowingAnOwnedPetChoosesItAtOnceAndTheRoomFollows) {
    // The two pets get different levels on purpose: if the room kept the old pet's label, the last
    // check would read "Lv.4" instead of "Lv.1".
    own(3, 4);
    own(6, 1);
    hub().SetCurrentPetId(3);
    openPetPanel();
    EXPECT_TRUE(shownPet(3));
    EXPECT_TRUE(shown("UI Root/PetPanel/Bar1")) << "the bar belongs to the pet shown, not to pet 0";
    // Pet 5 was never bought, so the panel shows it with Bar0 while the choice stays on 3. The
    // press on pet 6 below, which is owned, changes both what is shown and what is chosen.
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/List/Pet5"));
    EXPECT_TRUE(shownPet(5));
    EXPECT_TRUE(shown("UI Root/PetPanel/Bar0"));
    EXPECT_EQ(PetGameData::current_click_pet_ID, 3) << "a pet not owned is only looked at";
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/List/Pet6"));
    EXPECT_EQ(PetGameData::current_click_pet_ID, 6);
    // The fallback -9 is no pet id and not the -1 that means no pet, so a key that was never
    // written cannot pass for a stored choice.
    EXPECT_EQ(engine::Prefs::getInt("PetsDatas_currentPetId", -9), 6);
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Back"));
    EXPECT_TRUE(shown("UI Root/Room/Pet/Pet6"));
    EXPECT_EQ(text("UI Root/Room/Pet/Lv"), "Lv.1");
}

TEST_F(PetScreensTest, UpgradeSpendsThePriceOnceAndStopsAtLevelTen) {
    own(2, 9);
    hub().SetCurrentPetId(2);
    // The table is indexed by the level the pet has now: entry 9 is the price of going from level
    // 9 to 10.
    const int price = (*PetGameData::PetUpdateLvNeedCoin)[9];
    openPetPanel();
    setCoins(price - 1); // after the menu's welcome bonus
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar1/Upgrade"));
    const std::string buy = "UI Root/PetPanel/Upgrade2/Price/Buy";
    EXPECT_EQ(text(buy + "/Amount"), std::to_string(price));
    ASSERT_TRUE(input().clickWidget(buy));
    // The refused press must change neither coins nor level, so both are checked again after the
    // shop page opens.
    EXPECT_TRUE(coinShopOpen()) << "one coin short: the more-coins page";
    EXPECT_EQ(game::Commondata::coin_count, price - 1);
    EXPECT_EQ(PetGameData::petLevel(2), 9);
    // The shop page is hidden directly, so the second press on Buy finds the upgrade panel with
    // nothing over it.
    e().find("UI Root/PanelShop")->setActive(false);

    // Exactly the price must be enough, and it leaves 0; together with the press at price - 1 this
    // pins the comparison on both sides.
    setCoins(price);
    ASSERT_TRUE(input().clickWidget(buy));
    EXPECT_EQ(game::Commondata::coin_count, 0);
    EXPECT_EQ(PetGameData::petLevel(2), 10);
    EXPECT_FALSE(shown(buy));
    EXPECT_TRUE(shown("UI Root/PetPanel/Upgrade2/Price/Max"));
    h().stepSeconds(0.2);
    // At level 10 there is no next level to preview, so both columns show the same value.
    EXPECT_EQ(text("UI Root/PetPanel/Upgrade2/Row1/Before"), "50%");
    EXPECT_EQ(text("UI Root/PetPanel/Upgrade2/Row1/After"), "50%");

    // After the restart the level and coins come from the store, so a purchase that changed memory
    // alone would fail here.
    restartProcess();
    EXPECT_EQ(PetGameData::petLevel(2), 10);
    EXPECT_EQ(game::Commondata::coin_count, 0);
}

// The upgrade bar's thumb sits at the bar's value: 0.2 of the bar at level 1,
// a tenth further for each level.
TEST_F(PetScreensTest, TheUpgradeBarsThumbFollowsThePetsLevel) {
    own(4, 1);
    hub().SetCurrentPetId(4);
    openPetPanel();
    // Plenty for the nine upgrades from level 1 to level 10, so no press below ends at the shop
    // page.
    setCoins(100000);
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar1/Upgrade"));
    h().step();
    const std::string row = "UI Root/PetPanel/Upgrade4/Row1/Silder";
    // Turns the thumb's centre into a share of the bar. With the bar centred at x = 300 its left
    // end is 200, and a thumb at 240 gives (240 - 200) / 200 = 0.2.
    auto along = [&] {
        const float left = input().widgetCentre(row).x - 100; // the bar is 200 wide
        return (input().widgetCentre(row + "/SilderThumb").x - left) / 200;
    };
    EXPECT_NEAR(along(), 0.2f, 0.01f);
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Upgrade4/Price/Buy"));
    // A frame has to run after the purchase before the thumb is measured at its new place.
    h().step();
    EXPECT_EQ(PetGameData::petLevel(4), 2);
    EXPECT_NEAR(along(), 0.3f, 0.01f);
    while (PetGameData::petLevel(4) < 9) ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Upgrade4/Price/Buy"));
    h().step();
    EXPECT_NEAR(along(), 1.0f, 0.01f) << "level 9: the bar's end";
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Upgrade4/Price/Buy"));
    h().step();
    // The rule 0.2 + 0.1 * (level - 1) gives 1.0 at level 9 and would give 1.1 at level 10, past
    // the bar's end, so the thumb is hidden there.
    EXPECT_FALSE(shown(row + "/SilderThumb")) << "at level 10 the full bar has no thumb";
}

TEST_F(PetScreensTest, APriceShownBeforeTheLevelRoseElsewhereIsNotTaken) {
    own(7, 9);
    hub().SetCurrentPetId(7);
    openPetPanel();
    setCoins(100000);
    // The upgrade panel opens while the pet is at level 9, so it offers a purchase that the next
    // line makes out of date.
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar1/Upgrade"));
    hub().ChangePetLevel(7); // a draw or a level reward, while the panel stands
    ASSERT_EQ(PetGameData::petLevel(7), 10);
    // The result of the press is deliberately not asserted: Buy may be gone already or still be
    // there, and in both cases no coins may be taken.
    input().clickWidget("UI Root/PetPanel/Upgrade7/Price/Buy");
    EXPECT_EQ(game::Commondata::coin_count, 100000);
    EXPECT_TRUE(shown("UI Root/PetPanel/Upgrade7/Price/Max"));
}

TEST_F(PetScreensTest, ADrawGrantsThePetAtThePressAndLeavingMidRevealLosesNothing) {
    // A fixed seed makes the draw repeatable from run to run; the test still reads the pet's id
    // instead of expecting a certain one.
    engine::Random::seed(7);
    openDraw();
    setCoins(game::BuyPets::kPrice);
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"));
    EXPECT_EQ(game::Commondata::coin_count, 0) << "exactly the price: a draw, 0 left";
    EXPECT_EQ(ownedCount(), 1) << "granted at the press, before the reveal";
    // Kept from right after the press, so the checks after the restart ask for this very pet.
    const int pet = PetGameData::current_click_pet_ID;
    ASSERT_TRUE(PetGameData::owned(pet)) << "the first pet is the chosen one";
    // Half a second is well inside the reveal; other tests wait 1.6 s before they look for the
    // result.
    h().stepSeconds(0.5);
    input().pressKey(engine::Key::Escape); // away before the reveal
    h().stepSeconds(2);
    EXPECT_FALSE(shown("UI Root/BuyPetsPanel"));
    restartProcess();
    EXPECT_TRUE(PetGameData::owned(pet));
    EXPECT_EQ(PetGameData::current_click_pet_ID, pet);
    EXPECT_EQ(game::Commondata::coin_count, 0);
}

TEST_F(PetScreensTest, APressDuringTheRevealOrWithTooFewCoinsDrawsNothing) {
    openDraw();
    // Enough for three draws, so the second press could be paid for and just the running reveal
    // can refuse it.
    setCoins(3 * game::BuyPets::kPrice);
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"));
    // Taken after the first draw: from here to the end of the test neither number may change.
    const int levels = levelSum(), owned = ownedCount();
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"));
    EXPECT_EQ(game::Commondata::coin_count, 2 * game::BuyPets::kPrice) << "one draw at a time";
    EXPECT_EQ(levelSum() + ownedCount(), levels + owned);
    h().stepSeconds(1.6);
    EXPECT_TRUE(shown("UI Root/BuyPetsPanel/Result"));
    EXPECT_FALSE(shown("UI Root/BuyPetsPanel/Draw"));
    // Ok leads from the result back to the draw page, where Buy can be pressed again.
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Result/Ok"));
    setCoins(game::BuyPets::kPrice - 1);
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"));
    EXPECT_TRUE(coinShopOpen());
    EXPECT_EQ(game::Commondata::coin_count, game::BuyPets::kPrice - 1);
    EXPECT_EQ(levelSum() + ownedCount(), levels + owned);
}

TEST_F(PetScreensTest, DrawingAnOwnedPetAtLevelTenKeepsItThere) {
    // With all eleven pets at the top level, whichever one is drawn is the case under test, so no
    // seed is needed.
    for (int p = 0; p < 11; ++p) own(p, 10);
    hub().SetCurrentPetId(4);
    open("MenuScene");
    setCoins(game::BuyPets::kPrice);
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Pets"));
    h().stepSeconds(0.7);
    e().find("MainButton")->sendMessage("BuyPets", {}, false);
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"));
    // The price is taken even though the drawn pet has nothing left to gain.
    EXPECT_EQ(game::Commondata::coin_count, 0);
    // Eleven pets at level 10 make 110; a drawn pet pushed to level 11 would make 111.
    EXPECT_EQ(levelSum(), 110);
    EXPECT_EQ(PetGameData::current_click_pet_ID, 4) << "a chosen pet stays chosen";
    h().stepSeconds(1.6);
    EXPECT_EQ(text("UI Root/BuyPetsPanel/Result/LvUp/Before"), "Lv.10");
    EXPECT_EQ(text("UI Root/BuyPetsPanel/Result/LvUp/After"), "Lv.10");
    EXPECT_TRUE(shown("UI Root/BuyPetsPanel/Result/Again"));
}

TEST(PetDrawOdds, GradesFollowTheRoll) {
    using game::BuyPets;
    struct Case {
        int r;
        const char* coinGrade;
        const char* videoGrade;
    };
    // The rolls sit on both sides of each change of grade. For coins 0 gives A, 1 to 75 give C and
    // 76 to 99 give B; for a video 0 to 19 give A, 20 to 69 give B and 70 to 99 give C.
    for (const Case c : {Case{0, "A", "A"}, Case{1, "C", "A"}, Case{19, "C", "A"}, Case{20, "C", "B"}, Case{69, "C", "B"},
                         Case{70, "C", "C"}, Case{75, "C", "C"}, Case{76, "B", "C"}, Case{99, "B", "C"}}) {
        // The pick chooses a pet inside the grade, so none of the five picks may move the result
        // into another grade.
        for (int pick = 0; pick < 5; ++pick) {
            EXPECT_STREQ(BuyPets::gradeOf(BuyPets::coinDrawPet(c.r, pick)), c.coinGrade) << c.r;
            EXPECT_STREQ(BuyPets::gradeOf(BuyPets::videoDrawPet(c.r, pick)), c.videoGrade) << c.r;
        }
    }
    // The loop would not notice a wrong pet of the right grade, so one exact pet is pinned for
    // each grade.
    EXPECT_EQ(BuyPets::coinDrawPet(50, 3), 3);
    EXPECT_EQ(BuyPets::coinDrawPet(80, 4), 8);
    EXPECT_EQ(BuyPets::coinDrawPet(0, 1), 10);
}

TEST_F(PetScreensTest, TheVideoDrawChoosesItsPetOnlyTheFirstTime) {
    own(1, 1);
    hub().SetCurrentPetId(1);
    openPetPanel();
    e().find("MainButton")->sendMessage("BuyPets", {}, false);
    auto* draw = e().findObjectOfType<game::BuyPets>();
    ASSERT_NE(draw, nullptr);
    const int coins = game::Commondata::coin_count;
    // Called directly, as after a video, so no video has to play; unlike the coin draw it has no
    // price to check.
    draw->buyPets_costRMB();
    const int first = draw->BuyPetId;
    EXPECT_EQ(PetGameData::current_click_pet_ID, first) << "the first one replaces the chosen pet";
    EXPECT_TRUE(PetGameData::owned(first));
    EXPECT_EQ(engine::Prefs::getInt(game::BuyPets::kFirstBuyKey, 0), 1);
    EXPECT_EQ(game::Commondata::coin_count, coins) << "it takes no coins";
    h().stepSeconds(1.6);
    // The first reveal is finished and closed before the next draw, since a running reveal can
    // turn a draw away.
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Result/Ok"));
    // The choice is put back to pet 1, so a second draw that changed it would show.
    hub().SetCurrentPetId(1);
    draw->buyPets_costRMB();
    EXPECT_EQ(PetGameData::current_click_pet_ID, 1) << "later ones leave it";
}

// A draw (for coins or after a video) and an upgrade store the price, the
// pet and its choice together wherever the game is killed.
TEST_F(PetScreensTest, ADrawKilledAnywhereIsStoredWholeOrNotAtAll) {
    engine::Random::seed(7);
    openDraw();
    setCoins(game::BuyPets::kPrice);
    // The balance is exactly one price, and the press is handed over as a function so that the
    // helper decides when it runs.
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"); },
                                                 "a draw for coins");
    auto* draw = e().findObjectOfType<game::BuyPets>();
    ASSERT_NE(draw, nullptr);
    // The first video draw also writes the mark under kFirstBuyKey, besides the pet and its
    // choice.
    testing_support::expectStoredWholeOrNotAtAll([&] { draw->buyPets_costRMB(); }, "a draw for a video");
}

TEST_F(PetScreensTest, AnUpgradeKilledAnywhereIsStoredWholeOrNotAtAll) {
    own(2, 5);
    hub().SetCurrentPetId(2);
    openPetPanel();
    setCoins(100000);
    // The upgrade panel is opened beforehand, so the action under test is the single press on Buy.
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar1/Upgrade"));
    testing_support::expectStoredWholeOrNotAtAll([&] { input().clickWidget("UI Root/PetPanel/Upgrade2/Price/Buy"); },
                                                 "an upgrade");
}

// Escape over a pet's upgrade panel or a skill's popup closes that alone, on
// the menu's pet panel and on the map's: the pet panel stays, and opened
// again later it shows no popup left over.
TEST_F(PetScreensTest, EscapeClosesAnUpgradePanelOrSkillPopupBeforeThePetPanel) {
    struct Row {
        const char* screen;
        const char* opener; // what opens the pet panel, from the screen's start
        const char* popup;  // what the tap below opens over the pet panel
        const char* tapped;
    };
    const Row rows[] = {
        {"MenuScene", "UI Root/Room/Pets", "UI Root/PetPanel/Upgrade3", "UI Root/PetPanel/Bar1/Upgrade"},
        {"MenuScene", "UI Root/Room/Pets", "UI Root/PetPanel/Show/Pet3/Skill1/Info", "UI Root/PetPanel/Show/Pet3/Skill1/Button"},
        {"LevelScene", "UI Root/BottomBar/Pets", "UI Root/PetPanel/Upgrade3", "UI Root/PetPanel/Bar1/Upgrade"},
        {"LevelScene", "UI Root/BottomBar/Pets", "UI Root/PetPanel/Show/Pet3/Skill1/Info", "UI Root/PetPanel/Show/Pet3/Skill1/Button"},
    };
    own(3, 2);
    hub().SetCurrentPetId(3);
    hub().SetisRated();
    testing_support::ScriptedInput person(h());
    // Taps a point on the screen instead of naming a widget, so the press goes through the same
    // input path as a player's. The widget must be showing first, because its centre is what gets
    // tapped.
    auto tap = [&](const std::string& path) {
        ASSERT_TRUE(shown(path)) << path;
        person.play(testing_support::tapLine(0, input().widgetCentre(path)));
        h().stepSeconds(0.7);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.screen) + ": " + row.popup);
        open(row.screen);
        h().stepSeconds(1);
        if (std::string(row.screen) == "MenuScene") tap("UI Root/Title/Play");
        // Closes whatever panels the screen opened by itself, so the Escapes counted below start
        // from a bare screen. The loop ends once isPanelOpen is false, so such panels must answer
        // Escape.
        while (game::GameData::isPanelOpen) {
            person.play("0 key Escape\n");
            h().stepSeconds(0.5);
        }
        tap(row.opener);
        tap(row.tapped);
        ASSERT_TRUE(shown(row.popup));
        person.play("0 key Escape\n");
        h().stepSeconds(0.5);
        EXPECT_FALSE(shown(row.popup)) << "Escape left the popup open";
        EXPECT_EQ(topPanel(), "PetPanel") << "Escape closed the pet panel under the popup";
        // The scene is checked too: an Escape that passed through to the screen could leave it
        // altogether.
        EXPECT_EQ(e().activeScene().name, row.screen);
        // With the popup gone, a second Escape must reach the pet panel itself.
        person.play("0 key Escape\n");
        h().stepSeconds(0.5);
        EXPECT_FALSE(shown("UI Root/PetPanel"));
        tap(row.opener);
        EXPECT_EQ(topPanel(), "PetPanel");
        EXPECT_FALSE(shown(row.popup)) << "the pet panel opens again with the popup";
    }
}
