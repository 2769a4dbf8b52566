/*
 * Carries a booster reward from the win to the player's stock through two timed routines joined by
 * a tween callback. showRewardPanel stores the level and starts the first wait, which launches the
 * flying icon; the tween's end, hooked up in start, leads to MoveEnd and the second wait, where
 * the grant is made. Both routines read game_level only after their wait, so it must stay
 * unchanged until the chain ends.
 */
#include "boosters/RewardProperty.hpp"

#include "boosters/BoosterTags.hpp"
#include "level/GameUIManager.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/PropertyData.hpp"

namespace game {

namespace {

constexpr int kAmount = 3;

void setIcon(engine::SceneObject* o, const std::string& name) {
    if (!o) return;
    if (auto* s = o->getComponent<engine::UISprite>()) s->setSpriteSet("icons"), s->setSpriteName(name);
}

} // namespace

// For the four reward levels the tag is getTag's index plus 2: level 18 gives tag 4 here and index
// 2 there.
RewardProperty::Reward RewardProperty::rewardOf(int level) {
    switch (level) {
    case 5: return {2, PropertyData::property_name_one};
    case 12: return {3, PropertyData::property_name_nine};
    case 18: return {4, PropertyData::property_name_h};
    case 25: return {5, PropertyData::property_name_v};
    default: return {0, nullptr};
    }
}

// Level 5 shares index 0 with levels that have no reward; only rewardOf tells them apart, by tag
// 0.
int RewardProperty::getTag(int level) {
    switch (level) {
    case 12: return 1;
    case 18: return 2;
    case 25: return 3;
    default: return 0;
    }
}

void RewardProperty::start() {
    if (!move_sprite) return;
    begin_pos = move_sprite->transform().localPosition();
    if (auto* flight = move_sprite->getComponent<engine::TweenPosition>()) flight->onFinished.push_back([this] { MoveEnd(); });
}

void RewardProperty::showRewardPanel(int level) {
    gameObject()->setActive(true);
    if (bg) bg->setActive(true);
    game_level = level;
    targetToMove();
    setIcon(target_sprite.get(), sprite_name[size_t(getTag(level))]);
}

void RewardProperty::hideRewardPanel() {
    if (bg) bg->setActive(false);
}

void RewardProperty::targetToMove() {
    if (effect_kuo) {
        effect_kuo->setActive(true);
        if (auto* ps = effect_kuo->getComponent<engine::ParticleSystem>()) ps->play();
    }
    startRoutine(WinWaitTime(0.6f));
}

engine::Routine RewardProperty::WinWaitTime(float dt) {
    co_await engine::WaitForSeconds(dt);
    if (effect_kuo) effect_kuo->setActive(false);
    engine::SceneObject* mover = move_sprite.get();
    if (!mover) co_return;
    const int index = getTag(game_level);
    setIcon(mover, sprite_name[size_t(index)]);
    // An earlier flight may have left the icon at a button, so each one starts again from the
    // place recorded in start.
    mover->transform().setLocalPosition(begin_pos);
    mover->setActive(true);
    auto* flight = mover->getComponent<engine::TweenPosition>();
    if (!flight) co_return;
    flight->from = begin_pos;
    flight->to = begin_pos;
    // The button's place seen from the flying icon's parent.
    if (engine::SceneObject* target = to_position[size_t(index)].get(); target && mover->parent()) {
        const engine::Vec3 local = mover->parent()->transform().inverseTransformPoint(target->transform().position());
        // Only x and y follow the button; the icon keeps its own depth.
        flight->to = {local.x, local.y, begin_pos.z};
    }
    flight->restart();
}

void RewardProperty::MoveEnd() { startRoutine(MoveEndWaitTime(0.6f)); }

engine::Routine RewardProperty::MoveEndWaitTime(float dt) {
    co_await engine::WaitForSeconds(dt);
    if (move_sprite) move_sprite->setActive(false);
    const Reward r = rewardOf(game_level);
    // Must come before the flag is written: without a reward the flag name is null.
    if (!r.tag) co_return;
    BoosterTags::add(r.tag, kAmount);
    engine::Prefs::setInt(r.flag, 1);
}

} // namespace game
