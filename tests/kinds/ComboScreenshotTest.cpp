// A headless screenshot series of a colour bomb swapped with a striped piece:
// the frames show the pieces turning striped and the lines clearing them.
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

// Pixels that differ between two frames of the same size.
size_t changedPixels(const engine::Image& a, const engine::Image& b) {
    size_t n = 0;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    for (size_t i = 0; i + 3 < pa.size() && i + 3 < pb.size(); i += 4)
        if (pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2]) ++n;
    return n;
}

} // namespace

TEST(ComboScreenshots, ColourBombWithStripedShowsEachStep) {
    nlohmann::json level = board_tests::blankLevel(7, 7);
    level["gameManager"]["size"] = 0.62; // the whole board in view
    Fixture f(7, 7, 0, level, true);
    ASSERT_NE(f.gm, nullptr);
    f.put(3, 3, Five, 0);
    f.put(4, 3, Horizontal, 2);
    f.h.step();
    const auto dir = std::filesystem::current_path() / "kinds_screens";
    std::filesystem::create_directories(dir);

    std::vector<engine::Image> frames;
    auto shoot = [&](int i) {
        const std::string path = (dir / ("colour_bomb_striped_" + std::to_string(i) + ".png")).string();
        ASSERT_TRUE(engine::Graphics::get().saveScreenshot(path));
        auto px = engine::Graphics::get().readPixels();
        ASSERT_TRUE(px);
        frames.push_back(*px);
    };
    shoot(0);
    f.swap({3, 3}, {4, 3});
    for (int i = 1; i <= 12; ++i) {
        f.h.stepSeconds(0.15);
        shoot(i);
    }
    ASSERT_EQ(frames.size(), 13u);
    int changing = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        if (changedPixels(frames[i - 1], frames[i]) > 200) ++changing;
    EXPECT_GE(changing, 6) << "the merge, the conversion and the lines each show";
    EXPECT_GT(changedPixels(frames.front(), frames.back()), 5000u) << "the board after the combination looks different";
}
