/*
 * Keeps the layers of one cell in `pi` and rebuilds their scene objects whenever the stack
 * changes. Changes are written to the data first; createPanels then drops spent layers, despawns
 * the old objects and spawns new ones from what is left. The drawing steps find their layer
 * through the shared index `drawing_`, while the rest of the code works on the last entry of `pi`.
 * Damage goes to the top kind first, and its answer decides whether anything is redrawn or
 * removed. Kinds hear onPanelCreate after the drawing, so the new objects exist by then.
 */
#include "board/BoardPanel.hpp"

#include <algorithm>
#include <cstdlib>

#include "board/Board.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PanelTracker.hpp"
#include "board/RunningLevel.hpp"
#include "board/VisualManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace game {

// The empty layer must come first, because setPnd and setDurability write to pi.back(). Drawing
// and onPanelCreate wait for initPanels.
BoardPanel::BoardPanel(PanelDefinition* newDefinition, int strength, Board* myMaster) : master(myMaster) {
    pi.emplace_back();
    setPnd(newDefinition);
    setDurability(strength);
}

void BoardPanel::setPnd(PanelDefinition* value) {
    pi.back().pnd = value;
    if (master) {
        master->isActive = true;
        if (master->gm) master->gm->notifyBoardHasChanged();
    }
}

// Compares by address with the first entry of panelTypes. Without a manager or a registered kind
// nothing counts as basic.
bool BoardPanel::isBasic(const PanelDefinition* pd) const {
    GameManager* g = master ? master->gm : nullptr;
    return pd && g && !g->panelTypes.empty() && pd == g->panelTypes[0];
}

// Replaces the top layer only; layers beneath it stay. The old kind must hear onPanelDestroy
// before setPnd overwrites it, and the new one hears onPanelCreate once it is drawn.
void BoardPanel::setType(PanelDefinition* newDefinition, int strength) {
    if (pnd()) pnd()->onPanelDestroy(this);
    setPnd(newDefinition);
    setDurability(strength);
    createPanels();
    if (pnd()) pnd()->onPanelCreate(this);
}

// A negative strength strips a top layer that is not basic, because createPanels drops layers
// below 0.
void BoardPanel::setStrength(int strength) {
    setDurability(strength);
    createPanels();
}

void BoardPanel::addType(PanelDefinition* newDefinition, int strength, bool addToExisting, bool reOrder) {
    if (!newDefinition) {
        engine::Log::error("Warning! null panel was given! please check your codes!");
        return;
    }
    // The search starts at the bottom, so the lowest layer of the same kind takes the strength: 2
    // plus an added 1 gives 3, and the stack does not grow.
    auto same = std::find_if(pi.begin(), pi.end(), [&](const PanelInfo& l) { return sameKindClass(l.pnd, newDefinition); });
    if (addToExisting && same != pi.end()) {
        same->durability += strength;
    } else {
        pi.emplace_back();
        setPnd(newDefinition);
        setDurability(strength);
    }
    // This tests the added kind and not the top one, so the piece goes even if reordering then
    // puts the new layer under another.
    if (!newDefinition->hasStartingPiece && master && master->isFilled()) master->piece()->removePiece();
    if (reOrder) reorderMultiPanelsList();
    createPanels();
    // After reordering another kind may be on top; the added kind is told only when it is the top
    // one.
    if (pnd() == newDefinition) newDefinition->onPanelCreate(this);
}

// Sorts the layers by their kind's place in panelTypes, the first kind at the bottom. Layers of
// equal kind keep their order: with kinds A, B, C, the stack C, A, C becomes A, C, C. `placed`
// keeps a layer from being taken twice when several entries match it. Pointers and references into
// the old `pi` are invalid afterwards.
void BoardPanel::reorderMultiPanelsList() {
    GameManager* g = master ? master->gm : nullptr;
    if (!g) return;
    std::vector<PanelInfo> ordered;
    std::vector<bool> placed(pi.size(), false);
    for (PanelDefinition* kind : g->panelTypes)
        for (size_t i = 0; i < pi.size(); ++i)
            if (!placed[i] && sameKindClass(pi[i].pnd, kind)) {
                ordered.push_back(pi[i]);
                placed[i] = true;
            }
    // Layers of a kind the holder does not carry keep their order, on top.
    for (size_t i = 0; i < pi.size(); ++i)
        if (!placed[i]) ordered.push_back(pi[i]);
    pi = std::move(ordered);
}

