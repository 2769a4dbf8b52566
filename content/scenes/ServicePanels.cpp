/*
 * Builds, as hidden dialogs, the watch-a-video offer with its thank-you note and the two
 * game-services panels, and supplies the dialog shell and text looks that other scene code shares.
 * The two builders that return a component first make a holder object, put the controlling
 * component on it, hang the dialogs under it and then store their pointers in the component.
 * Clicks run the other way: a button sends a method name to its target object, so the strings
 * given here must match what a component on that object answers to.
 */
#include "content/scenes/ServicePanels.hpp"

#include "content/scenes/LevelHudKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/Label.hpp"
#include "services/ads/AdsControl.hpp"
#include "services/social/GoogleFriendsList.hpp"
#include "services/social/GoogleLogin.hpp"

namespace content {

using namespace engine;
using namespace hud;

// A const at namespace scope is private to its file by default; the extern declarations in the
// header included above are what let other files link to these two looks.
const Look kServiceText{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Look kServiceTitle{Color::rgb8(255, 226, 120), Color::rgb8(150, 60, 20), 2, true};

// The ribbon and title are placed from size.y, so they overlap the top edge equally at any height:
// a frame 330 high ends at 165, the ribbon's centre lies at 151 and its 66 units reach up to 184,
// 19 above the edge. Their widths are fixed at 320 and 290, so a dialog narrower than 320 would be
// overhung by its ribbon.
SceneObject* serviceDialog(SceneObject* parent, const std::string& name, int depth, Vec2 size, const std::string& title) {
    SceneObject* p = layer(name, parent, depth);
    veil("Veil", p, 0.45f, 0);
    frame("Frame", p, "dialog_frame", {0, 0}, size, 1);
    frame("Ribbon", p, "ribbon", {0, size.y / 2 - 14}, {320, 66}, 2);
    label("Title", p, title, 28, {0, size.y / 2 - 10}, {290, 44}, 3, kServiceTitle);
    return p;
}

namespace {
const Look& kDark = kServiceText;
SceneObject* dialog(SceneObject* parent, const std::string& name, int depth, Vec2 size, const std::string& title) {
    return serviceDialog(parent, name, depth, size, title);
}
} // namespace

WatchVideoPanels buildWatchVideoPanels(SceneObject* uiParent, int depth, SceneObject* controller, const char* watch,
                                       const char* close) {
    WatchVideoPanels out;
    out.offer = dialog(uiParent, "PanelWatchVideo", depth, {400, 330}, "Free coins");
    // The amount is fixed text here and in the thanks dialog below; nothing in this function ties
    // either to the sum paid, so all of them have to change together.
    label("Text", out.offer, "Watch a video and get 200 coins!", 24, {0, 50}, {330, 80}, 3, kDark);
    sprite("Coins", out.offer, "ui", "coin_stack", {0, -20}, {70, 70}, 3);
    button("Watch", out.offer, "ui", "button_green", {0, -100}, {240, 64}, controller, watch, "Watch", 3);
    button("Close", out.offer, "ui", "button_close", {176, 140}, {50, 50}, controller, close, "", 4);
    out.offer->setActive(false);

    // One layer above the offer, so the thanks cover it if both are showing. It has no button, so
    // the controller has to hide it again.
    out.thanks = dialog(uiParent, "PanelVideoThanks", depth + 1, {360, 220}, "Thank you!");
    label("Text", out.thanks, "200 coins are yours.", 24, {0, -10}, {300, 60}, 3, kDark);
    out.thanks->setActive(false);
    return out;
}

game::AdsControl* buildWatchVideoPanel(SceneObject* uiParent, int depth) {
    SceneObject* holder = node("AdsControl", uiParent);
    auto* control = holder->addComponent<game::AdsControl>();
    const WatchVideoPanels panels = buildWatchVideoPanels(holder, depth, holder, "playVideo", "CloseAdsPanel");
    control->adsPanel = panels.offer;
    control->adsPanel1 = panels.thanks;
    return control;
}

game::GoogleLogin* buildGameServicesPanels(SceneObject* uiParent, int depth) {
    SceneObject* holder = node("GoogleLogin", uiParent);
    auto* login = holder->addComponent<game::GoogleLogin>();

    SceneObject* offer = dialog(holder, "GoogleLoginPanel", depth, {400, 320}, "Game services");
    label("Text", offer, "Sign in to keep your achievements and see the leaderboards.", 22, {0, 40}, {330, 100}, 3, kDark);
    button("SignIn", offer, "ui", "button_green", {0, -90}, {240, 64}, holder, "Login", "Sign in", 3);
    button("Close", offer, "ui", "button_close", {176, 136}, {50, 50}, holder, "closeGoogleLoginPanel", "", 4);
    offer->setActive(false);

    SceneObject* center = dialog(holder, "GoogleCenterPanel", depth, {420, 560}, "Game services");
    button("Achievements", center, "ui", "button_orange", {-100, 190}, {190, 60}, holder, "ShowGoogleAchevement",
           "Achievements", 3);
    button("Leaderboard", center, "ui", "button_blue", {100, 190}, {190, 60}, holder, "ShowGoogleLoaderBoards",
           "Leaderboard", 3);
    button("Close", center, "ui", "button_close", {186, 256}, {50, 50}, holder, "closeGooglePanel", "", 4);
    Label* count = label("FriendNumber", center, "0 friends", 22, {0, 130}, {300, 30}, 3, kDark);

    SceneObject* rows = node("Friends", center, {0, 80});
    auto* grid = rows->addComponent<Grid>();
    grid->arrangement = GridArrangement::Vertical;
    grid->cellHeight = 56;
    // A hidden pattern row that lives inside the grid's own object, so code that walks the
    // children of "Friends" meets it too. Its frame of 50 in cells of 56 leaves a gap of 6 between
    // rows.
    SceneObject* row = node("FriendRow", rows);
    frame("bg", row, "panel_inner", {0, 0}, {360, 50}, 2);
    label("Number", row, "1", 20, {-150, 0}, {40, 30}, 3, kDark);
    sprite("Icon", row, "ui", "crown", {-110, 0}, {36, 36}, 3);
    label("name", row, "", 20, {30, 0}, {240, 30}, 3, kDark);
    row->setActive(false);
    center->setActive(false);

    // Sits on the holder and not on the centre panel, so it is not part of what hiding that panel
    // switches off.
    auto* friends = holder->addComponent<game::GoogleFriendsList>();
    friends->friendPre = row;
    friends->friendsParent = rows;
    friends->friendNumber = count;

    login->LoginPanel = offer;
    login->GameCenterPanel = center;
    login->friendList = friends;
    return login;
}

} // namespace content
