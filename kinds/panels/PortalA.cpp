/*
 * Pairs portal entrances with exits and carries pieces between them. Creating an entrance lists it
 * and rebuilds boardA and boardB, two parallel lists that allowsGravity searches for the exit.
 * That query also does the moving: a resting piece jumps during the call, before the answer is
 * worked out. The pairs therefore have to be current before gravity asks, which is why PortalB
 * triggers the same rebuild.
 */
#include "kinds/panels/PortalA.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PieceTracker.hpp"
#include "kinds/panels/PortalB.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

namespace {
bool isExit(const Board* b) { return b && isKind<PortalB>(b->pnd()); }
} // namespace

void PortalA::onPanelCreate(BoardPanel* bp) {
    // A layer is created again whenever the stack is redrawn: list it once.
    if (bp && std::find(portalA.begin(), portalA.end(), bp) == portalA.end()) portalA.push_back(bp);
    syncPortals();
}

void PortalA::syncPortals() {
    // Both lists are emptied and filled together, since an index found in one is used in the
    // other.
    boardA.clear();
    boardB.clear();
    GameManager* g = gm();
    if (!g) return;
    for (BoardPanel* e : portalA) {
        if (!e || !e->master) continue;
        for (int x = 0; x < g->boardWidth; ++x)
            for (int y = 0; y < g->boardHeight; ++y) {
                Board* cell = g->board(x, y);
                // An entrance of strength 1 with exits of strength 1 at (2,0) and (5,3) gets both
                // pairs, but the lookup stops at (2,0).
                if (isExit(cell) && cell->panel->durability() == e->durability()) {
                    boardA.push_back(e->master);
                    boardB.push_back(cell);
                }
            }
    }
}

std::string PortalA::unpairedPortal(const std::vector<std::pair<std::string, int>>& layers) {
    auto has = [&](const char* kind, int strength) {
        return std::any_of(layers.begin(), layers.end(), [&](const auto& l) { return l.first == kind && l.second == strength; });
    };
    // For an entrance of strength 1 and an exit of strength 2, the entrance is reported if it
    // comes first; checking ends at the first mismatch.
    for (const auto& [kind, strength] : layers) {
        if (kind == "PortalA" && !has("PortalB", strength))
            return "the portal entrance of strength " + std::to_string(strength) + " has no exit of that strength";
        if (kind == "PortalB" && !has("PortalA", strength))
            return "the portal exit of strength " + std::to_string(strength) + " has no entrance of that strength";
    }
    return {};
}

CellRef PortalA::getExitPath(const Board* board) const {
    // Works on a copy, so the cell keeps its own reference. Row 0 is the bottom: from (3,4), DOWN
    // gives (3,3). Without a manager, DOWN is assumed.
    CellRef p = board->arrayRef;
    const GameManager* g = gm();
    switch (g ? g->currentGravity : Gravity::DOWN) {
    case Gravity::UP: p[1] += 1; break;
    case Gravity::DOWN: p[1] -= 1; break;
    case Gravity::LEFT: p[0] -= 1; break;
    case Gravity::RIGHT: p[0] += 1; break;
    }
    return p;
}

bool PortalA::allowsGravity(BoardPanel* bp) {
    GameManager* g = gm();
    if (!g || !bp || !bp->master) return false;
    const auto at = std::find(boardA.begin(), boardA.end(), bp->master);
    if (at == boardA.end()) return false;
    Board* exit = boardB[size_t(at - boardA.begin())];
    // The exit's panel can have changed since the pairs were built, so its kind is checked again.
    if (!isExit(exit)) return false;
    const CellRef beyond = getExitPath(exit);
    if (!g->board(beyond[0], beyond[1])) return false;
    Board* entrance = bp->master;
    // A piece still falling waits for a later query. After a jump, the exit is filled unless the
    // piece has already dropped on, and the last check below keeps the entrance closed.
    if (entrance->isFilled() && !exit->isFilled() && !entrance->isFalling) jump(entrance, exit, beyond);
    if (g->countUnfilled(exit->x(), exit->y(), true) <= 0) return false;
    return !exit->isFilled();
}

void PortalA::jump(Board* entrance, Board* exit, const CellRef& beyond) {
    // This shared pointer keeps the piece alive while the entrance lets go of it.
    std::shared_ptr<GamePiece> piece = entrance->piece();
    if (exit->piece()) exit->piece()->removePiece(); // an emptied record left behind
    exit->setPiece(piece);
    entrance->clearPiece();
    entrance->isActive = true;
    piece->position = exit->position;
    if (engine::SceneObject* obj = piece->thisPiece.get()) {
        // A running tween would go on moving the object after it has been placed at the exit.
        engine::Tween::cancelAll(obj);
        // Depth is kept, so the jump changes x and y alone.
        const float z = obj->transform().position().z;
        obj->transform().setPosition({exit->position.x, exit->position.y, z});
        if (auto* tracker = obj->getComponent<PieceTracker>()) tracker->arrayRef = exit->arrayRef;
    }
    exit->isFalling = false;
    gm()->dropPieces(beyond[0], beyond[1]);
}

} // namespace game
