// What the map and its panels draw where players met faults: the level
// buttons on the road, the tiles' seam, the top bar, the play panel's
// heading, the wheel's prizes and its spin button, the reminder switch, the
// free-spin guide, and the pet panel after a draw.
#include "tests/map/FrontTestSupport.hpp"

#include <cmath>
#include <functional>

#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "level/CoinFormat.hpp"
#include "map/FrontKit.hpp"
#include "map/LuckySpin.hpp"
#include "map/MissionGet.hpp"
#include "pets/BuyPets.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;
using testing_support::RenderSession;

namespace {

engine::Rect rectOf(engine::Engine& e, const std::string& path) {
    engine::SceneObject* o = e.find(path);
    auto* w = o ? o->getComponent<engine::Widget>() : nullptr;
    return w ? testing_support::drawnRect(*w) : engine::Rect{};
}

// The shown labels whose text is `text`.
std::vector<engine::Label*> labelsSaying(engine::Engine& e, const std::string& text) {
    std::vector<engine::Label*> out;
    for (engine::Label* l : e.findObjectsOfType<engine::Label>())
        if (l->text() == text && l->isActiveAndEnabled() && l->finalAlpha() > 0.02f) out.push_back(l);
    return out;
}

class DrawnMapTest : public FrontTest {
protected:
    void arriveOnMap(int newest) {
        game::GameDataManager::Instance->setLevelNum(newest - 1);
        game::GameDataManager::Instance->setLevelNumber(newest);
        game::GameDataManager::Instance->SetisRated();
        open("LevelScene");
        h().stepSeconds(1.2);
    }
    void noGuides() { game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true; }
};

} // namespace

// Every level button on the first screen stands on the road: with the
// buttons out of the way, the road's cream is drawn under each one's middle.
TEST_F(DrawnMapTest, LevelButtonsStandOnTheRoad) {
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    std::vector<std::pair<int, engine::Vec2>> centres;
    for (int n = 1; n <= 100; ++n) {
        const engine::Rect r = rectOf(e(), "UI Root/Map/Levels/" + std::to_string(n));
        if (r.y > 80 && r.y + r.h < 720) centres.push_back({n, r.center()});
        e().find("UI Root/Map/Levels/" + std::to_string(n))->setActive(false);
    }
    e().find("UI Root/Map/Levels/Marker")->setActive(false);
    h().step();
    ASSERT_GE(centres.size(), 4u);
    for (const auto& [n, c] : centres)
        EXPECT_TRUE(RenderSession::isNear(gfx.pixel(c.x, c.y), 0xFFF2D0FF, 30) || RenderSession::isNear(gfx.pixel(c.x, c.y), 0xFFFFFFFF, 30))
            << "level " << n << " at (" << c.x << ", " << c.y << ") stands on " << RenderSession::hex(gfx.pixel(c.x, c.y));
}

// Where two background tiles meet, the rows on either side of the edge
// differ no more than rows a little way off do: no cut-off patch or tree.
TEST_F(DrawnMapTest, TheBackgroundTilesMeetWithoutASeam) {
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    for (int n = 1; n <= 100; ++n) e().find("UI Root/Map/Levels/" + std::to_string(n))->setActive(false);
    e().find("UI Root/Map/Levels/Marker")->setActive(false);
    h().step();
    const engine::Rect tile = rectOf(e(), "UI Root/Map/Levels/Tile 0");
    const float seam = tile.y + tile.h;
    ASSERT_GT(seam, 100);
    ASSERT_LT(seam, 700);
    auto rowChange = [&](float y) {
        int changed = 0;
        for (float x = 0.5f; x < 480; x += 1)
            if (!RenderSession::isNear(gfx.pixel(x, y - 1), gfx.pixel(x, y + 1), 12)) ++changed;
        return changed;
    };
    const int across = rowChange(seam), near = std::max(rowChange(seam - 20), rowChange(seam + 20));
    EXPECT_LE(across, near + 12) << "the tiles' edge at y " << seam << " changes " << across << " of 480 columns, rows nearby "
                                 << near;
}