void BoardPanel::initPanels() {
    createPanels();
    if (pnd()) pnd()->onPanelCreate(this);
}

// A top layer that holds no piece keeps its cell empty.
void BoardPanel::clearBarredPiece() {
    if (pnd() && !pnd()->hasStartingPiece && master && master->isFilled()) master->piece()->removePiece();
}

void BoardPanel::settleOnPieces() {
    clearBarredPiece();
    if (pnd()) pnd()->onPanelCreate(this);
}

void BoardPanel::createPanels() {
    // Drops top layers below 0 until one can stand; 0 itself is still allowed here, and the basic
    // kind may even be negative. The last layer is never popped, since pnd() and durability() need
    // one: it turns into the basic kind at 0, and setType has then already drawn the cell, hence
    // the return.
    while (durability() < 0) {
        if (isBasic(pnd())) break;
        if (pi.size() == 1) {
            GameManager* g = master ? master->gm : nullptr;
            setType(g && !g->panelTypes.empty() ? g->panelTypes[0] : nullptr, 0);
            return;
        }
        // The objects must go before the pop, which discards the references to them.
        destroyPanels();
        pi.pop_back();
    }
    clearBarredPiece();
    // Each pass also removes the cell's single default tile, so a tile drawn for a lower layer
    // does not last: the top layer alone decides whether one remains.
    for (drawing_ = 0; drawing_ < pi.size(); ++drawing_) {
        destroyLayerObjects(pi[drawing_]);
        createFrontPanel();
        createBackPanel();
    }
    // The loop leaves the index one past the end; this puts it back on the top layer.
    drawing_ = pi.size() - 1;
    attachPanelScript();
}

void BoardPanel::destroyLayerObjects(PanelInfo& layer) {
    RunningLevel::despawn(layer.backPanel.get(), panelPoolName);
    RunningLevel::despawn(layer.frontPanel.get(), panelPoolName);
    layer.backPanel.reset();
    layer.frontPanel.reset();
    if (engine::SceneObject* d = defaultPanel.get()) {
        // The object goes back under a shared pool name, so its sorting order is reset before
        // another user can receive it.
        if (auto* sr = d->getComponent<engine::SpriteRenderer>()) sr->setSortingOrder(0);
        RunningLevel::despawn(d, panelPoolName);
    }
    defaultPanel.reset();
}

void BoardPanel::destroyPanels() { destroyLayerObjects(pi.back()); }

// Callers must have checked the kind, `master` and its manager, as none of them is tested here.
// Returns null when there is no skin or the spawn fails, which leaves the layer without an object.
engine::SceneObject* BoardPanel::makeLayerObject(const PanelInfo& layer, float depth) {
    const PanelDefinition* kind = layer.pnd;
    if (kind->skin.empty()) {
        engine::Log::info("No panel skin available. Have you forgotten to skin the panel script?");
        return nullptr;
    }
    const int count = int(kind->skin.size());
    // Strength 1 takes the first skin, and strengths beyond the list take the last: with 3 skins,
    // strength 2 gives index 1 and strength 5 gives min(2, 4) = 2. Through the absolute value,
    // strength 0 also gives index 1, or 0 if there is one skin.
    const int index = std::min(count - 1, std::abs(layer.durability - 1));
    GameManager* g = master->gm;
    engine::SceneObject* obj = RunningLevel::spawn(kind->skin[size_t(index)], panelPoolName, master->position, g->gameObject());
    if (!obj) return nullptr;
    obj->setParent(g->gameObject());
    obj->transform().setLocalPosition({master->localPos.x, master->localPos.y, depth});
    if (g->boardType == BoardType::Hexagon)
        RunningLevel::autoScaleHexagon(obj);
    else
        RunningLevel::autoScale(obj);
    return obj;
}

