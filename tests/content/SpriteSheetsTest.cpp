// The build packs every shipped sprite set into a sheet that fits its art, so
// the game reads pictures at start instead of rasterising SVG files.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/Harness.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteSheetIndex.hpp"

namespace fs = std::filesystem;

TEST(SpriteSheets, EveryShippedSetIsReadFromItsSheet) {
    testing_support::Harness h;
    engine::Graphics::init(h.engine(), engine::BackendKind::Software);
    int sets = 0;
    for (const auto& e : fs::directory_iterator(fs::path(GAME_CONTENT_DIR) / "art")) {
        if (!e.is_directory() || engine::SpriteSheetIndex::artFiles(e.path()).empty()) continue;
        ++sets;
        EXPECT_TRUE(engine::Graphics::get().sprites().hasSet(e.path().filename().string()));
    }
    EXPECT_GT(sets, 5);
    EXPECT_FALSE(h.log().contains("The sprite sheet of the set")) << "a set was rasterised at start";
    engine::Graphics::shutdown();
}
