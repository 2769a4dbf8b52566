/*
 * Builds the friends page as one hidden dialog with two alternative views: a login view, and a
 * friends view with a ranking, a friend column and the share and logout buttons. SocialPanel on
 * the page gets pointers to both. Login clicks go to the login view's object; share and logout
 * clicks go to the friends view's object, and so do both answers of the logout confirmation. The
 * row patterns are built hidden and handed to the components that list people, so the build itself
 * needs no friend data.
 */
#include "content/scenes/SocialPanels.hpp"

#include <string>

#include "content/scenes/LevelHudKit.hpp"
#include "content/scenes/ServicePanels.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/social/FBLoginInGameScene.hpp"
#include "services/social/FBLoginState.hpp"
#include "services/social/FBManager.hpp"
#include "services/social/FacebookMainCallback.hpp"
#include "services/social/FriendScoreRank.hpp"
#include "services/social/GetFbFriends.hpp"
#include "services/social/LoginInFBGameScene.hpp"
#include "services/social/MyProfilePicture.hpp"
#include "services/social/ShareByFaceBook.hpp"
#include "services/social/SocialPanel.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

// References and not copies: these looks are defined in another source file, and a copy made
// during static initialization could read them before they are constructed. Binding a reference
// reads nothing.
const Look& kDark = kServiceText;
const Look& kGold = kServiceTitle;

// One ranked friend: name, picture, level, stars, the rank medal with its
// number and the first rank's crown (hidden here).
SceneObject* rankRow(SceneObject* parent) {
    SceneObject* row = node("RankRow", parent);
    frame("bg", row, "panel_inner", {0, 0}, {150, 150}, 2);
    sprite("TouXiang", row, "ui", "f", {0, 30}, {56, 56}, 3);
    label("FriendName", row, "", 18, {0, -12}, {140, 24}, 3, kDark);
    // The level and the stars a line each: side by side in the card's width
    // "Level 31" ran into "Star 2".
    label("Score_lv", row, "Level ", 16, {0, -38}, {140, 20}, 3, kDark);
    label("Score_star", row, "Star ", 16, {0, -58}, {140, 20}, 3, kDark);
    // The number is a child of the medal, so moving or hiding the medal takes it along. The crown
    // hangs on the row itself: centred at 74 and 36 high it reaches 92, which is 17 above the
    // card's edge at 75, so a row needs that much free space over it.
    SceneObject* rank = sprite("RankNum", row, "ui", "dian3", {-52, 52}, {40, 40}, 4)->gameObject();
    label("Label", rank, "", 18, {0, 0}, {36, 24}, 5, kGold);
    SceneObject* crown = sprite("HuangGuan", row, "ui", "crown", {0, 74}, {48, 36}, 5)->gameObject();
    crown->setActive(false);
    row->setActive(false);
    return row;
}

SceneObject* friendRow(SceneObject* parent) {
    SceneObject* row = node("FriendRow", parent);
    frame("bg", row, "panel_inner", {0, 0}, {380, 88}, 2);
    sprite("TouXiang", row, "ui", "f", {-140, 0}, {64, 64}, 3);
    label("FriendName", row, "", 22, {40, 0}, {260, 30}, 3, kDark);
    row->setActive(false);
    return row;
}

} // namespace

SceneObject* buildSocialPanel(SceneObject* uiRoot) {
    SceneObject* page = serviceDialog(uiRoot, "SocialPanel", 64, {460, 720}, "Friends");
    auto* panel = page->addComponent<game::SocialPanel>();
    // The unusual capitals belong to the message name; changing them here means changing the
    // receiving method too.
    button("Close", page, "ui", "button_close", {206, 336}, {50, 50}, page, "CLoseLayer", "", 4);
    page->addComponent<game::FBLoginState>();
    page->addComponent<game::MyProfilePicture>();

    SceneObject* login = node("FBLoginPanel", page);
    sprite("Friends", login, "ui", "f", {0, 120}, {140, 140}, 3);
    // The button's first press and the first login that goes through each pay once.
    const int firstLoginCoins = game::LoginInFBGameScene::kFirstClickCoins + game::FacebookMainCallback::kFirstLoginCoins;
    // The sum comes from the constants of the two payments, so the promise in the text follows
    // when either one changes.
    label("Text", login,
          "Log in to play with your friends. Your first login brings " + std::to_string(firstLoginCoins) + " coins!", 24,
          {0, -10}, {360, 110}, 3, kDark);
    login->addComponent<game::LoginInFBGameScene>();
    login->addComponent<game::FBLoginInGameScene>();
    button("Login", login, "ui", "button_blue", {0, -140}, {240, 64}, login, "ClickFb", "Log in", 3);

    SceneObject* friends = node("FriendsPanel", page);
    SceneObject* ranked = node("Rank", friends, {0, 210});
    // Scaling the parent shrinks its rows with it: a rank card of 150 shows as 120 here, and a
    // friend row of 380 by 88 shows as 266 by about 62 under the 0.7 below.
    ranked->transform().setLocalScale({0.8f, 0.8f, 1});
    auto* rank = ranked->addComponent<game::FriendScoreRank>();
    rank->FriendScoreRankPrb = rankRow(ranked);
    SceneObject* column = node("Friends", friends, {0, -110});
    column->transform().setLocalScale({0.7f, 0.7f, 1});
    column->addComponent<game::GetFbFriends>()->FriendPrefab = friendRow(column);
    friends->addComponent<game::ShareByFaceBook>();
    auto* manager = friends->addComponent<game::FBManager>();
    button("Share", friends, "ui", "button_green", {-105, -300}, {190, 60}, friends, "ShareButton", "Share", 3);
    button("Logout", friends, "ui", "button_red", {105, -300}, {190, 60}, friends, "LogOutFB", "Log out", 3);

    // A child of the page and not of the friends view, on layer 66 over the page's 64. Hiding the
    // friends view therefore does not hide this question, although its buttons report to that
    // view's object.
    SceneObject* bye = serviceDialog(page, "FbLogoutPanel", 66, {360, 260}, "Log out");
    label("Text", bye, "Log out of the social network?", 24, {0, 30}, {300, 60}, 3, kDark);
    button("Ok", bye, "ui", "button_green", {-80, -60}, {140, 56}, friends, "LogOutOk", "Log out", 3);
    button("Not", bye, "ui", "button_red", {80, -60}, {140, 56}, friends, "LogOutNot", "Cancel", 3);
    bye->setActive(false);
    manager->FbLogoutPanel = bye;

    panel->loginPanel = login;
    panel->friendsPanel = friends;
    // The login view stays switched on inside the hidden page, so as built the page would open on
    // the login and not on both views at once.
    friends->setActive(false);
    page->setActive(false);
    return page;
}

} // namespace content
