#pragma once
// Puts a RecordingAudio back end in place for one test and the previous
// back end back afterwards:
//   testing_support::RecordedAudio audio;
//   ... audio->count("DropSoundFx") ...
#include <memory>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/RecordingAudio.hpp"

namespace testing_support {

class RecordedAudio {
public:
    RecordedAudio() : previous_(engine::Audio::currentBackend()), recording_(std::make_shared<engine::RecordingAudio>()) {
        engine::Audio::setBackend(recording_);
    }
    ~RecordedAudio() { engine::Audio::setBackend(previous_); }
    RecordedAudio(const RecordedAudio&) = delete;
    RecordedAudio& operator=(const RecordedAudio&) = delete;

    engine::RecordingAudio& operator*() { return *recording_; }
    engine::RecordingAudio* operator->() { return recording_.get(); }

private:
    std::shared_ptr<engine::AudioBackend> previous_;
    std::shared_ptr<engine::RecordingAudio> recording_;
};

} // namespace testing_support
