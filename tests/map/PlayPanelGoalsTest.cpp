// The play panel's goal preview against the level itself: for every shipped
// level, the panel the map opens for it draws the goals that the level's own
// scene sets up (the same pictures its HUD draws, the counts it asks for, but
// no count under the fight's heading, and a boss or the bear exactly on the
// levels whose map button shows the boss look), and a level file that does
// not load leaves the preview empty with the loader's error.
#include "tests/map/FrontTestSupport.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/scenes/LevelSceneBuilder.hpp"
#include "level/GameUIManager.hpp"
#include "map/ButtonSprite.hpp"
#include "map/FrontKit.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

const std::string kTargets = "UI Root/PanelPlay/bg2/Targets";

struct DrawnGoal {
    std::string picture; // "<set>/<sprite>"
    std::string count;   // the count label's text, empty when it says nothing
    bool operator==(const DrawnGoal&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DrawnGoal& g) { return out << g.picture << " '" << g.count << "'"; }

std::string pictureOf(const engine::SceneObject* o) {
    auto* s = o ? o->getComponent<engine::UISprite>() : nullptr;
    return s ? s->spriteSet() + "/" + s->spriteName() : "<none>";
}

class PlayPanelGoalsTest : public FrontTest {
protected:
    PlayPanelGoalsTest() {
        hub().setLevelNum(99); // every level is open
        hub().SetisRated();
        game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit =
            game::Guidedata::guide_is_select_spin = true;
    }
    static game::GameDataManager& hub() { return *game::GameDataManager::Instance; }

    // The level's scene as a player enters it: the goals its HUD draws, in
    // its order, whether it has a boss, and whether the bear stands by the board.
    std::vector<DrawnGoal> levelGoals(int level, bool* boss, bool* bear = nullptr) {
        open(std::to_string(level));
        h().step();
        auto* gum = e().findObjectOfType<game::GameUIManager>();
        EXPECT_NE(gum, nullptr) << "level " << level << " has no HUD";
        std::vector<DrawnGoal> goals;
        *boss = false;
        if (bear) *bear = false;
        if (!gum) return goals;
        if (bear) *bear = gum->bac && gum->bac->gameObject() && gum->bac->gameObject()->activeInHierarchy();
        for (size_t i = 0; i < gum->typeList.size(); ++i) {
            const auto [kind, index, count] = gum->typeList[i];
            *boss = *boss || kind == 5;
            EXPECT_LT(i, gum->grouplist.size()) << "level " << level << ": the HUD has no slot for goal " << i;
            const std::string picture = i < gum->grouplist.size() ? pictureOf(gum->grouplist[i].get()) : "<none>";
            // A boss is beaten, not counted: the preview names it without a number.
            goals.push_back({picture, kind == 5 ? "" : "x " + std::to_string(count)});
        }
        return goals;
    }

    // The map as it comes back from a level: it opens the play panel for the
    // stored level by itself.
    void openPanelFor(int level) {
        hub().setLevelNumber(level);
        game::GameData::current_lv = level;
        game::Commondata::isGotoPlayPanel = true;
        open("LevelScene");
        h().stepSeconds(1.3);
        ASSERT_TRUE(shown("UI Root/PanelPlay")) << "level " << level;
    }

    // What the preview draws: the shown slots' pictures and count labels.
    std::vector<DrawnGoal> previewGoals() {
        std::vector<DrawnGoal> goals;
        if (!shown(kTargets)) return goals;
        for (int i = 0; i < 6; ++i) {
            const std::string slot = kTargets + "/Slot " + std::to_string(i);
            if (!shown(slot)) continue;
            const std::string count = shown(slot + "/Count") ? text(slot + "/Count") : "";
            goals.push_back({pictureOf(e().find(slot + "/" + (i == 0 ? "bg" : "bg " + std::to_string(i)))), count});
        }
        return goals;
    }
};

} // namespace

