// The 3D level map: level objects along a row that recedes in depth, drawn
// in perspective through the view's bend; a tap goes back through the bend
// onto the objects' flat colliders, and the camera slides in depth with a
// drag. The pictures go to <temp>/front_screens/.
#include "tests/map/FrontTestSupport.hpp"

#include <functional>

#include "content/scenes/FrontScenes.hpp"
#include "harness/RenderHarness.hpp"
#include "level/LevelFile.hpp"
#include "map/BendRaycast.hpp"
#include "map/ButtonClickScript.hpp"
#include "map/MapMoveEvent.hpp"
#include "map/MapView3D.hpp"
#include "map/PlayPanelAhead.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class Map3DTest : public FrontTest {
protected:
    // Levels 1 .. won are won; the map scene holds the 3D view.
    void openWith(int won) {
        game::GameDataManager& hub = *game::GameDataManager::Instance;
        auto& rows = *hub.data->level_infos;
        rows.assign(size_t(won), {2, 1000, 1});
        hub.data->Set_level_infos();
        hub.setLevelNum(won);
        hub.SetisRated();
        game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
        e().registerScene("LevelScene", 2, [] { content::buildMapScene(content::MapView::ThreeD); });
        open("LevelScene");
        h().step();
    }
    game::MapView3D& view() { return *e().find("Map3D/Camera")->getComponent<game::MapView3D>(); }
    float cameraDepth() { return e().find("Map3D/Camera")->transform().position().z; }
    float depthOf(int n) { return e().find("Map3D/Levels/" + std::to_string(n))->transform().position().z; }
    // Where level n's object is drawn.
    engine::Vec2 onScreen(int n) {
        engine::Vec2 p;
        float ppu = 0;
        EXPECT_TRUE(view().worldToScreen(e().find("Map3D/Levels/" + std::to_string(n))->transform().position(), p, ppu));
        return p;
    }
    void drag(float pixels) {
        const engine::Vec2 from{240, 400};
        input().press(from);
        for (int i = 1; i <= 10; ++i) input().moveTo({from.x, from.y + pixels * float(i) / 10});
        input().release({from.x, from.y + pixels});
        h().step();
    }
    bool lookShows(int n, const char* part) { return shown("UI Root/Map/Levels3D/Level " + std::to_string(n) + "/" + part); }
};

TEST_F(Map3DTest, TheShippedSettingHoldsThe2DMap) {
    EXPECT_EQ(content::mapViewSetting(), content::MapView::TwoD);
    open("LevelScene");
    EXPECT_EQ(e().find("Map3D"), nullptr);
    EXPECT_NE(e().find("UI Root/Map/Levels/1"), nullptr);
}

TEST_F(Map3DTest, WonCurrentAndLockedLooksAndTheCameraAtTheNewestLevel) {
    testing_support::RenderSession gfx(h());
    openWith(4);
    EXPECT_NEAR(cameraDepth() - depthOf(5), e().find("Map3D/Levels/1")->transform().position().z - depthOf(1) +
                                                  (e().find("Map3D/Start")->transform().position().z - depthOf(1)),
                0.01)
        << "the camera stands as far before level 5 as it stood before level 1";
    struct Look {
        int level;
        bool won, current, locked, number;
    };
    const Look looks[] = {{4, true, false, false, true}, {5, false, true, false, true},
                          {6, false, false, true, false}, {9, false, false, true, false}};
    for (const Look& l : looks) {
        SCOPED_TRACE(l.level);
        EXPECT_EQ(lookShows(l.level, "Won"), l.won);
        EXPECT_EQ(lookShows(l.level, "Current"), l.current);
        EXPECT_EQ(lookShows(l.level, "Locked"), l.locked);
        EXPECT_EQ(lookShows(l.level, "Number"), l.number);
    }
    EXPECT_TRUE(lookShows(5, "Current/Halo"));
    // In perspective: the farther object is drawn smaller and nearer the horizon.
    const float near = e().find("UI Root/Map/Levels3D/Level 5")->transform().localScale().x;
    const float far = e().find("UI Root/Map/Levels3D/Level 8")->transform().localScale().x;
    EXPECT_GT(near, far * 1.5f);
    EXPECT_LT(onScreen(5).y, onScreen(8).y);
    EXPECT_TRUE(shown("UI Root/Map/Levels3D/Level 4")) << "nearer than the newest, still in front";
    EXPECT_FALSE(shown("UI Root/Map/Levels3D/Level 2")) << "behind the camera";
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "map3d_start.png"));
    drag(240);
    h().step(2);
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "map3d_after_drag.png"));
}

