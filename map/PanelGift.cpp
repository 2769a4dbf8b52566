/*
 * Opens the gift panel on a randomly picked page and closes it again. GiftPanelShow stops the
 * map's dragging and lets selectPanel store the pick in num; CLoseLayer later reads num to know
 * which page to move out.
 */
#include "map/PanelGift.hpp"

#include "map/DailyKit.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/tween/WidgetTweens.hpp"

namespace game {

namespace {

// The tween is added on first use and reused afterwards; x and z are kept, so the page moves along
// y alone, in half a second.
void slide(engine::SceneObject* page, float fromY, float toY) {
    auto* tween = page->getComponent<engine::TweenPosition>();
    if (!tween) tween = page->addComponent<engine::TweenPosition>();
    const engine::Vec3 at = page->transform().localPosition();
    tween->from = {at.x, fromY, at.z};
    tween->to = {at.x, toY, at.z};
    tween->duration = 0.5f;
    tween->restart();
}

} // namespace

PanelGift::PanelGift() {
    registerMethod("GiftPanelShow", [this] { GiftPanelShow(); });
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
    registerMethod("buyBtn", [this] { buyBtn(); });
}

void PanelGift::GiftPanelShow() {
    gameObject()->setActive(true);
    daily::setMapDragging(GameMap, false);
    selectPanel();
}

void PanelGift::selectPanel() {
    num = engine::Random::range(0, 2);
    engine::Log::info("num: " + std::to_string(num) + " panels.Length: " + std::to_string(giftPanels.size()));
    for (size_t k = 0; k < giftPanels.size(); ++k)
        if (giftPanels[k]) giftPanels[k]->setActive(int(k) == num);
    if (size_t(num) < giftPanels.size() && giftPanels[size_t(num)]) slide(giftPanels[size_t(num)].get(), 720, 0);
}

void PanelGift::CLoseLayer() {
    if (num >= 0 && size_t(num) < giftPanels.size() && giftPanels[size_t(num)]) {
        slide(giftPanels[size_t(num)].get(), 0, -750);
        daily::setMapDragging(GameMap, true);
        // With -1 a second close finds no page, so it neither slides nor touches the map's
        // dragging.
        num = -1;
    }
    gameObject()->setActive(false);
}

} // namespace game
