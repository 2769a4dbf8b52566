// A turned UI picture on the software surface: every quarter of it lands
// where the turn about the widget's pivot puts it, at quarter turns too.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace {

using namespace engine;
using testing_support::RenderSession;

constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu, kWhite = 0xFFFFFFFFu;
constexpr float kPi = 3.14159265358979f;

// An 80 x 80 picture in four colours: top-left red, top-right green,
// bottom-left blue, bottom-right white.
std::filesystem::path writeQuarters(const std::filesystem::path& art) {
    std::filesystem::create_directories(art / "test");
    std::ofstream(art / "test" / "quarters.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">)"
        << R"(<rect x="0" y="0" width="40" height="40" fill="#ff0000"/><rect x="40" y="0" width="40" height="40" fill="#00ff00"/>)"
        << R"(<rect x="0" y="40" width="40" height="40" fill="#0000ff"/><rect x="40" y="40" width="40" height="40" fill="#ffffff"/>)"
        << "</svg>";
    return art;
}

struct TurnCase {
    float degrees;
    Vec2 pivot; // of the widget, 0..1 from its bottom-left corner
};

class UiRotationPixelTest : public ::testing::TestWithParam<TurnCase> {
protected:
    testing_support::TempDataFolder folder;
    testing_support::Harness h;
    RenderSession gfx{h, BackendKind::Software, options()};

    GraphicsOptions options() {
        GraphicsOptions o;
        o.artDir = writeQuarters(folder.path() / "art").string();
        return o;
    }
};

TEST_P(UiRotationPixelTest, EachQuarterLandsWhereTheTurnAboutThePivotPutsIt) {
    const TurnCase c = GetParam();
    UIRoot* root = UIRoot::create();
    SceneObject* o = h.engine().create("Quarters", root->gameObject());
    auto* sprite = o->addComponent<UISprite>("test", "quarters");
    sprite->setSize({80, 80});
    sprite->setPivot(c.pivot);
    o->transform().setLocalEulerAngles({0, 0, c.degrees}); // counter-clockwise, y up
    h.step();

    // The centre of each quarter, from the pivot, turned about it; the pivot sits at the screen's centre.
    const float a = c.degrees * kPi / 180;
    struct Quarter {
        Vec2 centre; // in the unturned picture, from its bottom-left corner
        uint32_t colour;
        const char* name;
    };
    const Quarter quarters[4] = {{{20, 60}, kRed, "top-left"}, {{60, 60}, kGreen, "top-right"},
                                 {{20, 20}, kBlue, "bottom-left"}, {{60, 20}, kWhite, "bottom-right"}};
    for (const Quarter& q : quarters) {
        const Vec2 d{q.centre.x - c.pivot.x * 80, q.centre.y - c.pivot.y * 80};
        const float x = 240 + d.x * std::cos(a) - d.y * std::sin(a);
        const float y = 400 + d.x * std::sin(a) + d.y * std::cos(a);
        const uint32_t got = gfx.pixel(x, y);
        EXPECT_TRUE(RenderSession::isNear(got, q.colour)) << q.name << " quarter at (" << x << ", " << y << ") shows "
                                                          << RenderSession::hex(got) << " after " << c.degrees << " degrees";
    }
    // Outside the turned picture the screen stays clear.
    const float far = 80 * 1.5f;
    EXPECT_FALSE(RenderSession::isNear(gfx.pixel(240 + far, 400 + far), kWhite));
}

INSTANTIATE_TEST_SUITE_P(Turns, UiRotationPixelTest,
                         ::testing::Values(TurnCase{0, {0.5f, 0.5f}}, TurnCase{90, {0.5f, 0.5f}}, TurnCase{180, {0.5f, 0.5f}},
                                           TurnCase{270, {0.5f, 0.5f}}, TurnCase{-90, {0.5f, 0.5f}}, TurnCase{30, {0.5f, 0.5f}},
                                           TurnCase{90, {0, 0}}, TurnCase{135, {0.5f, 0}}, TurnCase{270, {1, 1}}));

} // namespace
