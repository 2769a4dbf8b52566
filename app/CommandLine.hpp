#pragma once
// The program's options:
//   --headless              software drawing, no window, fixed 1/60 s frames
//   --frames N              stop after N frames (headless default: 600)
//   --screenshot FILE       save the last frame (.png, .jpg or .jpeg)
//   --screenshot-every N DIR  save every N-th frame as DIR/frame_000123.png
//   --script FILE           replay timed pointer and key input (see InputScript.hpp)
//   --seed N                fix the random source
//   --data-dir DIR          keep the player's files in DIR
//   --level N               open level N directly
//   --test-scene            open the built-in drawing test scene instead of the game
//   --help
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    bool help = false;
    int frames = -1; // -1: until the window closes (headless: kDefaultHeadlessFrames)
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string script;
    std::optional<uint32_t> seed;
    std::string dataDir;
    int level = -1;
    bool testScene = false;

    static constexpr int kDefaultHeadlessFrames = 600;
    // The options, or nothing with `error` naming the bad argument.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string* error);
    static const char* usage();
};

} // namespace app
