/*
 * Builds a level's boosters in two calls, one for the objects on the board and one for the reward
 * panel. buildBoosters registers its templates first, because PropertyControl is given template
 * paths, not objects, and those paths must match the registered ones. Everything on the board is
 * sized in cells, from the cell size in the GameManager. Buttons, pictures and reward targets are
 * tied together by booster tags 1 to 5, so the order of the icon table matters in both calls. The
 * buttons must already stand in the bottom bar when either call runs.
 */
#include "content/scenes/BoosterBar.hpp"

#include <algorithm>
#include <string>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "boosters/BoosterCountBadge.hpp"
#include "boosters/BoosterTags.hpp"
#include "boosters/PropertyBoom.hpp"
#include "boosters/PropertyControl.hpp"
#include "boosters/RewardProperty.hpp"
#include "boosters/BoosterMarker.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

constexpr const char* kMarker = "GameScene/Booster/Marker";
constexpr const char* kLineMarker = "GameScene/Booster/LineMarker";
constexpr const char* kTrail = "GameScene/Booster/SnowRoad";
// The offsets added to it stack the parts: markers 40, trail 41, bursts 42, hammer and figures 43,
// drag icon 44.
constexpr int kOverBoard = 40; // sorting order in front of pieces and panels

// Entry i belongs to booster tag i + 1, so the refresh picture is tag 1 and the column picture tag
// 5. Reordering it would mismatch pictures and buttons.
const char* const kIcons[5] = {"booster_refresh", "booster_hammer", "booster_bomb", "booster_row", "booster_column"};

// Scales a sprite object so that its longer side is `cells` cells of the board.
void fitCells(SceneObject* o, float cellSize, float cells) {
    // Back to scale 1 before measuring, or an earlier scale would be counted in the new one.
    o->transform().setLocalScale({1, 1, 1});
    const Bounds b = game::RunningLevel::findObjectBounds(o);
    // The tiny floor keeps the division below defined for a sprite with no size. With a cell of
    // 0.5 and 1.2 cells asked, a sprite of 2 by 1 gets scale 0.6 / 2 = 0.3 and ends up 0.6 by 0.3.
    const float longest = std::max({b.size.x, b.size.y, 1e-6f});
    const float s = cellSize * cells / longest;
    o->transform().setLocalScale({s, s, 1});
}

SceneObject* worldSprite(const std::string& name, SceneObject* parent, const std::string& set, const std::string& sprite,
                         float cellSize, float cells, int order, Color colour = Color::white()) {
    SceneObject* o = Engine::get().create(name, parent);
    auto* r = o->addComponent<SpriteRenderer>(set, sprite);
    r->setSortingOrder(order);
    r->setColor(colour);
    fitCells(o, cellSize, cells);
    return o;
}

// A one-shot burst of particles, sized for the board.
void registerBurst(const std::string& path, const std::string& sprite, Color a, Color b, float cellSize, int count,
                   float speed) {
    Engine& e = Engine::get();
    if (e.hasTemplate(path)) return;
    // Captures by value, since the template runs after this call's arguments are gone. The object
    // is named after the last part of the path: "GameScene/Booster/effect_nine" makes
    // "effect_nine".
    e.registerTemplate(path, [=](SceneObject* parent) {
        SceneObject* o = Engine::get().create(path.substr(path.rfind('/') + 1), parent);
        auto* p = o->addComponent<ParticleSystem>("particles", sprite);
        p->setSortingOrder(kOverBoard + 2);
        ParticleSettings& s = p->settings();
        s.loop = false;
        s.duration = 0.3f;
        s.rateOverTime = 0;
        s.bursts = {{0.f, count}};
        s.startLifetime = {0.35f, 0.7f};
        // Speed is given in cells: 2.5 with a cell of 0.5 gives a range from 0.5 to 1.25. Size and
        // radius scale with the cell in the same way, so a burst keeps its proportions on any
        // board.
        s.startSpeed = {speed * 0.4f * cellSize, speed * cellSize};
        s.startSize = {0.25f * cellSize, 0.5f * cellSize};
        s.startRotation = {0, 360};
        s.startColor = {a, b};
        s.colorAtEnd = Color(1, 1, 1, 0);
        s.sizeAtEnd = 0.4f;
        s.shape = EmitterShape::Circle;
        s.radius = 0.1f * cellSize;
        return o;
    });
}

