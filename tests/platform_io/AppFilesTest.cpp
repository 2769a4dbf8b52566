/*
 * Checks how AppFiles reads, writes and removes files by relative name inside one folder, and
 * which names and links it turns away. The tests work on real files: they prepare the data folder
 * from outside with std::filesystem, call AppFiles, then look at both the result and the disk. A
 * LogCapture placed just before the calls counts messages, so a refusal is checked by its reason
 * as well as by its return value. The preferences database lives in the same folder, and AppFiles
 * must not reach it by name or by link.
 */
#include "IoTestSupport.hpp"

#include <chrono>

#include "platform/core/Log.hpp"
#include "platform/io/AppFiles.hpp"

namespace engine::testing_io {
namespace {
namespace fs = std::filesystem;

using AppFilesTest = IoTest;

TEST_F(AppFilesTest, NameCheck) {
    // Dots are refused only as whole path parts, so a hidden file and "x..y" pass. The database's
    // name is reserved at the top of the data folder and is an ordinary name in a subfolder.
    const char* good[] = {"a.txt", "moreapps.json", "cache/icon1.png", "a/b/c.bin", ".hidden", "x..y", "-dash",
                          "Süß.txt", "prefs.txt", "cache/prefs.sqlite3"};
    for (const char* n : good) EXPECT_TRUE(AppFiles::isSafeName(n)) << n;
    // These are std::string values with a length where needed, since a plain C string would end at
    // the zero byte and test just "a". The database's companion files, which share its name as a
    // prefix, are refused too, as are names that are too long.
    const std::string bad[] = {"",        "/etc/passwd", "..",           "../x",          "a/../../x",
                               "a/..",    ".",           "./a",          "a/./b",         "a//b",
                               "a/",      "a\\b",        "..\\x",        std::string("a\0b", 3), "a\nb",
                               "a\tb",    "a\x7f",       "prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3.corrupt-1",
                               std::string(300, 'x'),    std::string(2000, 'a')};
    for (const std::string& n : bad) EXPECT_FALSE(AppFiles::isSafeName(n)) << quotedForTest(n);
}

TEST_F(AppFilesTest, RefusedNamesTouchNothingAndReportFailure) {
    TempFolder outside;
    const std::string target = (outside.path() / "victim").string();
    // The target is an absolute path in another folder, and the entry after it tries to climb out
    // of the data folder with "..".
    const std::string names[] = {"", target, "../" + fs::path(target).filename().string(), "a\\b",
                                 std::string("x\0y", 3), "prefs.sqlite3"};
    for (const std::string& n : names) {
        SCOPED_TRACE(quotedForTest(n));
        // Made anew for each name, so the count of 5 below is one message for each of the five
        // calls on that name.
        LogCapture log;
        EXPECT_FALSE(AppFiles::writeText(n, "pwned"));
        EXPECT_FALSE(AppFiles::readText(n).has_value());
        EXPECT_FALSE(AppFiles::exists(n));
        EXPECT_FALSE(AppFiles::remove(n));
        EXPECT_FALSE(AppFiles::resolve(n).has_value());
        EXPECT_EQ(log.count("Refused file name"), 5);
    }
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_empty(dataDir()));
}

TEST_F(AppFilesTest, TextAndBytesRoundTripAndParentFoldersAreCreated) {
    EXPECT_TRUE(AppFiles::writeText("notes.txt", "first"));
    EXPECT_TRUE(AppFiles::writeText("notes.txt", "second, longer text"));
    EXPECT_EQ(AppFiles::readText("notes.txt"), "second, longer text");
    // Zeros, a line feed and a carriage return would show a read that stops early or a translation
    // of line ends.
    const std::vector<std::uint8_t> bytes = {0, 1, 255, 0, 10, 13};
    EXPECT_TRUE(AppFiles::writeBytes("cache/deep/icon.bin", bytes));
    EXPECT_EQ(AppFiles::readBytes("cache/deep/icon.bin"), bytes);
    EXPECT_TRUE(AppFiles::exists("cache/deep/icon.bin"));
    EXPECT_FALSE(AppFiles::exists("cache/deep")) << "a folder is not a file";
    EXPECT_TRUE(AppFiles::writeText("empty", ""));
    // An empty file gives an empty text, which differs from the missing value returned for a file
    // that does not exist.
    EXPECT_EQ(AppFiles::readText("empty"), "");
    EXPECT_TRUE(fs::exists(dataDir() / "cache" / "deep" / "icon.bin"));
}

TEST_F(AppFilesTest, WritesLeaveNoTemporaryFilesBehind) {
    // Three writes replace the same file with a's, b's and c's in turn; the last check expects the
    // c's.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AppFiles::writeText("f.txt", std::string(100000, 'a' + i)));
    // The target is a folder with something in it, so the write cannot finish and has to clear up
    // its temporary file on the failing path as well.
    fs::create_directory(dataDir() / "taken");
    writeRaw(dataDir() / "taken" / "inside", "x");
    LogCapture log;
    EXPECT_FALSE(AppFiles::writeText("taken", "data")) << "a folder cannot be overwritten";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dataDir())) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"f.txt", "taken"}));
    EXPECT_EQ(AppFiles::readText("f.txt"), std::string(100000, 'c'));
}

