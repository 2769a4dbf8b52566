// The executable's command line and its input replay.
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"
#include "app/InputScript.hpp"
#include "harness/Harness.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Graphics.hpp"

using app::CommandLine;
using app::InputScript;
using app::ScriptEvent;
using engine::Key;

namespace {

// Options take their values in different shapes: --screenshot-every is followed by two, the
// interval and then the folder, and --data-dir shows that a value may also be joined on with an
// equals sign.
TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto c = CommandLine::parse({"--headless", "--frames", "120", "--screenshot", "out.png", "--screenshot-every", "10", "shots",
                                 "--script", "s.txt", "--seed", "42", "--data-dir=/tmp/d", "--level", "7"},
                                &error);
    // ASSERT rather than EXPECT, because the lines below dereference c, which is empty after a
    // failed parse.
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->frames, 120);
    EXPECT_EQ(c->screenshot, "out.png");
    EXPECT_EQ(c->screenshotEvery, 10);
    EXPECT_EQ(c->screenshotDir, "shots");
    EXPECT_EQ(c->script, "s.txt");
    EXPECT_EQ(c->seed, 42u);
    EXPECT_EQ(c->dataDir, "/tmp/d");
    EXPECT_EQ(c->level, 7);
    // Parsed on its own because --scene and --level are refused together.
    c = CommandLine::parse({"--scene", "LevelSelect"}, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->scene, "LevelSelect");
}

TEST(CommandLineTest, RefusesBadArgumentsNamingThem) {
    // Each entry pairs a command line with a fragment its error must contain, so the rest of the
    // wording may change freely. The numbers sit at the edges of the ranges: level 0 and 101 lie
    // just outside 1 to 100, and seed 4294967296 is one more than the largest accepted,
    // 4294967295.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--frames"}, "--frames"},          {{"--frames", "0"}, "--frames"},     {{"--frames", "12x"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},        {{"--seed", "99999999999"}, "--seed"}, {{"--level", "zero"}, "--level"},
        {{"--screenshot-every", "5"}, "folder"}, {{"--screenshot"}, "--screenshot"}, {{"--what"}, "--what"},
        {{"--headless=yes"}, "takes no value"}, {{"--frames", "99999999999"}, "'99999999999' is too large"},
        {{"--level", "101"}, "from 1 to 100: '101' is too large"}, {{"--level", "0"}, "'0' is too small"},
        {{"--seed", "4294967296"}, "is too large (at most 4294967295)"}, {{"--frames", "1.5"}, "is not a whole number"},
        {{"--scene"}, "--scene"}, {{"--scene", "StartPage", "--level", "3"}, "leave out --level"}};
    for (const auto& [args, mention] : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, &error)) << args[0];
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
}

TEST(CommandLineTest, NoDrawPlaysHeadlessAndDrawsOnlyTheSavedFrames) {
    using engine::BackendKind;
    // A failed parse is reported by the EXPECT, and value_or then supplies default options, so the
    // caller never dereferences an empty optional.
    auto parse = [](std::vector<std::string> args) {
        std::string error;
        auto c = CommandLine::parse(args, &error);
        EXPECT_TRUE(c) << error;
        return c.value_or(CommandLine{});
    };
    EXPECT_EQ(parse({}).backend(), BackendKind::Window);
    EXPECT_EQ(parse({"--headless"}).backend(), BackendKind::Software);
    const CommandLine bare = parse({"--no-draw", "--frames", "300"});
    EXPECT_TRUE(bare.headless) << "--no-draw is a headless run";
    EXPECT_EQ(bare.backend(), BackendKind::Null);
    // With no screenshot asked for, neither the first nor the last of the 300 frames is drawn.
    EXPECT_FALSE(bare.drawsFrame(1, 300));
    EXPECT_FALSE(bare.drawsFrame(300, 300));

    // Screenshots need pixels: the software surface, drawing only the frames that are saved.
    const CommandLine shots = parse({"--no-draw", "--screenshot-every", "100", "dir", "--screenshot", "last.png"});
    EXPECT_EQ(shots.backend(), BackendKind::Software);
    // The run has 250 frames. Frames 100 and 200 are drawn as multiples of the interval, and 250
    // is no multiple but is drawn because --screenshot saves the last frame. Frames 99 and 101
    // guard against being off by one.
    const std::vector<std::pair<int64_t, bool>> frames = {{1, false}, {99, false}, {100, true}, {101, false}, {200, true}, {250, true}};
    for (auto [frame, drawn] : frames) EXPECT_EQ(shots.drawsFrame(frame, 250), drawn) << "frame " << frame;
    EXPECT_TRUE(parse({"--headless"}).drawsFrame(7, 600)) << "a plain headless run draws every frame";
}

