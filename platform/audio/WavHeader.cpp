/*
 * Walks the chunks of a RIFF file held in memory, takes the format and the size of the sample
 * data, and checks their ranges only after the walk, so the two chunks may come in either order.
 * Other chunks are skipped. On failure the output may hold whatever was read up to then.
 */
#include "platform/audio/WavHeader.hpp"

#include <cstring>

namespace engine {

namespace {
// Built byte by byte, so the result does not depend on the machine's byte order: 44 AC 00 00 (hex)
// gives 44100. The top byte is widened first because shifting it into the sign bit of an int would
// go wrong.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

double WavHeader::lengthSeconds() const {
    const int frameBytes = channels * (bitsPerSample / 8);
    if (frameBytes <= 0 || sampleRate <= 0) return 0;
    // Integer division drops an incomplete last frame. With 16-bit stereo a frame is 4 bytes, so
    // 176400 bytes at 44100 Hz are 44100 frames, or 1 second.
    return static_cast<double>(dataBytes / static_cast<std::uint32_t>(frameBytes)) / sampleRate;
}

bool parseWavHeader(std::span<const std::uint8_t> bytes, WavHeader& out, std::string& error) {
    out = {};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = le32(chunk + 4);
        const size_t body = pos + 8;
        // Compared with the bytes left rather than by adding to the position, so a huge size
        // cannot wrap around. The loop condition keeps the subtraction from going below 0.
        if (size > bytes.size() - body) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            const std::uint8_t* f = bytes.data() + body;
            if (le16(f) != 1) {
                error = "not PCM (format " + std::to_string(le16(f)) + ")";
                return false;
            }
            out.channels = le16(f + 2);
            out.sampleRate = static_cast<int>(le32(f + 4));
            out.bitsPerSample = le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            out.dataBytes = size;
            haveData = true;
        }
        // A chunk of 5 bytes with its body at 20 puts the next one at 26. If the final padding
        // byte is absent, the position lands past the end and the loop just stops.
        pos = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    // A rate too large for int has turned negative by now and is refused here as well.
    if (out.channels < 1 || out.channels > 8 || out.sampleRate < 1000 || out.sampleRate > 384000 ||
        (out.bitsPerSample != 8 && out.bitsPerSample != 16 && out.bitsPerSample != 24 && out.bitsPerSample != 32)) {
        error = "unsupported format (" + std::to_string(out.channels) + " channels, " + std::to_string(out.sampleRate) +
                " Hz, " + std::to_string(out.bitsPerSample) + " bits)";
        return false;
    }
    return true;
}

} // namespace engine
