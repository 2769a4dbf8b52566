// A text's measures are kept from frame to frame while its text and style
// stay: whatever changes on a text drawn for a while (its words, its size,
// its weight, its wrapping), the next frames show what a text made that way
// from the start shows, pixel for pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/TextMesh.hpp"

using namespace engine;

namespace {

struct Drawn {
    Image frame;
    Rect local;
};

// A text set up by `make`, drawn `before` frames, changed by `change`, then
// drawn three more frames.
Drawn drawText(const std::function<void(TextMesh&)>& make, int before, const std::function<void(TextMesh&)>& change) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h);
    SceneObject* camObj = h.engine().create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 0, -10});
    camObj->addComponent<Camera>()->setBackgroundColor(Color::black());
    SceneObject* o = h.engine().create("text");
    o->transform().setLocalScale({1.5f, 1.5f, 1});
    auto* t = o->addComponent<TextMesh>("ok", 30);
    make(*t);
    h.step(before);
    change(*t);
    h.step(3);
    const DrawItem* item = gfx.graphics().lastDrawList().findByObject("text");
    return {gfx.frame(), item ? item->local : Rect{}};
}

} // namespace

TEST(TextMeasureKept, AChangedTextShowsAsOneMadeSoFromTheStart) {
    struct Case {
        const char* what;
        std::function<void(TextMesh&)> change;
    };
    const Case cases[] = {
        {"new words", [](TextMesh& t) { t.setText("Wider words"); }},
        {"a larger size", [](TextMesh& t) { t.setFontSize(46); }},
        {"bold", [](TextMesh& t) { t.setBold(true); }},
        {"wrapped through the style", [](TextMesh& t) {
             t.setText("two words");
             t.style().wrapWidth = 60;
         }},
        {"spacing through the style", [](TextMesh& t) {
             t.setText("a\nb");
             t.style().lineSpacing = 2;
         }},
    };
    const auto nothing = [](TextMesh&) {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn changed = drawText(nothing, 4, c.change);
        const Drawn fresh = drawText(c.change, 4, nothing);
        EXPECT_EQ(changed.local.x, fresh.local.x);
        EXPECT_EQ(changed.local.y, fresh.local.y);
        EXPECT_EQ(changed.local.w, fresh.local.w);
        EXPECT_EQ(changed.local.h, fresh.local.h);
        ASSERT_EQ(changed.frame.width(), fresh.frame.width());
        ASSERT_EQ(changed.frame.height(), fresh.frame.height());
        EXPECT_TRUE(changed.frame.pixels() == fresh.frame.pixels()) << "the frames differ";
        // The change shows at all (the two texts are not drawn alike).
        const Drawn unchanged = drawText(nothing, 4, nothing);
        EXPECT_FALSE(unchanged.frame.pixels() == fresh.frame.pixels()) << "the change shows nothing";
    }
}
