/*
 * Builds the map's daily reward, lucky wheel and star reward panels and its feature guide out of
 * HUD widgets, and hands the parts to the components that run them. Pressing a button calls a
 * method by its name on a target object, so those strings must match the components' methods. The
 * map levels, bottom bar, audio object and panel manager are looked up while building, so they
 * must exist first for the panels to be linked to them. The wheel also brings its gift panel, and
 * the star rewards the panel of levels, each added to the panel manager's list.
 */
#include "content/scenes/DailyPanels.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "map/DownPanelManager.hpp"
#include "map/FrontKit.hpp"
#include "map/FrontPanels.hpp"
#include "map/MapGuideManager.hpp"
#include "map/LuckySpin.hpp"
#include "map/PanelDailyReward.hpp"
#include "map/PanelGift.hpp"
#include "map/PanelLucky.hpp"
#include "map/PanelManager.hpp"
#include "map/PanelSnow.hpp"
#include "map/PanelSnowMission.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

using namespace engine;

namespace {

const hud::Look kHeading{Color::rgb8(255, 246, 210), Color::rgb8(170, 40, 110), 2, true};
const hud::Look kDark{Color::rgb8(120, 50, 70), Color::rgb8(255, 255, 255), 0, true};

// Null when the scene has no "Audio" object or that object has no player; the panels store the
// result as it is.
game::AudioPlayer* sceneAudio() {
    SceneObject* o = Engine::get().find("Audio");
    return o ? o->getComponent<game::AudioPlayer>() : nullptr;
}

SceneObject* gameMap() { return game::front::underUiRoot("Map/Levels"); }

// Picture and amount of each day's prize.
struct DayLook {
    const char* set;
    const char* picture;
    const char* amount;
};
// Indexed by day - 1, so day 3 reads entry 2, the hammer. Only addTile reads the table: it decides
// what a tile shows, and the amounts are plain text.
const DayLook kDays[7] = {{"ui", "coin_stack", "500"},        {"icons", "booster_refresh", "x1"}, {"icons", "booster_hammer", "x1"},
                          {"icons", "booster_bomb", "x1"},    {"icons", "booster_row", "x1"},     {"icons", "booster_column", "x1"},
                          {"ui", "coin_stack", "2,500"}};

// The tile is named by its bare day number, "1" to "7". PanelDailyReward is handed only the parent
// node, no single tile, so keep the names of tiles and their children when changing the layout.
void addTile(SceneObject* tiles, int day) {
    const int i = day - 1;
    // Days 1 to 4 fill the upper row at x -150, -50, 50 and 150, and days 5 to 7 are centred below
    // at -100, 0 and 100. Day 6 has i = 5, so it lands at (0, -45).
    const Vec2 at = i < 4 ? Vec2{-150.f + 100.f * float(i), 80} : Vec2{-100.f + 100.f * float(i - 4), -45};
    SceneObject* tile = hud::node(std::to_string(day), tiles, at);
    // Both backgrounds and the checkmark are made for each tile and left on; nothing here chooses
    // the state the tile is in.
    hud::sprite("Background 1", tile, "rewards", "day_tile_future", {0, 0}, {92, 112}, 1);
    hud::sprite("Background 2", tile, "rewards", "day_tile_today", {0, 0}, {92, 112}, 1);
    hud::label("Day", tile, "Day " + std::to_string(day), 18, {0, 40}, {84, 24}, 3, kDark);
    hud::sprite("Prize", tile, kDays[i].set, kDays[i].picture, {0, 2}, {52, 52}, 2);
    hud::label("Amount", tile, kDays[i].amount, 18, {0, -36}, {84, 24}, 3, kDark);
    hud::sprite("Sprite", tile, "ui", "checkmark", {22, -10}, {40, 40}, 4);
    auto* clips = tile->addComponent<AnimationClips>();
    // A short pop: the scale goes from 1 to 1.15 and back to 1 on both axes, so the tile ends at
    // the size it began with.
    AnimationClip award = front::clip("DailyAward", 0.4f);
    award.track(ClipProperty::ScaleX, {{0, 1}, {0.2f, 1.15f}, {0.4f, 1}}).track(ClipProperty::ScaleY, {{0, 1}, {0.2f, 1.15f}, {0.4f, 1}});
    clips->addClip(award);
}

} // namespace

