#pragma once
// Panels of the outside services that any scene can carry: the
// watch-a-video offer and the game-services panels. Each is built hidden
// under the given UI parent; its buttons are bound to its own component.
namespace engine {
class SceneObject;
}
namespace game {
class AdsControl;
class GoogleLogin;
} // namespace game

namespace content {

// "PanelWatchVideo" (the offer, 200 coins for a watched video) and
// "PanelVideoThanks" (shown for 2 s after the payment), with their AdsControl
// on the holder "AdsControl". Open the offer with ShowVideoPanel.
game::AdsControl* buildWatchVideoPanel(engine::SceneObject* uiParent, int depth);

// "GoogleLoginPanel" (the sign-in offer) and "GoogleCenterPanel" (friends,
// achievements, leaderboard), with their GoogleLogin on the holder
// "GoogleLogin". Open them with buttonClicked.
game::GoogleLogin* buildGameServicesPanels(engine::SceneObject* uiParent, int depth);

} // namespace content
