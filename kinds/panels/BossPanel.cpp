#include "kinds/panels/BossPanel.hpp"

#include <algorithm>

#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/panels/GoalPanelSupport.hpp"
#include "level/BossHealthBar.hpp"
#include "level/WinningConditions.hpp"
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
    if (WinningConditions* w = goal_panels::goalModel(wc)) current_blood = w->totalbloodcount;
}

void BossPanel::onPanelCreate(BoardPanel* bp) {
    if (WinningConditions* w = goal_panels::goalModel(wc)) goal_panels::listOnce(w->bossPanelList, bp);
}

bool BossPanel::blow(BoardPanel* bp) {
    WinningConditions* w = goal_panels::goalModel(wc);
    if (!w) return false;
    const int T = w->totalbloodcount;
    current_blood = std::max(current_blood - 1, 0);
    const int b = current_blood;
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
        const bool step = (d == 3 && stage == Stage::Middle) || (d == 2 && stage == Stage::Late) ||
                          (stage == Stage::Late && b == 0);
        if (!step) continue;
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
    refreshBloodBar(*w, b);
    playAudioVisuals(bp);
    return true;
}

void BossPanel::bossDies(WinningConditions& w, engine::Vec3 cellAt) {
    const engine::Vec3 at = w.BossPanelobj ? w.BossPanelobj->transform().position() : cellAt;
    show(w.BossPanelobj, false);
    show(w.BloodBarobj, false);
    w.isBossDead = true;
    if (gm()) gm()->PieceFlyup(5, at, -1, 0);
    goal_panels::countCollected(gm());
}

void BossPanel::refreshBloodBar(WinningConditions& w, int blood) {
    BossHealthBar* bar = w.BloodBarobj ? w.BloodBarobj->getComponent<BossHealthBar>() : nullptr;
    if (!bar) return;
    bar->current_count = std::to_string(blood);
    // A boss without blood has nothing to divide by.
    bar->bloodValue = w.totalbloodcount > 0 ? float(blood) / float(w.totalbloodcount) : 0.0f;
    bar->setBoolBarStatus();
}

void BossPanel::playAudioVisuals(BoardPanel*) {
    GameManager* g = gm();
    BoardFx::playSound(g, "game_bearHit");
    WinningConditions* w = goal_panels::goalModel(wc);
    if (w && w->BossPanelobj && !BossEffect.empty() && g)
        RunningLevel::spawn(BossEffect, RunningLevel::particlePoolName, w->BossPanelobj->transform().position(), g->gameObject());
    goal_panels::wakeBoard(g);
}

} // namespace game