SceneObject* buildDailyRewardPanel(SceneObject* ui) {
    SceneObject* panel = hud::layer("PanelDailyReward", ui, 45);
    hud::veil("Veil", panel, 0.55f, 0);
    hud::frame("Frame", panel, "dialog_frame", {0, 0}, {450, 520}, 1);
    hud::sprite("Ribbon", panel, "ui", "ribbon", {0, 240}, {320, 76}, 2);
    hud::label("Heading", panel, "Daily Reward", 28, {0, 244}, {260, 40}, 3, kHeading);
    hud::label("Hint", panel, "Come back every day for more prizes!", 18, {0, 175}, {400, 26}, 3, kDark);
    auto* reward = panel->addComponent<game::PanelDailyReward>();
    SceneObject* tiles = hud::node("Tiles", panel);
    for (int d = 1; d <= 7; ++d) addTile(tiles, d);
    reward->rewardSprite = tiles;
    reward->particleDailyReward = hud::sprite("Glow", panel, "ui", "star_small", {0, 0}, {36, 36}, 5)->gameObject();
    reward->rewardBtn = hud::button("Claim", panel, "ui", "button_green", {0, -140}, {220, 72}, panel, "Reward", "Claim", 3)->gameObject();
    Button* box = hud::button("Switch", panel, "ui", "checkbox_off", {-120, -210}, {40, 40}, panel, "ReNotification", {}, 3);
    reward->checkBox = box->gameObject();
    // The same button is stored twice, as an object above and as a Button here. It starts with the
    // unticked picture.
    reward->imgCbx = box;
    reward->Notifi = hud::label("Notifi", panel, "Remind me every day", 20, {30, -210}, {240, 28}, 3, kDark)->gameObject();
    hud::button("Close", panel, "ui", "button_close", {195, 230}, {56, 56}, panel, "CLoseLayer", {}, 4);
    reward->GameMap = gameMap();
    reward->ap = sceneAudio();
    panel->setActive(false);
    return panel;
}

namespace {

SceneObject* buildGiftPanel(SceneObject* ui) {
    SceneObject* panel = hud::layer("PanelGift", ui, 55);
    hud::veil("Veil", panel, 0.55f, 0);
    auto* gift = panel->addComponent<game::PanelGift>();
    const char* const captions[3] = {"A sweet surprise!", "Treats for a friend!", "A secret gift!"};
    for (int k = 0; k < 3; ++k) {
        SceneObject* page = hud::node("Page" + std::to_string(k), panel);
        // The pages all stand at the same place and are left on here. giftPanels keeps them in
        // caption order, so index 1 is the page with the open box.
        hud::frame("Frame", page, "dialog_frame", {0, 0}, {380, 340}, 1);
        hud::sprite("Box", page, "rewards", k == 1 ? "gift_box_open" : "gift_box", {0, 40}, {150, 150}, 2);
        hud::label("Caption", page, captions[k], 24, {0, -90}, {340, 34}, 3, kDark);
        gift->giftPanels.push_back(page);
    }
    hud::button("Close", panel, "ui", "button_close", {165, 150}, {56, 56}, panel, "CLoseLayer", {}, 4);
    panel->setActive(false);
    return panel;
}


// What each sector of the wheel pays, drawn on it: the prize's picture (one per booster, or the coins)
// and its amount. Prize p's sector is centred (22.5 + 45 k) degrees anticlockwise from straight up,
// where the arrow's angle pays it.
void addWheelPrizes(SceneObject* body, Vec2 centre) {
    // Indexed by booster tag; the empty entry 0 is there so that tags 1 to 5 need no shift.
    static const char* const boosterIcons[6] = {"", "booster_refresh", "booster_hammer", "booster_bomb", "booster_row",
                                                "booster_column"};
    // Prizes run clockwise while k counts anticlockwise, so k is (9 - p) % 8. Prize 1 sits 22.5
    // degrees left of the top; prize 2 has k = 7, or 337.5 degrees, which is 22.5 degrees to the
    // right.
    static const int byPrize[8] = {0, 7, 6, 5, 4, 3, 2, 1}; // k of prize p = 1 .. 8
    SceneObject* prizes = hud::node("Prizes", body, centre);
    const hud::Look amount{Color::white(), Color::rgb8(90, 20, 70), 2, true};
    for (int p = 1; p <= 8; ++p) {
        const float a = (22.5f + 45.f * float(byPrize[p - 1])) * 3.14159265f / 180.f;
        // Unit vector for an angle measured anticlockwise from straight up: 0 gives (0, 1) and 90
        // degrees gives (-1, 0). For prize 1 it is about (-0.38, 0.92), which puts the picture
        // near (-41, 100) from the wheel's centre.
        const Vec2 dir{-std::sin(a), std::cos(a)};
        SceneObject* sector = hud::node("Prize" + std::to_string(p), prizes);
        std::vector<std::string> icons;
        // Tags outside 1 to 5 are dropped, since they have no picture. A prize left with none is
        // drawn as coins.
        for (int tag : game::LuckySpin::prizeBoosters(p))
            if (tag >= 1 && tag <= 5) icons.push_back(boosterIcons[tag]);
        const float size = icons.size() > 1 ? 26.f : 40.f;
        const Vec2 at = dir * 108.f;
        if (icons.empty()) hud::sprite("Picture", sector, "ui", "coin_stack", at, {size, size}, 3);
        for (size_t i = 0; i < icons.size(); ++i) {
            // Several pictures sit side by side across the sector.
            const float off = (float(i) - float(icons.size() - 1) / 2.f) * 24.f;
            // (dir.y, -dir.x) is dir turned a quarter clockwise, so the row runs across the
            // sector's radius. Two pictures get offsets -12 and 12, three get -24, 0 and 24, which
            // keeps the row centred on the sector.
            hud::sprite("Picture" + std::to_string(i), sector, "icons", icons[i], at + Vec2{dir.y, -dir.x} * off,
                        {size, size}, 3);
        }
        // Set nearer the centre than the picture, 68 against 108, so the two do not cover each
        // other.
        hud::label("Amount", sector, game::LuckySpin::prizeLabel(p), 18, dir * 68.f, {64, 22}, 4, amount);
    }
}

} // namespace