void BoardPanel::createFrontPanel() {
    PanelInfo& layer = pi[drawing_];
    const PanelDefinition* kind = layer.pnd;
    const bool covered = drawing_ + 1 < pi.size();
    if (!kind || !master || !master->gm || !kind->isInFront || kind->hasNoSkin || (covered && !kind->showSkinUnderMultiPanels))
        return;
    layer.frontPanel = makeLayerObject(layer, -(5 + master->gm->size));
}

void BoardPanel::createBackPanel() {
    PanelInfo& layer = pi[drawing_];
    const PanelDefinition* kind = layer.pnd;
    if (!kind || !master || !master->gm) return;
    // This comes before the tests below, so a kind drawn in front or without a skin can still have
    // a default tile behind it.
    if (kind->hasDefaultPanel) createDefaultPanel();
    const bool covered = drawing_ + 1 < pi.size();
    if (kind->isInFront || kind->hasNoSkin || (covered && !kind->showSkinUnderMultiPanels)) return;
    layer.backPanel = makeLayerObject(layer, 5 + master->gm->size);
}

std::string BoardPanel::GetPrefab() const {
    VisualManager* vm = RunningLevel::vm.get();
    if (!vm || vm->defaultSquareBackPanel.empty()) return {};
    // Makes a checkerboard: cell (2, 4) has equal parities and takes entry 0, cell (2, 3) takes
    // entry 1.
    const bool sameParity = (master->x() % 2) == (master->y() % 2);
    // A one-entry list serves both squares rather than reading past its end.
    if (sameParity || vm->defaultSquareBackPanel.size() < 2) return vm->defaultSquareBackPanel[0];
    return vm->defaultSquareBackPanel[1];
}

void BoardPanel::createDefaultPanel() {
    VisualManager* vm = RunningLevel::vm.get();
    GameManager* g = master->gm;
    std::string path;
    if (vm) {
        if (g->boardType == BoardType::Hexagon)
            path = vm->defaultHexBackPanel;
        else if ((master->x() + master->y()) % 2 == 1)
            path = !vm->defaultAltSquareBackPanel.empty() ? vm->defaultAltSquareBackPanel : GetPrefab();
        else
            path = GetPrefab();
    }
    if (path.empty()) {
        engine::Log::info("whoops? have you forgotten to provide a default panel prefab?");
        return;
    }
    engine::SceneObject* obj = RunningLevel::spawn(path, panelPoolName, master->position, g->gameObject());
    if (!obj) return;
    if (auto* sr = obj->getComponent<engine::SpriteRenderer>()) sr->setSortingOrder(0);
    obj->setParent(g->gameObject());
    obj->transform().setLocalPosition({master->localPos.x, master->localPos.y, 10 + g->size});
    if (g->boardType == BoardType::Hexagon)
        RunningLevel::autoScaleHexagon(obj);
    else
        RunningLevel::autoScale(obj);
    defaultPanel = obj;
}

void BoardPanel::attachPanelScript() {
    const PanelDefinition* kind = pnd();
    if (!kind || !master) return;
    engine::SceneObject* target = nullptr;
    // The tracker goes on the object that stands for the top layer; for a kind without a skin that
    // is the default tile, if it has one.
    if (kind->hasNoSkin)
        target = kind->hasDefaultPanel ? defaultPanel.get() : nullptr;
    else
        target = kind->isInFront ? frontPanel().get() : backPanel().get();
    if (!target) return;
    auto* tracker = target->getComponent<PanelTracker>();
    // A spawned object may already carry a tracker from earlier use, so it is reused and only
    // pointed at this cell.
    if (!tracker) tracker = target->addComponent<PanelTracker>();
    tracker->arrayRef = master->arrayRef;
    // A cell that holds no piece is tapped through its panel, which then
    // needs a hit area of its own; where a piece can stand, the piece takes
    // the tap (and hands it on to the panel), so no panel object in front of
    // it may take the tap away.
    if (!kind->hasStartingPiece && !target->getComponent<engine::Collider2D>()) target->addComponent<engine::BoxCollider2D>();
}

