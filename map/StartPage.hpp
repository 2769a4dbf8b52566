#pragma once
// A start page that leads straight to the level map: its button plays the
// confirming click and opens "LevelScene"; holding Escape quits.
#include "platform/core/Component.hpp"

namespace game {

class AudioPlayer;

class StartPage : public engine::Component {
public:
    engine::Ref<AudioPlayer> Audioplayer;

    StartPage();
    void start() override;
    void update() override;

    void startButtonClick();
};

} // namespace game
