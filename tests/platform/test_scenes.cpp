// Scenes: registry, loads at the end of the frame, asynchronous loads, persistent objects.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "tests/platform/Recorder.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

// Requests a scene change from its first update and notes whether the old
// scene is still whole while the handler runs.
struct Loader : Component {
    std::string target;
    bool* stillThere = nullptr;
    void update() override {
        Engine::get().loadScene(target);
        *stillThere = Engine::get().find("menuThing") != nullptr;
    }
};

class SceneTest : public ::testing::Test {
protected:
    Journal j;
    Harness h;
    void SetUp() override {
        h.engine().registerScene("LoadScene", 0, [this] { h.engine().create("loadThing")->addComponent<Recorder>(&j, "load"); });
        h.engine().registerScene("Menu", 1, [this] {
            h.engine().create("menuThing")->addComponent<Recorder>(&j, "menu");
        });
        h.engine().registerScene("LevelScene", 2, [this] { h.engine().create("mapThing"); });
    }
};

TEST_F(SceneTest, ALoadRequestedInAHandlerTakesEffectWhenTheFrameEnds) {
    ASSERT_TRUE(h.engine().loadSceneNow("Menu"));
    bool stillThere = false;
    auto* loader = h.engine().find("menuThing")->addComponent<Loader>();
    loader->target = "LevelScene";
    loader->stillThere = &stillThere;
    Ref<Loader> lr(loader);
    h.step();
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(lr); // the old scene went at the end of the frame
    EXPECT_EQ(h.engine().activeScene().name, "LevelScene");
    EXPECT_EQ(h.engine().activeScene().buildIndex, 2);
    EXPECT_NE(h.engine().find("mapThing"), nullptr);
    EXPECT_EQ(h.engine().find("menuThing"), nullptr);
    EXPECT_TRUE(j.has("menu.destroy"));
}

TEST_F(SceneTest, LoadByBuildIndexAndUnknownScenes) {
    h.engine().loadSceneNow("LoadScene");
    h.engine().loadScene(1);
    h.step();
    EXPECT_EQ(h.engine().activeScene().name, "Menu");
    h.engine().loadScene("Nowhere");
    h.step();
    EXPECT_EQ(h.engine().activeScene().name, "Menu");
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    h.engine().loadSceneNow("LoadScene");
    auto op = h.engine().loadSceneAsync(1);
    op->allowSceneActivation = false;
    h.step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(h.engine().activeScene().name, "LoadScene");
    op->allowSceneActivation = true;
    h.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(h.engine().activeScene().name, "Menu");
}

// The draw asks whether the frame ends in a change of scene (its picture of
// the old scene would never stand on its own): only a frame whose end builds
// another scene says so, a held asynchronous load not.
TEST_F(SceneTest, AFrameSaysItEndsInAChangeOfSceneOnlyWhenItsEndBuildsOne) {
    h.engine().loadSceneNow("LoadScene");
    std::vector<std::pair<bool, std::string>> seen; // at each frame's draw: the answer, and the scene then
    h.engine().addPhaseHook(FramePhase::Draw, [&] {
        seen.emplace_back(h.engine().sceneChangesAtFrameEnd(), h.engine().activeScene().name);
    });
    auto frame = [&] {
        h.step();
        return seen.back().first;
    };
    EXPECT_FALSE(frame()) << "nothing asked";
    h.engine().loadScene("Menu");
    EXPECT_TRUE(frame());
    EXPECT_EQ(seen.back().second, "LoadScene") << "asked for at the draw, built after it";
    EXPECT_EQ(h.engine().activeScene().name, "Menu");
    EXPECT_FALSE(frame()) << "the new scene's first frame is drawn";
    h.engine().loadScene("Nowhere");
    EXPECT_FALSE(frame()) << "an unknown scene changes nothing";

    auto op = h.engine().loadSceneAsync(2);
    op->allowSceneActivation = false;
    EXPECT_FALSE(frame()) << "on its way to ninety percent";
    EXPECT_FALSE(frame()) << "held there";
    op->allowSceneActivation = true;
    EXPECT_TRUE(frame());
    EXPECT_EQ(h.engine().activeScene().name, "LevelScene");
    EXPECT_FALSE(frame());
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    h.engine().loadSceneNow("LoadScene");
    SceneObject* hub = h.engine().create("GameDataManager");
    SceneObject* kid = h.engine().create("kid", hub);
    h.engine().dontDestroyOnLoad(hub);
    EXPECT_TRUE(kid->isPersistent());
    Ref<SceneObject> hr(hub);
    h.engine().loadScene("Menu");
    h.step();
    h.engine().loadScene("LevelScene");
    h.step();
    EXPECT_TRUE(hr);
    EXPECT_EQ(h.engine().find("loadThing"), nullptr);
    EXPECT_EQ(h.engine().find("GameDataManager"), hub);
}

// Counts its own destruction (the release of its memory), and whether it was
// told of it first.
struct Counted : Component {
    int* destroyed = nullptr;
    int* freed = nullptr;
    void onDestroy() override { ++*destroyed; }
    ~Counted() override { ++*freed; }
};

// A big scene goes in one frame for everything that can reach it, and its
// memory over the next few frames, also when the next change comes first.
TEST_F(SceneTest, AnOldSceneGoesAtTheChangeAndIsFreedOverTheNextFrames) {
    constexpr int kRoots = 12, kChildren = 150, kObjects = kRoots * (1 + kChildren);
    int destroyed = 0, freed = 0;
    auto counted = [&](SceneObject* o) {
        auto* c = o->addComponent<Counted>();
        c->destroyed = &destroyed;
        c->freed = &freed;
        return o;
    };
    h.engine().registerScene("Crowd", 3, [&] {
        for (int r = 0; r < kRoots; ++r) {
            SceneObject* root = counted(h.engine().create("crowd" + std::to_string(r)));
            for (int k = 0; k < kChildren; ++k) counted(h.engine().create("kid", root));
        }
    });
    h.engine().loadSceneNow("Crowd");
    std::vector<Ref<Counted>> all;
    for (Counted* c : h.engine().findObjectsOfType<Counted>()) all.emplace_back(c);
    ASSERT_EQ(int(all.size()), kObjects);
    const int before = h.engine().objectCount();

    h.engine().loadScene("Menu");
    h.step();
    EXPECT_EQ(destroyed, kObjects);
    for (const auto& c : all) EXPECT_TRUE(c.isGone());
    EXPECT_EQ(h.engine().findObjectOfType<Counted>(true), nullptr);
    EXPECT_EQ(h.engine().find("kid"), nullptr);
    EXPECT_EQ(h.engine().objectCount(), before - kObjects + 1);

    // Back and away again before the first crowd's memory is released: both are freed.
    h.engine().loadScene("Crowd");
    h.step();
    h.engine().loadScene("Menu");
    h.step();
    EXPECT_EQ(destroyed, 2 * kObjects);
    for (int f = 0; f < 60 && freed < 2 * kObjects; ++f) h.step();
    EXPECT_EQ(freed, 2 * kObjects);

    // A crowd still waiting when everything goes is freed with it.
    h.engine().loadScene("Crowd");
    h.step();
    h.engine().loadScene("Menu");
    h.step();
    h.engine().destroyAll();
    EXPECT_EQ(freed, 3 * kObjects);
}

} // namespace