SceneObject* buildLuckyPanel(SceneObject* ui) {
    SceneObject* panel = hud::layer("PanelLucky", ui, 45);
    panel->setActive(false); // built hidden: its opening runs when the map's button shows it
    hud::veil("Veil", panel, 0.55f, 0);
    SceneObject* body = hud::node("Wheel", panel, {0, 20});
    hud::frame("Frame", body, "dialog_frame", {0, 0}, {450, 580}, 1);
    hud::sprite("Ribbon", body, "ui", "ribbon", {0, 270}, {320, 76}, 2);
    hud::label("Heading", body, "Lucky Wheel", 28, {0, 274}, {260, 40}, 3, kHeading);
    auto* lucky = panel->addComponent<game::PanelLucky>();
    SceneObject* coins = hud::node("Coins", body, {-120, 205});
    hud::sprite("Coin", coins, "ui", "coin", {-40, 0}, {36, 36}, 3);
    lucky->coinLbl = hud::label("Count", coins, "0", 22, {20, 0}, {100, 28}, 3, kDark);

    // LuckySpin sits on the wheel body and PanelLucky on the panel above it. The Spin button calls
    // the panel, and the spin is given a link back to it further down.
    auto* spin = body->addComponent<game::LuckySpin>();
    hud::sprite("Disc", body, "rewards", "lucky_wheel", {0, 40}, {340, 340}, 2);
    addWheelPrizes(body, {0, 40});
    // Wider than the disc, 380 against 340, and one depth behind it, so only its outer edge can
    // show around the wheel.
    spin->guangquan = hud::sprite("Halo", body, "ui", "star_small", {0, 40}, {380, 380}, 1)->gameObject();
    spin->guangquan->setActive(false);
    // The node stands at the disc's centre and the pointer, 120 high, is raised by 60, so its foot
    // is on the node. Turning the node swings the pointer around the hub. Disc, prizes, halo and
    // arrow must keep the same centre.
    SceneObject* arrow = hud::node("Arrow", body, {0, 40});
    hud::sprite("Pointer", arrow, "rewards", "lucky_pointer", {0, 60}, {60, 120}, 4);
    spin->ArrowIcon = arrow;

    Button* go = hud::button("Spin", body, "ui", "button_orange", {0, -190}, {200, 70}, panel, "LuckySpinBtn", {}, 3);
    // The free caption and the price share the button's middle and are both left on. LuckySpin
    // holds each of them, so that one can be shown at a time.
    spin->spinLabel = hud::label("Free", go->gameObject(), "Free spin", 24, {0, 2}, {180, 30}, 5, kHeading)->gameObject();
    SceneObject* price = hud::node("Price", go->gameObject());
    hud::sprite("Coin", price, "ui", "coin_small", {-50, 2}, {28, 28}, 5);
    hud::label("num", price, "x1000", 24, {15, 2}, {120, 30}, 5, kHeading);
    spin->spinCoin = price;
    hud::button("Gift", body, "rewards", "gift_box", {160, -190}, {64, 64}, panel, "GiftCard", {}, 3);
    hud::button("Close", body, "ui", "button_close", {195, 260}, {56, 56}, panel, "CLoseLayer", {}, 4);

    // Layer depths are absolute, not relative to the parent. The shield at 58 therefore covers the
    // wheel at 45 and the gift at 55, while the prize at 60 stands in front of its veil although
    // it hangs under the wheel.
    spin->shieldLayer = hud::layer("Shield", panel, 58);
    hud::veil("Veil", spin->shieldLayer.get(), 0.3f, 0);
    spin->shieldLayer->setActive(false);
    SceneObject* prize = hud::layer("Prize", body, 60, {0, 40});
    hud::frame("Frame", prize, "panel_inner", {0, 0}, {220, 200}, 0);
    hud::sprite("Sprite", prize, "ui", "coin_stack", {0, 20}, {96, 96}, 1);
    hud::label("Label", prize, "x1", 30, {0, -65}, {180, 40}, 2, kDark);
    prize->setActive(false);
    spin->LuckySprite = prize;
    spin->particleLucky = hud::sprite("Sparkle", prize, "ui", "star_full", {80, 70}, {40, 40}, 2)->gameObject();
    spin->particleLucky->setActive(false);
    // Each name joins set and picture with a slash, unlike the two separate arguments that
    // hud::sprite takes.
    spin->Lucky = {"ui/coin_stack",       "icons/booster_bomb",   "ui/coin_stack",        "icons/booster_bomb",
                   "icons/booster_row",  "icons/booster_column", "icons/booster_hammer", "icons/booster_refresh"};
    spin->panelLucky = lucky;
    spin->ap = sceneAudio();

    lucky->GameMap = gameMap();
    lucky->ap = spin->ap;
    if (SceneObject* bar = game::front::underUiRoot("BottomBar")) lucky->downManage = bar->getComponent<game::DownPanelManager>();
    SceneObject* gift = buildGiftPanel(ui);
    // Adds a second call to a button that already calls GiftCard on this panel; it has to wait
    // until the gift panel exists. The lookup relies on the button being named "Gift" under the
    // body, as its result is used unchecked.
    if (Button* b = body->findChild("Gift")->getComponent<Button>()) b->onClick().add(gift, "GiftPanelShow");
    // The gift stands over the wheel: the map's Escape closes it first.
    if (SceneObject* ctl = Engine::get().find("PanelManager"))
        if (auto* pm = ctl->getComponent<game::PanelManager>()) pm->panel.push_back(gift);
    panel->setActive(false);
    return panel;
}

