#pragma once
// 16-bit PCM mono WAV files, written and read without any audio library.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Float samples in [-1, 1] to 16-bit PCM. Out-of-range values are clipped
// and NaN becomes silence, so a loud mix never wraps round into a click.
std::int16_t toPcm16(float sample);

// The complete file image (RIFF header, "fmt " and "data" chunks).
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

// Writes through a temporary file and renames it into place, so a failed
// write never leaves a truncated clip behind. Returns false and fills
// `error` when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error);

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// Parses a PCM WAV image; refuses anything truncated, mis-sized or not PCM.
bool decodeWav(const std::vector<std::uint8_t>& bytes, WavInfo& out, std::string& error);

}  // namespace soundgen
