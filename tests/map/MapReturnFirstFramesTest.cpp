// The map come back to from a level: the frame that builds it reads the
// stored record for the first frame's buttons and bars. What that frame shows
// is what the stored data holds, whenever it was stored, and it draws the same
// pixels as when its readers read the record themselves.
#include "tests/map/FrontTestSupport.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "harness/RenderHarness.hpp"
#include "map/FrontKit.hpp"
#include "state/GameDataManager.hpp"
#include "state/GlobalDataItem.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class MapReturnTest : public FrontTest {
protected:
    MapReturnTest() {
        engine::Clock::setFixed(1798761600); // 1 January 2027, 00:00 UTC
        auto& hub = *game::GameDataManager::Instance;
        hub.SetisRated();
        hub.setLevelNum(12);
        game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
        open("LevelScene");
        h().stepSeconds(2);
    }

    // Level `n`'s best stars, stored as a level's result stores them.
    static void storeStars(int n, int stars) {
        auto record = game::front::fetchGlobal();
        ASSERT_TRUE(record);
        auto& rows = *record->level_infos;
        if (rows.size() < size_t(n)) rows.resize(size_t(n), {0, 0, 0});
        rows[size_t(n - 1)] = {stars, 1000 * stars, 1};
        ASSERT_TRUE(record->Set_level_infos());
    }

    // Into level 5 for a second and back; `afterBuild` runs once the map is
    // built, before its first frame (at that frame's start). Then the map's
    // first `frames` pictures.
    std::vector<std::vector<uint8_t>> returnFromALevel(testing_support::RenderSession& gfx, const std::function<void()>& afterBuild,
                                                       int frames = 3) {
        e().loadSceneNow("5");
        h().stepSeconds(1);
        e().loadScene("LevelScene");
        h().step();
        EXPECT_EQ(e().activeScene().name, "LevelScene");
        auto due = std::make_shared<std::function<void()>>(afterBuild);
        e().addPhaseHook(engine::FramePhase::Input, [due] {
            if (*due) (*due)(), *due = nullptr;
        });
        std::vector<std::vector<uint8_t>> out;
        for (int i = 0; i < frames; ++i) {
            h().step();
            out.push_back(gfx.frame().pixels());
        }
        return out;
    }

    std::vector<std::string> starsOf(int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= 3; ++i) out.push_back(spriteNameAt("UI Root/Map/Levels/" + std::to_string(n) + "/Bg/Star " + std::to_string(i)));
        return out;
    }
};

const std::vector<std::string> kTwoStars{"node_star", "node_star", "node_star_empty"};

// Stored while the level ends, or only after the map's build (a write that
// lands at the next frame's start): the first frame's buttons show it.
TEST_F(MapReturnTest, TheFirstFrameShowsTheStarsStoredWhateverTheMomentTheyWereStored) {
    testing_support::RenderSession gfx(h());
    struct Case {
        const char* when;
        int level;
        bool beforeTheBuild;
    };
    for (const Case& c : {Case{"in the level's last frame", 3, true}, Case{"after the map's build", 4, false}}) {
        if (c.beforeTheBuild) storeStars(c.level, 2);
        returnFromALevel(gfx, [&] { if (!c.beforeTheBuild) storeStars(c.level, 2); }, 1);
        EXPECT_EQ(starsOf(c.level), kTwoStars) << "stored " << c.when;
        EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/" + std::to_string(c.level) + "/Background"), "node_won") << c.when;
    }
}

// The first frames drawn on the record read in the build frame are those
// drawn when a write after the build makes each reader read it again.
TEST_F(MapReturnTest, TheFirstFramesAreDrawnAsWhenTheirReadersReadTheRecordThemselves) {
    testing_support::RenderSession gfx(h());
    storeStars(2, 3);
    returnFromALevel(gfx, {}); // whatever a first return shows once
    const auto ahead = returnFromALevel(gfx, {});
    const auto readAgain = returnFromALevel(gfx, [] { engine::Prefs::setInt("unread_key_of_the_test", 1); });
    ASSERT_EQ(ahead.size(), readAgain.size());
    for (size_t i = 0; i < ahead.size(); ++i) {
        ASSERT_FALSE(ahead[i].empty());
        EXPECT_TRUE(ahead[i] == readAgain[i]) << "frame " << i + 1 << " after the return";
    }
    EXPECT_EQ(starsOf(2), (std::vector<std::string>{"node_star", "node_star", "node_star"}));
}

} // namespace