void registerTemplates(float cellSize) {
    Engine& e = Engine::get();
    auto marker = [cellSize](const char* path, Color colour) {
        if (Engine::get().hasTemplate(path)) return;
        Engine::get().registerTemplate(path, [=](SceneObject* parent) {
            // Both markers share this object name and picture; only the template path and the
            // colour tell them apart.
            SceneObject* o = worldSprite("property_di", parent, "board", "booster_marker", cellSize, 1.0f, kOverBoard, colour);
            o->addComponent<game::BoosterMarker>();
            return o;
        });
    };
    marker(kMarker, Color::white());
    marker(kLineMarker, Color::rgb8(255, 240, 200));
    if (!e.hasTemplate(kTrail))
        e.registerTemplate(kTrail, [cellSize](SceneObject* parent) {
            return worldSprite("snow_road", parent, "particles", "glow", cellSize, 1.2f, kOverBoard + 1,
                               Color::rgb8(200, 235, 255));
        });
    registerBurst("GameScene/Booster/effect_mobang", "star", Color::rgb8(255, 250, 200), Color::rgb8(255, 200, 80), cellSize, 14, 2.5f);
    registerBurst("GameScene/Booster/effect_nine", "spark", Color::rgb8(255, 180, 80), Color::rgb8(255, 90, 40), cellSize, 36, 4.f);
    // One colour per effect_snow template, in order: slots[0] tints effect_snow1 and slots[5]
    // effect_snow6. Each burst's start colours range from white to that tint.
    const Color slots[6] = {Color::rgb8(90, 160, 255), Color::rgb8(255, 225, 70), Color::rgb8(90, 220, 90),
                            Color::rgb8(255, 80, 80),  Color::rgb8(190, 120, 70), Color::rgb8(190, 100, 230)};
    for (int i = 0; i < 6; ++i)
        registerBurst("GameScene/Booster/effect_snow" + std::to_string(i + 1), "shard", Color::white(), slots[i], cellSize, 10, 2.f);
}

} // namespace

void buildBoosters(SceneObject* board, SceneObject* bottomBar, game::GameManager& gm, game::GameUIManager& gum) {
    Engine& e = Engine::get();
    const float cell = gm.size;
    registerTemplates(cell);

    SceneObject* holder = e.create("Property");
    holder->transform().setPosition({0, 0, -20});
    auto* control = holder->addComponent<game::PropertyControl>();
    auto* input = holder->addComponent<game::PropertyBoom>();
    input->p_control = control;
    control->gum = &gum;
    // The board is used only for this lookup, so its AudioPlayer must be added before this call;
    // without one the field stays as it was.
    if (auto* audio = board->getComponent<game::AudioPlayer>()) control->audioPlayer = audio;
    control->property_di = kMarker;
    control->property_di1 = kLineMarker;
    control->snow_road = kTrail;
    control->effect_wand = "GameScene/Booster/effect_mobang";
    control->effect_nine = "GameScene/Booster/effect_nine";
    for (int i = 0; i < 6; ++i) control->effect_snow[size_t(i)] = "GameScene/Booster/effect_snow" + std::to_string(i + 1);

    // Hides a figure once worldSprite has returned, so its bounds are measured while it is still
    // active.
    auto hidden = [&](SceneObject* o) {
        o->setActive(false);
        return o;
    };
    control->one_moban = hidden(worldSprite("one_moban", holder, "icons", "booster_hammer", cell, 1.3f, kOverBoard + 3));
    control->animation_lucar = hidden(worldSprite("animation_lucar", holder, "icons", "booster_row", cell, 1.2f, kOverBoard + 3));
    control->animation_snowman =
        hidden(worldSprite("animation_snowman", holder, "icons", "booster_column", cell, 1.2f, kOverBoard + 3));
    SceneObject* icon = hidden(worldSprite("middle_sprites", holder, "icons", kIcons[1], cell, 1.2f, kOverBoard + 4));
    input->middle_sprites = icon;
    input->sp_rend = icon->getComponent<SpriteRenderer>();
    // Entry t is the picture of tag t + 2: hammer, bomb, row, column. Refresh has no entry, so the
    // drag icon has no picture for it.
    for (int t = 0; t < 4; ++t) input->property[size_t(t)] = kIcons[t + 1];

    // The buttons: their count badges, and the icons take the touch.
    for (int tag = 1; tag <= 5; ++tag) {
        // A missing bar or button just leaves that booster without a badge. The tag itself must be
        // known to BoosterTags, as its entry is dereferenced at once.
        SceneObject* button = bottomBar ? bottomBar->findChild(game::BoosterTags::byTag(tag)->button) : nullptr;
        if (!button) continue;
        if (auto* w = button->getComponent<UISprite>()) w->setRaycastTarget(true);
        auto* badge = button->addComponent<game::BoosterCountBadge>();
        badge->text_num = button->findChild("Count");
        badge->coin = button->findChild("Buy");
    }
}

