/*
 * Runs the opening and closing of the panel and holds the map still in between. The opening steps
 * sit in onEnable, so every way of activating the object runs them. Closing starts in CLoseLayer
 * and ends in the MoveOut routine, which hides the object and lets the map be dragged again.
 */
#include "map/MissionsPanel.hpp"

#include "map/DailyKit.hpp"
#include "map/DownPanelManager.hpp"
#include "map/FrontKit.hpp"
#include "map/MissionManager.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/ScrollView.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

void playClip(engine::SceneObject* o, const char* name) {
    if (auto* clips = o->getComponent<engine::AnimationClips>()) clips->play(name);
}

} // namespace

MissionsPanel::MissionsPanel() {
    // CLoseLayer starts the routine by this name, so the two strings must match.
    registerRoutine("MoveOut", [this](const std::any&) { return MoveOut(); });
    registerMethod("CookiePanelShow", [this] { CookiePanelShow(); });
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
}

void MissionsPanel::CookiePanelShow() { gameObject()->setActive(true); }

// However the panel is shown (its opener or the map's button).
void MissionsPanel::onEnable() {
    GameData::isPanelOpen = true;
    // The list comes back if a purchase short of coins left it for the shop.
    if (scrollView) scrollView->gameObject()->setActive(true);
    daily::setMapDragging(GameMap, false);
    playClip(gameObject(), "CookieMoveIn");
    if (Guidedata::guide_state) Guidedata::guide_state_selectlayer_waiting = true;
    front::play(ap, "button_click");
}

void MissionsPanel::update() {
    // While the list is active there is nothing to wait for.
    if (!scrollView || scrollView->gameObject()->activeSelf()) return;
    const auto* missions = scrollView->getComponent<MissionManager>();
    // A list without a MissionManager has no shop to wait for and comes back at once.
    if (!missions || !front::shown(missions->ShopPanel)) scrollView->gameObject()->setActive(true);
}

void MissionsPanel::CLoseLayer() {
    playClip(gameObject(), "CookieMoveOut");
    // Hiding is left to the routine, since an object switched off here would not be seen sliding
    // out.
    startRoutine("MoveOut");
    if (scrollView) scrollView->resetPosition();
    front::play(ap, "button_click");
    if (downManage) downManage->setCookieLblText();
}

engine::Routine MissionsPanel::MoveOut() {
    // During this wait isPanelOpen stays true and the map stays still.
    co_await engine::WaitForSeconds(0.2);
    GameData::isPanelOpen = false;
    gameObject()->setActive(false);
    daily::setMapDragging(GameMap, true);
    GameData::rewardPanel = false;
}

} // namespace game
