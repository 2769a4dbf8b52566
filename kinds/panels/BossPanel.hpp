#pragma once
// The boss: its figure covers several cells that share one blood count.
//
// Every blow on a boss cell (a hit or a match beside it) costs the boss one
// blood point. The figure changes its look by thirds of the level's
// totalbloodcount: the cells drop to the hurt look (3 -> 2) on the blow that
// brings the blood to 2T/3, to the badly hurt look (2 -> 1) on the blow that
// brings it below T/3, and all vanish together on the blow that empties it;
// the first cell to vanish hides the figure and its blood bar, marks the boss
// dead and counts it on the HUD. A blood count of 0 always counts as the last
// stage, so a small boss still dies.
#include <string>
#include <vector>

#include "kinds/EffectTemplateSource.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"

namespace game {

class GoalBoard;

class BossPanel : public SolidObstaclePanel, public EffectTemplateSource {
public:
    BossPanel() {
        skin = skins::one("panels", "boss_cell");
        hasStartingPiece = false;
    }
    // The boss's remaining blood: one count for all boss cells.
    int current_blood = 0;
    // Templates: the effect shown at the figure on every blow; the dead
    // effect is kept for the scene and not used.
    std::string BossEffect = "GameScene/Board/BossHit", BossDeadEffect;

    bool gotHit(BoardPanel* bp) override { return blow(bp); }
    bool splashDamage(BoardPanel* bp) override { return blow(bp); }
    void onGameStart(Board* board) override;
    void onPanelCreate(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

    std::vector<std::string> effectTemplates() const override;

private:
    bool blow(BoardPanel* bp);
    void bossDies(GoalBoard& w, engine::Vec3 cellAt);
};

} // namespace game
