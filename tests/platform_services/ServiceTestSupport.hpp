#pragma once
// Shared bits of the service tests: a clean main-thread queue per test, a
// fake clock, a temporary data folder, and a bounded wait for real I/O.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/core/MainThread.hpp"

namespace svc_test {

// Runs the main-thread queue until it is empty (work posted while draining
// included), as frames would.
inline int pump() {
    int total = 0;
    for (int i = 0; i < 100; ++i) {
        int n = engine::MainThread::drain();
        total += n;
        if (n == 0) break;
    }
    return total;
}

// Drains the main-thread queue until `done` holds or the time runs out; for
// tests that wait on a real socket.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        engine::MainThread::drain();
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct FakeClock {
    double t = 1000;
    std::function<double()> fn() {
        return [this] { return t; };
    }
};

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("svc-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::clear();
        engine::Log::setEcho(false);
    }
    void TearDown() override {
        engine::MainThread::clear();
        engine::Log::setEcho(true);
    }
};

} // namespace svc_test
