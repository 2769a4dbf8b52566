#pragma once
// A component that plays clips through the current audio back end.
//
// Decisions (they matter to the sound player, whose music and effect source
// may be one and the same):
//  * play() starts the clip from the beginning; after pause() it resumes
//    where it stopped instead. play() while playing restarts.
//  * isPlaying() is true only while the clip itself sounds: false once it is
//    paused, stopped or has reached its end (a looping clip never ends).
//  * playOneShot() plays a clip over whatever plays, without stopping it and
//    without making isPlaying() true; setting the clip or looping leaves it alone.
//  * pause()/unPause() hold and release the clip and every one-shot still
//    sounding; stop() silences both, and so does disabling or destroying the
//    component.
//  * setClip() with another clip stops the current one (nothing is audible
//    when the clip is set while nothing plays). loop applies from the next play.
//  * volume (0 to 1) and mute change what is sounding at once; one-shots sound
//    at volume x their own scale.
//  * Audio runs on the real clock: time scale 0 pauses the game, not the sound.
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Component.hpp"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);

    void setClip(ClipRef clip);
    void setClip(const std::string& name) { setClip(AudioClip::load(name)); }
    const ClipRef& clip() const { return clip_; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake = false; // plays whenever the component becomes enabled

    void play();
    void pause();
    void unPause();
    void stop();
    void playOneShot(const ClipRef& clip, float volumeScale = 1);
    void playOneShot(const std::string& name, float volumeScale = 1) { playOneShot(AudioClip::load(name), volumeScale); }

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; 0 when nothing plays.
    double time() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    float effective(float scale = 1) const { return mute_ ? 0.f : volume_ * scale; }
    std::string sourceName() const;
    void forgetFinishedOneShots();

    ClipRef clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    VoiceId voice_ = 0;
    std::vector<std::pair<VoiceId, float>> oneShots_;
};

} // namespace engine