// Turns each call into one line of text in a single list, so a test can compare the order of
// events across pointer, key, wheel, text and touch.
struct RecordingSink : app::InputSink {
    std::vector<std::string> seen;
    void pointer(ScriptEvent::Kind kind, engine::Vec2 p, int button) override {
        // Coordinates are cut to whole numbers. Button 0 adds no suffix, so a plain left press
        // reads "down 240,400" while a right one ends in "button 1".
        seen.push_back((kind == ScriptEvent::Kind::Press ? "down " : kind == ScriptEvent::Kind::Move ? "move " : "up ") +
                       std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + (button ? " button " + std::to_string(button) : ""));
    }
    void wheel(int notches) override { seen.push_back("wheel " + std::to_string(notches)); }
    void text(const std::string& utf8) override { seen.push_back("text [" + utf8 + "]"); }
    // Keys are recorded by their enum number. The "key down 0" expected for Escape below therefore
    // depends on Escape staying the first value of Key.
    void key(Key k, bool down) override { seen.push_back(std::string(down ? "key down " : "key up ") + std::to_string(int(k))); }
    void touch(ScriptEvent::Kind kind, int finger, engine::Vec2 p) override {
        seen.push_back((kind == ScriptEvent::Kind::TouchDown ? "touch down " : kind == ScriptEvent::Kind::TouchMove ? "touch move " : "touch up ") +
                       std::to_string(finger) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

// The sink is never cleared, so each expected list holds everything delivered since the start. The
// script's comment and blank line produce no events.
TEST(InputScriptTest, DeliversEachEventAtTheFirstFrameAtOrAfterItsTime) {
    std::string error;
    auto s = InputScript::parse("# a tap and a drag\n"
                                "0.50 press 240 400\n"
                                "0.55 move 250 400\n"
                                "\n"
                                "0.60 release 250 400\n"
                                "1.00 key Escape\n"
                                "1.00 tap 10 20\n"
                                "1.50 touchdown 3 5 6\n"
                                "1.50 touchmove 3 7 8\n"
                                "1.50 touchup 3 7 8\n"
                                "2.00 quit\n",
                                &error);
    ASSERT_TRUE(s) << error;
    RecordingSink sink;
    EXPECT_TRUE(s->deliver(0.49, sink));
    EXPECT_TRUE(sink.seen.empty());
    EXPECT_TRUE(s->deliver(0.5, sink));
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"down 240,400"}));
    // Jumping from 0.5 to 1.0 delivers the events at 0.55, 0.60 and 1.00 in one call, in script
    // order. The pointer tap gives both its down and its up here, but the key tap gives only its
    // down.
    EXPECT_TRUE(s->deliver(1.0, sink));
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"down 240,400", "move 250,400", "up 250,400", "key down 0", "down 10,20", "up 10,20"}))
        << "a key tap stays down for the whole frame";
    // No script line falls due between 1.0 and 1.02. The only thing left to deliver is the release
    // held back from the key tap.
    EXPECT_TRUE(s->deliver(1.02, sink));
    EXPECT_EQ(sink.seen.back(), "key up 0") << "and comes up at the next";
    EXPECT_TRUE(s->deliver(1.5, sink));
    EXPECT_EQ(std::vector<std::string>(sink.seen.end() - 3, sink.seen.end()),
              (std::vector<std::string>{"touch down 3 5,6", "touch move 3 7,8", "touch up 3 7,8"}));
    // The quit at 2.00 is still waiting, so the script is not finished although every input event
    // has been delivered.
    EXPECT_FALSE(s->finished());
    EXPECT_FALSE(s->deliver(5, sink)) << "quit ends the run";
    EXPECT_TRUE(s->finished());
}

// All lines share the time 0.1, so one deliver call must return them in the order written. That
// keeps Shift down around the right tap and the middle press.
TEST(InputScriptTest, CarriesButtonsTheWheelTypedTextAndHeldModifiers) {
    std::string error;
    auto s = InputScript::parse("0.1 keydown Shift\n"
                                "0.1 tap 10 20 right\n"
                                "0.1 press 5 6 middle\n"
                                "0.1 release 5 6 left\n"
                                "0.1 keyup Shift\n"
                                "0.1 wheel -3\n"
                                "0.1 text [1, 2]  # not a comment \r\n"
                                "0.1 text é\n",
                                &error);
    ASSERT_TRUE(s) << error;
    RecordingSink sink;
    s->deliver(0.1, sink);
    const std::string shift = std::to_string(int(Key::Shift));
    // Left, right and middle map to buttons 0, 1 and 2. In the first text line the blank before
    // the carriage return belongs to the text and stays, while the carriage return itself is
    // dropped.
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"key down " + shift, "down 10,20 button 1", "up 10,20 button 1", "down 5,6 button 2",
                                                   "up 5,6", "key up " + shift, "wheel -3", "text [[1, 2]  # not a comment ]",
                                                   "text [é]"}))
        << "the text is the rest of the line, spaces and '#' kept, without the line's end";
}