TEST_F(Map3DTest, ATapOnALevelObjectOpensItsPlayPanelAndATapBesideOrOverAWidgetDoesNothing) {
    openWith(4);
    game::GameDataManager& hub = *game::GameDataManager::Instance;
    hub.setLevelNumber(1);
    // Beside the row, in the sky: nothing.
    input().tap(40, 600);
    h().step();
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(hub.getLevelNumber(), 1);

    // Each object drawn along the row, won, current or locked, opens its own play panel.
    for (int n : {4, 5, 7, 8}) {
        SCOPED_TRACE(n);
        input().tap(onScreen(n));
        h().step();
        ASSERT_TRUE(shown("UI Root/PanelPlay"));
        EXPECT_EQ(hub.getLevelNumber(), n);
        EXPECT_EQ(game::GameData::current_lv, n);
        EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), std::to_string(n));
        e().find("UI Root/PanelPlay")->setActive(false);
        game::GameData::isPanelOpen = false;
        h().step();
    }
}

TEST_F(Map3DTest, ATapOverTheBottomBarDoesNotReachTheObjectBehindIt) {
    openWith(4);
    game::GameDataManager& hub = *game::GameDataManager::Instance;
    hub.setLevelNumber(1);
    // Slide on until level 6 is drawn under the bottom bar.
    const float target = depthOf(6) - 95;
    drag(target - cameraDepth());
    const engine::Vec2 p = onScreen(6);
    const engine::UIHit bar = engine::UIRaycast::hit(p);
    ASSERT_TRUE(bar) << p.x << "," << p.y;
    ASSERT_NE(bar.object()->name(), "Ground");
    game::Commondata::HeartNumber = 5;
    input().tap(p);
    h().step();
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(hub.getLevelNumber(), 1);
}

TEST_F(Map3DTest, WithoutAHeartATapStoresTheLevelAndOpensTheHeartPanel) {
    openWith(2);
    game::Commondata::HeartNumber = 0;
    input().tap(onScreen(3));
    h().step();
    EXPECT_EQ(game::GameDataManager::Instance->getLevelNumber(), 3);
    EXPECT_EQ(game::GameData::current_lv, 3);
    EXPECT_TRUE(shown("UI Root/PanelHeart"));
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
}

TEST_F(Map3DTest, TheCameraFollowsADragInDepthAndStopsAtBothEnds) {
    openWith(10);
    const float start = cameraDepth();
    drag(120);
    EXPECT_NEAR(cameraDepth(), start + 120, 0.5) << "a pixel up is a unit deeper";
    drag(-50);
    EXPECT_NEAR(cameraDepth(), start + 70, 0.5);
    EXPECT_FALSE(shown("UI Root/PanelPlay")) << "a drag is no tap";
    const float first = e().find("Map3D/Start")->transform().position().z, last = e().find("Map3D/End")->transform().position().z;
    drag(-2000);
    EXPECT_NEAR(cameraDepth(), first, 0.01);
    for (int i = 0; i < 30; ++i) drag(400);
    EXPECT_NEAR(cameraDepth(), last, 0.01);
}

