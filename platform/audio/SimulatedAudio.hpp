#pragma once
// A back end without a device: voices play for their clip's length on the
// real (unscaled) engine clock. The base of SilentAudio and RecordingAudio.
#include <functional>
#include <unordered_map>

#include "platform/audio/AudioBackend.hpp"

namespace engine {

class SimulatedAudio : public AudioBackend {
public:
    SimulatedAudio();
    VoiceId play(const VoiceRequest& request) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void setListenerVolume(float volume) override { listener_ = volume; }

    // Voices sounding now.
    int soundingCount() const;
    float listenerVolume() const { return listener_; }
    float volumeOf(VoiceId voice) const;
    // The clock (seconds); the engine's unscaled time by default.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    struct Voice {
        double length = 0;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
        double startedAt = 0;
        double pausedAt = 0; // position when paused
        float volume = 1;
    };
    double elapsed(const Voice& v) const;
    void dropFinished();

    std::unordered_map<VoiceId, Voice> voices_;
    std::function<double()> clock_;
    float listener_ = 1;
};

class SilentAudio : public SimulatedAudio {};

} // namespace engine
