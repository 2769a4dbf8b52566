// The level scene's small effect and button components: the timed ends of
// effects and notices, hiding on an event, the scene-loading button and the
// older sound buttons.
#include "tests/level/LevelTestSupport.hpp"

#include <functional>

#include "level/FXToggle.hpp"
#include "level/FXTracker.hpp"
#include "level/Lifespan.hpp"
#include "level/LoadThisLevel.hpp"
#include "level/SelfDestroy.hpp"
#include "level/SelfHide.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "state/AudioPlayer.hpp"

using namespace level_tests;
using engine::Ref;
using engine::SceneObject;

namespace {

// One timed component: `add` puts it on a bare object, and `seconds` is when that object should
// disappear, counted from its creation.
struct TimedEnd {
    const char* what;
    std::function<void(SceneObject*)> add;
    double seconds;
};

// Particles live between half of `lifetime` and the whole of it, so the last one can be alive
// until delay + duration + lifetime. The tests expect Lifespan to wait for that moment.
engine::ParticleSystem* sparks(SceneObject* o, float duration, float lifetime, float delay) {
    auto* ps = o->addComponent<engine::ParticleSystem>("particles", "spark");
    ps->settings().duration = duration;
    ps->settings().startLifetime = {lifetime / 2, lifetime};
    ps->settings().startDelay = delay;
    return ps;
}

} // namespace

TEST_F(LevelTest, ShortLivedPiecesGoAtTheirTime) {
    // No level is opened in this test, so there is no running GameManager to switch pooling on.
    // The Lifespan case should end at 0.8 + 0.6 + 0.3 = 1.7 s, and DestroyMe with its time left
    // unset at 3 s.
    const TimedEnd cases[] = {
        {"DestroyByMyself", [](SceneObject* o) { o->addComponent<game::DestroyByMyself>(); }, 1},
        {"EffectManager", [](SceneObject* o) { o->addComponent<game::EffectManager>(); }, 2},
        {"DestroyMe unset", [](SceneObject* o) { o->addComponent<game::DestroyMe>(); }, 3},
        {"DestroyMe 0.5 s", [](SceneObject* o) { o->addComponent<game::DestroyMe>()->destroytime = 0.5f; }, 0.5},
        {"Lifespan without pools",
         [](SceneObject* o) {
             sparks(o, 0.8f, 0.6f, 0.3f);
             o->addComponent<game::Lifespan>();
         },
         0.8 + 0.6 + 0.3},
    };
    for (const TimedEnd& c : cases) {
        SCOPED_TRACE(c.what);
        // The Ref turns false when the object is destroyed, which is what lets the checks below
        // look at it after its end.
        Ref<SceneObject> o = h().engine().create(c.what);
        c.add(o.get());
        // Leaves a window of 0.1 s on either side of the end: the 0.5 s case must still exist at
        // 0.4 s and be gone by 0.6 s.
        h().stepSeconds(c.seconds - 0.1);
        EXPECT_TRUE(o) << "still there just before its time";
        h().stepSeconds(0.2);
        EXPECT_FALSE(o) << "gone just after";
    }
}

// With no particle system there is nothing to take a duration from, and the object must then stay
// rather than go at once. Five seconds is well past the ends tested above.
TEST_F(LevelTest, LifespanWithoutParticlesLeavesItsObjectAlone) {
    Ref<SceneObject> o = h().engine().create("Plain");
    o->addComponent<game::Lifespan>();
    h().stepSeconds(5);
    EXPECT_TRUE(o);
}

