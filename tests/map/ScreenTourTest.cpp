// A new player's tour of every screen, played through input scripts as a
// person's taps, drags and Back key arrive: the loading scene, the menu and
// its pet room, pet panel, pet draw and more-apps page, the map with every
// panel of its top and bottom bars, the play panel, level 1 with its
// tutorial, a pause, a win, then a loss with its continue offer and the
// heart panel it leads to. Every screen it stops at is checked as a player
// would see it (no placeholder, no text too small to read or cut by the
// screen's edge, no button drawn against its state), Back is tried on the
// panels of a table, and the frames go into one contact sheet,
// build/screen_tour/contact_sheet.png (its frames named in contact_sheet.txt), for a person to look at.
#include "tests/map/FrontTestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <functional>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Random.hpp"
#include "platform/io/ImageCodec.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "state/GameData.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

// A step of the tour that must work for the tour to go on.
#define STEP(call)                                                                                                       \
    do {                                                                                                                 \
        call;                                                                                                            \
        if (HasFatalFailure()) return;                                                                                   \
    } while (0)

namespace {

constexpr int kShrink = 3, kColumns = 8, kGap = 4;

class ScreenTour : public FrontTest {
protected:
    testing_support::RenderSession gfx{h()};
    testing_support::ScriptedInput script{h()};

    // --- a person's input, through the input script
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << "nothing to tap at " << path << " (" << screen_ << ")";
        script.play(testing_support::tapLine(0, input().widgetCentre(path)));
        h().stepSeconds(0.3);
    }
    void back() {
        script.play("0 key Escape\n");
        h().stepSeconds(0.5);
    }
    void drag(engine::Vec2 from, engine::Vec2 to) { script.play(testing_support::dragLines(0, from, to)); }

    // --- what the player sees
    void look(const std::string& name) {
        screen_ = name;
        h().step();
        for (const std::string& p : testing_support::placeholdersShown(e())) ADD_FAILURE() << name << ": placeholder drawn: " << p;
        const int magenta = testing_support::placeholderPixels(gfx.frame());
        EXPECT_EQ(magenta, 0) << name << ": the placeholder's magenta is on the screen";
        for (const std::string& p : testing_support::unreadableTexts(e())) ADD_FAILURE() << name << ": " << p;
        for (const std::string& p : testing_support::buttonsOffTheirLook(e())) ADD_FAILURE() << name << ": " << p;
        frames_.push_back({name, gfx.frame()});
    }

    // One row of the Back table: with `panel` open (on top), Back hides it and leaves `next` on screen.
    void backCloses(const std::string& panel, const std::string& next) {
        ASSERT_TRUE(shown(panel)) << panel << " is not open (" << screen_ << ")";
        back();
        ASSERT_FALSE(shown(panel)) << "Back leaves " << panel << " open (" << screen_ << ")";
        ASSERT_TRUE(shown(next)) << "after Back on " << panel << ", " << next << " is not on screen";
        ASSERT_EQ(e().activeScene().name, scene_) << "Back on " << panel << " left the scene";
    }

    void arrived(const std::string& scene) {
        ASSERT_TRUE(stepUntilScene(scene, 900)) << "never came to " << scene;
        scene_ = scene;
    }

