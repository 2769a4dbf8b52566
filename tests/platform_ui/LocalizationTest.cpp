/*
 * Checks how terms are looked up, how languages are switched and refused, and how a label follows
 * the language. Each fixture test writes small JSON tables to a temporary directory, points
 * Localization at it, and then asks for terms through static calls. Since that directory setting
 * is shared by the whole process, it is saved before a test and put back after. The last test
 * leaves the fixture out and looks for a few terms without those tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::UiInput;

class LocalizationTest : public ::testing::Test {
protected:
    Harness h;
    UiInput input{h};
    std::filesystem::path dir;
    std::string savedDir;

    void SetUp() override {
        // Must be read before setDirectory() below replaces it, or TearDown would have nothing to
        // go back to.
        savedDir = Localization::directory();
        // The test's own name is part of the path, so tests don't read each other's tables.
        dir = std::filesystem::temp_directory_path() /
              ("l10n_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        write("en", R"({"TARGET": "TARGET", "WEAPON": "WEAPON", "PLAY": "Play"})");
        // WEAPON is left out on purpose, for the fallback to English.
        write("de", R"({"TARGET": "ZIEL", "PLAY": "Spielen"})");
        Localization::setDirectory(dir.string());
    }
    void TearDown() override {
        // Restored before the files go, so Localization is not left pointing at a removed
        // directory.
        Localization::setDirectory(savedDir);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& lang, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and is complete when a test loads it.
        std::ofstream(dir / (lang + ".json")) << text;
    }
};

TEST_F(LocalizationTest, MissingTermShowsTheKeyAndWarnsOncePerKey) {
    EXPECT_EQ(Localization::get("NO_SUCH_TERM"), "NO_SUCH_TERM");
    EXPECT_EQ(Localization::get("NO_SUCH_TERM"), "NO_SUCH_TERM");
    EXPECT_EQ(Localization::get("OTHER"), "OTHER");
    // Asked for twice above but logged once, while the other key still gets a warning of its own.
    EXPECT_EQ(h.log().count("Localization key not found: 'NO_SUCH_TERM'"), 1);
    EXPECT_EQ(h.log().count("Localization key not found: 'OTHER'"), 1);
}

TEST_F(LocalizationTest, OtherLanguagesFallBackToEnglish) {
    ASSERT_TRUE(Localization::setLanguage("de"));
    EXPECT_EQ(Localization::get("TARGET"), "ZIEL");
    EXPECT_EQ(Localization::get("WEAPON"), "WEAPON");
    // The list comes from the tables in the directory, "de" before "en".
    EXPECT_EQ(Localization::languages(), (std::vector<std::string>{"de", "en"}));
}

TEST_F(LocalizationTest, BrokenOrUnsafeLanguagesAreRefusedAndTheCurrentOneStays) {
    ASSERT_TRUE(Localization::setLanguage("de"));
    // Each case fails at another stage: "fr" is cut off and does not parse, "it" parses but holds
    // a number for a term, "xx" has no file, and "../de" is turned down for its name.
    write("fr", R"({"TARGET": "CIBLE", )");
    write("it", R"({"TARGET": 5})");
    struct Case {
        const char* language;
        const char* logged;
    } cases[] = {
        {"fr", "is not a JSON object of terms"},
        {"it", "the text of 'TARGET' is not a string"},
        {"xx", "no table for language 'xx'"},
        {"../de", "refused language name '../de'"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Localization::setLanguage(c.language)) << c.language;
        EXPECT_TRUE(h.log().contains(LogLevel::Error, c.logged)) << c.language;
        EXPECT_EQ(Localization::language(), "de");
        // The term is read again after each refusal, because a half-loaded table could spoil the
        // texts even when the language's name is still right.
        EXPECT_EQ(Localization::get("TARGET"), "ZIEL");
    }
}

TEST_F(LocalizationTest, LocalizeSetsItsLabelAndFollowsTheLanguage) {
    UIRoot* root = UIRoot::create();
    SceneObject* o = h.engine().create("TargetName", root->gameObject());
    auto* label = o->addComponent<Label>("?");
    auto* loc = o->addComponent<Localize>();
    loc->setTerm("TARGET");
    EXPECT_EQ(label->text(), "TARGET");
    // No step runs in this test: the label is rewritten within setLanguage() itself, and a term
    // set later is read in the language then current.
    Localization::setLanguage("de");
    EXPECT_EQ(label->text(), "ZIEL");
    loc->setTerm("PLAY");
    EXPECT_EQ(label->text(), "Spielen");
}

TEST(LocalizationContent, EnglishTableLoadsAndHoldsTheNamedTerms) {
    Harness h;
    // A plain TEST, so none of the fixture's temporary tables are written or pointed at here.
    Localization::reset();
    for (const char* term : {"TARGET", "WEAPON", "You will be rewarded by collecting"}) EXPECT_TRUE(Localization::has(term)) << term;
    EXPECT_FALSE(h.log().contains(LogLevel::Error, "Localization"));
}

} // namespace
