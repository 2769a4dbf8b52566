/*
 * Tracks wandering monsters and resolves blows on them. The goal board holds two parallel lists,
 * the monsters and their wait counts, and an index into one must fit the other, so entries are
 * added and removed in both together. A blow either strips the armour or kills; a killed monster
 * leaves the lists at once, and a later destroy hook finds nothing more to remove.
 */
#include "kinds/panels/RandomMonsterPanel.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"

namespace game {

namespace {

int indexIn(const std::vector<BoardPanel*>& list, const BoardPanel* bp) {
    const auto it = std::find(list.begin(), list.end(), bp);
    return it == list.end() ? -1 : int(it - list.begin());
}

// Drops the monster and its wait entry, keeping the two lists side by side.
void unlistMonster(GoalBoard& w, const BoardPanel* bp) {
    for (int i = indexIn(w.randomMonsterList, bp); i >= 0; i = indexIn(w.randomMonsterList, bp)) {
        w.randomMonsterList.erase(w.randomMonsterList.begin() + i);
        if (size_t(i) < w.randomMonsterMove.size()) w.randomMonsterMove.erase(w.randomMonsterMove.begin() + i);
    }
}

} // namespace

void RandomMonsterPanel::onPanelCreate(BoardPanel* bp) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (!w || !bp || goal_panels::listed(w->randomMonsterList, bp)) return;
    // Evens out the lengths first, so the new monster and its zero wait land at the same index.
    w->randomMonsterMove.resize(w->randomMonsterList.size(), 0);
    w->randomMonsterList.push_back(bp);
    w->randomMonsterMove.push_back(0);
}

void RandomMonsterPanel::onPanelDestroy(BoardPanel* bp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) unlistMonster(*w, bp);
}

bool RandomMonsterPanel::blow(BoardPanel* bp) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (!w || !bp) return false;
    const int i = indexIn(w->randomMonsterList, bp);
    // The stun is set before the strength is looked at; if the blow kills, unlistMonster drops
    // this entry again.
    if (i >= 0 && size_t(i) < w->randomMonsterMove.size()) w->randomMonsterMove[size_t(i)] = 2;
    // From strength 3, the first blow leaves 2 and returns; the second skips this branch and
    // kills, taking the strength straight from 2 to 0.
    if (bp->durability() == 3) {
        bp->setDurability(2);
        playAudioVisuals(bp);
        return true;
    }
    w->randomMonsterNeed -= 1;
    bp->setDurability(0);
    Board* cell = bp->master;
    if (w->isRandomMonsterGame) {
        goal_panels::countCollected(gm());
        GamePiece* p = cell ? cell->piece().get() : nullptr;
        // The fly-up starts from the piece the monster sat on, so without a piece object the kill
        // is counted but nothing flies.
        if (p && p->thisPiece && gm()) gm()->PieceFlyup(2, p->thisPiece->transform().position(), -1, 0);
    } else if (cell) {
        BoardFx::doAnim(gm(), animType::RANDOMMONSTERDEAD, cell->x(), cell->y());
    }
    unlistMonster(*w, bp);
    return true;
}

void RandomMonsterPanel::playAudioVisuals(BoardPanel*) { BoardFx::playSound(gm(), "randomMonster_move"); }

} // namespace game
