// Every shipped level, opened in the editor and saved unchanged, loads back as
// the same level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "level/LevelEditor.hpp"
#include "level/LevelFile.hpp"
#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"

namespace {

// Turns the numbered level files in the content folder into one test each. The numbers are
// collected while the suite is being instantiated; each test then reads its file, opens it in an
// editor of its own, saves it without an edit into a temporary folder and reads that copy back.
// The two loaded levels are compared field by field, with the layout arrays handled by a helper,
// so a failure names the field that changed.
std::vector<int> shippedLevels() {
    std::vector<int> out;
    const std::regex name("([0-9]+)\\.json");
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / "levels")) {
        std::smatch m;
        // The name needs a variable of its own: the match results point into this string and are
        // read after the match.
        const std::string file = e.path().filename().string();
        // The whole name has to match, so "12.json" gives 12 while "12.unsaved.json" is passed
        // over.
        if (std::regex_match(file, m, name)) out.push_back(std::stoi(m[1]));
    }
    // A directory is listed in no particular order; sorting the numbers keeps the order of the
    // tests steady and puts 10 after 9.
    std::sort(out.begin(), out.end());
    return out;
}

void expectSameLayout(const game::BoardLayout& a, const game::BoardLayout& b) {
    EXPECT_EQ(a.panelArray, b.panelArray);
    EXPECT_EQ(a.pStrength, b.pStrength);
    EXPECT_EQ(a.pieceArray, b.pieceArray);
    EXPECT_EQ(a.colorArray, b.colorArray);
    // The loop below indexes both arrays by one counter, so a difference in size ends the helper
    // here. A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(a.multiPanelArray.size(), b.multiPanelArray.size());
    for (size_t i = 0; i < a.multiPanelArray.size(); ++i) {
        EXPECT_EQ(a.multiPanelArray[i].panelArray, b.multiPanelArray[i].panelArray) << "cell " << i;
        EXPECT_EQ(a.multiPanelArray[i].pStrength, b.multiPanelArray[i].pStrength) << "cell " << i;
    }
    ASSERT_EQ(a.colorWeight.size(), b.colorWeight.size());
    for (size_t i = 0; i < a.colorWeight.size(); ++i) {
        EXPECT_EQ(a.colorWeight[i].useWeights, b.colorWeight[i].useWeights) << "cell " << i;
        EXPECT_EQ(a.colorWeight[i].weights, b.colorWeight[i].weights) << "cell " << i;
    }
    EXPECT_EQ(a.subPanelTBArray, b.subPanelTBArray);
    EXPECT_EQ(a.spTBStrength, b.spTBStrength);
    EXPECT_EQ(a.subPanelLRArray, b.subPanelLRArray);
    EXPECT_EQ(a.spLRStrength, b.spLRStrength);
    EXPECT_EQ(a.subPanelLRAltArray, b.subPanelLRAltArray);
    EXPECT_EQ(a.spLRAltStrength, b.spLRAltStrength);
    EXPECT_EQ(a.randomOnStart, b.randomOnStart);
    ASSERT_EQ(a.randomPanelLimit.size(), b.randomPanelLimit.size());
    for (size_t i = 0; i < a.randomPanelLimit.size(); ++i) EXPECT_EQ(a.randomPanelLimit[i].randomLimit, b.randomPanelLimit[i].randomLimit);
}

class ShippedLevelRoundTrip : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(ShippedLevelRoundTrip, SavedUnchangedItLoadsBackAsTheSameLevel) {
    testing_support::Harness h;
    testing_support::TempDataFolder saves;
    const std::string path = (std::filesystem::path(GAME_CONTENT_DIR) / "levels" / (std::to_string(GetParam()) + ".json")).string();
    const game::LevelLoad original = game::readLevelFile(path);
    // The level is dereferenced further down, so a file that does not load has to end the test
    // here, with the loader's reason.
    ASSERT_TRUE(original.level) << original.error;

    game::LevelEditor editor;
    ASSERT_TRUE(editor.open(path)) << editor.message();
    EXPECT_EQ(editor.problem(), "");
    ASSERT_TRUE(editor.save(saves.path())) << editor.message();
    const game::LevelLoad back = game::readLevelFile((saves.path() / (std::to_string(GetParam()) + ".json")).string());
    ASSERT_TRUE(back.level) << back.error;

    const game::LevelFile& a = *original.level;
    const game::LevelFile& b = *back.level;
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.tutorial, b.tutorial);
    EXPECT_EQ(a.gameManager, b.gameManager);
    EXPECT_EQ(a.goals, b.goals);
    EXPECT_EQ(a.kinds, b.kinds);
    EXPECT_EQ(a.order.pieces, b.order.pieces);
    EXPECT_EQ(a.order.panels, b.order.panels);
    EXPECT_EQ(a.order.walls, b.order.walls);
    expectSameLayout(*a.layout, *b.layout);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelFile, ShippedLevelRoundTrip, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<int>& i) { return "level_" + std::to_string(i.param); });