TEST_F(PlayPanelGoalsTest, EveryLevelsPreviewDrawsTheGoalsItsSceneSetsUp) {
    for (int level = 1; level <= game::Commondata::GameTotalLevelNumber; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        bool boss = false, bear = false;
        const std::vector<DrawnGoal> goals = levelGoals(level, &boss, &bear);
        ASSERT_FALSE(goals.empty()) << "the level sets up no goal";
        openPanelFor(level);
        EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), std::to_string(level));
        const auto* button = e().find("UI Root/Map/Levels/" + std::to_string(level));
        const auto* look = button ? button->getComponent<game::ButtonSprite>() : nullptr;
        ASSERT_NE(look, nullptr) << "the map draws no button for the level";
        const bool bossLook = look->fullbg == "node_boss";
        // Under "WEAPON" the pictures stand alone: the bear's colours as much as the boss.
        std::vector<DrawnGoal> shownGoals = goals;
        if (bossLook)
            for (DrawnGoal& g : shownGoals) g.count.clear();
        EXPECT_EQ(previewGoals(), shownGoals);
        // A boss waits only behind a button with the boss look, and that
        // button never opens on a level without a boss or the bear.
        EXPECT_TRUE(bossLook || !boss) << "the map hides this level's boss";
        EXPECT_TRUE(!bossLook || boss || bear) << "the map's boss button opens a level with neither a boss nor the bear";
        EXPECT_EQ(text(kTargets + "/TargetName"), bossLook ? "WEAPON" : "TARGET");
        if (HasFailure()) return; // one level's story is enough to read
    }
}

// Choosing another level on the same map redraws the preview for it, with
// no slot of the earlier level's left over.
TEST_F(PlayPanelGoalsTest, ChoosingAnotherLevelRedrawsThePreview) {
    bool boss = false;
    const std::vector<DrawnGoal> three = levelGoals(3, &boss);
    const std::vector<DrawnGoal> four = levelGoals(4, &boss);
    ASSERT_NE(three.size(), four.size()) << "pick two levels with different numbers of goals";
    game::GameData::current_lv = 4;
    open("LevelScene");
    h().step();
    for (const auto& [level, goals] : {std::pair{4, four}, std::pair{3, three}, std::pair{4, four}}) {
        ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/" + std::to_string(level)));
        h().stepSeconds(0.7);
        ASSERT_TRUE(shown("UI Root/PanelPlay"));
        EXPECT_EQ(previewGoals(), goals) << "level " << level;
        ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Close"));
        h().stepSeconds(0.6);
        ASSERT_FALSE(shown("UI Root/PanelPlay"));
    }
}

// A level file the loader refuses: the panel still opens, draws no goal and
// the log says which file and what is wrong.
TEST_F(PlayPanelGoalsTest, ALevelFileThatDoesNotLoadLeavesThePreviewEmpty) {
    std::ifstream in(content::levelFilePath(5));
    std::stringstream shipped;
    shipped << in.rdbuf();
    const std::string good = shipped.str();
    ASSERT_NE(good.find("\"level\": 5"), std::string::npos);
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "level file '"},
        {"says it is another level", std::string(good).replace(good.find("\"level\": 5"), 10, "\"level\": 6"),
         "level: says 6, the scene is level 5"},
        {"empty", "", "level file '"},
    };
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("play_panel_goals_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string broken = (folder / "5.json").string();
    game::front::setLevelFiles([broken](int n) { return n == 5 ? broken : content::levelFilePath(n); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(broken, std::ios::trunc) << c.text;
        h().log().clear();
        openPanelFor(5);
        EXPECT_TRUE(previewGoals().empty()) << previewGoals().size() << " goals drawn";
        EXPECT_TRUE(h().log().contains(engine::LogLevel::Error, c.error));
        EXPECT_TRUE(h().log().contains(engine::LogLevel::Error, broken));
    }
    game::front::setLevelFiles([](int n) { return content::levelFilePath(n); });
    std::filesystem::remove_all(folder);
}
