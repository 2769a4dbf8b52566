/*
 * Converts float samples to a WAV byte image, saves it, and parses such an image back. The put
 * helpers append little-endian fields and the get helpers read them in the same order, so nothing
 * depends on the byte order of the machine. writeWav checks its input before encodeWav runs, then
 * goes through a temporary file; decodeWav walks the chunks until it meets the samples.
 */
#include "tools/soundgen/Wav.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

namespace soundgen {

namespace {

// Low byte first: 0x1234 is stored as 34 12.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

// Reads without a bounds check, as do get16 and tagAt; the caller must have made sure that the
// bytes exist.
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return get16(b, at) | (get16(b, at + 2) << 16);
}

bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

}  // namespace

std::int16_t toPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    if (sample >= 1.0f) return 32767;
    if (sample <= -1.0f) return -32767;
    // Scaling by 32767 on both sides keeps the range symmetric, so -32768 is not produced. Halves
    // round away from zero: 0.5 gives 16383.5 and then 16384.
    return static_cast<std::int16_t>(std::lround(sample * 32767.0f));
}

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 is 36.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes, so 22050 Hz gives 44100. The next two fields are
    // the bytes per frame and the bits per sample.
    put32(b, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (float s : samples) put16(b, static_cast<std::uint16_t>(toPcm16(s)));
    return b;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate, std::string& error) {
    // The RIFF size fields are 32-bit; a clip that does not fit is refused
    // instead of being written with a wrapped length.
    if (samples.size() > (std::numeric_limits<std::uint32_t>::max() - 44) / 2) {
        error = "clip too long for a WAV file: " + path;
        return false;
    }
    if (sampleRate <= 0) {
        error = "bad sample rate for " + path;
        return false;
    }
    const auto bytes = encodeWav(samples, sampleRate);
    const std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to move
        // an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + tmp + " for writing";
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered data may fail only when it is pushed out, so the flush has to come before the
        // check.
        out.flush();
        if (!out) {
            error = "write failed for " + tmp;
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot move " + tmp + " to " + path;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool decodeWav(const std::vector<std::uint8_t>& b, WavInfo& out, std::string& error) {
    if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    if (get32(b, 4) != b.size() - 8) {
        error = "RIFF size does not match the file size";
        return false;
    }
    bool haveFmt = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t len = get32(b, at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes that remain, not as body + len, so a huge length cannot overflow
        // the sum. The loop condition keeps body within the file.
        if (len > b.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (tagAt(b, at, "fmt ")) {
            if (len < 16 || get16(b, body) != 1) {
                error = "not PCM";
                return false;
            }
            // These fields are filled before the samples are found, so out is meaningful only when
            // the call returns true.
            out.channels = static_cast<int>(get16(b, body + 2));
            out.sampleRate = static_cast<int>(get32(b, body + 4));
            out.bitsPerSample = static_cast<int>(get16(b, body + 14));
            haveFmt = true;
        } else if (tagAt(b, at, "data")) {
            // The format has to come before the data, because the sample width is known only from
            // it.
            if (!haveFmt || out.bitsPerSample != 16 || len % 2 != 0) {
                error = "data chunk without a 16-bit format";
                return false;
            }
            out.samples.resize(len / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(get16(b, body + 2 * i));
            return true;
        }
        // Other chunks are skipped. Chunks are padded to even length: one of 5 bytes takes 6, and
        // the next header follows the pad byte.
        at = body + len + (len & 1);
    }
    error = "no data chunk";
    return false;
}

}  // namespace soundgen
