#pragma once
// Small builders for the level scene's widgets: one call per widget with
// its place (UI units from the screen centre, y up), size and look.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace engine {
class SceneObject;
class Label;
class UISprite;
class Button;
} // namespace engine

namespace content::hud {

struct Look {
    engine::Color text = engine::Color::white();
    engine::Color outline = engine::Color::rgb8(120, 40, 90);
    int outlineSize = 2;
    bool bold = true;
};

engine::SceneObject* node(const std::string& name, engine::SceneObject* parent, engine::Vec2 pos = {});
// A group with its own depth (drawn above lower depths).
engine::SceneObject* layer(const std::string& name, engine::SceneObject* parent, int depth, engine::Vec2 pos = {});
engine::UISprite* sprite(const std::string& name, engine::SceneObject* parent, const std::string& set,
                         const std::string& spriteName, engine::Vec2 pos, engine::Vec2 size, int depth = 0);
// A nine-slice sprite with the insets the art lists for it.
engine::UISprite* frame(const std::string& name, engine::SceneObject* parent, const std::string& spriteName,
                        engine::Vec2 pos, engine::Vec2 size, int depth = 0);
engine::Label* label(const std::string& name, engine::SceneObject* parent, const std::string& text, int fontSize,
                     engine::Vec2 pos, engine::Vec2 size, int depth = 2, const Look& look = {});
// A button sprite that sends `method` to `target` when clicked, with an optional caption.
engine::Button* button(const std::string& name, engine::SceneObject* parent, const std::string& set,
                       const std::string& spriteName, engine::Vec2 pos, engine::Vec2 size, engine::SceneObject* target,
                       const std::string& method, const std::string& caption = {}, int depth = 1);
// Between a coin's picture and the amount written beside it.
constexpr float kCoinGap = 6;

// A dark veil over the whole screen that swallows taps.
engine::UISprite* veil(const std::string& name, engine::SceneObject* parent, float alpha, int depth = 0);

// The pictures of the goal kinds 1..12 (entry 0 unused), by colour slot where
// a kind has several, and the sprite set each kind's pictures are in. The
// level's HUD and the map's goal preview both draw these, so a goal looks
// the same before and during its level.
struct GoalPictures {
    std::array<std::string, 13> sets;
    std::array<std::vector<std::string>, 13> names;
};
const GoalPictures& goalPictures();

} // namespace content::hud
