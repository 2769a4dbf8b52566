/*
 * Turns sound names into shared clips that describe a WAV file: its path, length, rate and
 * channels, but not its samples. load() checks the cache, then the name, then reads through
 * fromFile. Failures at any step go through silent(), so callers get a usable clip rather than
 * null.
 */
#include "platform/audio/AudioClip.hpp"

#include <map>
#include <optional>
#include <set>

#include "platform/audio/WavHeader.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/FileBytes.hpp"

namespace engine {

namespace {

struct ClipCache {
    std::string folder; // empty: the content's sounds/
    std::map<std::string, ClipRef> clips;
    std::set<std::string> warned;
};

ClipCache& cache() {
    static ClipCache c;
    return c;
}

ClipRef silent(const std::string& name, const std::string& path, const std::string& why) {
    // insert() reports true only for a name not yet in the set, which limits the log to one
    // warning per name.
    if (cache().warned.insert(name).second) Log::warning("Audio clip '" + name + "' " + why + "; it plays as silence");
    return std::make_shared<AudioClip>(name, path, 0, 0, 0, true);
}

bool safeName(const std::string& name) {
    // Two dots are refused anywhere, so "a..b" fails as well.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be mistaken for a control character.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

} // namespace

ClipRef AudioClip::fromFile(const std::string& name, const std::string& path) {
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) return silent(name, path, "was not found at " + path);
    WavHeader h;
    std::string error;
    if (!parseWavHeader({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, h, error)) return silent(name, path, "could not be read (" + error + ")");
    // A readable file with no sample data is silent too, but without a warning.
    return std::make_shared<AudioClip>(name, path, h.lengthSeconds(), h.sampleRate, h.channels, h.dataBytes == 0);
}

ClipRef AudioClip::load(const std::string& name) {
    auto& c = cache();
    // Silent clips are cached as well, so a missing file is not looked for again until the cache
    // is cleared.
    if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
    ClipRef clip = safeName(name) ? fromFile(name, c.folder.empty()
                                                       ? AppPaths::contentPath("sounds/" + name + ".wav").string()
                                                       : c.folder + "/" + name + ".wav")
                                  : silent(name, {}, "has a name that is not a plain file name");
    c.clips[name] = clip;
    return clip;
}

void AudioClip::setSoundsFolder(std::string folder) {
    cache().folder = std::move(folder);
    // Cached clips came from the previous folder and would hide files of the same name in the new
    // one. The warned names stay, so those names log nothing further.
    cache().clips.clear();
}

std::string AudioClip::soundsFolder() { return cache().folder; }

void AudioClip::clearCache() {
    // Clips still held elsewhere stay valid, because each holder shares ownership.
    cache().clips.clear();
    cache().warned.clear();
}

} // namespace engine