// The top bar's coins-for-a-video button, when shown, keeps clear of the star.
TEST_F(DrawnMapTest, TheVideoButtonKeepsClearOfTheStar) {
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    engine::SceneObject* coins = e().find("UI Root/TopBar/Coins");
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->findChild("Video"), nullptr);
    coins->findChild("Video")->setActive(true); // as a ready video shows it
    h().step();
    const engine::Rect video = rectOf(e(), "UI Root/TopBar/Coins/Video"), star = rectOf(e(), "UI Root/TopBar/Stars/Star");
    EXPECT_GE(star.x - (video.x + video.w), 4) << "the video button ends at " << video.x + video.w << ", the star begins at "
                                               << star.x;
}

// The coin count, however many coins, ends before the coins-for-a-video
// button that a ready video shows after it, and that button before the star.
TEST_F(DrawnMapTest, TheCoinCountKeepsClearOfTheVideoButton) {
    useDesktopServices();
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    for (int i = 0; i < 20 && !shown("UI Root/TopBar/Coins/Video"); ++i) h().stepSeconds(0.5);
    ASSERT_TRUE(shown("UI Root/TopBar/Coins/Video")) << "no video came ready";
    auto* count = e().find("UI Root/TopBar/Coins/Count")->getComponent<engine::Label>();
    for (int coins : {0, 31200, 999999, 1000000}) {
        game::GameDataManager::Instance->addCoins(coins - game::Commondata::coin_count);
        h().stepSeconds(0.2);
        ASSERT_EQ(count->text(), game::formatCoins(coins));
        const engine::Rect text = testing_support::drawnTextRect(*count), coin = rectOf(e(), "UI Root/TopBar/Coins/Coin");
        const engine::Rect video = rectOf(e(), "UI Root/TopBar/Coins/Video"), star = rectOf(e(), "UI Root/TopBar/Stars/Star");
        EXPECT_GE(text.x - (coin.x + coin.w), 2) << count->text() << " runs into its coin";
        EXPECT_GE(video.x - (text.x + text.w), 2) << count->text() << " ends at " << text.x + text.w
                                                  << ", under the video button from " << video.x;
        EXPECT_GE(star.x - (video.x + video.w), 4) << "the video button runs into the star";
    }
    dropDesktopServices();
}

// The coin amounts of the daily reward's tiles and of the missions' prices and
// prizes read as every coin count does: 2,500, not 2500.
TEST_F(DrawnMapTest, TheDailyPanelsCoinAmountsReadAsCoinCounts) {
    RenderSession gfx(h());
    noGuides();
    game::GameData::rewardPanel = true; // the way from the menu opens the daily reward
    arriveOnMap(1);
    ASSERT_TRUE(shown("UI Root/PanelDailyReward"));
    EXPECT_EQ(text("UI Root/PanelDailyReward/Tiles/1/Amount"), "500");
    EXPECT_EQ(text("UI Root/PanelDailyReward/Tiles/7/Amount"), "2,500");
    EXPECT_TRUE(testing_support::unreadableTexts(e()).empty());
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "daily_coins.png"));
    testing_support::ScriptedInput person(h());
    person.play("0 key Escape\n");
    h().stepSeconds(0.5);
    person.play(testing_support::tapLine(0, input().widgetCentre("UI Root/BottomBar/Cookie")));
    h().stepSeconds(0.8);
    ASSERT_TRUE(shown("UI Root/PanelCookie"));
    // Shown or still to come, each card says the same amounts.
    auto said = [](const std::string& path) {
        engine::SceneObject* o = game::front::underUiRoot("PanelCookie/List/Cards/" + path);
        auto* l = o ? o->getComponent<engine::Label>() : nullptr;
        return l ? l->text() : "<none>";
    };
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(said("Cover" + n + "/daoju 1/Buy/Price"), game::formatCoins(game::GameData::UnlockMissionCoin[size_t(i)])) << "mission " << i;
        EXPECT_EQ(said("Card" + n + "/Prize/Coins"), game::formatCoins(game::MissionGet::rewards[size_t(i)].coins)) << "mission " << i;
    }
    EXPECT_EQ(said("Cover1/daoju 1/Buy/Price"), "1,000");
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "missions_coins.png"));
}

