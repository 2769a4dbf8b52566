#pragma once
// What the program was started with, for game code to read (the map and the
// loading scene check startLevel to open a level directly).
#include <cstdint>
#include <string>

namespace game {

struct LaunchOptions {
    int startLevel = -1;     // --level N; -1: the normal start
    bool headless = false;   // --headless
    uint32_t seed = 0;
    std::string dataDir;     // --data-dir DIR ("" = the default folder)

    static LaunchOptions& current();
    static void reset() { current() = LaunchOptions{}; }
};

} // namespace game