// Files for people and other tools: the mode of the file replaced is kept
// (0644 for a new one) where the data folder's own files stay private.
TEST_F(AppFilesTest, SharedFilesKeepTheirModeAndTheLeftoversOfCutWritesGo) {
    TempFolder folder;
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
    ASSERT_TRUE(AppFiles::writeTextIn(folder.path(), "private.json", "{}"));
    // An ordinary write gives a file that only its owner can read and write (0600), unlike the
    // shared form below.
    EXPECT_EQ(mode(folder.path() / "private.json"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(AppFiles::writeSharedTextIn(folder.path(), "new.json", "{}"));
    EXPECT_EQ(mode(folder.path() / "new.json"), fs::perms(0644));
    // 0640 is neither the private mode nor the 0644 of a new shared file, so finding it after the
    // next write shows that it was taken from the replaced file.
    fs::permissions(folder.path() / "new.json", fs::perms(0640));
    ASSERT_TRUE(AppFiles::writeSharedTextIn(folder.path(), "new.json", "{\"a\": 1}"));
    EXPECT_EQ(mode(folder.path() / "new.json"), fs::perms(0640)) << "the replaced file's mode";
    EXPECT_EQ(AppFiles::readTextIn(folder.path(), "new.json"), "{\"a\": 1}");

    // Two names have the shape of a temporary file, ".write-" and six characters; the third shares
    // the prefix but not the length.
    const fs::path stale = folder.path() / ".write-Ab12Cd", fresh = folder.path() / ".write-Ef34Gh";
    const fs::path other = folder.path() / ".write-notours.txt";
    for (const fs::path& p : {stale, fresh, other}) std::ofstream(p) << "half";
    // Dated back after the writing, which would otherwise set the time to now. The old file of
    // another name can then survive only by its name, and the fresh one only by its age.
    for (const fs::path& p : {stale, other}) fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    LogCapture log;
    ASSERT_TRUE(AppFiles::writeSharedTextIn(folder.path(), "new.json", "{}"));
    EXPECT_FALSE(fs::exists(stale)) << "an old leftover of ours goes";
    EXPECT_EQ(log.count("left by a write that did not finish"), 1);
    EXPECT_TRUE(fs::exists(fresh)) << "a write that may still be going on is left alone";
    EXPECT_TRUE(fs::exists(other)) << "a file of another name is not ours";
}

// A write of ours cut short (the game killed, the power gone) leaves its
// temporary file; the next write into that folder, of any file, removes it
// once it is old, while a recent one (a write still going on) stays.
TEST_F(AppFilesTest, EveryWriteRemovesTheOldLeftoversOfCutWritesInItsFolder) {
    ASSERT_TRUE(AppFiles::writeText("promo/adsMore.json", "{}"));
    const fs::path folder = dataDir() / "promo";
    const fs::path stale = folder / ".write-Ab12Cd", fresh = folder / ".write-Ef34Gh";
    for (const fs::path& p : {stale, fresh}) std::ofstream(p) << "half a list";
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    LogCapture log;
    // The clean-up covers just the folder the file is written to, here promo/pictures, and does
    // not climb to its parent.
    ASSERT_TRUE(AppFiles::writeBytes("promo/pictures/berry.jpg", std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fs::exists(stale)) << "another folder's write leaves it";
    // Writing a different file in the same folder is enough to remove the leftover.
    ASSERT_TRUE(AppFiles::writeText("promo/adsFull.json", "{}"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(log.count("left by a write that did not finish"), 1);
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_EQ(AppFiles::readText("promo/adsMore.json"), "{}");
}

TEST_F(AppFilesTest, MissingFilesAreAQuietMiss) {
    LogCapture log;
    EXPECT_FALSE(AppFiles::readText("nothing.json").has_value());
    EXPECT_FALSE(AppFiles::exists("nothing.json"));
    // Removing a file that is not there counts as success, since the result asked for already
    // holds. A refused name, by contrast, reports failure and logs it.
    EXPECT_TRUE(AppFiles::remove("nothing.json"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AppFilesTest, SymbolicLinksCannotLeadOutOfTheFolder) {
    TempFolder outside;
    writeRaw(outside.path() / "secret", "outside data");
    fs::create_directory_symlink(outside.path(), dataDir() / "escape");
    fs::create_symlink(outside.path() / "secret", dataDir() / "secret-link");
    // Opening the store and letting it go at once leaves a real database file for the link to
    // point to.
    PrefsStore::open(dataDir()).reset();
    fs::create_symlink(dataDir() / PrefsStore::kFileName, dataDir() / "prefs-link");
    LogCapture log;
    EXPECT_FALSE(AppFiles::writeText("escape/planted", "x"));
    EXPECT_FALSE(AppFiles::readText("escape/secret").has_value());
    EXPECT_FALSE(AppFiles::readText("secret-link").has_value());
    EXPECT_FALSE(AppFiles::writeText("secret-link", "overwritten"));
    EXPECT_FALSE(AppFiles::writeText("prefs-link", "overwritten"));
    EXPECT_FALSE(AppFiles::remove("escape/secret"));
    // The five are a write and a read through the linked folder, a read and a write through the
    // linked file, and the removal. The write through prefs-link stays inside the data folder, so
    // it is refused for a reason of its own, counted next.
    EXPECT_EQ(log.count("leads outside the data folder"), 5);
    EXPECT_EQ(log.count("leads to the preferences database"), 1);
    EXPECT_FALSE(fs::exists(outside.path() / "planted"));
    EXPECT_EQ(readRaw(outside.path() / "secret"), "outside data");
    // Opening the database again and storing a value shows that the refused write did not damage
    // it.
    EXPECT_TRUE(PrefsStore::open(dataDir())->setInt("still", 1)) << "the database must be untouched";
}

TEST_F(AppFilesTest, LinksThatStayInsideWorkAndRemoveTakesTheLinkOnly) {
    ASSERT_TRUE(AppFiles::writeText("real.txt", "inside"));
    fs::create_symlink(dataDir() / "real.txt", dataDir() / "alias.txt");
    EXPECT_EQ(AppFiles::readText("alias.txt"), "inside");
    EXPECT_TRUE(AppFiles::remove("alias.txt"));
    // symlink_status looks at the link itself; a plain exists() would follow it and answer for its
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dataDir() / "alias.txt")));
    EXPECT_EQ(AppFiles::readText("real.txt"), "inside");
}

TEST_F(AppFilesTest, LinksToNothingAreRefused) {
    TempFolder outside;
    // The target does not exist, so a plain existence check would take the link for a free name,
    // and a write that followed it would create the file in the other folder.
    fs::create_symlink(outside.path() / "not-yet", dataDir() / "dangling");
    fs::create_directory_symlink(outside.path() / "no-dir", dataDir() / "dangling-dir");
    LogCapture log;
    EXPECT_FALSE(AppFiles::writeText("dangling", "data"));
    EXPECT_FALSE(AppFiles::writeText("dangling-dir/file", "data"));
    EXPECT_FALSE(AppFiles::readText("dangling").has_value());
    // One message for each of the three calls: two writes and a read.
    EXPECT_EQ(log.count("link to nothing"), 3);
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

} // namespace
} // namespace engine::testing_io
