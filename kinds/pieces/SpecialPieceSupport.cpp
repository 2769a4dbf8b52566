/*
 * Turns a special's power into timed hits on cells, flies glow copies into a new special's cell
 * and counts goals when a special leaves. Sweeps and waves work out a delay for a cell from its
 * distance and hand the hit to destroyInTime. A column needs its calls in order: sweep both
 * directions with one shared flower pointer that starts at null, then call hitColumnFlower once.
 * Board holds come in pairs, true and then false, because isFalling is a plain flag that stays set
 * until something clears it.
 */
#include "kinds/pieces/SpecialPieceSupport.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PanelDefinition.hpp"
#include "board/QelUtils.hpp"
#include "kinds/panels/FlowerPanel.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/VerticalPiece.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/tween/Tween.hpp"

namespace game::special {

bool isStriped(const PieceDefinition* pd) { return isAnyKind<HorizontalPiece, VerticalPiece>(pd); }

bool isFlowerCell(const Board* cell) { return cell && isKind<FlowerPanel>(cell->pnd()); }

// --- merge effects

void onDestroyEffect(engine::SceneObject* go) {
    if (!go) return;
    if (!QelUtils::isPooling()) {
        engine::Engine::get().destroy(go);
        return;
    }
    // An inactive copy is passed over, so a repeated call cannot hand back one that has already
    // been switched off.
    if (go->activeSelf()) QelUtils::despawn(go, QelUtils::particlePoolName);
}

std::vector<std::string> defaultMergeEffects() { return std::vector<std::string>(6, "Sprites/particles/glow"); }

std::string effectFor(const std::vector<std::string>& effects, int slot) {
    // With the six default entries, slots 0 to 5 give a template, while -1 or 6 gives an empty
    // string, which flyEffect takes as nothing to spawn.
    if (slot < 0 || slot >= int(effects.size())) return {};
    return effects[size_t(slot)];
}

void flyEffect(const std::string& effect, const GamePiece* from, Board* target, float time) {
    if (effect.empty() || !from) return;
    engine::Vec3 at = piecePosition(from);
    at.z -= 10;
    engine::SceneObject* copy = QelUtils::spawn(effect, QelUtils::particlePoolName, at, nullptr);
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
        // Specials are skipped, so a centre cell that has already been converted sends no glow to
        // itself even when it is in the list.
        if (!cell || !cell->isFilled() || cell->pd()->isSpecial) continue;
        flyEffect(effectFor(effects, cell->piece()->slotNum), cell->piece().get(), centre, time);
    }
}

// --- board-wide flags

void setAllFalling(GameManager* gm, bool fall) {
    if (!gm) return;
    for (Board* b : gm->cells())
        if (b) b->isFalling = fall;
    // The gravity pass may have found every cell held and gone idle: the
    // released cells must be looked at again, or the board never settles.
    if (!fall) gm->landed();
}

engine::Routine freezeBoard(float time, bool fall) {
    // The level is looked up after the wait, not before it, so a level that ended meanwhile reads
    // as null and setAllFalling returns at once.
    co_await engine::WaitForSeconds(time);
    setAllFalling(QelUtils::gm.get(), fall);
}

// --- sweeps

Board* highestOtherFlower(Board* cell) {
    // With flowers at rows 2, 5 and 7, a hit on row 5 goes to row 7, and a hit on row 7 goes to
    // row 5, because the cell itself is not a candidate.
    Board* best = nullptr;
    for (BoardDirection dir : {BoardDirection::Top, BoardDirection::Bottom})
        for (Board* b : cell->getAllBoardInDirection(dir))
            if (isFlowerCell(b) && (!best || b->y() > best->y())) best = b;
    return best ? best : cell;
}

void sweep(GameManager* gm, Board* from, BoardDirection dir, int score, FlowerRule rule, bool skipFirst,
           Board** columnFlower) {
    if (!gm || !from) return;
    const std::vector<Board*> cells = from->getAllBoardInDirection(dir);
    for (size_t i = skipFirst ? 1 : 0; i < cells.size(); ++i) {
        Board* cell = cells[i];
        // The delay follows the cell's index in the line: the first three cells are hit at 0, 0.1
        // and 0.2 s. With skipFirst the second cell still keeps its 0.1 s, so the timing of the
        // line does not shift.
        const float delay = 0.1f * float(i);
        // Flower cells are not hit in place under the Row and Column rules. Under Column they are
        // only remembered: flowers at rows 3, 6 and 8 leave row 8 in columnFlower, also across two
        // sweeps that share the pointer. Without a pointer they get no hit from the sweep.
        if (rule != FlowerRule::None && isFlowerCell(cell)) {
            if (rule == FlowerRule::Row) {
                gm->destroyInTime(highestOtherFlower(cell), delay, score);
            } else if (columnFlower && (!*columnFlower || cell->y() > (*columnFlower)->y())) {
                *columnFlower = cell;
            }
            continue;
        }
        gm->destroyInTime(cell, delay, score);
    }
}

void hitColumnFlower(GameManager* gm, Board* flower, int score) {
    // The pointer is null when neither sweep met a flower, so callers need no test of their own. A
    // flower in row 0 is passed over too.
    if (gm && flower && flower->y() > 0) gm->destroyInTime(flower, 0, score);
}

void diamondWave(GameManager* gm, const CellRef& pos, int score) {
    if (!gm) return;
    const int x = pos[0], y = pos[1];
    for (int i = 0; i < gm->boardWidth; ++i)
        for (int j = 0; j < gm->boardHeight; ++j) {
            // From (4, 4), i = 1 and j = 2 give 0.15 s for (3, 2), (5, 6), (3, 6) and (5, 2).
            // Running i and j over the full board size reaches every cell from any start, and
            // coordinates off the board rely on board() returning null. When i or j is 0 the
            // mirrored cells coincide, so a cell in the start's row or column is handed over twice
            // and the start itself four times.
            const float delay = float(i + j) * 0.05f;
            const int cells[4][2] = {{x - i, y - j}, {x + i, y + j}, {x - i, y + j}, {x + i, y - j}};
            for (const auto& c : cells)
                if (gm->board(c[0], c[1])) gm->destroyInTime(c[0], c[1], delay, score);
        }
}

// --- goals

engine::Vec3 piecePosition(const GamePiece* gp) {
    if (!gp) return {};
    if (gp->thisPiece) return gp->thisPiece->transform().position();
    return gp->master ? gp->master->position : gp->position;
}

void countSpecialGoal(GamePiece* gp, int flyKind, bool collectGoal, bool colourGoals, float colourWait) {
    GameManager* gm = QelUtils::gm.get();
    if (!gm || !gp) return;
    const engine::Vec3 at = piecePosition(gp);
    if (collectGoal) {
        gm->PieceFlyup(flyKind, at, gp->slotNum, 0);
        if (gm->gum) gm->gum->typeCurrentCount += 1;
    }
    if (!colourGoals) return;
    // There is no break, so a slot listed twice counts twice. These counts add to the one for
    // collectGoal: with both goals on and one matching entry, typeCurrentCount rises by 2.
    for (int slot : gm->slotList) {
        if (slot != gp->slotNum) continue;
        if (gm->gum) gm->gum->typeCurrentCount += 1;
        gm->PieceFlyup(1, at, slot, colourWait);
    }
}

void removeObject(GamePiece* gp) {
    if (gp) gp->destroyCall();
}

} // namespace game::special