// The play panel's heading reads "Level 1": the word and the number one space apart.
TEST_F(DrawnMapTest, ThePlayPanelHeadingReadsAsOneLine) {
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/1"));
    h().stepSeconds(1);
    ASSERT_TRUE(shown("UI Root/PanelPlay/bg2/LevelNumber"));
    auto* word = e().find("UI Root/PanelPlay/bg2/Heading")->getComponent<engine::Label>();
    auto* number = e().find("UI Root/PanelPlay/bg2/LevelNumber")->getComponent<engine::Label>();
    ASSERT_EQ(number->text(), "1");
    const engine::Rect a = testing_support::drawnTextRect(*word), b = testing_support::drawnTextRect(*number);
    const float gap = b.x - (a.x + a.w);
    EXPECT_GE(gap, 2) << "the number runs into the word";
    EXPECT_LE(gap, 14) << "\"Level\" ends at " << a.x + a.w << ", the number begins at " << b.x;
}

// Each of the wheel's eight sectors shows what it pays: a picture and the
// amount, inside the sector; the amount under the arrow when it stops is the
// one the prize popup then shows.
TEST_F(DrawnMapTest, TheWheelShowsEverySectorsPrizeAndTheArrowStopsOnTheOnePaid) {
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("drawn_map", "wheel.png"));
    const engine::Rect disc = rectOf(e(), "UI Root/PanelLucky/Wheel/Disc");
    const engine::Vec2 centre = disc.center();
    const float radius = disc.w / 2;
    // The sector of a screen point, 0 to 7 anticlockwise from straight up.
    auto sectorOf = [&](engine::Vec2 p) {
        float a = std::atan2(-(p.x - centre.x), p.y - centre.y) * 180.f / 3.14159265f;
        if (a < 0) a += 360;
        return int(a / 45) % 8;
    };
    std::string amounts[8];
    int pictures[8] = {};
    const auto onWheel = [](const engine::SceneObject* o) { return testing_support::pathOf(o).rfind("UI Root/PanelLucky/Wheel/", 0) == 0; };
    for (engine::Label* l : e().findObjectsOfType<engine::Label>()) {
        if (l->finalAlpha() < 0.02f || !onWheel(l->gameObject())) continue;
        const engine::Rect r = testing_support::drawnTextRect(*l);
        const engine::Vec2 c = r.center();
        if (l->text().empty() || std::hypot(c.x - centre.x, c.y - centre.y) > radius || std::hypot(c.x - centre.x, c.y - centre.y) < 20)
            continue;
        amounts[sectorOf(c)] += l->text();
    }
    for (engine::UISprite* s : e().findObjectsOfType<engine::UISprite>()) {
        if (s->gameObject()->name() == "Disc" || !s->isActiveAndEnabled() || !onWheel(s->gameObject())) continue;
        const engine::Vec2 c = testing_support::drawnRect(*s).center();
        const float d = std::hypot(c.x - centre.x, c.y - centre.y);
        if (d > 30 && d < radius && s->spriteSet() != "rewards") ++pictures[sectorOf(c)];
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(amounts[k].rfind('x', 0), 0u) << "sector " << k << " shows no amount: \"" << amounts[k] << "\"";
        EXPECT_GE(pictures[k], 1) << "sector " << k << " shows no prize picture";
    }
    ASSERT_TRUE(input().clickWidget("UI Root/PanelLucky/Wheel/Spin"));
    for (int i = 0; i < 600 && game::LuckySpin::isRotation; ++i) h().step();
    h().step(5);
    engine::SceneObject* arrow = e().find("UI Root/PanelLucky/Wheel/Arrow");
    ASSERT_NE(arrow, nullptr);
    float z = std::fmod(arrow->transform().localEulerAngles().z, 360.f);
    if (z < 0) z += 360;
    const int under = int(z / 45) % 8;
    EXPECT_EQ(text("UI Root/PanelLucky/Wheel/Prize/Label"), amounts[under]) << "the arrow rests on sector " << under;
}

// While the wheel turns, its button no longer offers a free spin.
TEST_F(DrawnMapTest, TheSpinButtonDropsFreeSpinWhileTheWheelTurns) {
    RenderSession gfx(h());
    noGuides();
    arriveOnMap(1);
    engine::Prefs::setInt("DayIsLucky", 0);
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
    h().step();
    EXPECT_FALSE(labelsSaying(e(), "Free spin").empty()) << "a free spin is offered before it is used";
    ASSERT_TRUE(input().clickWidget("UI Root/PanelLucky/Wheel/Spin"));
    h().step(10);
    ASSERT_TRUE(game::LuckySpin::isRotation);
    EXPECT_TRUE(labelsSaying(e(), "Free spin").empty()) << "\"Free spin\" is still drawn on the turning wheel's button";
}

