#pragma once
// Panels of the outside services that any scene can carry: the
// watch-a-video offer and the game-services panels. Each is built hidden
// under the given UI parent; its buttons are bound to its own component.
#include <string>

#include "content/scenes/LevelHudKit.hpp"

namespace engine {
class SceneObject;
}
namespace game {
class AdsControl;
class GoogleLogin;
} // namespace game

namespace content {

// The service panels' dialog: a layer with a veil, a frame and a ribbon with
// its title; and their looks of body text and title.
engine::SceneObject* serviceDialog(engine::SceneObject* parent, const std::string& name, int depth, engine::Vec2 size,
                                   const std::string& title);
extern const hud::Look kServiceText;
extern const hud::Look kServiceTitle;

struct WatchVideoPanels {
    engine::SceneObject* offer = nullptr;  // "PanelWatchVideo": 200 coins for a watched video
    engine::SceneObject* thanks = nullptr; // "PanelVideoThanks": shown for 2 s after the payment
};

// The two panels of the watch-a-video offer, hidden, their Watch and Close
// buttons sending `watch` and `close` to `controller`.
WatchVideoPanels buildWatchVideoPanels(engine::SceneObject* uiParent, int depth, engine::SceneObject* controller,
                                       const char* watch, const char* close);

// The panels with their own AdsControl on the holder "AdsControl". Open the
// offer with ShowVideoPanel.
game::AdsControl* buildWatchVideoPanel(engine::SceneObject* uiParent, int depth);

// "GoogleLoginPanel" (the sign-in offer) and "GoogleCenterPanel" (friends,
// achievements, leaderboard), with their GoogleLogin on the holder
// "GoogleLogin". Open them with buttonClicked.
game::GoogleLogin* buildGameServicesPanels(engine::SceneObject* uiParent, int depth);

} // namespace content
