/*
 * Keeps the process-wide back end and listener volume in one lazily created state. The volume is
 * stored apart from the back end, so it survives a replacement.
 */
#include "platform/audio/AudioBackend.hpp"

#include <atomic>

#include "platform/audio/SimulatedAudio.hpp"
#include "platform/core/Math.hpp"

namespace engine {

namespace {
struct AudioState {
    std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudio>();
    float listener = 1;
};
AudioState& state() {
    static AudioState s;
    return s;
}
} // namespace

VoiceId AudioBackend::newVoiceId() {
    // Counting from 1 leaves 0 free to mean "no voice", which AudioSource relies on.
    static std::atomic<VoiceId> next{1};
    return next++;
}

// The reference holds only until the back end is replaced; currentBackend shares ownership
// instead.
AudioBackend& Audio::backend() { return *state().backend; }

std::shared_ptr<AudioBackend> Audio::currentBackend() { return state().backend; }

void Audio::setBackend(std::shared_ptr<AudioBackend> backend) {
    state().backend = backend ? std::move(backend) : std::make_shared<SilentAudio>();
    // Without this the new back end would not learn of a volume set earlier.
    state().backend->setListenerVolume(state().listener);
}

float Audio::listenerVolume() { return state().listener; }

void Audio::setListenerVolume(float volume) {
    state().listener = clamp01(volume);
    state().backend->setListenerVolume(state().listener);
}

} // namespace engine
