#pragma once
// The fixture of the state tests: a fresh engine, a fresh preferences store
// in a temporary folder and recorded audio; restartProcess() tears the whole
// process state down and starts again on the same store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/io/Prefs.hpp"
#include "state/GameDataManager.hpp"

namespace state_tests {

class StateTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return *harness_; }
    engine::LogCapture& log() { return harness_->log(); }
    engine::RecordingAudio& audio() { return *audio_; }

    game::GameDataManager& hub() { return *game::GameDataManager::ensure(); }

    void restartProcess() {
        harness_.reset();
        prefs_.restart();
        harness_ = std::make_unique<testing_support::Harness>();
    }

    static bool stored(const std::string& key) { return engine::Prefs::hasKey(key); }
    static int storedInt(const std::string& key) { return engine::Prefs::getInt(key, -12345); }
    static std::string storedText(const std::string& key) { return engine::Prefs::getString(key, "<none>"); }

private:
    testing_support::TempDataFolder folder_;
    testing_support::TempPrefs prefs_{folder_.path()};
    testing_support::RecordedAudio audio_;
    std::unique_ptr<testing_support::Harness> harness_ = std::make_unique<testing_support::Harness>();
};

} // namespace state_tests
