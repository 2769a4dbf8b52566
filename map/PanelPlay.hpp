#pragma once
// The play panel of the map: the chosen level's number, its best stars and
// its goals (TargetManager), the play, close and share buttons.
//
// A level that is not in the game yet (no file), or a number outside the
// levels, opens the panel saying so: its play button is switched off and
// nothing loads.
#include "platform/core/Component.hpp"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace game {

class AudioPlayer;

class PanelPlay : public engine::Component {
public:
    engine::Ref<AudioPlayer> audioPlayer;
    engine::Ref<engine::Label> LevelNumber;
    engine::Ref<engine::SceneObject> bg2, bg, bgFaceBookBar;
    engine::Ref<engine::SceneObject> stars_1, stars_2, stars_3;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::SceneObject> unavailable; // "not available yet", shown instead of
    engine::Ref<engine::SceneObject> targets;     // the goal preview

    PanelPlay();

    void setPanelLevelNum();
    void setPlayPanelStars();
    void PlayMoveIn();
    void PlayMoveOut();
    void CLoseLayer();
    void PlayGame();
    void playButtonClickEffect();
    void ShareButton();

    engine::Routine loadLevel();
    engine::Routine waitMoveOut();

    bool levelAvailable() const;
};

} // namespace game
