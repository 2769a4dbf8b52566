/*
 * Checks how AppPaths settles on the data, content and generated folders. A folder set by code or
 * by the command line wins over the environment, XDG_DATA_HOME wins over HOME, and the content
 * folder has its own variable with a built-in fallback. The chosen data folder is static state
 * shared by the whole process, so it is cleared between cases and after each test. Environment
 * changes are held by ScopedEnv objects that must stay alive during the calls they are meant to
 * affect.
 */
#include "IoTestSupport.hpp"

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"

namespace engine::testing_io {
namespace {
namespace fs = std::filesystem;

class AppPathsTest : public ::testing::Test {
protected:
    // A set folder beats the environment, so one left behind would decide the result of the next
    // test that expects the XDG rules.
    void TearDown() override { AppPaths::clearDataDir(); }
    TempFolder home_;
};

TEST_F(AppPathsTest, DataFolderFollowsTheXdgRulesAndIsCreatedOnDemand) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", (home_.path() / "xdg").string(), home_.path() / "xdg" / "candy-grove"},
        {"XDG_DATA_HOME unset", std::nullopt, home_.path() / ".local" / "share" / "candy-grove"},
        {"XDG_DATA_HOME empty", std::string(), home_.path() / ".local" / "share" / "candy-grove"},
        {"XDG_DATA_HOME relative is ignored", std::string("relative/dir"),
         home_.path() / ".local" / "share" / "candy-grove"},
    };
    // Needed before the loop: three of the four cases fall back to HOME, and dataDir() creates
    // what it returns, so the real home folder would be written to.
    ScopedEnv home("HOME", home_.path().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // This call creates the folder, so it has to come before the directory check.
        EXPECT_EQ(AppPaths::dataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(AppPathsTest, AFolderSetAtStartWinsAndIsMadeAbsolute) {
    ScopedEnv xdg("XDG_DATA_HOME", (home_.path() / "xdg").string());
    AppPaths::setDataDir(home_.path() / "chosen");
    EXPECT_EQ(AppPaths::dataDir(), home_.path() / "chosen");
    EXPECT_TRUE(fs::is_directory(home_.path() / "chosen"));
    AppPaths::setDataDir("relative-data");
    EXPECT_TRUE(AppPaths::dataDir().is_absolute());
    // The relative folder was made outside the temporary one, so it is removed by hand, while
    // dataDir() still names it.
    fs::remove(AppPaths::dataDir());
    AppPaths::clearDataDir();
    EXPECT_EQ(AppPaths::dataDir(), home_.path() / "xdg" / "candy-grove");
}

TEST_F(AppPathsTest, CommandLineOption) {
    const std::string dir = (home_.path() / "cli").string();
    const std::string joined = "--data-dir=" + dir;
    {
        const char* argv[] = {"game", "--windowed", "--data-dir", dir.c_str()};
        EXPECT_TRUE(AppPaths::applyCommandLine(4, argv));
        EXPECT_EQ(AppPaths::dataDir(), fs::path(dir));
    }
    // Both spellings expect the same folder; without this reset the second could pass on the value
    // left by the first.
    AppPaths::clearDataDir();
    {
        const char* argv[] = {"game", joined.c_str()};
        EXPECT_TRUE(AppPaths::applyCommandLine(2, argv));
        EXPECT_EQ(AppPaths::dataDir(), fs::path(dir));
    }
    AppPaths::clearDataDir();
    for (const char* bad : {"--data-dir", "--data-dir="}) {
        const char* argv[] = {"game", bad};
        LogCapture log;
        EXPECT_FALSE(AppPaths::applyCommandLine(2, argv)) << bad;
        EXPECT_TRUE(log.contains(LogLevel::Error, "--data-dir needs a folder"));
    }
    const char* none[] = {"game", "--other"};
    // True means the arguments held no mistake, not that a folder was chosen.
    EXPECT_TRUE(AppPaths::applyCommandLine(2, none));
}

TEST_F(AppPathsTest, ContentAndGeneratedFolders) {
    {
        ScopedEnv env("CANDY_GROVE_CONTENT", std::nullopt);
        EXPECT_EQ(AppPaths::contentDir(), fs::path(GAME_CONTENT_DIR).lexically_normal());
    }
    ScopedEnv env("CANDY_GROVE_CONTENT", home_.path().string());
    EXPECT_EQ(AppPaths::contentDir(), home_.path());
    EXPECT_EQ(AppPaths::contentPath("data/Vorelin_data.json"), home_.path() / "data" / "Vorelin_data.json");
    EXPECT_EQ(AppPaths::generatedDir(), fs::path(GAME_GENERATED_DIR).lexically_normal());
}

} // namespace
} // namespace engine::testing_io
