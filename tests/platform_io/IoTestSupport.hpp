#pragma once
// Shared pieces of the io tests: a fresh data folder per test and scoped
// environment variables.
#include "harness/TempPrefs.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/Prefs.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace engine::testing_io {

// Names with control characters, printable in a failure message.
inline std::string quotedForTest(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) out += "\\x" + std::to_string(static_cast<int>(c));
        else out += c;
    }
    return out.size() > 80 ? out.substr(0, 80) + "..." : out;
}

// A new empty folder, reached through a link as many players' data folders are.
using TempFolder = testing_support::TempDataFolder;

// Sets (or, with none, unsets) an environment variable for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Each test gets its own data folder and an empty in-memory preference store.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppPaths::setDataDir(folder_.path());
        Prefs::useStore(PrefsStore::openInMemory());
    }
    void TearDown() override {
        Prefs::close();
        AppPaths::clearDataDir();
    }
    const std::filesystem::path& dataDir() const { return folder_.path(); }
    const std::filesystem::path& realDataDir() const { return folder_.realPath(); }

public:
    static void writeRaw(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string readRaw(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    TempFolder folder_;
};

} // namespace engine::testing_io
