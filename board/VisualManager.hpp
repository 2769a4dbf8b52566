#pragma once
// The board's visual templates and two optional text readouts.
//
// Before the first frame it links the combo text (comboTxtObject's ComboPopUp
// becomes gm.comboScript) and starts GUIUpdate, which writes gm.score and
// gm.moves to the readouts every gm.gameUpdateSpeed seconds (read once) until
// GameOver.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class VisualManager : public engine::Component {
public:
    // Template paths. The square pair alternates like a chequerboard.
    std::vector<std::string> defaultSquareBackPanel;
    std::string defaultAltSquareBackPanel;
    std::string defaultHexBackPanel;
    // The score popup each cell copies (an object carrying a HUDPopUp); empty: none.
    std::string scoreHUD;
    engine::Ref<engine::SceneObject> scoreTxtObject;
    engine::Ref<engine::SceneObject> movesTxtObject;
    engine::Ref<engine::SceneObject> comboTxtObject;

    void start() override;
    void SyncReferences();
    void txtUpdate();
    engine::Routine GUIUpdate();
};

} // namespace game
