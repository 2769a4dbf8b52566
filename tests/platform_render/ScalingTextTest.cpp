// A text that grows or shrinks from frame to frame (a pop, a pulse) is drawn
// from a picture of it made before, stretched, instead of being rasterised at
// every size it passes; once it holds a size it is drawn as sharp as a text
// shown at that size from the start.
#include "RenderFixture.hpp"

#include <algorithm>
#include <optional>

#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"

using namespace engine;
using namespace render_test;

namespace {

const Color kGold(1, 0.89f, 0.47f);

class ScalingText : public RenderFixture {
protected:
    Label* label(const char* name, float y) {
        if (!root) {
            root = UIRoot::create("UI Root");
            panel = h.engine().create("Panel", root->gameObject());
            panel->addComponent<Panel>(Vec2{480, 800}, false);
        }
        SceneObject* o = h.engine().create(name, panel);
        o->transform().setLocalPosition({0, y, 0});
        auto* l = o->addComponent<Label>("Combo\n3", 48);
        l->setSize({300, 130});
        l->setBold(true);
        l->setColor(kGold);
        l->setEffect(TextEffect::Outline, Color(0.4f, 0.1f, 0, 1), 2);
        return l;
    }
    static void scale(Label* l, float s) { l->transform().setLocalScale({s, s, 1}); }

    // The columns and rows of gold ink in the band of screen rows [y0, y1).
    struct Ink {
        int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, pixels = 0;
    };
    Ink ink(int y0, int y1) {
        Ink out;
        std::optional<Image> frame = Graphics::get().readPixels();
        if (!frame) return out;
        for (int y = std::max(0, y0); y < std::min(frame->height(), y1); ++y)
            for (int x = 0; x < frame->width(); ++x) {
                const uint32_t p = frame->pixel(x, y);
                if ((p >> 24) > 200 && ((p >> 16) & 0xFF) > 170 && ((p >> 8) & 0xFF) < 160) {
                    out.left = std::min(out.left, x), out.right = std::max(out.right, x);
                    out.top = std::min(out.top, y), out.bottom = std::max(out.bottom, y);
                    ++out.pixels;
                }
            }
        return out;
    }
    std::optional<Image> band(int y0, int y1) {
        std::optional<Image> frame = Graphics::get().readPixels();
        if (!frame) return std::nullopt;
        Image out(frame->width(), y1 - y0);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < frame->width(); ++x) out.setPixel(x, y - y0, frame->pixel(x, y));
        return out;
    }

    UIRoot* root = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(ScalingText, AGrowingTextIsNotRasterisedAtEverySizeItPasses) {
    ASSERT_TRUE(Graphics::get().text().hasFonts());
    Label* pop = label("Pop", 0);
    TextRenderer& text = Graphics::get().text();
    scale(pop, 0.25f);
    h.step();
    const size_t pictures = text.cacheSize();
    int lastWidth = 0;
    // Up past its own size and back, a step a frame, as an elastic pop goes.
    for (float s : {0.5f, 0.75f, 1.f, 1.25f, 1.5f, 1.75f, 1.5f, 1.25f, 1.f, 0.75f}) {
        SCOPED_TRACE("at scale " + std::to_string(s));
        scale(pop, s);
        h.step();
        // What shows is the text at its size: centred, as wide as the scale makes it.
        const Ink seen = ink(200, 600);
        ASSERT_GT(seen.pixels, 20) << "the text shows";
        const int width = seen.right - seen.left + 1;
        EXPECT_NEAR((seen.left + seen.right) / 2.f, 240, 4);
        if (lastWidth > 0 && s >= 1.f && s <= 1.75f) {
            EXPECT_NE(width, lastWidth) << "it changed size";
        }
        lastWidth = width;
    }
    EXPECT_LE(text.cacheSize(), pictures + 1) << "one picture more: the text at the screen's own size";

    // A word swelling slowly, a little every frame for a second (as a praise
    // does), stays in one step of the picture sizes for many frames: it still moves.
    const size_t beforeSwell = text.cacheSize();
    for (int i = 0; i <= 60; ++i) {
        scale(pop, 1 + 0.4f * float(i) / 60);
        h.step();
    }
    EXPECT_EQ(text.cacheSize(), beforeSwell) << "a swelling word is rasterised as it swells";
    EXPECT_GT(ink(200, 600).pixels, 20);
}

TEST_F(ScalingText, ATextComingCloseIsDrawnFromPicturesAtDoublingSizes) {
    ASSERT_TRUE(Graphics::get().text().hasFonts());
    // A short number, as a level's on the 3D map, coming at the camera.
    Label* near = label("Near", 0);
    near->setText("7");
    near->setSize({40, 50});
    TextRenderer& text = Graphics::get().text();
    scale(near, 1);
    h.step();
    const long long before = text.textsMade();
    int lastHeight = 0;
    for (float s = 1.25f; s <= 5.f; s += 0.25f) {
        SCOPED_TRACE("at scale " + std::to_string(s));
        scale(near, s);
        h.step();
        const Ink seen = ink(0, 800);
        ASSERT_GT(seen.pixels, 20) << "the number shows";
        EXPECT_NEAR((seen.left + seen.right) / 2.f, 240, 4);
        EXPECT_GT(seen.bottom - seen.top + 1, lastHeight) << "it grows every frame";
        lastHeight = seen.bottom - seen.top + 1;
    }
    // From its own size to five times it: its pictures at twice and four
    // times the screen's size, not one at each quarter step it passes.
    EXPECT_LE(text.textsMade() - before, 2);
}

TEST_F(ScalingText, ATextHoldingASizeIsDrawnAsSharpAsOneShownAtThatSize) {
    ASSERT_TRUE(Graphics::get().text().hasFonts());
    Label* pop = label("Pop", 0);
    for (float s : {0.5f, 1.f, 1.25f}) {
        scale(pop, s);
        h.step();
    }
    scale(pop, 1.5f);
    for (int i = 0; i < 12; ++i) h.step();
    const std::optional<Image> held = band(250, 550);
    ASSERT_TRUE(held);

    // The same text shown at 1.5 from its first frame, alone.
    pop->gameObject()->setActive(false);
    Label* still = label("Still", 0);
    scale(still, 1.5f);
    h.step();
    h.step();
    const std::optional<Image> shown = band(250, 550);
    ASSERT_TRUE(shown);
    EXPECT_GT(ink(250, 550).pixels, 200);
    EXPECT_TRUE(held->pixels() == shown->pixels()) << "the held text is drawn from its own picture at that size";
}

// A text at rest whose scale on the screen lands a rounding error past a
// step (its corners projected through a parent's scale, a turned wheel's
// amount) is drawn from the picture at that step, the one the text at the
// step itself is drawn from, not from the next step's picture shrunk.
TEST_F(ScalingText, ATextARoundingErrorPastItsSizeIsDrawnFromThatSizesPicture) {
    ASSERT_TRUE(Graphics::get().text().hasFonts());
    TextRenderer& text = Graphics::get().text();
    for (float step : {1.f, 1.5f}) {
        SCOPED_TRACE("at " + std::to_string(step));
        Label* exact = label("Exact", 0);
        scale(exact, step);
        h.step(2);
        exact->gameObject()->setActive(false);
        const long long made = text.textsMade();
        Label* past = label("Past", 0);
        scale(past, step * 1.000002f);
        h.step(12); // past the frames a text takes to count as at rest
        EXPECT_GT(ink(250, 550).pixels, 200) << "the text shows";
        EXPECT_EQ(text.textsMade(), made) << "a hair past the step, another picture was made";
        past->gameObject()->setActive(false);
    }
}

} // namespace