    // --- playing a level as a person would: a swap of the guide's, or any that makes a run
    game::GameManager* gm() { return game::RunningLevel::gm.get(); }
    bool goalColour(int slot) {
        game::WinningConditions* wc = game::WinningConditions::running.get();
        return wc && slot >= 0 && slot < int(wc->numToGet.size()) && wc->numToGet[size_t(slot)] > 0;
    }
    // A swap; `forGoals` prefers pieces of goal colours, otherwise pieces of other colours.
    bool makeMove(bool forGoals, bool bottomFirst) {
        game::GameManager* g = gm();
        if (!g) return false;
        const int before = g->moves;
        if (game::Guidedata::guide_state) {
            const int step = game::Guidedata::current_guide_level;
            const int level = std::atoi(scene_.c_str());
            const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(std::max(level - 1, 0))]
                                                                                 [size_t(std::max(step, 0))];
            drag(board_tests::cellOnScreen(g, pair[0][0], pair[0][1]), board_tests::cellOnScreen(g, pair[1][0], pair[1][1]));
            h().stepSeconds(0.4);
            if (g->moves > before) return true;
        }
        // The first swap of the wished kind, or failing that any swap at all, from the bottom row up
        // (`bottomFirst`, away from what lies on the top rows) or from the top row down.
        for (int pass = 0; pass < 2; ++pass)
            for (int row = 0; row < g->boardHeight; ++row)
                for (int x = 0; x < g->boardWidth; ++x) {
                    const int y = bottomFirst ? row : g->boardHeight - 1 - row;
                    game::Board* from = g->board(x, y);
                    if (!from || !from->isFilled()) continue;
                    if (pass == 0 && goalColour(from->piece()->slotNum) != forGoals) continue;
                    // A player out to lose leaves a countdown bomb alone.
                    if (!forGoals && nearACountdownBomb(g, x, y)) continue;
                    for (game::Board* to : board_tests::swapPartners(g, from)) {
                        drag(board_tests::cellOnScreen(g, x, y), board_tests::cellOnScreen(g, to->arrayRef[0], to->arrayRef[1]));
                        return true;
                    }
                }
        return false;
    }
    static bool nearACountdownBomb(game::GameManager* g, int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                game::Board* b = g->board(x + dx, y + dy);
                if (b && b->isFilled() && b->pd() && b->pd()->kindClass() == "CountDownBoom") return true;
            }
        return false;
    }
    void playUntilOver(bool forGoals, int limit, bool bottomFirst = false) {
        for (int i = 0; i < limit; ++i) {
            game::WinningConditions* wc = game::WinningConditions::running.get();
            if (!wc || wc->isGameOver || !gm() || gm()->gameState != game::GameState::GameActive) return;
            board_tests::settle(h(), gm(), 10);
            if (!makeMove(forGoals, bottomFirst)) h().stepSeconds(1);
            h().stepSeconds(0.3);
        }
    }

    // --- the contact sheet
    void writeSheet() {
        if (frames_.empty()) return;
        const int w = frames_[0].second.width() / kShrink, hgt = frames_[0].second.height() / kShrink;
        const int rows = (int(frames_.size()) + kColumns - 1) / kColumns;
        engine::Image sheet(kColumns * (w + kGap) + kGap, rows * (hgt + kGap) + kGap, 0x1A1326FF);
        std::string index;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const engine::Image& f = frames_[i].second;
            const int x0 = kGap + int(i % kColumns) * (w + kGap), y0 = kGap + int(i / kColumns) * (hgt + kGap);
            for (int y = 0; y < hgt; ++y)
                for (int x = 0; x < w; ++x) sheet.setPixel(x0 + x, y0 + y, f.pixel(x * kShrink + 1, y * kShrink + 1));
            index += std::to_string(i + 1) + ". " + frames_[i].first + "\n";
        }
        const std::filesystem::path dir = std::filesystem::path(GAME_GENERATED_DIR).parent_path() / "screen_tour";
        std::filesystem::create_directories(dir);
        const std::vector<uint8_t> png = engine::ImageCodec::encodePng(sheet);
        std::ofstream(dir / "contact_sheet.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        std::ofstream(dir / "contact_sheet.txt") << "Frames left to right, top to bottom:\n" << index;
    }

    ~ScreenTour() override { writeSheet(); }

private:
    std::vector<std::pair<std::string, engine::Image>> frames_;
    std::string screen_, scene_;
};

} // namespace