void buildBoosterReward(SceneObject* dialogs, SceneObject* bottomBar, game::GameUIManager& gum) {
    SceneObject* reward = layer("BoosterReward", dialogs, 75);
    SceneObject* bg = node("bg", reward);
    frame("Frame", bg, "dialog_frame", {0, 40}, {340, 300}, 1);
    frame("Ribbon", bg, "ribbon", {0, 184}, {300, 62}, 2);
    label("Title", bg, "Booster reward!", 28, {0, 188}, {280, 40}, 3, Look{Color::rgb8(255, 226, 120), Color::rgb8(150, 60, 20), 2, true});
    UISprite* big = sprite("target_sprite", bg, "icons", kIcons[1], {0, 70}, {110, 110}, 3);
    label("Text", bg, "+3 for your next levels", 22, {0, -40}, {300, 30}, 3, Look{Color::white(), Color::rgb8(112, 44, 96), 2, true});

    SceneObject* burst = node("effect_kuo", reward, {0, 70});
    burst->setLayer(Layers::UI);
    auto* ps = burst->addComponent<ParticleSystem>("particles", "star");
    // Taken from the picture's own draw order, so the burst stays in front of it if the panel's
    // depth changes.
    ps->setSortingOrder(big->drawOrder() + 1);
    ParticleSettings& s = ps->settings();
    s.loop = false;
    s.playOnAwake = false;
    s.duration = 0.5f;
    s.rateOverTime = 0;
    s.bursts = {{0.f, 24}};
    s.startLifetime = {0.4f, 0.7f};
    s.startSpeed = {0.3f, 0.7f};
    s.startSize = {0.04f, 0.09f};
    s.startColor = {Color::rgb8(255, 240, 150), Color::rgb8(255, 190, 60)};
    s.colorAtEnd = Color(1, 1, 1, 0);
    s.shape = EmitterShape::Circle;
    s.radius = 0.02f;
    burst->setActive(false);

    // Starts at the centre of the big picture, smaller and in front of it. It hangs under the
    // panel object and not under bg, so it can still fly after bg is hidden. The tween gets only
    // its duration and easing here; its end points are not set.
    UISprite* mover = sprite("move_sprite", reward, "icons", kIcons[1], {0, 70}, {70, 70}, 6);
    auto* flight = mover->gameObject()->addComponent<TweenPosition>();
    flight->duration = 0.6f;
    flight->easing = EaseType::easeInOutSine;
    mover->gameObject()->setActive(false);

    auto* panel = reward->addComponent<game::RewardProperty>();
    panel->bg = bg;
    panel->target_sprite = big->gameObject();
    panel->move_sprite = mover->gameObject();
    panel->effect_kuo = burst;
    panel->gum = &gum;
    for (int i = 0; i < 4; ++i) {
        panel->sprite_name[size_t(i)] = kIcons[i + 1];
        // Index i stands for tag i + 2, the same shift as in the picture list beside it: i = 0
        // pairs the hammer picture with the hammer's button. Without a bottom bar the targets stay
        // unset.
        if (bottomBar) panel->to_position[size_t(i)] = bottomBar->findChild(game::BoosterTags::byTag(i + 2)->button);
    }
    bg->setActive(false); // the panel object stays on so its routines can run
    gum.Panelrew = reward;
}

} // namespace content
