/*
 * Plays each voice on a mixer channel and keeps two records that must agree: voices_ maps an id to
 * its channel and timing, channelOwner_ maps a channel to the id that last took it. The mixer
 * reuses a channel once its sound ends, so an id counts as live only while owns() finds it in
 * both. Positions are not asked of the mixer but worked out from a steady clock. Decoded chunks
 * stay cached by path until the destructor frees them.
 */
#include "platform/audio/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"

namespace engine {

namespace {
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 128;
} // namespace

std::shared_ptr<SdlAudio> SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    // At 22050 Hz a buffer of 1024 frames lasts about 46 ms, which bounds how finely a sound's
    // start can be timed.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("the mixer could not open the device: ") + Mix_GetError();
        // No object exists yet whose destructor would release the subsystem, so the failure path
        // has to.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The object is created only once both the subsystem and the mixer are open, so the destructor
    // can close both unconditionally. The private constructor rules out make_shared.
    std::shared_ptr<SdlAudio> a(new SdlAudio());
    a->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
    return a;
}

SdlAudio::~SdlAudio() {
    // Channels read straight from the chunks' memory, so all of them must be halted before any
    // chunk is freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudio::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

Mix_Chunk* SdlAudio::chunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.path());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) Log::warning("Audio clip '" + clip.name() + "' could not be decoded: " + Mix_GetError());
    chunks_[clip.path()] = chunk; // a failure is remembered too, so it is reported once
    return chunk;
}

void SdlAudio::applyVolume(const Voice& v) const {
    // Voice and listener volume multiply: 0.5 and 0.5 give 0.25 x 128 = 32 on the mixer's scale.
    Mix_Volume(v.channel, static_cast<int>(std::lround(clamp01(v.volume) * listener_ * MIX_MAX_VOLUME)));
}

VoiceId SdlAudio::play(const VoiceRequest& request) {
    const VoiceId id = newVoiceId();
    // An id is returned even when nothing will sound. It has no entry in voices_, so later calls
    // with it do nothing and queries answer false or 0.
    if (!request.clip || request.clip->isSilent()) return id;
    Mix_Chunk* chunk = chunkFor(*request.clip);
    if (!chunk) return id;
    int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    // Channels double only after the mixer found none free: 16, 32, 64, then 128, where growth
    // stops. New slots start with owner 0, and the play is tried once more.
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        const int more = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2);
        channelOwner_.resize(static_cast<size_t>(more), 0);
        channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::warning("No free audio channel for '" + request.clip->name() + "'");
        return id;
    }
    if (static_cast<size_t>(channel) >= channelOwner_.size()) channelOwner_.resize(static_cast<size_t>(channel) + 1, 0);
    // Taking over the slot is what retires the channel's previous voice: if voice 7 ended on
    // channel 3 and voice 9 now gets it, owns(7) turns false.
    channelOwner_[static_cast<size_t>(channel)] = id;
    Voice v;
    v.channel = channel;
    v.volume = request.volume;
    v.length = request.clip->length();
    v.loop = request.loop;
    v.startedAt = now();
    voices_[id] = v;
    applyVolume(v);
    // Forget voices whose channel has since gone to another sound.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = owns(it->first, it->second) ? std::next(it) : voices_.erase(it);
    return id;
}

bool SdlAudio::owns(VoiceId id, const Voice& v) const {
    return v.channel >= 0 && static_cast<size_t>(v.channel) < channelOwner_.size() &&
           channelOwner_[static_cast<size_t>(v.channel)] == id;
}

void SdlAudio::pause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !owns(id, it->second) || it->second.paused) return;
    it->second.paused = true;
    // While paused, pausedAt holds the position in the clip, not a moment on the clock.
    it->second.pausedAt = now() - it->second.startedAt;
    Mix_Pause(it->second.channel);
}

void SdlAudio::resume(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !owns(id, it->second) || !it->second.paused) return;
    it->second.paused = false;
    it->second.startedAt = now() - it->second.pausedAt;
    Mix_Resume(it->second.channel);
}

void SdlAudio::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // A voice that lost its channel must not halt it, or it would cut off the sound now playing
    // there.
    if (owns(id, it->second)) {
        Mix_HaltChannel(it->second.channel);
        channelOwner_[static_cast<size_t>(it->second.channel)] = 0;
    }
    voices_.erase(it);
}

void SdlAudio::setVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !owns(id, it->second)) return;
    it->second.volume = volume;
    applyVolume(it->second);
}

bool SdlAudio::isPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || !owns(id, it->second) || it->second.paused) return false;
    // Mix_Playing also counts a paused channel as playing, hence the check of the paused flag
    // above.
    return Mix_Playing(it->second.channel) != 0;
}

bool SdlAudio::isPaused(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && owns(id, it->second) && it->second.paused;
}

double SdlAudio::position(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end() || !owns(id, it->second) || it->second.length <= 0) return 0;
    const Voice& v = it->second;
    const double e = v.paused ? v.pausedAt : now() - v.startedAt;
    return v.loop ? std::fmod(e, v.length) : std::min(e, v.length);
}

void SdlAudio::setListenerVolume(float volume) {
    listener_ = clamp01(volume);
    for (auto& [id, v] : voices_)
        if (owns(id, v)) applyVolume(v);
}

} // namespace engine
