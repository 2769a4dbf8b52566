/*
 * Turns the pointer's press, move and release into booster shots. touch_begin settles current_tag
 * and shows the icon, touch_move keeps icon and preview under the pointer, and touch_end hands the
 * cell to Property_Boom. Between them the state is middle_canmove together with the icon's active
 * flag, and inHand needs both. The count and the tutorial are checked here, because several of the
 * PropertyControl methods called spend a booster without looking at its count.
 */
#include "boosters/PropertyBoom.hpp"
#include "platform/io/Prefs.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "boosters/BoosterGate.hpp"
#include "boosters/BoosterTags.hpp"
#include "boosters/PropertyControl.hpp"
#include "kinds/panels/BlockPanel.hpp"
#include "kinds/panels/EmptyPanel.hpp"
#include "level/GameUIManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerRouter.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

// Null stands for "no booster may act now": no level, paused, or a game state other than
// GameActive.
GameManager* playingBoard() {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm || Commondata::pause || gm->gameState != GameState::GameActive) return nullptr;
    return gm;
}

bool isBlocker(const Board* b) { return b->panel && dynamic_cast<BlockPanel*>(b->pnd()); }
bool isHole(const Board* b) { return b->panel && dynamic_cast<EmptyPanel*>(b->pnd()); }

} // namespace

void PropertyBoom::start() {
    if (!p_control) p_control = getComponent<PropertyControl>();
    if (middle_sprites && !sp_rend) sp_rend = middle_sprites->getComponent<engine::SpriteRenderer>();
}

void PropertyBoom::update() {
    // The order matters when press and release fall in one frame: the booster is picked up, moved
    // and fired within this one update.
    if (engine::Input::getMouseButtonDown(0)) touch_begin();
    if (engine::Input::getMouseButton(0) || engine::Input::getMouseButtonDown(0)) touch_move();
    if (engine::Input::getMouseButtonUp(0)) touch_end();
}

bool PropertyBoom::inHand() const { return middle_canmove && middle_sprites && middle_sprites->activeSelf(); }

engine::Vec2 PropertyBoom::pointerWorld() const { return engine::PointerRouter::screenToWorld(engine::Input::mousePosition()); }

Board* PropertyBoom::cellUnder(const GameManager& gm, engine::Vec2 world) {
    const float half = 0.5f * PropertyControl::cellPitch(gm);
    Board* best = nullptr;
    // The reach is a circle, so the point where four cells meet belongs to none of them. With a
    // pitch of 1 the limit is 0.25 and that point lies at 0.5 from each centre, both squared.
    float bestD = half * half;
    for (int x = 0; x < gm.boardWidth; ++x)
        for (int y = 0; y < gm.boardHeight; ++y) {
            // Each coordinate inside the board's width and height must have a Board, for b is used
            // unchecked.
            Board* b = gm.board(x, y);
            const float dx = b->position.x - world.x, dy = b->position.y - world.y;
            const float d = dx * dx + dy * dy;
            // The first match may lie exactly on the limit, but a later one must be nearer.
            // Halfway between x = 1 and x = 2, both at 0.25, the cell at x = 1 stays.
            if (d <= bestD && (!best || d < bestD)) best = b, bestD = d;
        }
    return best;
}

void PropertyBoom::touch_begin() {
    engine::SceneObject* hit = engine::PointerRouter::pick(engine::Input::mousePosition());
    if (!hit || Commondata::pause) return;
    // A badge on a button (its count, its price) is the button's to touch.
    int tag = 0;
    // The walk goes from the touched object up through its parents and stops at the first booster
    // button name.
    for (const engine::SceneObject* o = hit; o && !tag; o = o->parent()) tag = BoosterTags::tagOfButton(o->name());
    GameManager* gm = playingBoard();
    if (!tag || !gm) return;
    gm->hideTapMarker();
    Commondata::PieceX = Commondata::PieceY = -1;
    if (BoosterTags::count(tag) < 1) {
        buyOne(tag);
        // Bought or not, nothing is in hand after this press, so the release that follows can't
        // fire.
        middle_canmove = false;
        return;
    }
    current_tag = tag;
    if (tag == 1) {
        // The refresh has no cell: it fires at the touch, unless a tutorial step holds the board.
        if (p_control && BoosterGate::allows(1, -1, -1)) p_control->RefreshNotBuy();
        // The icon isn't shown for the refresh, and inHand asks for it as well, so with the icon
        // hidden the coming move and release do nothing.
        middle_canmove = true;
        return;
    }
    // The icons start at tag 2, so tag 4 takes property[2].
    if (sp_rend && size_t(tag - 2) < property.size()) sp_rend->setSprite("icons", property[size_t(tag - 2)]);
    if (middle_sprites) {
        const engine::Vec2 at = pointerWorld();
        const float z = middle_sprites->transform().position().z;
        middle_sprites->transform().setPosition({at.x, at.y, z});
        middle_sprites->setActive(true);
    }
    if (p_control) p_control->CreatePropertyMarkers(tag);
    middle_canmove = true;
}

bool PropertyBoom::buyOne(int tag) {
    const BoosterTag* t = BoosterTags::byTag(tag);
    GameDataManager* hub = GameDataManager::Instance.get();
    // The conditions stand ahead of the first change, so a purchase that fails costs nothing.
    if (!t || !hub || !hub->canAfford(t->price)) return false;
    engine::PrefsBatch paid; // the price and the booster together
    hub->addCoins(-t->price);
    BoosterTags::add(tag, 1);
    return true;
}

void PropertyBoom::touch_move() {
    if (!inHand()) return;
    const engine::Vec2 at = pointerWorld();
    const float z = middle_sprites->transform().position().z;
    middle_sprites->transform().setPosition({at.x, at.y, z});
    GameManager* gm = RunningLevel::gm.get();
    Board* cell = gm ? cellUnder(*gm, at) : nullptr;
    if (!p_control) return;
    // Over a blocker or away from the cells, the markers are hidden rather than left at the last
    // cell.
    if (cell && !isBlocker(cell)) p_control->ResetPropertyMarkerPositions(current_tag, cell->x(), cell->y());
    else p_control->HideAllproperty();
}

void PropertyBoom::touch_end() {
    if (!inHand()) return;
    if (p_control) p_control->HideAllproperty();
    // The board is asked for again because the level may have been paused or have ended while the
    // icon was held. The icon is put away below even if nothing fires.
    GameManager* gm = playingBoard();
    Board* cell = gm ? cellUnder(*gm, pointerWorld()) : nullptr;
    if (cell && !isBlocker(cell) && !isHole(cell)) Property_Boom(cell->x(), cell->y());
    middle_sprites->setActive(false);
}

void PropertyBoom::Property_Boom(int i, int j) {
    if (!p_control || !BoosterGate::allows(current_tag, i, j)) return;
    bool fired = false;
    switch (current_tag) {
    case 2:
        // OneNotBuy returns nothing, so the count alone decides whether it fired. BoomNine checks
        // its own count, and the row and column methods report whether they found anything to hit.
        if (BoosterTags::count(2) >= 1) p_control->OneNotBuy(i, j), fired = true;
        break;
    case 3: fired = p_control->BoomNine(i, j); break;
    case 4: fired = BoosterTags::count(4) >= 1 && p_control->HorizontalNotBuy(j); break;
    case 5: fired = BoosterTags::count(5) >= 1 && p_control->VerticalBuy(i); break;
    default: break;
    }
    // A shot that hit nothing doesn't get here, so it can't end the tutorial's step.
    if (fired) BoosterGate::fired();
}

} // namespace game
