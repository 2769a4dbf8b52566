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
        EXPECT_NE(*inside.begin(), "..");
    }
}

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
    std::ofstream(file) << "[1,2,3]";
    EXPECT_TRUE(DataFile::readJsonObject(file).empty());
    EXPECT_TRUE(fs::exists(folder.path() / "store.json.corrupt"));
    EXPECT_FALSE(fs::exists(file));
    Log::setEcho(true);
}
