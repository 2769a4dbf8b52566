#pragma once
// Reads what playback needs from a PCM WAV file: format and length.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct WavHeader {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    double lengthSeconds() const;
};

// Walks the RIFF chunks; refuses files that are truncated, not PCM or whose
// chunk sizes run past the end. `error` says why.
bool parseWavHeader(std::span<const std::uint8_t> bytes, WavHeader& out, std::string& error);

} // namespace engine
