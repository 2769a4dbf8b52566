#pragma once
// A fresh engine, store and stored-data hub with every outside service
// replaced by its scriptable fake, on a clock pinned to a winter evening.
#include <gtest/gtest.h>

#include <memory>

#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/core/Clock.hpp"
#include "platform/services/FakeGameServices.hpp"
#include "platform/services/FakeMobileAds.hpp"
#include "platform/services/FakeNotifications.hpp"
#include "platform/services/FakeVideoAds.hpp"
#include "platform/services/Services.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"

namespace services_tests {

// 2026-12-26 18:00:00 UTC.
constexpr int64_t kNow = 1798308000;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setFixed(kNow);
        engine::Services::setSettings(engine::ServiceSettings::loadFile(engine::ServiceSettings::defaultFile()));
        fakes = engine::Services::installFakes();
        game::GameDataManager::ensure();
    }
    void TearDown() override {
        harness_.reset();
        engine::Services::reset();
        engine::Clock::useRealClock();
    }

    testing_support::Harness& h() { return *harness_; }
    engine::LogCapture& log() { return harness_->log(); }
    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    // A new process on the same store: the fakes keep what they hold.
    void restartProcess() {
        harness_.reset();
        prefs_.restart();
        harness_ = std::make_unique<testing_support::Harness>();
        game::GameDataManager::ensure();
    }

    engine::FakeServices fakes;

private:
    testing_support::TempDataFolder folder_;
    testing_support::TempPrefs prefs_{folder_.path()};
    std::unique_ptr<testing_support::Harness> harness_ = std::make_unique<testing_support::Harness>();
};

} // namespace services_tests
