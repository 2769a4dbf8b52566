#pragma once
// The program's options:
//   --headless              software drawing, no window, fixed 1/60 s frames
//   --no-draw               headless without drawing: the null back end, fixed
//                           1/60 s frames, no waiting (for level checks and bot
//                           play); frames asked for as screenshots are still drawn
//   --frames N              stop after N frames (headless default: 600)
//   --screenshot FILE       save the last frame (.png, .jpg or .jpeg)
//   --screenshot-every N DIR  save every N-th frame as DIR/frame_000123.png
//   --script FILE           replay timed pointer and key input (see InputScript.hpp)
//   --seed N                fix the random source
//   --data-dir DIR          keep the player's files in DIR
//   --level N               open level N directly
//   --edit N                open level N's file in the level editor (Save writes
//                           content/levels/N.json back, Play play-tests it)
//   --contact-sheet FILE    save one picture of every level's start (ten a row) and end
//   --window-size W H       open the window (headless: the surface) at W x H pixels
//   --test-scene            open the built-in drawing test scene instead of the game
//   --scene NAME            open the registered scene NAME (developer scenes: StartPage, LevelSelect)
//   --help
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.hpp"

namespace app {

struct CommandLine {
    bool headless = false;
    bool noDraw = false; // implies headless
    bool help = false;
    int frames = -1; // -1: until the window closes (headless: kDefaultHeadlessFrames)
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string script;
    std::optional<uint32_t> seed;
    std::string dataDir;
    int level = -1;
    int editLevel = -1;
    std::string contactSheet;
    bool testScene = false;
    std::string scene;
    int windowWidth = 0, windowHeight = 0; // 0: the reference size

    static constexpr int kDefaultHeadlessFrames = 600;
    static constexpr int kMaxLevel = 100; // the game's level scenes are "1" to "100"
    // The back end these options call for: a window, the software surface, or
    // (--no-draw without screenshots) nothing at all.
    engine::BackendKind backend() const;
    // Whether frame `frame` (1 for the first) of a run of `totalFrames` is drawn:
    // always, except under --no-draw, where only the frames saved as screenshots are.
    bool drawsFrame(int64_t frame, int64_t totalFrames) const;
    // The options, or nothing with `error` naming the bad argument.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string* error);
    static const char* usage();
};

} // namespace app