TEST_F(LevelTest, PooledEffectGoesBackToThePoolOnEveryHandOut) {
    ASSERT_NE(openAndStart(1), nullptr);
    // Set on the running GameManager after the level has started; the copies spawned below should
    // then return to the pool instead of being destroyed.
    gm()->usingObjectPool = true;
    // The factory builds an effect that ends at 0.2 + 0.5 + 0.4 = 1.1 s, counted from the
    // hand-out.
    h().engine().registerTemplate("Test/Sparks", [](SceneObject* parent) {
        SceneObject* o = engine::Engine::get().create("Sparks", parent);
        sparks(o, 0.5f, 0.4f, 0.2f);
        o->addComponent<game::Lifespan>();
        return o;
    });
    engine::Pool& pool = engine::Pools::get(game::Lifespan::poolName);
    Ref<SceneObject> first = pool.spawn("Test/Sparks", {0, 0, 0});
    ASSERT_TRUE(first);
    // Two passes, because a countdown that ran just once, when the copy was created, would pass
    // the first and fail the second. The spawn at the end of a pass supplies the copy for the
    // next.
    for (int handOut = 0; handOut < 2; ++handOut) {
        SCOPED_TRACE(handOut);
        // Without the 0.2 s start delay the effect would end at 0.9 s, so being still spawned at
        // 1.0 s shows that the delay was counted. The next 0.2 s steps past the end at 1.1 s.
        h().stepSeconds(1.0);
        EXPECT_TRUE(pool.isSpawned(first.get())) << "the start delay counts for pooled copies too";
        h().stepSeconds(0.2);
        ASSERT_TRUE(first) << "back in the pool, not destroyed";
        EXPECT_FALSE(pool.isSpawned(first.get()));
        EXPECT_EQ(pool.spawn("Test/Sparks", {0, 0, 0}), first.get()) << "the same copy is handed out again";
    }
}

