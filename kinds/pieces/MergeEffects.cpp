/*
 * Flies a glow from each matched piece into the cell where a special piece forms. flyMergeEffects
 * picks the effect by colour slot, flyEffect spawns and moves a copy, and onDestroyEffect gives it
 * back when the flight ends.
 */
#include "kinds/pieces/MergeEffects.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/tween/Tween.hpp"

namespace game::special {

void onDestroyEffect(engine::SceneObject* go) {
    if (!go) return;
    if (!RunningLevel::isPooling()) {
        engine::Engine::get().destroy(go);
        return;
    }
    // An inactive copy is skipped, so calling this again does not despawn it twice.
    if (go->activeSelf()) RunningLevel::despawn(go, RunningLevel::particlePoolName);
}

std::vector<std::string> defaultMergeEffects() { return std::vector<std::string>(6, "Sprites/particles/glow"); }

std::string effectFor(const std::vector<std::string>& effects, int slot) {
    // A slot outside the list gives an empty name, which flyEffect takes as no effect: with six
    // entries, slot 5 works and slot 6 flies nothing.
    if (slot < 0 || slot >= int(effects.size())) return {};
    return effects[size_t(slot)];
}

void flyEffect(const std::string& effect, const GamePiece* from, Board* target, float time) {
    if (effect.empty() || !from) return;
    engine::Vec3 at = piecePosition(from);
    // Starts the copy nearer the camera, in front of the pieces.
    at.z -= 10;
    engine::SceneObject* copy = RunningLevel::spawn(effect, RunningLevel::particlePoolName, at, nullptr);
    if (!copy) return;
    copy->setActive(true);
    copy->transform().setPosition(at);
    engine::SceneObject* tile = target && target->panel ? target->panel->defaultPanel.get() : nullptr;
    if (!tile) return;
    // One completion per copy: a message by name would reach every kind on the holder.
    engine::Ref<engine::SceneObject> handle = copy;
    engine::Tween::moveTo(copy, engine::TweenArgs()
                                    .position(tile->transform().position())
                                    .time(time)
                                    .easing("easeInOutSine")
                                    .oncomplete([handle] { onDestroyEffect(handle.get()); }));
}

void flyMergeEffects(const std::vector<std::string>& effects, const std::vector<Board*>& cells, Board* centre, float time) {
    for (Board* cell : cells) {
        // Empty cells and special pieces send no effect.
        if (!cell || !cell->isFilled() || cell->pd()->isSpecial) continue;
        flyEffect(effectFor(effects, cell->piece()->slotNum), cell->piece().get(), centre, time);
    }
}

engine::Vec3 piecePosition(const GamePiece* gp) {
    if (!gp) return {};
    // The object's own position comes first, as it may be between cells; without an object the
    // cell's position serves, then the piece's stored one.
    if (gp->thisPiece) return gp->thisPiece->transform().position();
    return gp->master ? gp->master->position : gp->position;
}

} // namespace game::special
