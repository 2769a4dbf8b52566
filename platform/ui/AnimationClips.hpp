#pragma once
// Keyframed clips played by name on an object.
//
// A clip animates properties of the object or of descendants (by path):
// local position, scale and rotation (degrees) per axis, the widget alpha,
// and the active flag of descendants (on while the value is 0.5 or more). Values between
// keys are linear; before the first key and after the last they hold.
// Events fire once each time playback passes their time (an event at 0 fires
// when the clip starts) and call the method by name on the object
// (SceneObject::sendMessage, so an unhandled event is logged).
// A clip that does not loop applies its end state after its length and stops;
// a looping one wraps. Scaled time drives playback.
#include <any>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {

enum class ClipProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, RotationX, RotationY, RotationZ, Alpha, Active };

struct ClipKey {
    float time;
    float value;
};

struct ClipTrack {
    std::string path; // "" for the object itself
    ClipProperty property;
    std::vector<ClipKey> keys; // by time
    float sample(float t) const;
};

struct ClipEvent {
    float time;
    std::string method;
    std::any argument;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    AnimationClip& track(ClipProperty p, std::vector<ClipKey> keys, std::string path = {});
    AnimationClip& event(float time, std::string method, std::any argument = {});
};

class AnimationClips : public Cloneable<AnimationClips> {
public:
    void addClip(AnimationClip clip);
    bool hasClip(const std::string& name) const;
    const AnimationClip* clip(const std::string& name) const;

    // Starts the clip from its beginning; false (and a warning) when unknown.
    bool play(const std::string& name);
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }

    // Played when the object starts, when set.
    std::string playAutomatically;

    void start() override;
    void update() override;

private:
    void apply(const AnimationClip& c, float t);
    // False when a handler ended this playback.
    bool fireEvents(const AnimationClip& c, float from, float to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

} // namespace engine