SceneObject* buildMilestonePanel(SceneObject* ui) {
    SceneObject* panel = hud::layer("PanelSnowMission", ui, 45);
    panel->setActive(false); // built hidden: its opening runs when the map's button shows it
    hud::veil("Veil", panel, 0.55f, 0);
    hud::frame("Frame", panel, "dialog_frame", {0, 0}, {430, 480}, 1);
    hud::sprite("Ribbon", panel, "ui", "ribbon", {0, 220}, {320, 76}, 2);
    hud::label("Heading", panel, "Star Rewards", 28, {0, 224}, {260, 40}, 3, kHeading);
    auto* snow = panel->addComponent<game::PanelSnowMission>();
    SceneObject* total = hud::node("Total", panel, {0, 150});
    hud::sprite("Star", total, "ui", "star_full", {-50, 0}, {44, 44}, 2);
    snow->snowBarNumber = hud::label("Count", total, "0", 28, {20, 0}, {100, 36}, 3, kDark);
    snow->textlbl = hud::label("Caption", panel, "", 20, {0, 95}, {390, 28}, 3, kDark);
    SceneObject* prize = hud::node("Prize", panel, {0, 10});
    hud::frame("Box", prize, "panel_inner", {0, 0}, {160, 130}, 1);
    hud::sprite("Sprite", prize, "ui", "coin_stack", {0, 10}, {80, 80}, 2);
    hud::label("Label", prize, "x1", 24, {0, -45}, {120, 30}, 3, kDark);
    snow->SnowSprite = prize;
    SceneObject* need = hud::node("Need", panel, {0, -80});
    hud::label("Text", need, "Stars needed:", 20, {-30, 0}, {180, 28}, 3, kDark);
    snow->num = hud::label("num", need, "21", 24, {80, 0}, {70, 30}, 3, kDark);
    // Collecting leads to the levels that still lack stars.
    SceneObject* levels = game::front::buildPanel(game::front::kSnowPanel, ui);
    // Built after the levels panel because that panel is the target of the press, not this one. It
    // shares place and size with the Reward button below, and PanelSnowMission holds both so that
    // one can stand in for the other.
    snow->CollectBtn = hud::button("Collect", panel, "ui", "button_blue", {0, -150}, {240, 70}, levels, "snowPanelShow", "Win more stars", 3)->gameObject();
    if (levels) {
        // The link back from the levels panel to this one, so it can reach the panel it was opened
        // from.
        if (auto* grid = levels->getComponent<game::PanelSnow>()) grid->snowMission = panel;
        if (SceneObject* ctl = Engine::get().find("PanelManager"))
            if (auto* pm = ctl->getComponent<game::PanelManager>()) pm->panel.push_back(levels);
    }
    snow->RewardBtn = hud::button("Reward", panel, "ui", "button_green", {0, -150}, {240, 70}, panel, "rewardBtnClick", "Claim", 3)->gameObject();
    hud::button("Close", panel, "ui", "button_close", {185, 210}, {56, 56}, panel, "CLoseLayer", {}, 4);
    // Both sparkles hang under the prize, so they are seen only while the prize is, even once they
    // are switched on.
    snow->particleSnow = hud::sprite("Sparkle", prize, "ui", "star_small", {60, 50}, {36, 36}, 4)->gameObject();
    snow->particleSnow1 = hud::sprite("Burst", prize, "ui", "star_full", {-60, 50}, {44, 44}, 4)->gameObject();
    snow->particleSnow->setActive(false);
    snow->particleSnow1->setActive(false);
    snow->shieldLayer = hud::layer("Shield", panel, 58);
    snow->shieldLayer->setActive(false);
    // Pictures 0 coins, 1 three by three, 2 refresh, 3 row, 4 column, 5 one cell.
    snow->sprites = {"ui/coin_stack", "icons/booster_bomb", "icons/booster_refresh", "icons/booster_row", "icons/booster_column", "icons/booster_hammer"};
    snow->GameMap = gameMap();
    snow->ap = sceneAudio();
    if (SceneObject* bar = game::front::underUiRoot("BottomBar")) snow->downManage = bar->getComponent<game::DownPanelManager>();
    return panel;
}

