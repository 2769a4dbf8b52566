// What the goal model does with the board's reports (BoardEvents): the HUD's
// moves, score and combo, the obstacles' turns after a move, the climbing
// monster's spawn and the goal fly-up's targets.

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"

namespace game {

void WinningConditions::boardCreated(GameManager& board) {
    WinningConditions::running = this;
    gm = &board;
}

void WinningConditions::boardBuilt(GameManager& board) { board.gum = getComponent<GameUIManager>(); }

void WinningConditions::movePlayed(GameManager& board) {
    showMovesLeft();
    GameUIManager* hud = board.gum.get();
    if (isHaveAttackCount && hud) hud->countdownAttack();
    board.startRoutine(SpawnChocolate());
    board.startRoutine(changePopStatus());
}

void WinningConditions::firstMatchAfterMove(GameManager& board) {
    board.startRoutine(RandomMonsterMove());
    board.startRoutine(FlowerGroupUp());
}

void WinningConditions::comboRaised(int combo) {
    GameUIManager* hud = gm ? gm->gum.get() : nullptr;
    if (!hud) return;
    hud->stopRoutine("displayCombo");
    hud->startRoutine("displayCombo", combo);
}

void WinningConditions::scoreChanged(int64_t score) {
    if (GameUIManager* hud = gm ? gm->gum.get() : nullptr) hud->updateScoreLabel(score);
}

void WinningConditions::goalItemCollected() {
    if (gum) gum->typeCurrentCount += 1;
}

void WinningConditions::goalItemArrived() {
    UpdateUICountLabel();
    GameUIManager* hud = gm ? gm->gum.get() : nullptr;
    // The bear's animation control is reached by the state's name.
    if (isAttackBearGame && hud && hud->bac) hud->bac->callMethod("AnimationStateMachine", std::string("HIT"));
}

std::vector<int> WinningConditions::climbingMonsterColours() {
    if (!canSpawnUpMonster()) return {};
    std::vector<int> colours;
    for (size_t i = 0; i < numOfupMonster.size(); ++i)
        if (numOfupMonster[i]) colours.push_back(int(i));
    return colours;
}

engine::SceneObject* WinningConditions::hintMarker() {
    GameUIManager* hud = gm ? gm->gum.get() : nullptr;
    return hud ? hud->CreateSuggest() : nullptr;
}

bool WinningConditions::goalFlight(int kind, int slot, GoalFlight& out) const {
    GameUIManager* hud = gm ? gm->gum.get() : nullptr;
    if (!hud) return false;
    out.icon = hud->skinOf(kind, slot);
    if (out.icon.empty()) return true;
    // Panel kinds (shade, boss, trees, jelly, monsters) draw from their own
    // sprite set, not the pieces' set the fly-up template starts with.
    out.set = size_t(kind) < hud->skinSet.size() ? hud->skinSet[size_t(kind)] : std::string();
    out.slot = hud->getSlotUIPosition(out.icon);
    out.bear = isAttackBearGame ? hud->BearPos.get() : nullptr;
    out.layer = hud->TargetBackGroup.get();
    return true;
}

} // namespace game