// The reminder switch looks off after the tap that turns the reminder off,
// on after the one that turns it on, and stays so when the pointer moves away.
TEST_F(DrawnMapTest, TheReminderSwitchLooksOnOnceTurnedOn) {
    RenderSession gfx(h());
    noGuides();
    engine::Clock::setFixed(1772445600);
    game::GameData::rewardPanel = true;
    arriveOnMap(1);
    ASSERT_TRUE(shown("UI Root/PanelDailyReward/Switch"));
    auto* look = e().find("UI Root/PanelDailyReward/Switch")->getComponent<engine::UISprite>();
    EXPECT_EQ(look->spriteName(), "checkbox_on") << "the reminder is wanted until the player says otherwise";
    for (int on : {0, 1}) {
        ASSERT_TRUE(input().clickWidget("UI Root/PanelDailyReward/Switch"));
        input().moveTo({20, 20});
        h().step(3);
        EXPECT_EQ(engine::Prefs::getInt("notificationIsClicked", -1), on);
        EXPECT_EQ(look->spriteName(), on ? "checkbox_on" : "checkbox_off") << "the switch draws what was stored";
    }
    for (const std::string& problem : testing_support::buttonsOffTheirLook(e())) ADD_FAILURE() << problem;
}

// The free-spin guide rings the wheel's button without covering its
// picture, and its hand points down at that button.
TEST_F(DrawnMapTest, TheFreeSpinGuidePointsAtTheWheelAndLeavesItInView) {
    RenderSession gfx(h());
    game::GameDataManager::Instance->setLevelNum(4);
    game::GameDataManager::Instance->setLevelNumber(5);
    game::GameDataManager::Instance->SetisRated();
    open("LevelScene");
    h().stepSeconds(0.4); // the guide shows after its first second
    ASSERT_FALSE(shown("UI Root/LevelGuide/bgspin"));
    const engine::Rect button = rectOf(e(), "UI Root/BottomBar/Spin");
    const engine::Vec2 c = button.center();
    const uint32_t plain = gfx.pixel(c.x, c.y);
    h().stepSeconds(0.8);
    ASSERT_TRUE(shown("UI Root/LevelGuide/bgspin"));
    EXPECT_TRUE(RenderSession::isNear(gfx.pixel(c.x, c.y), plain, 30))
        << "the guide covers the wheel's picture: " << RenderSession::hex(gfx.pixel(c.x, c.y)) << " where it showed "
        << RenderSession::hex(plain);
    // The hand of the guide: above the wheel's button, over its middle.
    engine::Rect hand{};
    for (engine::UISprite* s : e().findObjectsOfType<engine::UISprite>())
        if (s->spriteName() == "guide_hand" && s->finalAlpha() > 0.02f &&
            testing_support::pathOf(s->gameObject()).rfind("UI Root/LevelGuide", 0) == 0)
            hand = testing_support::drawnRect(*s);
    EXPECT_GT(hand.w, 0) << "no hand is drawn";
    EXPECT_TRUE(hand.x < c.x && c.x < hand.x + hand.w) << "the hand spans x " << hand.x << " to " << hand.x + hand.w
                                                       << ", the wheel's button is at x " << c.x;
    EXPECT_GE(hand.y, button.y + button.h * 0.5f) << "the hand is not above the button";
    EXPECT_LE(hand.y, button.y + button.h + 20) << "the hand floats far above the button";
    gfx.graphics().saveScreenshot(testing_support::screenPath("drawn_map", "free_spin_guide.png"));
}

