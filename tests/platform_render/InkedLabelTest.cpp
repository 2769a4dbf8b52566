// Small pictures with clear margins (a label's text) are blended only inside
// the bounds of their pixels that are not clear: moving over a busy
// background and off the screen's edges, every frame is the frame drawing
// every pixel of every picture gives.
#include "RenderFixture.hpp"

#include "platform/render/SdlRendererBackend.hpp"

using namespace engine;
using namespace render_test;

namespace {

// w x h, clear but for a block at (x0, y0) of size bw x bh: solid at its
// middle, translucent at its edges, and a clear hole.
SpritePtr margined(int w, int h, int x0, int y0, int bw, int bh) {
    Image img(w, h, 0x00000000u);
    for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x) {
            const bool edge = x == x0 || y == y0 || x == x0 + bw - 1 || y == y0 + bh - 1;
            const bool hole = x == x0 + bw / 2 && y == y0 + bh / 2;
            const uint32_t alpha = hole ? 0 : edge ? uint32_t(40 + 7 * (x + y) % 200) : 255;
            img.setPixel(x, y, (uint32_t(30 + 5 * x) << 24) | (uint32_t(200 - 3 * y) << 16) | (uint32_t(90 + x * y % 150) << 8) | alpha);
        }
    return Graphics::get().sprites().fromImage(img);
}

TEST_F(RenderFixture, LabelsWithClearMarginsDrawAsDrawingEveryPixelDrawsThem) {
    auto& backend = dynamic_cast<SdlRendererBackend&>(Graphics::get().backend());
    // A background of many colours, so a pixel blended where it should not be shows.
    Image back(480, 800, 0);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) back.setPixel(x, y, (uint32_t(x * 7 % 256) << 24) | (uint32_t(y * 3 % 256) << 16) | (uint32_t((x ^ y) % 256) << 8) | 0xFFu);
    place("back", Graphics::get().sprites().fromImage(back), {0, 0, 0})->setSortingOrder(0);
    struct Label {
        SpriteRenderer* r;
        Vec3 from, step;
    };
    // Margins on every side, on one side only, none, and a picture all clear;
    // moving across the screen, over each other and past its edges.
    Label labels[] = {{place("wide margins", margined(62, 36, 2, 6, 58, 28), {0, 0, 0}), {-2.5f, 3.9f, 0}, {0.031f, -0.017f, 0}},
                      {place("left margin", margined(40, 20, 9, 0, 31, 20), {0, 0, 0}), {2.3f, -3.95f, 0}, {0.01f, 0.023f, 0}},
                      {place("no margin", margined(24, 24, 0, 0, 24, 24), {0, 0, 0}), {-2.35f, -3.9f, 0}, {-0.013f, 0.05f, 0}},
                      {place("all clear", margined(30, 30, 0, 0, 0, 0), {0, 0, 0}), {0, 0, 0}, {0.02f, 0.02f, 0}}};
    for (auto& l : labels) l.r->setSortingOrder(1);
    h.step(3);

    int frames = 0, mismatches = 0;
    bool check = false;
    h.engine().addPhaseHook(FramePhase::Draw, [&] {
        if (!check) return;
        const Image drawn = *Graphics::get().readPixels();
        backend.setPartialRedraw(false);
        Graphics::get().renderFrame();
        backend.setPartialRedraw(true);
        ++frames;
        mismatches += Graphics::get().readPixels()->pixels() == drawn.pixels() ? 0 : 1;
    });
    check = true;
    for (int i = 0; i < 40; ++i) {
        for (auto& l : labels) l.r->gameObject()->transform().setPosition(l.from + l.step * float(i));
        h.step();
    }
    check = false;
    EXPECT_EQ(frames, 40);
    EXPECT_EQ(mismatches, 0) << "frames that differ from blending every pixel of every picture, of " << frames;
}

} // namespace
