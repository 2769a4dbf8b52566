/*
 * Registers builders for the level's figures under string keys; each builder assembles its object
 * tree below the parent it is given and wires the parts into the control component that drives
 * them. Girl and bear are made of UI sprites, while the boss, its bar and its hit effect use
 * sprite renderers sized in board units. A figure holds its looks stacked at one spot, with just
 * the first one active. The goal model and the bear's control receive keys instead of objects, so
 * the templates have to be registered before those keys are used.
 */
#include "content/scenes/LevelCharacters.hpp"

#include <string>
#include <vector>

#include "content/scenes/BoardEffectLife.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "level/GirlAnimationControl.hpp"
#include "level/BearAnimationControl.hpp"
#include "level/BossHealthBar.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/SpriteAnimation.hpp"
#include "platform/ui/UISprite.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

// These keys are both registered and handed out as strings (kBearHit to the bear's control,
// kBossFigure and kBloodBar to the goal model), so both sides must go on using the same constants.
constexpr const char* kGirl = "GameScene/Top/GirlAnimations";
constexpr const char* kBear = "GameScene/Top/BearAnimations";
constexpr const char* kBearHit = "GameScene/Top/BearHit";
constexpr const char* kBossFigure = "GameScene/Board/BossSprite";
constexpr const char* kBloodBar = "GameScene/Board/BossBloodBar";
constexpr const char* kBossHit = "GameScene/Board/BossHit";

// One look of a character: its sprite, played once for `seconds` (the art
// has one frame per look, so the frame is held that long).
SceneObject* look(const std::string& name, SceneObject* parent, const std::string& spriteName, Vec2 size, float seconds,
                  bool shownFirst) {
    UISprite* s = sprite(name, parent, "characters", spriteName, {0, 0}, size, 6);
    auto* a = s->gameObject()->addComponent<SpriteAnimation>();
    // At 10 frames a second the repeated frame lasts `seconds`: 0.6 gives 6 copies, 1.2 gives 12.
    // The minimum of 1 keeps a time under 0.1 from leaving the animation without a frame.
    const int frames = std::max(1, int(seconds * 10));
    a->setFrames(std::vector<std::string>(size_t(frames), spriteName));
    a->fps = 10;
    a->loop = false;
    a->playOnStart = false;
    s->gameObject()->setActive(shownFirst);
    return s->gameObject();
}

void registerGirl(Engine& e) {
    e.registerTemplate(kGirl, [](SceneObject* parent) {
        SceneObject* girl = node("GirlAnimations", parent);
        auto* ac = girl->addComponent<game::GirlAnimationControl>();
        // The four looks share one position, so idle alone starts active; a second active look
        // would be drawn over it.
        ac->idle = look("girl_idle", girl, "girl_idle", {120, 160}, 1, true);
        ac->win = look("girl_win", girl, "girl_win", {120, 160}, 1, false);
        ac->lose = look("girl_lose", girl, "girl_lose", {120, 160}, 1, false);
        ac->jump = look("girl_jump", girl, "girl_jump", {120, 160}, 0.6f, false);
        return girl;
    });
}

void registerBear(Engine& e) {
    e.registerTemplate(kBearHit, [](SceneObject* parent) {
        UISprite* s = sprite("BearHit", parent, "particles", "star", {0, 0}, {70, 70}, 9);
        s->gameObject()->addComponent<BoardEffectLife>(0.4f, 2.2f);
        return s->gameObject();
    });
    e.registerTemplate(kBear, [](SceneObject* parent) {
        SceneObject* bear = node("BearAnimations", parent);
        // The looks, life bar and attack badge hang under this inner node while the control sits
        // on the outer one, so the whole bear can be moved or scaled here without touching its
        // root.
        SceneObject* game = node("beargame", bear);
        auto* bac = bear->addComponent<game::BearAnimationControl>();
        bac->idle = look("bear_idle", game, "bear_idle", {140, 140}, 1, true);
        bac->hit = look("bear_hit", game, "bear_hit", {140, 140}, 0.5f, false);
        bac->attack = look("bear_attack", game, "bear_attack", {140, 140}, 0.8f, false);
        bac->dead = look("bear_dead", game, "bear_dead", {140, 140}, 1.2f, false);
        bac->hitBearEffect = kBearHit;
        UISprite* bg = frame("bearlife_barbg", game, "progress_frame", {0, -84}, {120, 20}, 6);
        // 116 x 16 inside the 120 x 20 frame leaves a border of 2 pixels on each side.
        UISprite* fill = frame("fill", bg->gameObject(), "progress_fill", {0, 0}, {116, 16}, 7);
        // Filled lets the bar be shortened by a fill amount, without squeezing the art.
        fill->setType(SpriteType::Filled);
        UISprite* badge = sprite("attack_left", game, "ui", "badge_red", {58, 52}, {36, 36}, 7);
        label("Label", badge->gameObject(), "0", 20, {0, 1}, {32, 28}, 8, Look{Color::white(), Color::black(), 0, true});
        // Hiding the badge also hides its label, so the placeholder 0 is not seen until the badge
        // is activated.
        badge->gameObject()->setActive(false);
        return bear;
    });
}

