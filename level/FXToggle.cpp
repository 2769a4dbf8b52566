/*
 * Keeps two pairs of buttons in step with the AudioPlayer's effect and music settings. start finds
 * the player and the four buttons, then shows the one button of each pair that matches the current
 * setting. Later clicks reach slaveClick, which swaps the pair and changes the player; until start
 * has succeeded they do nothing.
 */
#include "level/FXToggle.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "state/AudioPlayer.hpp"

namespace game {

std::string FXToggle::missingButtonLine(const std::string& component) {
    return "You changed the \"Sound Button\" game object! revise the " + component + " script!";
}

void FXToggle::start() {
    engine::Engine& e = engine::Engine::get();
    engine::SceneObject* holder = e.find(playerObjectName);
    player_ = holder ? holder->getComponent<AudioPlayer>() : nullptr;
    if (!player_) {
        engine::Log::error("Cannot find game manager script! revise the FXtoggle script!");
        return;
    }
    fxOn_ = e.find(fxOnName);
    fxOff_ = e.find(fxOffName);
    musicOn_ = e.find(musicOnName);
    musicOff_ = e.find(musicOffName);
    if (!fxOn_ || !fxOff_ || !musicOn_ || !musicOff_) {
        engine::Log::error(missingButtonLine("FXtoggle"));
        return;
    }
    // Set only after all five lookups succeeded, so slaveClick never works with half a set of
    // buttons.
    ready_ = true;
    const bool fx = player_->enableSoundFX;
    fxOn_->setActive(fx);
    fxOff_->setActive(!fx);
    // Without background music both music buttons stay hidden, whatever enableMusic says.
    const bool hasMusic = !player_->bgm.empty();
    const bool music = player_->enableMusic;
    musicOn_->setActive(hasMusic && music);
    musicOff_->setActive(hasMusic && !music);
}

// IamA names the button that was clicked, not the state wanted: FX_ON hides the on button and
// switches effects off. Music goes through toggleBGM, which takes no target state.
void FXToggle::slaveClick(soundButtonType IamA) {
    if (!ready_ || !player_) return;
    auto flip = [](engine::Ref<engine::SceneObject>& hide, engine::Ref<engine::SceneObject>& show) {
        if (hide) hide->setActive(false);
        if (show) show->setActive(true);
    };
    switch (IamA) {
    case soundButtonType::FX_ON:
        flip(fxOn_, fxOff_);
        player_->enableSoundFX = false;
        break;
    case soundButtonType::FX_OFF:
        flip(fxOff_, fxOn_);
        player_->enableSoundFX = true;
        break;
    case soundButtonType::MUSIC_ON:
        flip(musicOn_, musicOff_);
        player_->toggleBGM();
        break;
    case soundButtonType::MUSIC_OFF:
        flip(musicOff_, musicOn_);
        player_->toggleBGM();
        break;
    }
}

} // namespace game
