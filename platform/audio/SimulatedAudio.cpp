/*
 * Models playback purely by arithmetic on a clock: a voice stores when it started, and whether it
 * still sounds is worked out on demand from the elapsed time and its length. Nothing runs in the
 * background, so a voice ends simply because the clock has moved on. Stopped and finished voices
 * stay in the map until a later play() sweeps them out.
 */
#include "platform/audio/SimulatedAudio.hpp"

#include <cmath>

#include "platform/core/Time.hpp"

namespace engine {

SimulatedAudio::SimulatedAudio() : clock_([] { return Time::unscaledTime(); }) {}

// A paused voice's position is frozen; a running one's grows with the clock.
double SimulatedAudio::elapsed(const Voice& v) const { return v.paused ? v.pausedAt : clock_() - v.startedAt; }

void SimulatedAudio::dropFinished() {
    // Cascades play hundreds of one-shots; forget the ones long over.
    if (voices_.size() < 256) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const Voice& v = it->second;
        // Paused and looping voices are kept however old they are, since they can still sound
        // again. Once a finished voice is erased its position reads 0, where before it read the
        // full length.
        const bool over = v.stopped || (!v.loop && !v.paused && elapsed(v) >= v.length);
        it = over ? voices_.erase(it) : std::next(it);
    }
}

VoiceId SimulatedAudio::play(const VoiceRequest& request) {
    dropFinished();
    const VoiceId id = newVoiceId();
    Voice v;
    // Without a clip the length is 0, so the voice never counts as playing, even when looped.
    v.length = request.clip ? request.clip->length() : 0;
    v.loop = request.loop;
    v.startedAt = clock_();
    v.volume = request.volume;
    voices_[id] = v;
    return id;
}

void SimulatedAudio::pause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused || it->second.stopped) return;
    Voice& v = it->second;
    v.pausedAt = clock_() - v.startedAt;
    v.paused = true;
}

void SimulatedAudio::resume(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused || it->second.stopped) return;
    Voice& v = it->second;
    // The start is moved forward by the time spent paused: paused at 2 s and resumed at clock 10,
    // it becomes 8, so elapsed() continues from 2.
    v.startedAt = clock_() - v.pausedAt;
    v.paused = false;
}

void SimulatedAudio::stop(VoiceId id) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.stopped = true;
}

void SimulatedAudio::setVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

bool SimulatedAudio::isPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.stopped || v.paused || v.length <= 0) return false;
    return v.loop || elapsed(v) < v.length;
}

bool SimulatedAudio::isPaused(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused && !it->second.stopped;
}

double SimulatedAudio::position(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.stopped || it->second.length <= 0) return 0;
    const Voice& v = it->second;
    const double e = elapsed(v);
    // A looping voice wraps: 2.5 s into a 1 s clip is position 0.5. The length is above 0 here, as
    // the check above ensures.
    if (v.loop) return std::fmod(e, v.length);
    return e < v.length ? e : v.length;
}

int SimulatedAudio::soundingCount() const {
    int n = 0;
    for (auto& [id, v] : voices_)
        if (isPlaying(id)) ++n;
    return n;
}

float SimulatedAudio::volumeOf(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.f : it->second.volume;
}

} // namespace engine