// A basic layer is never removed, only redrawn. Popping needs a second layer, so that the stack
// never becomes empty; a lone layer is replaced through setType instead.
void BoardPanel::removeUsedTopLayer() {
    GameManager* g = master ? master->gm : nullptr;
    PanelDefinition* basic = g && !g->panelTypes.empty() ? g->panelTypes[0] : nullptr;
    if (isBasic(pnd())) {
        createPanels();
    } else if (pi.size() > 1) {
        destroyPanels();
        pi.pop_back();
        // The pop does not pass through setPnd, so the cell is marked active here.
        master->isActive = true;
        createPanels();
        if (pnd()) pnd()->onPanelCreate(this);
    } else {
        setType(basic, 0);
    }
}

// A kind that answers false leaves the panel untouched. Otherwise the durability is read after the
// kind's hook has run: above 0 the layer is redrawn, since its skin depends on strength, and at 0
// or below it is removed. `board` matters to SplashAt alone.
bool BoardPanel::damage(Damage how, Board* board) {
    PanelDefinition* kind = pnd();
    if (!kind) return false;
    bool hit = false;
    switch (how) {
    case Damage::Hit: hit = kind->gotHit(this); break;
    case Damage::Splash: hit = kind->splashDamage(this); break;
    case Damage::SplashAt: hit = kind->splashDamageFromMatch(this, board); break;
    }
    if (!hit) return false;
    if (durability() > 0)
        createPanels();
    else
        removeUsedTopLayer();
    return true;
}

bool BoardPanel::gotHit() { return damage(Damage::Hit, nullptr); }
bool BoardPanel::splashDamage() { return damage(Damage::Splash, nullptr); }
bool BoardPanel::splashDamageFromMatch(Board* matched) { return damage(Damage::SplashAt, matched); }

// A top layer with strength left is only redrawn; removal needs durability 0 or less and a kind
// other than basic.
void BoardPanel::ForceDestroyPanels() {
    if (durability() <= 0 && !isBasic(pnd()))
        removeUsedTopLayer();
    else
        createPanels();
}

void BoardPanel::ForceDestroySpecialPanelInfo(const PanelInfo* layer) {
    for (size_t i = 0; i < pi.size(); ++i) {
        // The layer is matched by address, so the pointer must lead into this `pi`; a copy with
        // equal contents is not found. A lone layer stays, which keeps the stack from becoming
        // empty.
        if (&pi[i] != layer || isBasic(pi[i].pnd) || pi.size() == 1) continue;
        // The layer's own objects go with it, whichever layer it is.
        RunningLevel::despawn(pi[i].frontPanel.get(), panelPoolName);
        RunningLevel::despawn(pi[i].backPanel.get(), panelPoolName);
        pi.erase(pi.begin() + long(i));
        return;
    }
}

void BoardPanel::onPanelCreate() {
    if (pnd()) pnd()->onPanelCreate(this);
}
void BoardPanel::onPanelDestroy() {
    if (pnd()) pnd()->onPanelDestroy(this);
}

// In all seven questions a top layer without a kind answers false, as the call after && is then
// skipped.
bool BoardPanel::allowsGravity() { return pnd() && pnd()->allowsGravity(this); }
bool BoardPanel::isMatchable() { return pnd() && pnd()->isMatchable(this); }
bool BoardPanel::isSwitchable() { return pnd() && pnd()->isSwitchable(this); }
bool BoardPanel::isDestructible() { return pnd() && pnd()->isDestructible(this); }
bool BoardPanel::isStealable() { return pnd() && pnd()->isStealable(this); }
bool BoardPanel::isFillable() { return pnd() && pnd()->isFillable(this); }
bool BoardPanel::isSolid() { return pnd() && pnd()->isSolid(this); }

} // namespace game
