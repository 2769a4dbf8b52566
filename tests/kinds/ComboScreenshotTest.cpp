// A headless screenshot series of a colour bomb swapped with a striped piece:
// the frames show the pieces turning striped and the lines clearing them.
#include <gtest/gtest.h>

#include "harness/RenderHarness.hpp"
#include "platform/render/Camera.hpp"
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

// The drawn colour at the centre of a cell (0xRRGGBBAA).
uint32_t colourAt(const engine::Image& frame, const game::Board* cell) {
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(cell->position);
    const engine::Vec2 o = engine::Graphics::get().screenToOutput({s.x, s.y});
    return frame.pixel(int(o.x), int(o.y));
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
    const CellSet partners = f.cellsOfColour(2); // the striped piece's colour, itself included

    std::vector<engine::Image> frames;
    std::vector<std::map<std::pair<std::string, int>, int>> censuses;
    auto shoot = [&](int i) {
        const std::string path =
            testing_support::screenPath("kinds_screens", "colour_bomb_striped_" + std::to_string(i) + ".png");
        ASSERT_TRUE(engine::Graphics::get().saveScreenshot(path));
        auto px = engine::Graphics::get().readPixels();
        ASSERT_TRUE(px);
        frames.push_back(*px);
        censuses.push_back(f.census());
    };
    shoot(0);
    const engine::Image& before = frames.front();
    std::map<Cell, uint32_t> shownBefore;
    for (const Cell& c : all(7, 7)) shownBefore[c] = colourAt(before, f.cell(c.first, c.second));
    f.swap({3, 3}, {4, 3});
    // The converted pieces fire one after another from 0.6 s, 0.2 s apart.
    for (int i = 1; i <= 30; ++i) {
        f.h.stepSeconds(0.15);
        shoot(i);
    }
    ASSERT_EQ(frames.size(), 31u);
    int changing = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        if (changedPixels(frames[i - 1], frames[i]) > 200) ++changing;
    EXPECT_GE(changing, 6) << "the merge, the conversion and the lines each show";
    EXPECT_GT(changedPixels(frames.front(), frames.back()), 5000u) << "the board after the combination looks different";

    // Some frame shows every piece of the partner's colour turned striped
    // before the lines fire.
    const int striped = int(partners.size());
    bool allConverted = false;
    for (const auto& c : censuses) {
        const int n = (c.count({"HorizontalPiece", 2}) ? c.at({"HorizontalPiece", 2}) : 0) +
                      (c.count({"VerticalPiece", 2}) ? c.at({"VerticalPiece", 2}) : 0);
        allConverted = allConverted || n >= striped;
    }
    EXPECT_TRUE(allConverted) << "all " << striped << " pieces of colour 2 turn striped";

    // At the end the lines have cleared every converted cell (nothing refills:
    // the game is pending), and the screen shows each of them empty where a
    // candy was drawn; the cells that were never reached look as they did.
    const CellSet empty = f.emptyCells();
    for (const Cell& c : partners) EXPECT_TRUE(empty.count(c)) << "(" << c.first << "," << c.second << ") cleared";
    const engine::Image& after = frames.back();
    for (const Cell& c : all(7, 7)) {
        const uint32_t now = colourAt(after, f.cell(c.first, c.second));
        if (empty.count(c)) {
            EXPECT_FALSE(testing_support::RenderSession::isNear(now, shownBefore[c], 8))
                << "(" << c.first << "," << c.second << ") no longer shows its candy";
        } else if (f.kindAt(c.first, c.second) == "NormalPiece") {
            EXPECT_TRUE(testing_support::RenderSession::isNear(now, shownBefore[c], 8))
                << "(" << c.first << "," << c.second << ") untouched looks the same";
        }
    }
}
