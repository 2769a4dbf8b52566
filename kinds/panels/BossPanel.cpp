/*
 * Runs one shared blood count for all the cells the boss covers. Hits and splashes both end in
 * blow, which lowers the count, picks a stage from what is left, wears down the listed cells to
 * match and reports the new count to the goal board. onGameStart must have filled the count before
 * the first blow.
 */
#include "kinds/panels/BossPanel.hpp"

#include <algorithm>

#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

namespace {

enum class Stage { Early, Middle, Late };

void show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

std::vector<std::string> BossPanel::effectTemplates() const { return BossEffect.empty() ? std::vector<std::string>{} : std::vector{BossEffect}; }

void BossPanel::onGameStart(Board*) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) current_blood = w->totalbloodcount;
}

void BossPanel::onPanelCreate(BoardPanel* bp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) goal_panels::listOnce(w->bossPanelList, bp);
}

// Without a goal board the blow is refused and no blood is lost.
bool BossPanel::blow(BoardPanel* bp) {
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (!w) return false;
    const int T = w->totalbloodcount;
    current_blood = std::max(current_blood - 1, 0);
    const int b = current_blood;
    // With T = 9 the stages are Early for 8 and 7, Middle for 6 to 3 and Late from 2 down. The
    // test for 0 matters when T is below 3: T / 3 is then 0, and b < 0 could never be true.
    const Stage stage = b == 0 || b < T / 3 ? Stage::Late : b > 2 * T / 3 ? Stage::Early : Stage::Middle;
    if (stage == Stage::Middle) {
        show(w->BossIdleStatus, false), show(w->BossSwim, true), show(w->BossDead, false);
    } else if (stage == Stage::Late) {
        show(w->BossIdleStatus, false), show(w->BossSwim, false), show(w->BossDead, true);
    }
    // A copy: removing a layer may list or unlist cells.
    const std::vector<BoardPanel*> cells = w->bossPanelList;
    for (BoardPanel* c : cells) {
        // Cells stay listed after the boss has gone; what stands there now is not the boss.
        if (!c || c->pnd() != this) continue;
        const int d = c->durability();
        // Tying each step to one durability makes it happen once per cell, however many blows fall
        // within a stage.
        const bool step = (d == 3 && stage == Stage::Middle) || (d == 2 && stage == Stage::Late) ||
                          (stage == Stage::Late && b == 0);
        if (!step) continue;
        // The last blow goes straight to 0, so a cell that skipped a stage, as with T = 1,
        // vanishes too.
        c->setDurability(b <= 0 ? 0 : d - 1);
        if (c->durability() > 0) {
            c->createPanels();
            continue;
        }
        const engine::Vec3 cellAt = goal_panels::tilePosition(c);
        c->ForceDestroyPanels();
        // Only the first cell to vanish; a level without a figure still loses its boss.
        const bool figureShown = w->BossPanelobj ? w->BossPanelobj->activeSelf() : !w->isBossDead;
        if (figureShown) bossDies(*w, cellAt);
    }
    w->bossHealthChanged(b);
    playAudioVisuals(bp);
    return true;
}

// Runs once: hiding the figure, or setting isBossDead where there is none, turns the caller's
// figureShown false for the remaining cells.
void BossPanel::bossDies(GoalBoard& w, engine::Vec3 cellAt) {
    const engine::Vec3 at = w.BossPanelobj ? w.BossPanelobj->transform().position() : cellAt;
    show(w.BossPanelobj, false);
    show(w.BloodBarobj, false);
    w.isBossDead = true;
    if (gm()) gm()->PieceFlyup(5, at, -1, 0);
    goal_panels::countCollected(gm());
}

void BossPanel::playAudioVisuals(BoardPanel*) {
    GameManager* g = gm();
    BoardFx::playSound(g, "game_bearHit");
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (w && w->BossPanelobj && !BossEffect.empty() && g)
        RunningLevel::spawn(BossEffect, RunningLevel::particlePoolName, w->BossPanelobj->transform().position(), g->gameObject());
    goal_panels::wakeBoard(g);
}

} // namespace game