// While the camera slides, by a drag or set between frames, every look in
// sight is placed and scaled again and the numbers coming near are made
// large: the map makes nothing ahead (its play panel reads no level's goals)
// until the camera stands, and then does.
TEST_F(Map3DTest, TheMapWorksAheadOnlyWhileTheCameraStands) {
    const engine::Vec2 from{240, 400};
    // Each on a player of its own, so its levels' goals are still to read.
    struct Way {
        const char* name;
        int won;
        std::function<void(int)> slide; // the frame's step of the slide
        std::function<void()> stop;
    } ways[] = {
        {"dragged", 10,
         [&](int i) {
             if (i == 0) input().press(from);
             input().moveTo({from.x, from.y + float(i + 1)});
         },
         [&] { input().release({from.x, from.y}); }},
        {"set", 30,
         [&](int) {
             engine::SceneObject* camera = e().find("Map3D/Camera");
             engine::Vec3 p = camera->transform().position();
             p.z += 2;
             camera->transform().setPosition(p);
             h().step();
         },
         [] {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        openWith(way.won);
        const long long read = game::levelFilesChecked();
        const float start = cameraDepth();
        int free = 0;
        for (int i = 0; i < 240; ++i) {
            way.slide(i);
            free += game::mapFreeForWorkAhead();
        }
        EXPECT_GT(cameraDepth(), start + 200) << "the camera slid";
        EXPECT_EQ(free, 0) << "frames of the slide free for work ahead";
        EXPECT_EQ(game::levelFilesChecked(), read) << "goals read ahead while the camera slid";
        way.stop();
        h().stepSeconds(1);
        EXPECT_TRUE(game::mapFreeForWorkAhead()) << "once the camera stood";
        EXPECT_GT(game::levelFilesChecked(), read) << "the goals are read once the camera stands";
    }
}

// One run after another in the same process (as the test cases run): a run
// whose map slid to its last frame (the 3D camera, or the 2D map scrolled)
// and read its levels' goals leaves the next run's map, of either view,
// nothing of that. It stands free for work ahead once its own first frames
// are past (the earlier map's move, counted on an earlier clock, is no move
// of this one), and reads its levels' goals ahead for itself (none kept from
// the earlier run).
TEST(MapRunAfterRun, TheNextRunsMapWorksAheadAndReadsItsGoalsAsTheFirstDid) {
    using content::MapView;
    struct Run {
        testing_support::TempDataFolder folder;
        testing_support::TempPrefs prefs{folder.path()};
        testing_support::Harness h;
        explicit Run(MapView view) {
            game::registerGame(h.engine());
            h.engine().registerScene("LevelScene", 2, [view] { content::buildMapScene(view); });
            h.engine().loadSceneNow("LevelScene");
            h.step();
        }
        // One frame of a slide: the 3D camera deeper, or the 2D map up and down.
        void slide(MapView view, int i) {
            if (view == MapView::ThreeD) {
                engine::SceneObject* camera = h.engine().find("Map3D/Camera");
                engine::Vec3 p = camera->transform().position();
                p.z += 0.5f;
                camera->transform().setPosition(p);
            } else {
                auto* map = h.engine().find("UI Root/Map/Levels")->getComponent<game::MapMoveEvent>();
                map->setHeight(map->height() + (i % 2 ? 3.f : -3.f));
            }
            h.step();
        }
    };
    const std::pair<MapView, MapView> orders[] = {{MapView::ThreeD, MapView::TwoD}, {MapView::TwoD, MapView::ThreeD}};
    for (const auto& [earlier, later] : orders) {
        SCOPED_TRACE(earlier == MapView::ThreeD ? "3D, then 2D" : "2D, then 3D");
        long long firstReads = 0;
        {
            Run first(earlier);
            const long long before = game::levelFilesChecked();
            first.h.stepSeconds(3);
            firstReads = game::levelFilesChecked() - before;
            ASSERT_GT(firstReads, 0) << "the map reads its levels' goals while it stands";
            // Slid to the run's last frame, well past the next run's first seconds.
            for (int i = 0; i < 600; ++i) first.slide(earlier, i);
        }
        Run next(later);
        const long long before = game::levelFilesChecked();
        next.h.stepSeconds(3);
        EXPECT_TRUE(game::mapFreeForWorkAhead()) << "the map stands free for work ahead";
        EXPECT_GE(game::levelFilesChecked() - before, firstReads) << "its levels' goals read ahead again";
    }
}

} // namespace
