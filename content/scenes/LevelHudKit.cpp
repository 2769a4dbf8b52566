/*
 * Builds UI widgets as small trees of scene objects, each builder resting on a simpler one. `node`
 * makes the bare object on the UI layer; `layer`, `sprite` and `label` put one component on it.
 * `frame` adds slicing to a sprite, and `button` and `veil` start from those pictures. Objects
 * come from `Engine::get()`, so an engine must exist first. A separate table pairs goal kinds with
 * their pictures.
 */
#include "content/scenes/LevelHudKit.hpp"

#include <map>

#include "platform/core/Engine.hpp"
#include "platform/render/ScreenShape.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UISprite.hpp"

namespace content::hud {

using namespace engine;

// `pos` is local to `parent`, so it counts from the screen centre only when the parents sit there.
SceneObject* node(const std::string& name, SceneObject* parent, Vec2 pos) {
    SceneObject* o = Engine::get().create(name, parent);
    o->setLayer(Layers::UI);
    o->transform().setLocalPosition({pos.x, pos.y, 0});
    return o;
}

SceneObject* layer(const std::string& name, SceneObject* parent, int depth, Vec2 pos) {
    SceneObject* o = node(name, parent, pos);
    auto* p = o->addComponent<Panel>();
    p->setSize({480, 800});
    p->setDepth(depth);
    return o;
}

UISprite* sprite(const std::string& name, SceneObject* parent, const std::string& set, const std::string& spriteName,
                 Vec2 pos, Vec2 size, int depth) {
    SceneObject* o = node(name, parent, pos);
    auto* s = o->addComponent<UISprite>(set, spriteName);
    s->setSize(size);
    s->setDepth(depth);
    return s;
}

UISprite* frame(const std::string& name, SceneObject* parent, const std::string& spriteName, Vec2 pos, Vec2 size,
                int depth) {
    // Keyed by sprite name alone, since `frame` takes its pictures from the "ui" set.
    static const std::map<std::string, SpriteBorder> insets = {
        {"dialog_frame", {56, 56, 56, 64}}, {"panel_inner", {24, 24, 24, 24}},  {"ribbon", {48, 0, 48, 0}},
        {"button_green", {30, 28, 30, 24}}, {"button_blue", {30, 28, 30, 24}},  {"button_orange", {30, 28, 30, 24}},
        {"button_red", {30, 28, 30, 24}},   {"progress_frame", {14, 12, 14, 12}}, {"progress_fill", {11, 9, 11, 9}},
        {"tooltip", {24, 32, 24, 20}}};
    UISprite* s = sprite(name, parent, "ui", spriteName, pos, size, depth);
    // A name without insets keeps the sprite's default type, so new art that must stretch with
    // fixed corners needs an entry above.
    if (auto it = insets.find(spriteName); it != insets.end()) {
        s->setType(SpriteType::Sliced);
        s->setBorder(it->second);
    }
    return s;
}

Label* label(const std::string& name, SceneObject* parent, const std::string& text, int fontSize, Vec2 pos, Vec2 size,
             int depth, const Look& look) {
    SceneObject* o = node(name, parent, pos);
    auto* l = o->addComponent<Label>(text, fontSize);
    l->setSize(size);
    l->setDepth(depth);
    l->setColor(look.text);
    l->setBold(look.bold);
    // With an outline size of 0 no effect is set and `look.outline` goes unused.
    if (look.outlineSize > 0) l->setEffect(TextEffect::Outline, look.outline, look.outlineSize);
    return l;
}

Button* button(const std::string& name, SceneObject* parent, const std::string& set, const std::string& spriteName,
               Vec2 pos, Vec2 size, SceneObject* target, const std::string& method, const std::string& caption,
               int depth) {
    // "ui" buttons go through `frame` so their corners survive resizing; pictures from other sets
    // are drawn plain.
    UISprite* s = set == "ui" ? frame(name, parent, spriteName, pos, size, depth)
                              : sprite(name, parent, set, spriteName, pos, size, depth);
    auto* b = s->gameObject()->addComponent<Button>();
    b->setStateColor(ButtonState::Pressed, Color(0.85f, 0.85f, 0.85f, 1));
    // A null target or empty method leaves the button without a handler here; the caller can still
    // add one to the returned button.
    if (target && !method.empty()) b->onClick().add(target, method);
    // The caption is inset from the face and drawn one depth above it: a 200 by 60 button at depth
    // 1 gets a 180 by 48 label at depth 2.
    if (!caption.empty()) label("Caption", s->gameObject(), caption, 24, {0, 2}, {size.x - 20, size.y - 12}, depth + 1);
    return b;
}

// A dimming veil over the whole screen: the box's rounded corners lie beyond
// the screen's edges, so the screen's own corners are dimmed too.
UISprite* veil(const std::string& name, SceneObject* parent, float alpha, int depth) {
    // Over the largest screen the window's shape gives.
    UISprite* v = frame(name, parent, "panel_inner", {0, 0}, {float(engine::ScreenShape::kMaxWidth + 80), float(engine::ScreenShape::kMaxHeight + 80)}, depth);
    v->setColor(Color(0.08f, 0.02f, 0.12f, alpha));
    v->setRaycastTarget(true);
    return v;
}

const GoalPictures& goalPictures() {
    // Both arrays are indexed by goal kind and must stay in step: kind 3 with colour slot 2 is
    // "treasure_green" from the set "pieces". Kinds 1, 3 and 6 list six colours in the same order,
    // the others a single picture, so check the list's size before using a slot. An entry left out
    // at the end compiles and is simply empty.
    static const GoalPictures pictures{
        {"", "pieces", "panels", "pieces", "panels", "panels", "pieces", "pieces", "panels", "panels", "pieces", "pieces", "pieces"},
        {{{},
          {"candy_blue", "candy_yellow", "candy_green", "candy_red", "candy_brown", "candy_purple"},
          {"wandering_monster_3"},
          {"treasure_blue", "treasure_yellow", "treasure_green", "treasure_red", "treasure_brown", "treasure_purple"},
          {"shade_1"},
          {"boss_idle"},
          {"climbing_monster_blue", "climbing_monster_yellow", "climbing_monster_green", "climbing_monster_red",
           "climbing_monster_brown", "climbing_monster_purple"},
          {"lollipop"},
          {"tree_3"},
          {"colour_jelly_red"},
          {"striped_h_blue"},
          {"bomb_red"},
          {"colour_bomb"}}}};
    return pictures;
}

} // namespace content::hud