// The boss figure covers a 2 x 2 block of cells (104 px art at 100 px a unit);
// the goal model places it over the boss cells.
void registerBoss(Engine& e) {
    e.registerTemplate(kBossFigure, [](SceneObject* parent) {
        SceneObject* figure = Engine::get().create("BossSprite", parent);
        const char* names[3] = {"BossPanel", "BossPanel2", "BossPanel3"};
        const char* art[3] = {"boss_idle", "boss_hurt", "boss_dead"};
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = Engine::get().create(names[i], figure);
            // Order 20 keeps the figure beneath the bar's frame, fill and text (21 to 23) and the
            // hit star (24).
            o->addComponent<SpriteRenderer>("panels", art[i])->setSortingOrder(20);
            o->setActive(i == 0);
        }
        return figure;
    });
    // The goal model gives the bar's root a scale of (0.052, 0.07) and puts it
    // 2.7 below the figure; the parts undo that so the bar sits just under it.
    e.registerTemplate(kBloodBar, [](SceneObject* parent) {
        // sx and sy must equal the scale the goal model gives the root; width, height and below
        // are the sizes wanted after that scale.
        constexpr float sx = 0.052f, sy = 0.07f, below = 0.42f, width = 0.9f, height = 0.18f;
        SceneObject* bar = Engine::get().create("BossBloodBar", parent);
        SceneObject* body = Engine::get().create("Body", bar);
        // The offset is divided by sy because the root's scale shrinks it again: (2.7 - 0.42) /
        // 0.07 is about 32.6, which ends up as 2.28 units, leaving the bar 0.42 below the figure.
        body->transform().setLocalPosition({0, (2.7f - below) / sy, -9});
        auto part = [&](const char* name, const char* spriteName, float w, float h, int order) {
            SceneObject* o = Engine::get().create(name, body);
            auto* r = o->addComponent<SpriteRenderer>("ui", spriteName);
            r->setSortingOrder(order);
            const Vec2 size = r->size();
            // Dividing by the sprite's own size and by the root's scale makes the part exactly w
            // by h on the board. Art 1 unit wide with w = 0.9 gets a scale of about 17.3, and 17.3
            // * 0.052 is 0.9 again.
            o->transform().setLocalScale({w / (size.x * sx), h / (size.y * sy), 1});
            return o;
        };
        part("Frame", "progress_frame", width, height, 21);
        SceneObject* fill = part("Fill", "progress_fill", width * 0.96f, height * 0.7f, 22);
        SceneObject* text = Engine::get().create("Text", body);
        // Each axis is divided by its own root scale, so the text ends up at an even 0.5 both ways
        // and is not stretched.
        text->transform().setLocalScale({0.5f / sx, 0.5f / sy, 1});
        text->transform().setLocalPosition({0, 0, -0.1f});
        auto* t = text->addComponent<TextMesh>("99/99", 22);
        t->setBold(true);
        t->setColor(Color::white());
        t->style().effect = TextEffect::Outline;
        t->style().effectSize = 2;
        t->style().effectColor = Color::rgb8(90, 30, 80);
        // The text object's own scale undoes the bar's: one text pixel is 0.006 units, so the count
        // stands about 13 reference pixels high on the bar.
        t->setCharacterSize(1.2f);
        t->setSortingOrder(23);
        auto* blood = bar->addComponent<game::BossHealthBar>();
        blood->blood_label = t;
        blood->fill = fill;
        // The full fill's width in the body's local units, 0.864 / 0.052 or about 16.6. It has to
        // use the same 0.96 as the Fill part, or the two would disagree about a full bar.
        blood->fillSpan = width * 0.96f / sx;
        return bar;
    });
    e.registerTemplate(kBossHit, [](SceneObject* parent) {
        SceneObject* o = Engine::get().create("BossHit", parent);
        o->addComponent<SpriteRenderer>("particles", "star")->setSortingOrder(24);
        o->addComponent<BoardEffectLife>(0.45f, 2.4f);
        return o;
    });
}

} // namespace

void registerCharacterTemplates(Engine& e) {
    // One key stands for its whole group: kBear also covers the bear's hit effect, and kBossFigure
    // covers the blood bar and the boss's hit effect. Repeated calls therefore register nothing
    // twice.
    if (!e.hasTemplate(kGirl)) registerGirl(e);
    if (!e.hasTemplate(kBear)) registerBear(e);
    if (!e.hasTemplate(kBossFigure)) registerBoss(e);
}

// The goal model gets its keys even when `flyUps` is null; only the rock is skipped then, and
// gum.BearAttackEffect keeps its former value.
void dressLevelCharacters(game::WinningConditions& wc, game::GameUIManager& gum, SceneObject* flyUps) {
    wc.BossSprite = kBossFigure;
    wc.bloodbar = kBloodBar;
    if (!flyUps) return;
    // The original the bear's attack copies: a rock that flies to its cell.
    UISprite* rock = sprite("BearAttackEffect", flyUps, "panels", "rock_3", {0, 0}, {44, 44}, 8);
    rock->gameObject()->setActive(false);
    gum.BearAttackEffect = rock->gameObject();
}

} // namespace content