SceneObject* buildMapGuide(SceneObject* ui) {
    // The guide object itself stays on and only its rings and its panel are hidden, so
    // MapGuideManager can run before anything shows.
    SceneObject* guide = hud::layer("LevelGuide", ui, 30, {0, -360});
    auto* manager = guide->addComponent<game::MapGuideManager>();
    // A feature's highlight rings its bottom-bar button, leaving the button's picture in view, with a
    // hand over it pointing down at it.
    const std::pair<const char*, float> marks[3] = {{"bgspin", -130}, {"bgsnow", -65}, {"bgcookie", 0}};
    for (const auto& [name, x] : marks) {
        UISprite* ring = hud::sprite(name, guide, "particles", "ring", {x, 0}, {78, 78}, 0);
        ring->setColor(Color::rgb8(255, 220, 60));
        // A child of its ring, so both show and hide together. The vertical flip below turns the
        // picture upside down to point at the button.
        UISprite* hand = hud::sprite("Hand", ring->gameObject(), "ui", "guide_hand", {0, 64}, {44, 50}, 4);
        hand->setFlip(false, true);
        ring->gameObject()->setActive(false);
    }
    // High enough that the figure stands clear above the hands over the buttons.
    SceneObject* panel = hud::node("Panel", guide, {0, 205});
    SceneObject* bubble = hud::node("SpriteLabelBg", panel);
    hud::frame("Bubble", bubble, "tooltip", {0, 0}, {400, 90}, 1);
    manager->label = hud::label("Label", bubble, "", 20, {20, 0}, {330, 60}, 2, kDark);
    // The guide's figure stands beside the bubble, where the guide puts it for each feature.
    hud::sprite("SpriteMan", bubble, "characters", "girl_idle", {0, -81}, {52, 64}, 3);
    // Bubble and panel are switched off separately, so both must be switched on before the text
    // shows.
    bubble->setActive(false);
    panel->setActive(false);
    return guide;
}

} // namespace content
