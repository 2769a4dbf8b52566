#pragma once
// Slides the result dialogs in and lights the won stars one after another.
//
// showWinDialog(star): the win dialog slides in from above (its stars put
// out first), panel_up plays, and for each won star i its sparkle plays at
// once and the star lights 1 + 0.5 * i seconds later with transitionsStar:
// at 1.0, 1.5 and 2.0 s. showLoseDialog: panel_up, then the lose dialog
// slides in. Both slides take slideSeconds of game time.
#include <array>

#include "platform/core/Component.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class GameUIManager;
class AudioPlayer;

class DialogAnimationControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> DialogWin, DialogLose;
    std::array<engine::Ref<engine::SceneObject>, 3> Star_on{};
    std::array<engine::Ref<engine::ParticleSystem>, 3> star_par{};
    engine::Ref<GameUIManager> gum;
    engine::Ref<AudioPlayer> audioPlayer;
    engine::Ref<engine::SceneObject> PanelBG;
    bool m_BottomLeft_IsOn = false;
    float slideSeconds = 0.45f;
    float slideFrom = 900; // UI units above the rest position

    void awake() override;

    void showWinDialog(int star);
    void showLoseDialog();
    void hideAllGUI();

private:
    void slideIn(engine::SceneObject* dialog);
    engine::Routine playStarMusic(int i);
    void play(const char* entry);
};

} // namespace game
