/*
 * Each played sound is first handed to SimulatedAudio, which assigns its id and times it, then
 * logged in call order with its start time. Stopping a sound or letting it end leaves the log as
 * it was.
 */
#include "platform/audio/RecordingAudio.hpp"

#include "platform/core/Time.hpp"

namespace engine {

VoiceId RecordingAudio::play(const VoiceRequest& request) {
    const VoiceId id = SimulatedAudio::play(request);
    // A request without a clip is logged too, under an empty name.
    played_.push_back({request.clip ? request.clip->name() : std::string(), request.source, Time::unscaledTime(),
                       request.oneShot, request.loop, request.volume});
    return id;
}

int RecordingAudio::count(const std::string& clip) const {
    int n = 0;
    for (auto& p : played_)
        if (p.clip == clip) ++n;
    return n;
}

std::vector<std::string> RecordingAudio::clipNames() const {
    std::vector<std::string> out;
    for (auto& p : played_) out.push_back(p.clip);
    return out;
}

} // namespace engine
