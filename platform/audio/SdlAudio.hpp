#pragma once
// The speakers, through SDL2_mixer. Every voice (music included) plays on a
// mixer channel; a looping voice loops there until stopped, and more
// channels are allocated when a cascade needs them.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioBackend {
public:
    // Opens the audio device; nullptr (and `error`) when there is none.
    static std::shared_ptr<SdlAudio> open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    VoiceId play(const VoiceRequest& request) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void setListenerVolume(float volume) override;

private:
    SdlAudio() = default;
    struct Voice {
        int channel = -1;
        float volume = 1;
        double length = 0;
        bool loop = false;
        double startedAt = 0;
        double pausedAt = 0;
        bool paused = false;
    };
    double now() const;
    Mix_Chunk* chunkFor(const AudioClip& clip);
    bool owns(VoiceId id, const Voice& v) const;
    void applyVolume(const Voice& v) const;

    std::map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    float listener_ = 1;
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
};

} // namespace engine
