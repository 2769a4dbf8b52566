#pragma once
// The play panel of the map: the chosen level's number, its best stars and
// its goals (TargetManager), the play, close and share buttons.
//
// A level that is not in the game yet (no file), or a number outside the
// levels, opens the panel saying so: its play button is switched off and
// nothing loads.
#include <string>
#include <vector>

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

    // While the panel shows (its pop, standing, its slide out) the map does
    // no work ahead: the panel's frames draw the veil and the panel moving.
    static bool shown() { return shown_; }
    void onEnable() override { shown_ = true; }
    void onDisable() override { shown_ = false; }
    void onDestroy() override { shown_ = false; }

    // A text the panel shows in the frame it opens, and its scale in screen
    // units then (the panel's pop begins smaller than its size) and when the
    // panel has shrunk away as it closes.
    struct OpeningText {
        engine::Ref<engine::Label> label;
        std::string text;
        float scale = 1, closedScale = 1;
    };
    // The texts of the panel's first frame on each of `levels`: its headings
    // and buttons, and the level's number. The goals' counts are not among
    // them: they show a few frames later, at whatever size the pop has then.
    std::vector<OpeningText> openingTexts(const std::vector<int>& levels) const;

private:
    static inline bool shown_ = false;
};

} // namespace game
