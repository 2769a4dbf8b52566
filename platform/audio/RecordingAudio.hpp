#pragma once
// The test back end: plays like SimulatedAudio and remembers every sound.
#include <string>
#include <vector>

#include "platform/audio/SimulatedAudio.hpp"

namespace engine {

struct PlayedSound {
    std::string clip;
    std::string source;
    double time = 0; // real seconds when it started
    bool oneShot = false;
    bool loop = false;
    float volume = 1;
};

class RecordingAudio : public SimulatedAudio {
public:
    VoiceId play(const VoiceRequest& request) override;

    const std::vector<PlayedSound>& played() const { return played_; }
    int count(const std::string& clip) const;
    std::vector<std::string> clipNames() const;
    void clear() { played_.clear(); }

private:
    std::vector<PlayedSound> played_;
};

} // namespace engine
