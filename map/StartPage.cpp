/*
 * The constructor binds the button's handler by name, start() finds the audio component that
 * handler plays through, and update() polls Escape.
 */
#include "map/StartPage.hpp"

#include "map/FrontKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Graphics.hpp"
#include "state/AudioPlayer.hpp"

namespace game {

StartPage::StartPage() { registerMethod("startButtonClick", [this] { startButtonClick(); }); }

void StartPage::start() { Audioplayer = getComponent<AudioPlayer>(); }

void StartPage::update() {
    // Initialisation is tested before get(), so no quit is requested from graphics that are not up
    // yet.
    if (engine::Input::getKey(engine::Key::Escape) && engine::Graphics::isInitialized()) engine::Graphics::get().requestQuit();
}

void StartPage::startButtonClick() {
    front::play(Audioplayer, "button_click_ok");
    engine::Engine::get().loadScene("LevelScene");
}

} // namespace game
