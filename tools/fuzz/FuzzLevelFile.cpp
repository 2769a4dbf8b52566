// Level files: content/levels/N.json.
#include "FuzzSupport.hpp"
#include "level/LevelFile.hpp"
#include "tutorial/GuideLevelCheck.hpp"

// Guided levels are read with their tutorial's check, as the game reads them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::installGuideLevelCheck();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const game::LevelLoad load = game::parseLevelFile(fuzz::text(data, size), "fuzz.json");
    if (!load.level && load.error.empty()) std::abort(); // a refusal always says why
    return 0;
}