// After the first pet draw, the pet panel shows the drawn pet as the
// player's own (its upgrade bar), not "Not yours yet".
// A purse reads as every coin count does (12,345) from the first frame its
// screen is drawn, not as 0 or a bare number until the label's sixth frame:
// the map's top bar as the map comes up, the pet panel as it opens.
TEST_F(DrawnMapTest, PursesReadAsCoinCountsFromTheirFirstFrame) {
    RenderSession gfx(h());
    const std::pair<std::function<void()>, std::string> screens[] = {
        {[this] { e().loadScene("LevelScene"); }, "UI Root/TopBar/Coins/Count"},
        {[this] {
             open("MenuScene");
             ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
             ASSERT_TRUE(input().clickWidget("UI Root/Room/Pets"));
         },
         "UI Root/PetPanel/Coins"},
    };
    for (const auto& [reach, label] : screens) {
        SCOPED_TRACE(label);
        game::GameDataManager::ensure()->addCoins(12345 - game::Commondata::coin_count);
        reach();
        int drawn = 0;
        for (int i = 0; i < 60; ++i, h().step()) {
            if (!shown(label)) continue;
            ++drawn;
            EXPECT_EQ(text(label), game::formatCoins(game::Commondata::coin_count)) << "frame " << drawn << " of the screen";
        }
        EXPECT_GT(drawn, 6);
    }
}

TEST_F(DrawnMapTest, AfterTheFirstDrawThePetPanelShowsThePetAsOwned) {
    RenderSession gfx(h());
    game::GameDataManager::ensure()->addCoins(game::BuyPets::kPrice - game::Commondata::coin_count);
    open("MenuScene");
    ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
    ASSERT_TRUE(input().clickWidget("UI Root/Room/Pets"));
    h().stepSeconds(0.7);
    EXPECT_FALSE(labelsSaying(e(), "Not yours yet: draw a pet!").empty()) << "pet 0 is not owned before the draw";
    ASSERT_TRUE(input().clickWidget("UI Root/PetPanel/Bar0/Get"));
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Buy"));
    h().stepSeconds(2.2);
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Result/Ok"));
    ASSERT_TRUE(input().clickWidget("UI Root/BuyPetsPanel/Draw/Back"));
    h().stepSeconds(0.7);
    ASSERT_TRUE(shown("UI Root/PetPanel"));
    const int pet = game::PetGameData::current_click_pet_ID;
    ASSERT_GE(pet, 0);
    ASSERT_TRUE(game::PetGameData::owned(pet));
    EXPECT_TRUE(labelsSaying(e(), "Not yours yet: draw a pet!").empty()) << "pet " << pet << " is owned and chosen";
    EXPECT_TRUE(shown("UI Root/PetPanel/Show/Pet" + std::to_string(pet))) << "the panel shows another pet than the one drawn";
    EXPECT_TRUE(shown("UI Root/PetPanel/Bar1/Upgrade"));
}

// Both share buttons (the title page's and the play panel's) show the share
// sign, three white dots linked, and not the next-level arrows: white on the
// dots at the right, where the arrows leave the button's colour, and the
// button's blue in the middle, where the arrows' tips meet.
TEST_F(DrawnMapTest, TheShareButtonsShowTheShareSign) {
    RenderSession gfx(h());
    noGuides();
    struct Case {
        const char* scene;
        const char* opener; // a tap that shows the button, or none
        const char* button;
    };
    for (const Case& c : {Case{"MenuScene", nullptr, "UI Root/Title/Share"},
                          Case{"LevelScene", "UI Root/Map/Levels/1", "UI Root/PanelPlay/bg2/Share"}}) {
        SCOPED_TRACE(c.button);
        if (std::string(c.scene) == "LevelScene") {
            arriveOnMap(1);
        } else {
            open(c.scene);
            h().stepSeconds(1);
        }
        if (c.opener) {
            ASSERT_TRUE(input().clickWidget(c.opener));
        }
        h().stepSeconds(1);
        ASSERT_TRUE(shown(c.button));
        const engine::Rect r = rectOf(e(), c.button);
        // A point of the 64 x 64 picture (y down) on the screen.
        auto at = [&](float x, float y) { return gfx.pixel(r.x + r.w * x / 64, r.y + r.h * (1 - y / 64)); };
        for (auto [x, y] : {std::pair{44.f, 18.f}, std::pair{44.f, 46.f}, std::pair{20.f, 32.f}}) {
            EXPECT_TRUE(RenderSession::isNear(at(x, y), 0xFFFFFFFF, 40)) << "no white dot at (" << x << ", " << y << "): " << RenderSession::hex(at(x, y));
        }
        const uint32_t middle = at(33, 32);
        const int red = int(middle >> 24), blue = int((middle >> 8) & 0xFF);
        EXPECT_GT(blue - red, 60) << "the middle is not the button's blue: " << RenderSession::hex(middle);
        gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", std::string("share_") + c.scene + ".png"));
    }
}
