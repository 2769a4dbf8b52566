#include "kinds/pieces/LollipopPiece_2.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "kinds/KindSkins.hpp"
#include "platform/core/Log.hpp"

namespace game {

LollipopPiece_2::LollipopPiece_2() {
    isSpecial = true;
    skin = skins::one("pieces", "lollipop_wrapped");
}

void LollipopPiece_2::splashDamage(Board* board) {
    GameManager* g = gm();
    if (!g || !board || !board->isFilled() || board->pd() != this) return;
    engine::Log::info("piece splashDamage:");
    board->piece()->removePiece();
    if (g->pieceTypes.size() > 9) board->spawnNewAppear(g->pieceTypes[9], 0.1f, 0);
    g->DotCheckGravity = g->DotCheckBoard = false;
}

// Only a forced removal destroys a wrapped lollipop outright (its splash
// replaces it instead); its object goes with it, whatever the form.
void LollipopPiece_2::onPieceDestroyed(GamePiece* gp) {
    if (gp) gp->destroyCall();
}

} // namespace game