TEST(InputScriptTest, RefusesBrokenLinesNamingTheLine) {
    // Some fragments show how a line is split. "touchdown 240 400" takes 240 as the finger and
    // then lacks a y, "tap 1 2 3" reads the 3 as a button, and "wheel 1.5" reads 1 and is left
    // with ".5". The nan case matters because NaN compares false with everything, so a plain "less
    // than 0" test would let it through.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"abc press 1 2", "line 1: 'abc'"},
        {"0.1 press 1", "line 1: press needs an x and a y"},
        {"0.1 press 1 2\n0.05 move 1 2", "line 2: the time goes back"},
        {"0.1 jump", "line 1: unknown action 'jump'"},
        {"0.1 key Hyper", "line 1: unknown key 'Hyper'"},
        {"0.1 key", "needs a key name"},
        {"0.1 tap 1 2 3", "unknown button '3'"},
        {"-1 tap 1 2", "0 or more"},
        {"nan tap 1 2", "0 or more"},
        {"0.1", "an action is missing"},
        {"0.1 touchdown 240 400", "needs an x and a y"},
        {"0.1 touchdown -1 2 3", "needs a finger number"},
        {"0.1 touchup x 2 3", "needs a finger number"},
        {"0.1 tap 1 2 left right", "unexpected 'right'"},
        {"0.1 tap 1 2 Right", "unknown button 'Right'"},
        {"0.1 move 1 2 right", "unexpected 'right'"},
        {"0.1 wheel", "wheel needs a number of notches"},
        {"0.1 wheel 0", "not 0"},
        {"0.1 wheel 1.5", "unexpected '.5'"},
        {"0.1 wheel 101", "from -100 to 100"},
        {"0.1 text", "text needs the text"},
        {"0.1 text ", "text needs the text"},
        {"0.1 text\tab", "text needs the text to type after a space"}};
    // Both halves are needed: the parse must fail, and the message must point at the right cause.
    // The script text is printed on failure to tell the cases apart.
    for (const auto& [text, mention] : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(text, &error)) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << text << " -> " << error;
    }
    // load has failures of its own before any line is parsed, and a missing path and a folder get
    // different messages.
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    EXPECT_FALSE(InputScript::load(GAME_TEST_DIR, &error)) << "a folder is no script";
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

// "Back" and "Escape" name the same key, so a script may use either. Matching is case-sensitive,
// and an unknown name gives an empty result rather than a default key.
TEST(InputScriptTest, KeyNamesCoverTheGamesKeys) {
    EXPECT_EQ(InputScript::keyNamed("Escape"), Key::Escape);
    EXPECT_EQ(InputScript::keyNamed("Back"), Key::Escape) << "the phone's back key";
    EXPECT_EQ(InputScript::keyNamed("F12"), Key::F12);
    EXPECT_EQ(InputScript::keyNamed("Shift"), Key::Shift);
    EXPECT_EQ(InputScript::keyNamed("Ctrl"), Key::Ctrl);
    EXPECT_FALSE(InputScript::keyNamed("escape")) << "names are exact";
}

} // namespace

// Through SDL's event queue and the real input system, as a headless run
// has them: a scripted key tap is held during the frame it is delivered in,
// so a per-frame check of "held" sees it once.
TEST(InputScriptTest, AKeyTapIsHeldForOneFrameOfTheEngine) {
    testing_support::Harness h;
    engine::Graphics::init(h.engine(), engine::BackendKind::Software);
    engine::Input::ensureInstalled();
    std::string error;
    auto s = InputScript::parse("0.00 key Escape\n", &error);
    ASSERT_TRUE(s) << error;
    app::EventQueueSink sink;
    // The sink only queues the event. The key state is read after h.step(), once the frame has
    // taken the queue in.
    s->deliver(0, sink);
    h.step();
    EXPECT_TRUE(engine::Input::getKey(Key::Escape)) << "held during the frame of the tap";
    // One frame later the script has no new line, so this call delivers just the pending release.
    // Without it the key would stay held.
    s->deliver(h.frameSeconds(), sink);
    h.step();
    EXPECT_FALSE(engine::Input::getKey(Key::Escape)) << "let go at the next";
    EXPECT_TRUE(s->finished());
}
