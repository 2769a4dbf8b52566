/*
 * Small helpers the daily panels call to pause map dragging, pay out prizes and show prize
 * pictures. They keep no state of their own: boosters go to BoosterTags, coins to the game-data
 * hub.
 */
#include "map/DailyKit.hpp"

#include "boosters/BoosterTags.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/core/Log.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/GameDataManager.hpp"

namespace game::daily {

void setMapDragging(const engine::Ref<engine::SceneObject>& map, bool on) {
    if (map)
        if (auto* moves = map->getComponent<MapMoveEvent>()) moves->setEnabled(on);
}

void addBooster(int tag, int count) { BoosterTags::add(tag, count); }

void addCoins(int coins) {
    // Without a hub the coins are not paid, and the log is the only trace.
    if (GameDataManager* hub = GameDataManager::Instance.get())
        hub->addCoins(coins);
    else
        engine::Log::error("No game data to pay coins into");
}

void popScale(engine::SceneObject* o, float from, float to, float seconds) {
    if (!o) return;
    auto* tween = o->getComponent<engine::TweenScale>();
    // An existing tween is reused and restarted, so repeated pops do not pile up components.
    if (!tween) tween = o->addComponent<engine::TweenScale>();
    tween->from = {from, from, from};
    tween->to = {to, to, to};
    tween->duration = seconds;
    tween->restart();
}

// "prizes/coin" selects the picture "coin" from the set "prizes"; only the first slash splits.
void setPicture(engine::UISprite& sprite, const std::string& picture) {
    const size_t slash = picture.find('/');
    if (slash == std::string::npos)
        sprite.setSpriteName(picture);
    else
        sprite.setSprite(picture.substr(0, slash), picture.substr(slash + 1));
}

} // namespace game::daily
