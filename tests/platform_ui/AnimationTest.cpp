/*
 * Drives frame-by-frame sprite animation and keyed clips through simulated frames of 1/60 s, and
 * checks what they leave on the objects. The sprite tests add a SpriteAnimation beside a UISprite
 * and read the sprite's name after a counted number of steps. The clip tests add an AnimationClips
 * beside an EventSink: tracks write to the object or a named child, and events reach the sink by
 * method name. Step counts are worked out from the frame rate or the clip's length, so a change to
 * either needs new counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/SpriteAnimation.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::UiInput;

class AnimationTest : public ::testing::Test {
protected:
    Harness h;
    // Takes h, so h must be declared, and thus built, before it.
    UiInput input{h};
    UIRoot* root = UIRoot::create();
    // Gives the object a sprite from the start, since SpriteAnimation shows its frames by changing
    // the name of the UISprite on its own object.
    SceneObject* make(const std::string& name) {
        SceneObject* o = h.engine().create(name, root->gameObject());
        o->addComponent<UISprite>("ui", "sound_01");
        return o;
    }
};

TEST_F(AnimationTest, FramesComeFromTheSetByPrefixInNaturalOrder) {
    auto* anim = make("Anim")->addComponent<SpriteAnimation>();
    anim->setFramePrefix("sound_");
    EXPECT_EQ(anim->frames(), (std::vector<std::string>{"sound_01", "sound_02", "sound_03", "sound_04"}));
    anim->setFrames({"walk10", "walk2", "walk1"});
    // A prefix that matches no name leaves the list empty. The frames set by hand just above do
    // not survive it.
    anim->setFramePrefix("nothing_");
    EXPECT_TRUE(anim->frames().empty());
}

TEST_F(AnimationTest, NonLoopingAnimationShowsEachFrameThenStopsOnTheLast) {
    SceneObject* o = make("Girl");
    auto* anim = o->addComponent<SpriteAnimation>();
    anim->setFrames({"dian1", "dian2", "dian3"});
    anim->fps = 10; // 6 frames of 1/60 s each
    anim->loop = false;
    auto* sprite = o->getComponent<UISprite>();
    h.step(); // starts: frame 0
    EXPECT_EQ(sprite->spriteName(), "dian1");
    std::vector<std::string> seen;
    // Three frames of 6 steps take 18, so 24 go well past the end. Only changes of name are kept,
    // so a wrap back to "dian1" would show up as a fourth entry.
    for (int i = 0; i < 24; ++i) {
        h.step();
        if (seen.empty() || seen.back() != sprite->spriteName()) seen.push_back(sprite->spriteName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"dian1", "dian2", "dian3"}));
    EXPECT_FALSE(anim->isPlaying());
    // The first frame is back at once, with no step between.
    anim->restart();
    EXPECT_EQ(sprite->spriteName(), "dian1");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimationTest, LoopingAnimationWrapsAndStopHolds) {
    SceneObject* o = make("Pet");
    auto* anim = o->addComponent<SpriteAnimation>();
    anim->setFrames({"sound_01", "sound_02"});
    anim->fps = 30; // 2 steps per frame
    // This step only starts the animation on its first frame; the pairs of steps after it each
    // move on by one frame, and the second pair wraps.
    h.step();
    h.step(2);
    EXPECT_EQ(o->getComponent<UISprite>()->spriteName(), "sound_02");
    h.step(2);
    EXPECT_EQ(o->getComponent<UISprite>()->spriteName(), "sound_01");
    anim->stop();
    // Long enough for five changes of frame if the animation still ran.
    h.step(10);
    EXPECT_EQ(o->getComponent<UISprite>()->spriteName(), "sound_01");
    // stop() halts the play but leaves the loop setting as it was.
    EXPECT_TRUE(anim->loop);
}

// Counts the animation events it receives by name.
class EventSink : public Component {
public:
    std::vector<std::string> got;
    void awake() override {
        // The frame number goes into the text so that a test can tell the exact frame of the call.
        registerMethod("PlayPetFlySound", [this] { got.push_back("PlayPetFlySound@" + std::to_string(Time::frameCount())); });
        // any_cast throws if the event carries anything but an int, so the parameter given to the
        // clip's event must stay an int.
        registerMethod("ChangePetAnimIdel2", [this](const std::any& a) { got.push_back("Idle2:" + std::to_string(std::any_cast<int>(a))); });
    }
};

TEST_F(AnimationTest, ClipEventsFireByNameAtTheirTimeAndPropertiesFollowTheKeys) {
    SceneObject* o = make("Panel");
    SceneObject* child = h.engine().create("Badge", o);
    child->addComponent<UISprite>("ui", "badge_red");
    auto* sink = o->addComponent<EventSink>();
    auto* clips = o->addComponent<AnimationClips>();
    AnimationClip clip;
    clip.name = "playMoveIn";
    clip.length = 0.5f;
    // A track with no name drives the clip's own object, while "Badge" picks the child by its
    // name.
    clip.track(ClipProperty::PositionY, {{0, -800}, {0.5f, 0}})
        .track(ClipProperty::Alpha, {{0, 0}, {0.25f, 1}}, "Badge")
        .track(ClipProperty::Active, {{0, 0}, {0.4f, 1}}, "Badge")
        .event(0.25f, "PlayPetFlySound")
        .event(0.5f, "ChangePetAnimIdel2", 2);
    clips->addClip(clip);
    h.step();
    const int64_t startFrame = Time::frameCount();
    ASSERT_TRUE(clips->play("playMoveIn"));
    // play() applies the keys at time 0 at once, so the child is hidden before any step.
    EXPECT_FALSE(child->activeSelf());
    h.step(15); // 0.25 s
    // Half of the 0.5 s has passed, so y is half-way from -800 to 0. The child's alpha reaches its
    // last key at this same moment, and the first event is due in exactly this frame.
    EXPECT_NEAR(o->transform().localPosition().y, -400, 1e-2);
    EXPECT_NEAR(child->getComponent<UISprite>()->alpha(), 1, 1e-5);
    ASSERT_EQ(sink->got.size(), 1u);
    EXPECT_EQ(sink->got[0], "PlayPetFlySound@" + std::to_string(startFrame + 15));
    h.step(15);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_NEAR(o->transform().localPosition().y, 0, 1e-3);
    // This event sits at the very end of the clip, so it must still fire in the step that ends the
    // play.
    EXPECT_EQ(sink->got.back(), "Idle2:2");
    EXPECT_FALSE(clips->isPlaying());
    // Another clip's length of steps shows that a finished clip fires nothing more.
    h.step(30);
    EXPECT_EQ(sink->got.size(), 2u);
}

TEST_F(AnimationTest, UnknownClipIsRefusedWithAWarning) {
    auto* clips = make("Btn")->addComponent<AnimationClips>();
    EXPECT_FALSE(clips->play("ButtonAnimation"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "ButtonAnimation"));
    EXPECT_FALSE(clips->isPlaying());
}

TEST_F(AnimationTest, LoopingClipFiresItsEventEveryLap) {
    SceneObject* o = make("Wheel");
    auto* sink = o->addComponent<EventSink>();
    auto* clips = o->addComponent<AnimationClips>();
    AnimationClip spin;
    spin.name = "spin";
    spin.length = 0.1f;
    spin.loop = true;
    // The event lies mid-lap, away from the seam, so rounding at a lap's end can't add or lose
    // one: ten laps of 0.1 s in 1 s give ten calls.
    spin.event(0.05f, "PlayPetFlySound");
    clips->addClip(spin);
    clips->play("spin");
    h.stepSeconds(1.0);
    EXPECT_EQ(sink->got.size(), 10u);
    EXPECT_TRUE(clips->isPlaying("spin"));
}

} // namespace