TEST_F(LevelTest, SelfHideHidesItsObjectOnTheEvent) {
    Ref<SceneObject> o = h().engine().create("Banner");
    o->addComponent<game::SelfHide>();
    // The check follows without a step in between, so the object has to be hidden while the
    // message is handled.
    o->sendMessage("Hide");
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(LevelTest, LoadThisLevelOpensItsSceneAndRefusesUnknownNames) {
    SceneObject* o = h().engine().create("Door");
    auto* door = o->addComponent<game::LoadThisLevel>();
    // The default name matches no registered scene, so a button whose name was never set logs an
    // error when clicked instead of switching scenes.
    EXPECT_EQ(door->sceneName, "SceneNameHere");
    door->onPointerClick({});
    h().step();
    EXPECT_TRUE(log().contains(engine::LogLevel::Error, "no scene named \"SceneNameHere\""));

    door->sceneName = "2";
    EXPECT_TRUE(door->load());
    h().step(2);
    EXPECT_EQ(h().engine().activeScene().name, "2");
}

class LegacySoundButtons : public LevelTest {
protected:
    // Assembles the objects the sound buttons look up by name, with parts left out on request.
    // Without `withAllButtons` the music-off button is missing, and `withMusic` matters just when
    // there is a player. The members are cleared first because a test may build again after
    // restartProcess, and parts left out must then read as null.
    void build(bool withPlayer, bool withAllButtons, bool withToggle = true, bool withMusic = true) {
        player = nullptr;
        toggle = nullptr;
        trackers = {};
        buttons = {};
        engine::Engine& e = h().engine();
        if (!e.find(game::AudioPlayer::sourceObjectName))
            e.create(game::AudioPlayer::sourceObjectName)->addComponent<engine::AudioSource>();
        // The trackers come first: the lookups must not depend on creation order.
        const game::soundButtonType kinds[] = {game::soundButtonType::FX_ON, game::soundButtonType::FX_OFF,
                                               game::soundButtonType::MUSIC_ON, game::soundButtonType::MUSIC_OFF};
        // Must stay in the same order as `kinds`. The index also selects the button in click() and
        // shownButtons(): 0 effects on, 1 effects off, 2 music on, 3 music off.
        const char* names[] = {game::FXToggle::fxOnName, game::FXToggle::fxOffName, game::FXToggle::musicOnName,
                               game::FXToggle::musicOffName};
        for (int i = 0; i < 4; ++i) {
            if (!withAllButtons && i == 3) break;
            SceneObject* b = e.create(names[i]);
            b->addComponent<game::FXTracker>()->IamA = kinds[i];
            trackers[size_t(i)] = b->getComponent<game::FXTracker>();
            buttons[size_t(i)] = b;
        }
        if (withPlayer) {
            player = e.create(game::RunningLevel::gmPanelName)->addComponent<game::AudioPlayer>();
            if (withMusic) player->bgm = {engine::AudioClip::load("music_level")};
        }
        if (withToggle) toggle = e.create(game::FXTracker::toggleObjectName)->addComponent<game::FXToggle>();
        // Gives the new components a frame to find one another before a test looks at the buttons.
        h().step();
    }
    void click(int i) { trackers[size_t(i)]->onPointerClick({}); }
    // A button that was not built counts as hidden, so this also works on incomplete sets.
    std::array<bool, 4> shownButtons() const {
        std::array<bool, 4> s{};
        for (size_t i = 0; i < 4; ++i) s[i] = buttons[i] && buttons[i]->activeSelf();
        return s;
    }

    Ref<game::AudioPlayer> player;
    Ref<game::FXToggle> toggle;
    std::array<Ref<game::FXTracker>, 4> trackers;
    std::array<Ref<SceneObject>, 4> buttons;
};

TEST_F(LegacySoundButtons, ShowTheSwitchesAndFlipThemOnClick) {
    build(true, true);
    ASSERT_TRUE(toggle->isReady());
    EXPECT_EQ(shownButtons(), (std::array<bool, 4>{true, false, true, false}));

    struct Step {
        int button;
        std::array<bool, 4> shown;
        bool effects;
    };
    // Each step starts from the state the last one left and clicks a button that is then showing.
    // Clicking swaps the two buttons of one pair and leaves the other pair as it was; the music
    // clicks must not touch enableSoundFX.
    const Step steps[] = {
        {0, {false, true, true, false}, false}, // effects off
        {1, {true, false, true, false}, true},  // effects on again
        {2, {true, false, false, true}, true},  // music paused
        {3, {true, false, true, false}, true},  // music back
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        click(s.button);
        EXPECT_EQ(shownButtons(), s.shown);
        EXPECT_EQ(player->enableSoundFX, s.effects);
    }
}

TEST_F(LegacySoundButtons, HideBothMusicButtonsWithoutMusic) {
    // The player exists but has no music clip: the effects pair still shows its switch, while both
    // music buttons go, rather than one of them staying as "off".
    build(true, true, true, false);
    EXPECT_EQ(shownButtons(), (std::array<bool, 4>{true, false, false, false}));
}

TEST_F(LegacySoundButtons, MissingPiecesAreLoggedAndClicksIgnored) {
    struct Case {
        const char* what;
        bool player, allButtons, toggle;
        const char* line;
    };
    const Case cases[] = {
        {"no player", false, true, true, "Cannot find game manager script! revise the FXtoggle script!"},
        {"a button missing", true, false, true,
         "You changed the \"Sound Button\" game object! revise the FXtoggle script!"},
        {"no toggle", true, true, false, "You changed the \"Sound Button\" game object! revise the FXTracker script!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with a new engine and log, so the line counts below do not include
        // earlier cases.
        restartProcess();
        build(c.player, c.allButtons, c.toggle);
        // With a toggle present, it reports the missing part once. Without one, each of the four
        // trackers reports it, hence 4.
        EXPECT_EQ(log().count(c.line), c.toggle ? 1 : 4);
        const auto before = shownButtons();
        // Button 0 is built in each case, since the incomplete set lacks just button 3, so there
        // is a tracker here to click.
        click(0);
        EXPECT_EQ(shownButtons(), before);
        // In the first case there is no player to look at; in the others the ignored click must
        // have left the effects on.
        if (player) {
            EXPECT_TRUE(player->enableSoundFX);
        }
    }
}
