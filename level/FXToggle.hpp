#pragma once
// The older 3D sound buttons: an on and an off button for the effects and
// for the music, found by name, driven by the scene's AudioPlayer. It looks
// its objects up before its first frame (so the order in which a scene makes
// them does not matter); with any of them missing it says so in the log and
// ignores clicks.
#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class AudioPlayer;

enum class soundButtonType { FX_ON = 0, FX_OFF = 1, MUSIC_ON = 2, MUSIC_OFF = 3 };

class FXToggle : public engine::Cloneable<FXToggle> {
public:
    static constexpr const char* playerObjectName = "GameManagerPanel";
    static constexpr const char* fxOnName = "FX Button on";
    static constexpr const char* fxOffName = "FX Button off";
    static constexpr const char* musicOnName = "Music Button on";
    static constexpr const char* musicOffName = "Music Button off";

    void start() override;
    void slaveClick(soundButtonType IamA);
    bool isReady() const { return ready_; }

    // The log line for a missing button, naming the component that needs it.
    static std::string missingButtonLine(const std::string& component);

private:
    engine::Ref<AudioPlayer> player_;
    engine::Ref<engine::SceneObject> fxOn_, fxOff_, musicOn_, musicOff_;
    bool ready_ = false;
};

} // namespace game
