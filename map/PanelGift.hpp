#pragma once
// The gift panel: shows one of its gift pages, picked at random, sliding in
// from below, and slides it out again on closing. It pays nothing.
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class PanelGift : public engine::Component {
public:
    engine::Ref<engine::SceneObject> GameMap;
    std::vector<engine::Ref<engine::SceneObject>> giftPanels;
    int num = -1;

    PanelGift();

    void GiftPanelShow();
    void selectPanel();
    void CLoseLayer();
    void buyBtn() {}
};

} // namespace game
