// The words of every guided step as a player reads them: each sentence set
// apart from the next, and the level's own pieces named as the level draws
// them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/l10n/Localization.hpp"
#include "tutorial/GuideTypeData.hpp"

namespace {

using game::GuideTypeData;

// The words of level n's step s in the player's language.
std::string stepWords(int n, int s) {
    return engine::Localization::get(GuideTypeData::guidegamelnewplay_label[size_t(n - 1)][size_t(s)][0]);
}

// The words of level n's steps, joined.
std::string wordsOf(int n) {
    std::string all;
    for (int s = 0; s < GuideTypeData::guidegamelnewplay_num[size_t(n - 1)]; ++s) all += stepWords(n, s) + " ";
    return all;
}

} // namespace

TEST(TutorialWords, EverySentenceStandsApartFromTheNext) {
    const std::regex run_on("[.!?,][A-Za-z]");
    for (int n = 1; n <= GuideTypeData::kLevels; ++n)
        for (int s = 0; s < GuideTypeData::guidegamelnewplay_num[size_t(n - 1)]; ++s)
            EXPECT_FALSE(std::regex_search(stepWords(n, s), run_on)) << "level " << n << " step " << s << ": " << stepWords(n, s);
}

// The bear beside level 8's board and the chests of level 15 are called what they look like.
TEST(TutorialWords, EachLevelNamesWhatItShows) {
    const struct {
        int level;
        const char* shown;
        const char* notShown;
    } cases[] = {{8, "bear", "tiger"}, {15, "chest", "Cream"}};
    for (const auto& c : cases) {
        const std::string words = wordsOf(c.level);
        EXPECT_NE(words.find(c.shown), std::string::npos) << "level " << c.level << ": " << words;
        EXPECT_EQ(words.find(c.notShown), std::string::npos) << "level " << c.level << ": " << words;
    }
}
