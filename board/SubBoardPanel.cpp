/*
 * Keeps the wall on one edge and its skin object in step. setType swaps the kind, gotHit wears it
 * down, and both go through setWallKind, which wakes the neighbouring cells; the skin is then
 * removed and, if a wall remains, built anew from the kind and the current durability. Questions
 * about gravity, matching, swaps and solidity are passed to the kind, with fixed answers for an
 * open edge.
 */
#include "board/SubBoardPanel.hpp"

#include <algorithm>
#include <cstdlib>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubPanelDefinition.hpp"
#include "platform/core/Log.hpp"

namespace game {

void SubBoardPanel::setWallKind(SubPanelDefinition* value) {
    wallKind_ = value;
    for (Board* m : masters)
        if (m) m->isActive = true;
    if (GameManager* g = RunningLevel::gm.get()) g->notifyBoardHasChanged();
}

void SubBoardPanel::setType(SubPanelDefinition* newDefinition, int strength) {
    // The old kind hears of its end while it is still set and its skin still stands; the new one
    // hears of its creation after its skin has been built.
    if (wallKind()) wallKind()->onPanelDestroy(this);
    setWallKind(newDefinition);
    // Durability must be set before initPanels, because createSubPanel picks the skin by it.
    durability = strength;
    initPanels();
}

void SubBoardPanel::initPanels() {
    destroyPanels();
    createSubPanel();
    if (wallKind()) wallKind()->onPanelCreate(this);
}

// Redraws the same wall at another durability without calling the kind's create or destroy hooks.
void SubBoardPanel::setStrength(int strength) {
    durability = strength;
    destroyPanels();
    createSubPanel();
}

void SubBoardPanel::createPanels() {
    destroyPanels();
    createSubPanel();
}

void SubBoardPanel::onPanelCreate() {
    if (wallKind()) wallKind()->onPanelCreate(this);
}
void SubBoardPanel::onPanelDestroy() {
    if (wallKind()) wallKind()->onPanelDestroy(this);
}

void SubBoardPanel::destroyPanels() {
    RunningLevel::despawn(subPanel.get(), panelPoolName);
    subPanel.reset();
}

void SubBoardPanel::createSubPanel() {
    SubPanelDefinition* kind = wallKind();
    if (!kind || kind->hasNoSkin) return;
    if (kind->skin.empty()) {
        engine::Log::info("No panel skin available. Have you forgotten to skin the panel script?");
        return;
    }
    GameManager* g = RunningLevel::gm.get();
    if (!g) return;
    const int count = int(kind->skin.size());
    // Durability 1 shows skin 0, 2 shows skin 1, and higher values stop at the last skin: with
    // three skins, durability 5 gives min(2, 4) = 2.
    const int index = std::min(count - 1, std::abs(durability - 1));
    Board* from = masters[0] ? masters[0] : masters[1];
    engine::SceneObject* obj =
        RunningLevel::spawn(kind->skin[size_t(index)], panelPoolName, from ? from->position : engine::Vec3{}, g->gameObject());
    if (!obj) return;
    subPanel = obj;
    obj->setParent(g->gameObject());
    if (g->boardType == BoardType::Hexagon)
        RunningLevel::autoScaleRatio(obj, 0.6f);
    else
        RunningLevel::autoScale(obj);

    const float s = g->size;
    engine::Vec3 offset{};
    float angle = 0;
    // Offsets lead from masters[0] to the middle of the shared side. With size 2, a Vertical edge
    // lies 1 unit to the right of that cell.
    switch (spt) {
    case SubPanelType::Vertical: offset = {0.5f * s, 0, 0}; angle = 0; break;
    case SubPanelType::Horizontal: offset = {0, 0.5f * s, 0}; angle = 90; break;
    case SubPanelType::TRBL: offset = {0.45f * s, 0.25f * s, 0}; angle = 30; break;
    case SubPanelType::TLBR: offset = {0.45f * s, -0.25f * s, 0}; angle = -30; break;
    }
    if (from) {
        // Seen from masters[1] the edge lies the opposite way.
        if (!masters[0]) offset = -offset;
        // The skin's own local depth is read before the position is overwritten, so it still
        // counts in the final z.
        const float ownZ = obj->transform().localPosition().z;
        engine::Vec3 at = from->position + offset;
        at.z = from->position.z + s + 2 + ownZ;
        obj->transform().setPosition(at);
    }
    obj->transform().setEulerAngles({0, 0, angle});
}

bool SubBoardPanel::gotHit() {
    SubPanelDefinition* kind = wallKind();
    if (!kind) return false;
    // The kind lowers the durability itself; the base version takes one. From 2 the wall stays and
    // is redrawn with skin 0, from 1 the edge opens.
    if (!kind->gotHit(this)) return false;
    destroyPanels();
    if (durability <= 0)
        setWallKind(nullptr);
    else
        createSubPanel();
    return true;
}

bool SubBoardPanel::allowsGravity() { return !wallKind() || wallKind()->allowsGravity(this); }
bool SubBoardPanel::isMatchable() { return !wallKind() || wallKind()->isMatchable(this); }
bool SubBoardPanel::isSwitchable() { return !wallKind() || wallKind()->isSwitchable(this); }
bool SubBoardPanel::isSolid() { return wallKind() && wallKind()->isSolid(this); }

} // namespace game
