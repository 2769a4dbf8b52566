// The game reads its content from the folder CANDY_GROVE_CONTENT names: a
// copy of content/ with its own level 1, texts and service settings, and
// without level 2, is what the booted game sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameBoot.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "harness/ContentCopy.hpp"
#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/ui/Label.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Edits a private copy of the content, boots the game and checks that each edit shows. SetUp makes
// the edits through readJson and writeJson after the members are built: the temporary folder
// first, then the copy and the preferences inside it. The 7 moves, the changed TARGET text and the
// COPY-banner id are marks to know the copy by. The removed level 2 tests the reverse, that a
// missing file is reported and not fetched from another folder.
json readJson(const fs::path& p) { return json::parse(std::ifstream(p)); }
void writeJson(const fs::path& p, const json& j) { std::ofstream(p) << j.dump(2); }

class ContentCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove(copy_ / "levels" / "2.json");

        json level = readJson(copy_ / "levels" / "1.json");
        level["goals"]["allowedMoves"] = 7;
        writeJson(copy_ / "levels" / "1.json", level);
        json texts = readJson(copy_ / "l10n" / "en.json");
        texts["TARGET"] = "AIM OF THE COPY";
        writeJson(copy_ / "l10n" / "en.json", texts);
        json settings = readJson(copy_ / "settings" / "services.json");
        settings["mobileAds"]["bannerId"] = "COPY-banner";
        writeJson(copy_ / "settings" / "services.json", settings);
    }

    testing_support::TempDataFolder folder_;
    testing_support::ContentCopy content_{folder_.path() / "content"};
    const fs::path& copy_ = content_.path();
    testing_support::TempPrefs prefs_{folder_.path() / "data"};
};

TEST_F(ContentCopyTest, TheGameReadsTheCopysLevelTextsAndSettings) {
    testing_support::Harness h;
    game::registerGame(h.engine());

    h.engine().loadSceneNow("1");
    h.step();
    // Valid only while level 1 is open: loading the next scene leaves running null, so wc must not
    // be used after that.
    const game::WinningConditions* wc = game::WinningConditions::running.get();
    ASSERT_NE(wc, nullptr) << "level 1 of the copy opens";
    EXPECT_EQ(wc->allowedMoves, 7);
    const game::GameUIManager* gum = game::RunningLevel::gm->gum.get();
    ASSERT_NE(gum, nullptr);
    ASSERT_TRUE(gum->moveleftLabel);
    EXPECT_EQ(gum->moveleftLabel->text(), "7") << "the HUD shows the copy's move limit";

    EXPECT_EQ(engine::Localization::get("TARGET"), "AIM OF THE COPY");
    // Loads the settings afresh from the default path, so this checks where defaultFile points and
    // not what a running service holds.
    EXPECT_EQ(engine::ServiceSettings::loadFile(engine::ServiceSettings::defaultFile()).bannerId, "COPY-banner");

    // The copy has no level 2: the shipped file must not stand in for it.
    h.log().clear();
    // With the log cleared just before, the path looked for below can only come from this load.
    h.engine().loadSceneNow("2");
    h.step();
    EXPECT_TRUE(h.log().contains(copy_.string() + "/levels/2.json")) << "the error names the copy's missing file";
    EXPECT_EQ(game::WinningConditions::running.get(), nullptr) << "no level 2 was built";
}

} // namespace
