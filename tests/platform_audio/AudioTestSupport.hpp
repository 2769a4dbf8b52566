/*
 * Builds small WAV files in memory and stores them in a temporary folder from which
 * AudioClip::load reads during a test. A test holds one SoundsFolder, writes clips of the lengths
 * it needs, or raw bytes for damaged files, and then loads them by name. The folder setting and
 * the clip cache are static state of AudioClip, so the constructor and destructor change and
 * restore them as a pair.
 */
#pragma once
// A temporary sounds folder with WAV files of chosen lengths.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/TempPrefs.hpp"
#include "platform/audio/AudioClip.hpp"

namespace audio_tests {

// WAV numbers are little-endian, so the lowest byte goes first: 0x12345678 becomes 78 56 34 12.
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// 16-bit mono PCM of `seconds` of silence at `rate` Hz.
inline std::vector<std::uint8_t> wavBytes(double seconds, int rate = 22050) {
    // A part of a frame is dropped. For 1.5 s at 22050 Hz this gives 33075 frames and, at two
    // bytes each, 66150 bytes of data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> b;
    const std::uint32_t data = frames * 2;
    for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes, so a file of 44 + data bytes states 36 +
    // data.
    put32(b, 36 + data);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    // The format chunk has 16 bytes in a fixed order: tag 1 (PCM), one channel, the rate, bytes
    // per second, bytes per frame, bits per sample. AudioClipTest changes single fields by their
    // offset, so the layout must stay as it is.
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, static_cast<std::uint32_t>(rate));
    put32(b, static_cast<std::uint32_t>(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, data);
    b.resize(b.size() + data, 0);
    return b;
}

// Points AudioClip::load at a fresh folder for the life of the object.
class SoundsFolder {
public:
    SoundsFolder() : dir_(folder_.realPath().string()) {
        previous_ = engine::AudioClip::soundsFolder();
        engine::AudioClip::setSoundsFolder(dir_);
        // Clips are cached by name; without this a name loaded earlier could return the clip of
        // another folder.
        engine::AudioClip::clearCache();
    }
    ~SoundsFolder() {
        engine::AudioClip::setSoundsFolder(previous_);
        engine::AudioClip::clearCache();
    }
    // A copy would put the earlier folder back while the other object was still in use.
    SoundsFolder(const SoundsFolder&) = delete;
    SoundsFolder& operator=(const SoundsFolder&) = delete;

    // The name comes without its extension, as AudioClip::load takes it. Binary mode keeps the
    // bytes unchanged.
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(dir_ + "/" + name + ".wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void writeClip(const std::string& name, double seconds) const { write(name, wavBytes(seconds)); }
    const std::string& path() const { return dir_; }

private:
    // Must stay above dir_, which the constructor fills from it.
    testing_support::TempDataFolder folder_;
    std::string dir_;
    std::string previous_;
};

} // namespace audio_tests