TEST_F(ScreenTour, ANewPlayerMeetsEveryScreenAsItShouldLook) {
    engine::Clock::setFixed(1772445600);
    engine::Random::seed(11);

    // Loading, then the menu with its pet room, pet screens and more-apps page.
    open("LoadScene");
    look("loading");
    STEP(arrived("MenuScene"));
    h().stepSeconds(0.5);
    look("menu");
    STEP(tap("UI Root/Title/More"));
    h().stepSeconds(0.6);
    look("more-apps page");
    STEP(backCloses("UI Root/MorePanel", "UI Root/Title"));
    STEP(tap("UI Root/Title/Play"));
    look("pet room");
    STEP(tap("UI Root/Room/Pets"));
    h().stepSeconds(0.7);
    look("pet panel");
    STEP(tap("UI Root/PetPanel/Bar0/Get"));
    look("pet draw");
    tap("UI Root/BuyPetsPanel/Draw/Buy"); // 1,200 coins: the shop's coins page instead
    h().stepSeconds(0.5);
    look("pet draw: too few coins");
    STEP(backCloses("UI Root/PanelShop/MoreCoins", "UI Root/PanelShop"));
    STEP(backCloses("UI Root/PanelShop", "UI Root/BuyPetsPanel"));
    STEP(backCloses("UI Root/BuyPetsPanel", "UI Root/PetPanel"));
    STEP(backCloses("UI Root/PetPanel", "UI Root/Room"));

    // The map: the daily reward opens by itself on a first visit.
    STEP(tap("UI Root/Room/Play"));
    STEP(arrived("LevelScene"));
    h().stepSeconds(1.2);
    look("map: daily reward");
    STEP(tap("UI Root/PanelDailyReward/Switch"));
    look("daily reward: reminder on");
    STEP(tap("UI Root/PanelDailyReward/Claim"));
    h().stepSeconds(1.2);
    look("daily reward: day 1 claimed");
    STEP(backCloses("UI Root/PanelDailyReward", "UI Root/Map"));
    look("map");

    // The bottom bar's panels, each closed by Back.
    STEP(tap("UI Root/BottomBar/Spin"));
    look("lucky wheel");
    STEP(tap("UI Root/PanelLucky/Wheel/Spin"));
    h().stepSeconds(0.5);
    look("lucky wheel turning");
    h().stepSeconds(4);
    look("lucky wheel prize");
    h().stepSeconds(3.2);
    STEP(tap("UI Root/PanelLucky/Wheel/Gift"));
    h().stepSeconds(0.7);
    look("gift");
    STEP(backCloses("UI Root/PanelGift", "UI Root/PanelLucky"));
    STEP(backCloses("UI Root/PanelLucky", "UI Root/Map"));

    STEP(tap("UI Root/BottomBar/Snow"));
    h().stepSeconds(0.8);
    look("star milestones");
    STEP(tap("UI Root/PanelSnowMission/Collect"));
    h().stepSeconds(0.6);
    look("snow level panel");
    // The snow panel takes the milestones' place: Back goes to the map.
    STEP(backCloses("UI Root/PanelSnow", "UI Root/Map"));
    EXPECT_FALSE(shown("UI Root/PanelSnowMission"));

    // The Back table of the map's panels: what opens it, what it is, what Back must leave on screen.
    struct BackRow {
        const char* opener;
        const char* name;
        const char* panel;
        const char* next;
    };
    const BackRow rows[] = {
        {"UI Root/BottomBar/Cookie", "missions", "UI Root/PanelCookie", "UI Root/Map"},
        {"UI Root/BottomBar/Shop", "shop", "UI Root/PanelShop", "UI Root/Map"},
        {"UI Root/BottomBar/Pets", "map's pet panel", "UI Root/PetPanel", "UI Root/Map"},
        {"UI Root/TopBar/Social", "social page", "UI Root/SocialPanel", "UI Root/Map"},
        {"UI Root/Map/Levels/1", "play panel", "UI Root/PanelPlay", "UI Root/Map"},
    };
    for (const BackRow& row : rows) {
        STEP(tap(row.opener));
        h().stepSeconds(0.8);
        look(row.name);
        // The shop's tabs, each as the player taps it.
        if (std::string(row.panel) == "UI Root/PanelShop")
            for (const char* tab : {"Packages", "Boosters", "Coins"}) {
                STEP(tap(std::string("UI Root/PanelShop/Tab_") + tab));
                look(std::string("shop: ") + tab);
            }
        STEP(backCloses(row.panel, row.next));
    }

    // Level 1 with its tutorial, a pause and a win.
    STEP(tap("UI Root/Map/Levels/1"));
    h().stepSeconds(1);
    STEP(tap("UI Root/PanelPlay/bg2/Play"));
    STEP(arrived("1"));
    h().stepSeconds(2);
    look("level 1: tutorial");
    playUntilOver(true, 2);
    STEP(tap("UI Root/HUD/TopBar/Pause"));
    h().stepSeconds(0.6);
    look("level 1: paused");
    STEP(tap("UI Root/Pause/Resume"));
    h().stepSeconds(0.6);
    // Back in a level opens the pause, and a level's pause is left by its own buttons only.
    back();
    ASSERT_TRUE(shown("UI Root/Pause")) << "Back in the level did not pause it";
    back();
    EXPECT_TRUE(shown("UI Root/Pause"));
    STEP(tap("UI Root/Pause/Resume"));
    h().stepSeconds(0.6);
    EXPECT_FALSE(shown("UI Root/Pause"));
    playUntilOver(true, 40);
    look("level 1: played");
    for (int i = 0; i < 240 && !shown("UI Root/Win"); ++i) h().stepSeconds(0.5);
    ASSERT_TRUE(shown("UI Root/Win")) << "level 1 was not won: " << (gm() ? gm()->moves : -1) << " moves made, blue "
                                      << game::WinningConditions::running->numToGet[0] << " and yellow " << game::WinningConditions::running->numToGet[1]
                                      << " to collect, state " << int(gm() ? gm()->gameState : game::GameState::GameOver);
    for (int i = 0; i < 40 && !shown("UI Root/Win/Buttons/ButtonGroup/Map"); ++i) h().stepSeconds(0.25);
    look("level 1: won");
    // Next: the map, where level 2's play panel opens by itself.
    STEP(tap("UI Root/Win/Buttons/ButtonGroup/Next"));
    STEP(arrived("LevelScene"));
    for (int i = 0; i < 12 && !shown("UI Root/PanelPlay/bg2/Play"); ++i) h().stepSeconds(0.25);
    h().stepSeconds(0.5);
    look("map after the win: level 2's play panel");

    // Level 2, won again.
    STEP(tap("UI Root/PanelPlay/bg2/Play"));
    STEP(arrived("2"));
    h().stepSeconds(2);
    playUntilOver(true, 60);
    for (int i = 0; i < 240 && !shown("UI Root/Win/Buttons/ButtonGroup/Map"); ++i) h().stepSeconds(0.5);
    look("level 2: won");

    // Later the same player stands at level 62, where a countdown bomb goes off after 10 moves: left
    // alone, with its goal colours let be and the moves made high on the board, the level is lost, with
    // the continue offer, the loss and the heart panel after it.
    game::GameDataManager::Instance->setLevelNum(61);
    game::GameData::current_lv = 62; // the map comes back to the level last chosen
    STEP(tap("UI Root/Win/Buttons/ButtonGroup/Map"));
    STEP(arrived("LevelScene"));
    h().stepSeconds(1.5);
    while (game::GameData::isPanelOpen) back();
    look("map at level 62");
    // The board's refills differ from one play to the next: a lucky cascade may still win the
    // level, and the player tries again.
    std::string offer;
    for (int attempt = 0; attempt < 5 && offer.empty(); ++attempt) {
        STEP(tap("UI Root/Map/Levels/62"));
        h().stepSeconds(1);
        // The pet offer some levels bring up first goes away by its own close.
        if (shown("UI Root/PanelPetAds/Close")) STEP(tap("UI Root/PanelPetAds/Close"));
        look("level 62's play panel");
        STEP(tap("UI Root/PanelPlay/bg2/Play"));
        STEP(arrived("62"));
        h().stepSeconds(2);
        playUntilOver(false, 60);
        for (int i = 0; i < 400 && !shown("UI Root/BuyMore") && !shown("UI Root/BombWent") &&
                        !shown("UI Root/Win/Buttons/ButtonGroup/Map");
             ++i)
            h().stepSeconds(0.5);
        if (shown("UI Root/BombWent")) offer = "UI Root/BombWent";
        else if (shown("UI Root/BuyMore")) offer = "UI Root/BuyMore";
        else if (shown("UI Root/Win/Buttons/ButtonGroup/Map")) {
            STEP(tap("UI Root/Win/Buttons/ButtonGroup/Map"));
            STEP(arrived("LevelScene"));
            h().stepSeconds(1.5);
            while (game::GameData::isPanelOpen) back();
            look("map after a lucky win");
        } else
            break;
    }
    ASSERT_FALSE(offer.empty()) << "no continue offer: " << (gm() ? gm()->moves : -1) << " moves made, state "
                                << int(gm() ? gm()->gameState : game::GameState::GameOver) << " in scene "
                                << e().activeScene().name;
    look("level 62: played");
    h().stepSeconds(1);
    look("level 62: continue offer");
    STEP(tap(offer + "/GiveUp"));
    for (int i = 0; i < 20 && !shown("UI Root/Lose"); ++i) h().stepSeconds(0.5);
    ASSERT_TRUE(shown("UI Root/Lose"));
    for (int i = 0; i < 40 && !shown("UI Root/Lose/Buttons/ButtonGroup/Map"); ++i) h().stepSeconds(0.25);
    look("level 62: lost");
    STEP(tap("UI Root/Lose/Buttons/ButtonGroup/Map"));
    STEP(arrived("LevelScene"));
    h().stepSeconds(1.5);
    while (shown("UI Root/PanelPlay") || game::GameData::isPanelOpen) back();
    STEP(tap("UI Root/TopBar/Hearts/Heart"));
    h().stepSeconds(0.5);
    look("hearts");
    STEP(backCloses("UI Root/PanelHeart", "UI Root/Map"));
}

