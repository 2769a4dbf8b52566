#pragma once
// A sound, named after its file in the content's sounds folder
// (AppPaths::contentPath("sounds/<name>.wav"): the build's generated clips,
// written by the sound generator, unless the content folder has its own).
//
// Clips are loaded once and shared. A clip whose file is missing, unreadable
// or not a PCM WAV logs one warning per name and becomes a silent clip of
// length 0: playing it does nothing audible and it is never "playing". A name
// that could leave the sounds folder ("..", a slash) is refused the same way.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    static std::shared_ptr<const AudioClip> load(const std::string& name);
    // A clip from any file (the sound tools and tests).
    static std::shared_ptr<const AudioClip> fromFile(const std::string& name, const std::string& path);
    // Where load() looks; tests point it at their own folder (empty, the
    // default: the content's sounds).
    static void setSoundsFolder(std::string folder);
    static std::string soundsFolder();
    // Forgets loaded clips and the warnings already given.
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    bool isSilent() const { return silent_; }

    AudioClip(std::string name, std::string path, double length, int frequency, int channels, bool silent)
        : name_(std::move(name)), path_(std::move(path)), length_(length), frequency_(frequency), channels_(channels),
          silent_(silent) {}

private:
    std::string name_;
    std::string path_;
    double length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    bool silent_ = true;
};

using ClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
