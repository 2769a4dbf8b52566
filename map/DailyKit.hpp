#pragma once
// What the daily panels share: the map's drag scrolling switch, prizes paid
// through the game-data hub (stored at once), and a prize picture popping in.
#include <string>

#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"

namespace engine {
class UISprite;
}

namespace game::daily {

// Switches the drag scrolling of the map object on or off; nothing without a map.
void setMapDragging(const engine::Ref<engine::SceneObject>& map, bool on);
// Booster tags: 1 refresh, 2 one cell, 3 three by three, 4 row, 5 column.
void addBooster(int tag, int count);
void addCoins(int coins);
// Tweens the object's scale from `from` (all axes) to `to` in `seconds`.
void popScale(engine::SceneObject* o, float from, float to, float seconds);
// Shows a picture given as "set/name", or as a name in the sprite's own set.
void setPicture(engine::UISprite& sprite, const std::string& picture);

} // namespace game::daily
