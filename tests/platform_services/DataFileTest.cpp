/*
 * Checks how names become paths under a data folder and how JSON stores are written and read back.
 * The name table compares what DataFile::resolve accepts with the expected answer, then looks at
 * where an accepted path lands. The store tests put a file, a link or damaged text in a temporary
 * folder, call readJsonObject or writeJson, and look at both the result and the files left on
 * disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServiceTestSupport.hpp"
#include "platform/services/DataFile.hpp"

using namespace engine;
namespace fs = std::filesystem;

struct NameCase {
    std::string name;
    bool safe;
};

class OutsideNames : public svc_test::ServiceTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OutsideNames, ANameFromOutsideCannotLeaveTheDataFolder) {
    svc_test::TempFolder folder;
    auto resolved = DataFile::resolve(folder.path(), GetParam().name);
    EXPECT_EQ(resolved.has_value(), GetParam().safe);
    if (resolved) {
        // Whatever was accepted names a place inside the folder.
        auto inside = fs::weakly_canonical(*resolved).lexically_relative(fs::weakly_canonical(folder.path()));
        EXPECT_FALSE(inside.empty());
        // For a folder /tmp/d, an accepted sub/dir.png comes out as sub/dir.png, while a path to
        // /tmp/x would come out as ../x, whose first part is the one tested here.
        EXPECT_NE(*inside.begin(), "..");
    }
}

// Refusal goes by the parts of a name, not only by where it ends: a/./b would stay in the folder
// and is still refused, while sub/dir.png passes. The name with a NUL is built with its length, 8,
// because from a plain literal the string would stop at nul.
INSTANTIATE_TEST_SUITE_P(Table, OutsideNames,
                         ::testing::Values(NameCase{"icon_01.png", true}, NameCase{"adsFull.json", true},
                                           NameCase{"promo-big.jpg", true}, NameCase{"..", false}, NameCase{".", false},
                                           NameCase{"../prefs.db", false}, NameCase{"../../x", false},
                                           NameCase{"/etc/passwd", false}, NameCase{"sub/dir.png", true}, NameCase{"sub/../../x", false},
                                           NameCase{"back\\slash", false}, NameCase{"", false},
                                           NameCase{"name with space", true}, NameCase{std::string("nul\0byte", 8), false}, NameCase{"a/./b", false},
                                           NameCase{"nl\nname", false}));

TEST(DataFileJson, WritesReplaceWholeAndMissingFilesReadAsEmpty) {
    svc_test::TempFolder folder;
    auto file = folder.path() / "store.json";
    EXPECT_TRUE(DataFile::readJsonObject(file).empty());
    ASSERT_TRUE(DataFile::writeJson(file, {{"a", 1}}));
    ASSERT_TRUE(DataFile::writeJson(file, {{"b", 2}}));
    auto j = DataFile::readJsonObject(file);
    EXPECT_FALSE(j.contains("a"));
    EXPECT_EQ(j["b"], 2);
    EXPECT_FALSE(fs::exists(folder.path() / "store.json.tmp"));
}

TEST(DataFileJson, AJsonValueThatIsNotAnObjectCountsAsCorrupt) {
    Log::setEcho(false);
    svc_test::TempFolder folder;
    auto file = folder.path() / "store.json";
    // The temporary stream closes at the end of this statement, so the text is written before the
    // read. It is valid JSON, so it can only be turned down for its type.
    std::ofstream(file) << "[1,2,3]";
    EXPECT_TRUE(DataFile::readJsonObject(file).empty());
    EXPECT_TRUE(fs::exists(folder.path() / "store.json.corrupt"));
    EXPECT_FALSE(fs::exists(file));
    Log::setEcho(true);
}

TEST(DataFileJson, ASecondDamagedFileNeverReplacesTheFirstOnesCopy) {
    Log::setEcho(false);
    svc_test::TempFolder folder;
    auto file = folder.path() / "store.json";
    auto bytes = [](const fs::path& f) {
        std::ifstream in(f);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Each read moves the damaged file away, so the next round writes a new store.json. The copies
    // are numbered from the second on: .corrupt, .corrupt-2, .corrupt-3.
    for (const char* damage : {"{\"first\": ", "[\"second\"]", "third"}) {
        std::ofstream(file) << damage;
        EXPECT_TRUE(DataFile::readJsonObject(file).empty());
    }
    Log::setEcho(true);
    EXPECT_EQ(bytes(folder.path() / "store.json.corrupt"), "{\"first\": ");
    EXPECT_EQ(bytes(folder.path() / "store.json.corrupt-2"), "[\"second\"]");
    EXPECT_EQ(bytes(folder.path() / "store.json.corrupt-3"), "third");
}

TEST(DataFileJson, PlantedLinksNeverLetAWriteReachOutsideTheFolder) {
    Log::setEcho(false);
    svc_test::TempFolder folder, outside;
    const auto victim = outside.path() / "victim.txt";
    std::ofstream(victim) << "outside";
    const auto file = folder.path() / "notifications.json";
    // A link at the fixed temporary name the old writer used, and one at the store itself.
    fs::create_symlink(victim, folder.path() / "notifications.json.tmp");
    // The link at the temporary name must neither stop the write nor be written through; the
    // victim's text is compared at the end.
    EXPECT_TRUE(DataFile::writeJson(file, {{"a", 1}}));
    EXPECT_EQ(DataFile::readJsonObject(file)["a"], 1);
    fs::remove(file);
    fs::create_symlink(victim, file);
    EXPECT_FALSE(DataFile::writeJson(file, {{"b", 2}})) << "a link out of the folder is refused";
    EXPECT_TRUE(DataFile::readJsonObject(file).empty());
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "outside");
    // symlink_status describes the link itself, where status would follow it and report the
    // victim's regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file))) << "a link is never moved aside as corrupt";
    Log::setEcho(true);
}

TEST(DataFileJson, DeeplyNestedStoresAreMovedAsideNotCrashed) {
    Log::setEcho(false);
    svc_test::TempFolder folder;
    auto file = folder.path() / "game_services.json";
    // The brackets balance, so the text is well-formed and its 100000 levels alone make it count
    // as damaged.
    std::ofstream(file) << "{\"achievements\": " << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_TRUE(DataFile::readJsonObject(file).empty());
    EXPECT_TRUE(fs::exists(folder.path() / "game_services.json.corrupt"));
    Log::setEcho(true);
}
