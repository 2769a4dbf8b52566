/*
 * Builds the map's daily missions panel as a hidden tree of scene objects and connects it to the
 * game components that run it. The entry function lays out the frame, then a vertical scroll list
 * with one card per mission and a cover standing exactly over it. Cards hold the level, countdown,
 * prize and claim button; covers hold a look for buying a mission and a look for one still to
 * come. Both lists go to the mission manager, where index i means day i + 1, so cards and covers
 * have to be pushed in mission order.
 */
#include "content/scenes/MissionPanel.hpp"

#include <string>

#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "level/CoinFormat.hpp"
#include "map/DownPanelManager.hpp"
#include "map/FrontKit.hpp"
#include "map/MissionGet.hpp"
#include "map/MissionManager.hpp"
#include "map/MissionsPanel.hpp"
#include "map/MissionCountdown.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameData.hpp"

namespace content {

using namespace engine;

namespace {

const hud::Look kHeading{Color::rgb8(255, 246, 210), Color::rgb8(170, 40, 110), 2, true};
const hud::Look kDark{Color::rgb8(120, 50, 70), Color::rgb8(255, 255, 255), 0, true};
const hud::Look kTime{Color::rgb8(200, 60, 40), Color::rgb8(255, 255, 255), 0, true};
// Mission indexes 0 to 6 also go into MissionLockNeedLevel, MissionGet::rewards and
// UnlockMissionCoin, so raising this count needs those tables to be as long.
constexpr int kMissions = 7;
// The first card's top meets the list's (its 600 units high view's top):
// the cards stand where the list holds them from the first frame, so
// nothing in the panel slides while it grows in.
constexpr float kCardPitch = 84, kCardHeight = 78, kListTop = 300, kFirstCardY = kListTop - kCardHeight / 2;

// The picture of each booster tag (1 refresh, 2 one cell, 3 three by three, 4 row, 5 column).
const char* boosterPicture(int tag) {
    // Slot 0 repeats the refresh picture as the fallback: a tag of 0 or 9 reads pictures[0]
    // instead of running past the table.
    static const char* const pictures[6] = {"booster_refresh", "booster_refresh", "booster_hammer", "booster_bomb", "booster_row", "booster_column"};
    return pictures[tag >= 1 && tag <= 5 ? tag : 0];
}

SceneObject* addCard(SceneObject* cards, int i) {
    // Card 0 is centred at 300 - 39 = 261 and card 6 at 261 - 504 = -243, so the last card ends at
    // -282, inside the view's lower edge at -300.
    SceneObject* card = hud::node("Card" + std::to_string(i), cards, {0, kFirstCardY - kCardPitch * float(i)});
    hud::frame("Bg", card, "panel_inner", {0, 0}, {420, kCardHeight}, 1);
    hud::sprite("Icon", card, "rewards", "mission_scroll", {-172, 0}, {56, 56}, 2);
    hud::label("Day", card, "Day " + std::to_string(i + 1), 14, {-172, -30}, {70, 18}, 3, kDark);
    hud::label("level", card, "Win level " + std::to_string(game::GameData::MissionLockNeedLevel[size_t(i)]), 20, {-29, -18},
               {200, 26}, 3, kDark);
    Label* time = hud::label("time", card, "", 20, {-29, 18}, {200, 26}, 3, kTime);
    // The countdown sits on the label's own object, which starts empty and hidden, so no blank or
    // stale time shows before something switches it on.
    time->gameObject()->addComponent<game::MissionCountdown>()->missionNum = i;
    time->gameObject()->setActive(false);

    const game::MissionGet::Reward& r = game::MissionGet::rewards[size_t(i)];
    SceneObject* prize = hud::node("Prize", card, {118, 0});
    hud::sprite("Coin", prize, "ui", "coin_small", {-28, 15}, {24, 24}, 3);
    hud::label("Coins", prize, game::formatCoins(r.coins), 18, {18, 15}, {60, 22}, 3, kDark);
    hud::sprite("Booster", prize, "icons", boosterPicture(r.boosterTag), {-28, -15}, {26, 26}, 3);
    hud::label("Boosters", prize, "x" + std::to_string(r.boosters), 18, {12, -15}, {60, 22}, 3, kDark);

    // Stands on the spot of the level text, one depth higher, so a visible claim button is drawn
    // over that text.
    Button* claim = hud::button("ButtonReward", card, "ui", "button_green", {-29, -19}, {130, 36}, nullptr, {}, "Claim", 4);
    auto* get = claim->gameObject()->addComponent<game::MissionGet>();
    get->MissionNum = i;
    // The click is sent by name to the button's own object, which is why MissionGet is added there
    // and not on the card.
    claim->onClick().add(claim->gameObject(), "GetReward");
    get->DuiGou = hud::sprite("DuiGou", card, "ui", "checkmark", {180, 0}, {40, 40}, 5)->gameObject();
    get->DuiGou->setActive(false);
    return card;
}

// Over card i: the look of a mission to buy ("daoju 1") or still to come ("daoju 2"); either swallows taps.
SceneObject* addCover(SceneObject* cards, int i, SceneObject* manager) {
    // The position has to stay the same formula as in addCard, or the cover slips off its card.
    SceneObject* cover = hud::node("Cover" + std::to_string(i), cards, {0, kFirstCardY - kCardPitch * float(i)});
    SceneObject* buy = hud::node("daoju 1", cover);
    UISprite* buyBg = hud::frame("Bg", buy, "panel_inner", {0, 0}, {420, kCardHeight}, 6);
    buyBg->setColor(Color::rgb8(236, 222, 255));
    buyBg->setRaycastTarget(true);
    hud::sprite("Icon", buy, "rewards", "mission_cover_open", {-172, 0}, {48, 56}, 7);
    hud::label("Text", buy, "Missed? Open it now!", 18, {-30, 0}, {220, 26}, 7, kDark);
    Button* go = hud::button("Buy", buy, "ui", "button_orange", {140, 0}, {120, 48}, nullptr, {}, {}, 7);
    // The manager object has no MissionManager yet at this point; naming the handler as text lets
    // the button be wired first. The argument is the index counted from 0, so the cover of day 4
    // sends "3".
    go->onClick().add(manager, "BuyMission", std::string(std::to_string(i)));
    hud::sprite("Coin", go->gameObject(), "ui", "coin_small", {-32, 2}, {24, 24}, 8);
    hud::label("Price", go->gameObject(), game::formatCoins(game::GameData::UnlockMissionCoin[size_t(i)]), 20, {12, 2}, {64, 26}, 8,
               kHeading);
    SceneObject* later = hud::node("daoju 2", cover);
    UISprite* laterBg = hud::frame("Bg", later, "panel_inner", {0, 0}, {420, kCardHeight}, 6);
    laterBg->setColor(Color::rgb8(214, 210, 222));
    laterBg->setRaycastTarget(true);
    hud::sprite("Icon", later, "rewards", "mission_cover_locked", {-172, 0}, {48, 56}, 7);
    hud::label("Text", later, "Opens on day " + std::to_string(i + 1), 20, {20, 0}, {260, 26}, 7, kDark);
    // The buying look is left shown and this one hidden, so the two backgrounds, which share a
    // place and a depth, don't overlap at the start.
    later->setActive(false);
    return cover;
}

} // namespace

SceneObject* buildMissionsPanel(SceneObject* ui) {
    SceneObject* panel = hud::layer("PanelCookie", ui, 45);
    panel->setActive(false); // built hidden: its opening runs when the map's button shows it
    hud::veil("Veil", panel, 0.55f, 0);
    hud::frame("Frame", panel, "dialog_frame", {0, -15}, {460, 730}, 1);
    hud::sprite("Ribbon", panel, "ui", "ribbon", {0, 330}, {320, 76}, 2);
    hud::label("Heading", panel, "Daily Missions", 28, {0, 334}, {260, 40}, 3, kHeading);
    hud::label("Hint", panel, "A new mission every day: win its level!", 18, {0, 282}, {410, 26}, 3, kDark);
    auto* cookie = panel->addComponent<game::MissionsPanel>();
    front::addPopClips(panel, "CookieMoveIn", "CookieMoveOut", 0.3f, 0.2f);

    SceneObject* list = hud::node("List", panel, {0, -40});
    // The view is 2 * 300 = 600 units high. Depth 46 is one above the 45 of the panel's layer,
    // which keeps the list in front of the frame.
    list->addComponent<Panel>(Vec2{430, 2 * kListTop}, true)->setDepth(46);
    auto* scroll = list->addComponent<ScrollView>();
    scroll->setMovement(ScrollMovement::Vertical);
    SceneObject* cards = hud::node("Cards", list);
    std::vector<Ref<SceneObject>> cardList, coverList;
    // Cards and covers are siblings under one node, so depth decides what is in front: card parts
    // use 1 to 5, cover parts 6 to 8.
    for (int i = 0; i < kMissions; ++i) cardList.push_back(addCard(cards, i));
    for (int i = 0; i < kMissions; ++i) coverList.push_back(addCover(cards, i, list));
    // Added after the cards, so each claim button has settled its own look before the cards are dressed.
    auto* missions = list->addComponent<game::MissionManager>();
    missions->CookieList = cardList;
    missions->MissionList = coverList;

    // The handler name is text sent to the panel, so its unusual capitals have to be kept as they
    // are.
    hud::button("Close", panel, "ui", "button_close", {200, 325}, {56, 56}, panel, "CLoseLayer", {}, 4);
    cookie->scrollView = scroll;
    // GameMap takes whatever the lookup gives, null included. The sound player and the bottom bar
    // are optional: when their objects aren't found, those fields keep their defaults and the
    // panel is still built.
    cookie->GameMap = game::front::underUiRoot("Map/Levels");
    if (SceneObject* sound = Engine::get().find("Audio")) cookie->ap = sound->getComponent<game::AudioPlayer>();
    if (SceneObject* bar = game::front::underUiRoot("BottomBar")) cookie->downManage = bar->getComponent<game::DownPanelManager>();
    return panel;
}

} // namespace content