// The same game some days later, played by someone who has come far: level
// 100 open with stars on every level behind it, a purse of seven digits,
// the sixth day of the daily reward, many spins made today, missions
// released over six days (some bought, one with its countdown running),
// the star milestones taken up to the one of 290 stars, and one heart left with its wait
// running. Every screen of that day is checked as a player would see it.
TEST_F(ScreenTour, AReturningPlayerDaysLaterMeetsEveryScreenAsItShouldLook) {
    constexpr int64_t kFirstDay = 1772445600; // Monday 2 March 2026, 10:00
    constexpr int64_t kToday = kFirstDay + 6 * 86400 + 3 * 3600;
    engine::Clock::setFixed(kFirstDay);
    engine::Random::seed(12);
    engine::Prefs::setString("MissionData", std::to_string(engine::localTicksNow()));
    engine::Prefs::setInt("playerFirstGame", 1);
    engine::Prefs::setInt("IsFirstLoadGame", 1);
    std::string rows = "[";
    int stars = 0;
    for (int level = 1; level <= 99; ++level) {
        const int s = level % 20 == 0 ? 2 : 3;
        stars += s;
        rows += (level > 1 ? "," : "") + std::string("[") + std::to_string(s) + "," + std::to_string(1000 * level + 123) + ",2]";
    }
    engine::Prefs::setString("global_item_level_infos", rows + "]");
    engine::Prefs::setInt("SnowTotalNumber", stars);
    engine::Prefs::setInt("SnowRewardNomber", 7);
    // Days 1 to 5 of the daily reward taken, the last yesterday.
    engine::Clock::setFixed(kToday - 86400);
    const engine::DateTime yesterday = engine::Clock::localNow();
    engine::Prefs::setInt("rewardData_days", 5);
    engine::Prefs::setInt("rewardData_day", yesterday.dayOfYear);
    engine::Prefs::setInt("rewardData_year", yesterday.year);
    engine::Prefs::setString("rewardData_isReward", "[1,1,1,1,1,0,0]");
    engine::Clock::setFixed(kToday);
    engine::Prefs::setString("LuckyDay", engine::longDateText(engine::Clock::localNow()));
    engine::Prefs::setInt("DayIsLucky", 9);
    game::GameDataManager& data = *game::GameDataManager::ensure();
    data.setLevelNum(99);
    data.addCoins(1234567 - game::Commondata::coin_count);
    data.setHeartNum(1);
    data.setHeartTime(std::to_string(kToday - 1000));
    data.UnlockMission(2, 1);
    engine::Prefs::setString("time2", std::to_string(engine::localTicksNow() / engine::kTicksPerSecond - 4000));

    open("LoadScene");
    STEP(arrived("MenuScene"));
    h().stepSeconds(0.5);
    look("menu, days later");
    STEP(tap("UI Root/Title/Play"));
    STEP(tap("UI Root/Room/Play"));
    STEP(arrived("LevelScene"));
    h().stepSeconds(1.2);
    look("map: the rate question over the daily reward, day 6");
    EXPECT_EQ(topPanel(), "RatePanel");
    STEP(tap("UI Root/RatePanel/Later"));
    look("daily reward, day 6");
    STEP(tap("UI Root/PanelDailyReward/Claim"));
    h().stepSeconds(1.2);
    look("daily reward: day 6 claimed");
    STEP(backCloses("UI Root/PanelDailyReward", "UI Root/Map"));
    h().stepSeconds(0.5);
    look("map at level 100");

    STEP(tap("UI Root/BottomBar/Spin"));
    look("lucky wheel: the tenth spin today");
    STEP(tap("UI Root/PanelLucky/Wheel/Spin"));
    h().stepSeconds(4.5);
    look("lucky wheel: the tenth spin's prize");
    h().stepSeconds(3.2);
    STEP(backCloses("UI Root/PanelLucky", "UI Root/Map"));

    STEP(tap("UI Root/BottomBar/Snow"));
    h().stepSeconds(0.8);
    look("star milestones: 290 stars reached");
    STEP(tap("UI Root/PanelSnowMission/Reward"));
    h().stepSeconds(4.5);
    look("star milestones: the last one, out of reach");
    STEP(tap("UI Root/PanelSnowMission/Collect"));
    h().stepSeconds(0.6);
    look("snow level panel: the levels short of three stars");
    STEP(backCloses("UI Root/PanelSnow", "UI Root/Map"));

    STEP(tap("UI Root/BottomBar/Cookie"));
    h().stepSeconds(0.8);
    look("missions on the seventh day");
    STEP(backCloses("UI Root/PanelCookie", "UI Root/Map"));

    STEP(tap("UI Root/BottomBar/Shop"));
    h().stepSeconds(0.8);
    look("shop with a big purse");
    STEP(backCloses("UI Root/PanelShop", "UI Root/Map"));

    STEP(tap("UI Root/TopBar/Hearts/Heart"));
    h().stepSeconds(0.5);
    look("hearts: one left");
    STEP(backCloses("UI Root/PanelHeart", "UI Root/Map"));

    STEP(tap("UI Root/Map/Levels/100"));
    h().stepSeconds(1);
    if (shown("UI Root/PanelPetAds/Close")) STEP(tap("UI Root/PanelPetAds/Close"));
    look("level 100's play panel");
    STEP(backCloses("UI Root/PanelPlay", "UI Root/Map"));
    STEP(tap("UI Root/Map/Levels/99"));
    h().stepSeconds(1);
    if (shown("UI Root/PanelPetAds/Close")) STEP(tap("UI Root/PanelPetAds/Close"));
    look("level 99's play panel");
    STEP(backCloses("UI Root/PanelPlay", "UI Root/Map"));
}
