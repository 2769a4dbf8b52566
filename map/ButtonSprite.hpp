#pragma once
// One level button of the map, named by its level ("1".."100"): its look
// (won, newest or locked; boss levels have their own pictures), its star row,
// and the choice of its level, which opens the play panel half a second
// later, or the heart panel when the player has no heart.
#include <string>

#include "platform/core/Component.hpp"

namespace engine {
class Label;
class UISprite;
} // namespace engine

namespace game {

class AudioPlayer;

class ButtonSprite : public engine::Component {
public:
    engine::Ref<AudioPlayer> audioPlayer;
    engine::Ref<engine::UISprite> bg;
    engine::Ref<engine::Label> label;
    std::string fullbg = "node_open", emptybg = "node_locked";
    std::string button_sprite_boss[2];
    engine::Ref<engine::SceneObject> starBg;
    engine::Ref<engine::SceneObject> rect;

    ButtonSprite();

    void awake() override;

    // The button's level, read from its name (0 when the name is not a number).
    int level() const;
    void openPlayPanel();
    void playButtonClickEffect();
    void openPetAdsPanel();
    engine::Routine MoveIn();
    engine::Routine showThis(engine::SceneObject* p);

    // Sets the pictures of the background and of every state of the button.
    static void setLook(engine::SceneObject* button, const std::string& picture);
};

} // namespace game
