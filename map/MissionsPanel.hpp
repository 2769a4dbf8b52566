#pragma once
// The missions panel of the map: opens over the map (which stops scrolling),
// shows the mission cards' list, and slides out on close, refreshing the
// bottom bar's missions badge. A purchase short of coins leaves the list for
// the shop; the list shows again once the shop is closed.
#include "platform/core/Component.hpp"

namespace engine {
class ScrollView;
}

namespace game {

class AudioPlayer;
class DownPanelManager;

class MissionsPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> GameMap;
    engine::Ref<engine::ScrollView> scrollView; // the cards' list (it carries the MissionManager)
    engine::Ref<AudioPlayer> ap;
    engine::Ref<DownPanelManager> downManage;

    MissionsPanel();
    void onEnable() override;
    void update() override;
    void CookiePanelShow();
    void CLoseLayer();
    engine::Routine MoveOut();
};

} // namespace game
