/*
 * Both result dialogs enter through slideIn; showWinDialog then starts one routine per won star
 * and returns before the stars light. awake fetches the sibling components used for the sounds and
 * the pause buttons, so it has to run first. hideAllGUI is separate: it closes the panel
 * background and works only while m_BottomLeft_IsOn is set.
 */
#include "level/DialogAnimationControl.hpp"

#include "level/GameUIManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/tween/Tween.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameData.hpp"

namespace game {

void DialogAnimationControl::awake() {
    gum = getComponent<GameUIManager>();
    audioPlayer = getComponent<AudioPlayer>();
}

void DialogAnimationControl::play(const char* entry) {
    if (!GameData::Sound_state || !audioPlayer) return;
    if (AudioPlayer::customAudio* e = audioPlayer->entry(entry)) e->play_withoutGM(audioPlayer.get());
}

void DialogAnimationControl::slideIn(engine::SceneObject* dialog) {
    if (!dialog) return;
    dialog->setActive(true);
    engine::Tween::cancelAll(dialog);
    const engine::Vec3 rest = dialog->transform().localPosition();
    // The jump up comes before the tween, which starts from the current position; easeOutBack
    // overshoots the rest position slightly before settling.
    dialog->transform().setLocalPosition({rest.x, rest.y + slideFrom, rest.z});
    engine::Tween::moveLocal(dialog, rest, slideSeconds).setEase(engine::EaseType::easeOutBack);
}

void DialogAnimationControl::showWinDialog(int star) {
    for (auto& s : Star_on)
        if (s) s->setActive(false);
    slideIn(DialogWin.get());
    play("panel_up");
    // The cap of 3 keeps i inside the star arrays; zero or a negative count lights none.
    for (int i = 0; i < star && i < 3; ++i) {
        if (star_par[size_t(i)]) star_par[size_t(i)]->play();
        startRoutine(playStarMusic(i));
    }
}

engine::Routine DialogAnimationControl::playStarMusic(int i) {
    co_await engine::WaitForSeconds(1 + 0.5 * i);
    if (Star_on[size_t(i)]) Star_on[size_t(i)]->setActive(true);
    if (audioPlayer)
        if (AudioPlayer::customAudio* e = audioPlayer->entry("transitionsStar")) e->play_withoutGM(audioPlayer.get());
}

void DialogAnimationControl::showLoseDialog() {
    play("panel_up");
    slideIn(DialogLose.get());
}

void DialogAnimationControl::hideAllGUI() {
    if (!m_BottomLeft_IsOn) return;
    play("panel_down");
    // A time scale of 0 means paused, and game-time waits and tweens would stay frozen.
    if (engine::Time::timeScale() == 0) engine::Time::setTimeScale(1);
    if (PanelBG) PanelBG->setActive(false);
    if (gum) gum->changePauseButtons();
    m_BottomLeft_IsOn = false;
}

} // namespace game
