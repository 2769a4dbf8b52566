/*
 * Plays one main clip and any number of overlapping one-shots through the current back end. voice_
 * holds the main voice, with 0 for none, and oneShots_ pairs each one-shot's id with its volume
 * scale. Settings changes are pushed to voices already sounding, and disabling or destroying the
 * component stops them all.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/core/Math.hpp"
#include "platform/core/SceneObject.hpp"

namespace engine {

// Only the settings are copied. Sharing voice ids would let a copy stop or pause the original's
// sounds.
AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o), playOnAwake(o.playOnAwake), clip_(o.clip_), loop_(o.loop_), volume_(o.volume_),
      mute_(o.mute_) {}

std::string AudioSource::sourceName() const { return gameObject() ? gameObject()->name() : std::string(); }

void AudioSource::setClip(ClipRef clip) {
    // Setting the same clip again leaves its voice playing undisturbed.
    if (clip == clip_) return;
    if (voice_) {
        Audio::backend().stop(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = clamp01(volume);
    // Reapplies the unchanged mute state, which sends the new volume to every live voice.
    setMute(mute_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    auto& b = Audio::backend();
    if (voice_) b.setVolume(voice_, effective());
    for (auto& [id, scale] : oneShots_) b.setVolume(id, effective(scale));
}

void AudioSource::play() {
    auto& b = Audio::backend();
    // A paused voice continues where it was; one still playing is stopped below and starts over.
    if (voice_ && b.isPaused(voice_)) {
        b.resume(voice_);
        return;
    }
    if (voice_) b.stop(voice_);
    voice_ = 0;
    // With no clip, play() still has the effect of stopping the old voice.
    if (!clip_) return;
    voice_ = b.play({clip_, effective(), loop_, false, sourceName()});
}

void AudioSource::pause() {
    auto& b = Audio::backend();
    if (voice_ && b.isPlaying(voice_)) b.pause(voice_);
    for (auto& [id, scale] : oneShots_) b.pause(id);
}

void AudioSource::unPause() {
    auto& b = Audio::backend();
    if (voice_) b.resume(voice_);
    for (auto& [id, scale] : oneShots_) b.resume(id);
}

void AudioSource::stop() {
    auto& b = Audio::backend();
    if (voice_) b.stop(voice_);
    voice_ = 0;
    for (auto& [id, scale] : oneShots_) b.stop(id);
    oneShots_.clear();
}

void AudioSource::forgetFinishedOneShots() {
    auto& b = Audio::backend();
    // Paused one-shots also report that they are not playing, so both questions are needed;
    // dropping them would leave unPause() without their ids.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](auto& v) { return !b.isPlaying(v.first) && !b.isPaused(v.first); }),
                    oneShots_.end());
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
    if (!clip) return;
    forgetFinishedOneShots();
    // A negative scale becomes 0, while one above 1 is kept.
    const float scale = std::max(0.f, volumeScale);
    const VoiceId id = Audio::backend().play({clip, effective(scale), false, true, sourceName()});
    oneShots_.emplace_back(id, scale);
}

// voice_ keeps its id after the clip has run out, so the back end has to be asked.
bool AudioSource::isPlaying() const { return voice_ && Audio::backend().isPlaying(voice_); }

bool AudioSource::isPaused() const { return voice_ && Audio::backend().isPaused(voice_); }

double AudioSource::time() const { return voice_ ? Audio::backend().position(voice_) : 0; }

void AudioSource::onEnable() {
    // Happens at every enabling, not just the first. onDisable() has cleared the voice by then, so
    // the clip starts from the beginning instead of resuming.
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

} // namespace engine
