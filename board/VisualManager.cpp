/*
 * Links the combo text to the manager, then runs a routine that copies score and moves into the
 * text readouts while the level is played. Readouts that are not set, or lack a TextMesh, are
 * passed over.
 */
#include "board/VisualManager.hpp"

#include <string>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "platform/render/TextMesh.hpp"

namespace game {

void VisualManager::start() {
    SyncReferences();
    startRoutine(GUIUpdate());
}

void VisualManager::SyncReferences() {
    if (GameManager* gm = RunningLevel::gm.get(); gm && comboTxtObject) gm->comboScript = comboTxtObject->getComponentByClass("ComboPopUp");
}

void VisualManager::txtUpdate() {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm) return;
    if (scoreTxtObject)
        if (auto* t = scoreTxtObject->getComponent<engine::TextMesh>()) t->setText(std::to_string(gm->score));
    if (movesTxtObject)
        if (auto* t = movesTxtObject->getComponent<engine::TextMesh>()) t->setText(std::to_string(gm->moves));
}

engine::Routine VisualManager::GUIUpdate() {
    GameManager* gm = RunningLevel::gm.get();
    const double wait = gm ? gm->gameUpdateSpeed : 0.2;
    // The manager is looked up again after each wait, since the level may have gone meanwhile;
    // without one the routine ends at once.
    while (RunningLevel::gm && RunningLevel::gm->gameState != GameState::GameOver) {
        txtUpdate();
        co_await engine::WaitForSeconds(wait);
    }
}

} // namespace game
