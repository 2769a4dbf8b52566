// The end of a level: the end sequence, the bonus pieces, the specials left
// on the board, the decision between the result and a continue offer.

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PieceDefinition.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "kinds/pieces/VerticalPiece.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/UIRoot.hpp"

namespace game {

namespace {
// A fired special whose piece never leaves the board would hold the end of
// the level for ever; after this many half-second looks the sequence goes on.
constexpr int kMaxLooksAtAFiredPiece = 20;
// The board settles in a few seconds; one that never does (a fault) must not
// hold the end of the level for ever either: after this long it goes on.
constexpr double kMaxSettleWait = 30;
} // namespace

engine::Routine WinningConditions::gameOver() {
    using engine::WaitForSeconds;
    gm->canMove = false;
    gm->gameState = GameState::GameFinalizing;
    isGameOver = true;
    // The goals are met: the win is the player's from now on, so it is
    // stored now rather than with the result, seconds of bonus pieces later.
    if (gum && isPlayerWon()) gum->winDecided();
    co_await WaitForSeconds(1);

    if (specialTheLeftovers && isPlayerWon()) {
        if (gum) gum->makeAinmationWin(), gum->showTargetComplete();
        co_await WaitForSeconds(4);
        for (double waited = 0; !gm->checkedPossibleMove && waited < kMaxSettleWait; waited += 0.5) co_await WaitForSeconds(0.5);
        if (isTimerGame)
            while (convertTime()) co_await WaitForSeconds(0.5);
        if (isMaxMovesGame) {
            while (convertMoves()) co_await WaitForSeconds(0.2);
            if (!popSpecialsBeforeEnd) {
                for (double waited = 0; !gm->checkedPossibleMove && waited < kMaxSettleWait; waited += 1) co_await WaitForSeconds(1);
            } else if (!GameOverWithOutSpecial) {
                while (hasRemainingSpecials()) {
                    popASpecialPiece();
                    co_await WaitForSeconds(0.15);
                }
                co_await WaitForSeconds(0.2);
            }
        }
    }

    if (popSpecialsBeforeEnd && isPlayerWon() && !GameOverWithOutSpecial) {
        for (double unsettled = 0;;) {
            if (!gm->checkedPossibleMove && unsettled < kMaxSettleWait) {
                co_await WaitForSeconds(0.5);
                unsettled += 0.5;
                continue;
            }
            unsettled = 0;
            if (!hasRemainingSpecials()) {
                co_await WaitForSeconds(0.2);
                break;
            }
            popASpecialPiece();
            for (int looks = 0; popPiece && popPiece->pd && looks < kMaxLooksAtAFiredPiece; ++looks)
                co_await WaitForSeconds(0.5);
            co_await WaitForSeconds(gm->delayedGravity ? 1.5 * (gm->gameUpdateSpeed + gm->gravityDelayTime)
                                                       : 1.5 * gm->gameUpdateSpeed);
        }
    }

    // Won or lost, the board comes to rest before the result: the last move's
    // cascade may still meet the goals, and the board's passes stop for good
    // once the result is shown.
    for (double waited = 0; !gm->checkedPossibleMove && waited < kMaxSettleWait; waited += 0.5) co_await WaitForSeconds(0.5);
    statusPass();
    const bool won = isPlayerWon();
    const bool byMonsterOrBomb = noMoreType == 2 || noMoreType == 3;
    if ((movesLeft() > 0 || won) && !(byMonsterOrBomb && !won)) {
        co_await WaitForSeconds(0.1);
        noBuyMoves();
        co_return;
    }
    // Out of moves on a level whose clock also ran out: what the player lacks
    // is time, so the offer is the time continue. Out of moves as a bomb goes
    // off on a move level, what is lacking is moves too: an offer to play on
    // with none would end the level again at once and come back for ever.
    int reason = 2;
    if (noMoreType == 3 && !(isMaxMovesGame && movesLeft() <= 0)) reason = 3;
    else if (movesLeft() <= 0) reason = (isTimerGame && timeLeft() <= 0) ? 1 : 0;
    noMoreType = reason;
    if (gum) gum->showBuyMorePanel(reason);
}

void WinningConditions::noBuyMoves() {
    if (!gm) return;
    gm->gameState = GameState::GameOver;
    if (gum) gum->showWinOrLose(isPlayerWon(), gm->score);
}

void WinningConditions::resumeAfterContinue() {
    if (!gm) return;
    gm->canMove = true;
    gm->gameState = GameState::GameActive;
    isGameOver = false;
    // The board came to rest while the level was ending, when the search
    // shows no hint and makes no reshuffle: search it again for play.
    gm->notifyBoardHasChanged();
    startThisGame();
    // The old pass may still be waiting out its interval: one pass only.
    stopRoutine("routineCheck");
    startRoutine("routineCheck");
}

bool WinningConditions::convertTime() {
    if (timeLeft() < 1) return false;
    randomSpecialABoard();
    timeKeeper += secondsPerSpecial;
    return true;
}

bool WinningConditions::convertMoves() {
    if (!gm || movesLeft() < 1) return false;
    randomSpecialABoard();
    addMoves(-movesPerSpecial);
    return true;
}

void WinningConditions::randomSpecialABoard() {
    CanDropCoin = true;
    CanPopLeftSteps = false;
    Board* cell = getRandomBoard();
    if (!cell) return;
    if (gum) gum->playSound("convertingSpecialFx");
    BoardFx::doAnim(gm.get(), animType::CONVERTSPEC, cell->x(), cell->y());
    popEffectToPiece(cell);
    PieceDefinition* kind = engine::Random::range(0, 2) == 1 ? kindOf<VerticalPiece>() : kindOf<HorizontalPiece>();
    if (kind) cell->convertToSpecialNoDestroy(kind, cell->piece()->slotNum);
}

void WinningConditions::popEffectToPiece(Board* cell) {
    if (!popEffect || !cell) return;
    engine::Camera* main = engine::Camera::main();
    engine::UIRoot* ui = engine::UIRoot::main();
    if (!main || !ui || !ui->camera()) return;
    const engine::Vec3 screen = main->worldToScreenPoint(cell->position);
    const engine::Vec3 target = ui->camera()->screenToWorldPoint({screen.x, screen.y, 0});
    engine::SceneObject* copy = engine::Engine::get().instantiate(popEffect.get(), popEffect->parent());
    if (!copy) return;
    copy->transform().setPosition(popEffect->transform().position());
    copy->transform().setLocalEulerAngles({0, 0, 0});
    copy->setActive(true);
    copy->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    engine::Tween::moveTo(copy, engine::TweenArgs()
                                    .position(target)
                                    .speed(2.5f)
                                    .easing("easeInOutSine")
                                    .oncomplete("destroySprite", gameObject(), std::any(copy)));
}

void WinningConditions::destroySprite(engine::SceneObject* object) {
    if (object) engine::Engine::get().destroy(object);
}

bool WinningConditions::hasRemainingSpecials() {
    specialLeftOvers.clear();
    if (gm)
        for (Board* b : gm->cells()) {
            // A piece already firing is not fired again.
            if (!b->isFilled() || b->piece()->markedForDestroy) continue;
            PieceDefinition* k = b->pd();
            if (!isKind<NormalPiece>(k) && k->isDestructible && !k->ignorePopSpecial) specialLeftOvers.push_back(b);
        }
    return !specialLeftOvers.empty();
}

void WinningConditions::popASpecialPiece() {
    if (specialLeftOvers.empty()) return;
    Board* cell = specialLeftOvers[size_t(engine::Random::range(0, int(specialLeftOvers.size())))];
    popPiece = cell->piece();
    cell->forceDestroyBox();
}

} // namespace game
