// Quads of every kind the renderer draws (fills, flipped, scaled, shaded,
// turned, tinted and faded copies) held in the static layer give the frames
// that drawing every quad gives: while the layer is made, while a quad low in
// it changes, and on an output whose pixels only SDL can draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/render/SdlRendererBackend.hpp"

using namespace engine;

namespace {

constexpr int kW = 480, kH = 800;

// SDL's software renderer drawing into a surface of the given pixel format.
class SurfaceOutput : public SdlRendererBackend {
public:
    explicit SurfaceOutput(uint32_t format) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, SDL_BITSPERPIXEL(format), format);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) setOutputFormat(format);
    }
    ~SurfaceOutput() override {
        destroyTextures();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (surface_) SDL_FreeSurface(surface_);
    }
    BackendKind kind() const override { return BackendKind::Software; }
    int outputWidth() const override { return kW; }
    int outputHeight() const override { return kH; }
    void endFrame() override { drawRecordedFrame(); }
    std::optional<Image> readPixels() const override { return readTarget(); }

protected:
    SDL_Surface* outputSurface() override { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
};

// A picture with translucent, clear and solid pixels, different in every corner.
Image picture(int w, int h, uint32_t seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = (x * 255 / w + seed) & 0xFF, g = (y * 255 / h + seed * 3) & 0xFF, b = (x * y + seed * 7) & 0xFF;
            const uint32_t a = (x + y) % 7 == 0 ? 0 : (x + y) % 5 == 0 ? 255 : (40 + x * 7 + y * 3 + seed) % 256;
            img.setPixel(x, y, r << 24 | g << 16 | b << 8 | a);
        }
    return img;
}

struct Quad {
    TextureId texture;
    QuadVertex c[4];
};

// Corners BL, BR, TR, TL of an upright rectangle (y down), the picture's u
// running left to right unless flipped.
Quad upright(TextureId tex, float x, float y, float w, float h, Color col = Color::white(), bool flipped = false) {
    const float u0 = flipped ? 1.f : 0.f, u1 = 1.f - u0;
    return {tex, {{{x, y + h}, {u0, 1}, col}, {{x + w, y + h}, {u1, 1}, col}, {{x + w, y}, {u1, 0}, col}, {{x, y}, {u0, 0}, col}}};
}

// The same turned by `degrees` about its centre.
Quad turned(TextureId tex, float cx, float cy, float w, float h, float degrees) {
    Quad q = upright(tex, cx - w / 2, cy - h / 2, w, h);
    const float s = std::sin(degrees * 3.14159265f / 180), c = std::cos(degrees * 3.14159265f / 180);
    for (QuadVertex& v : q.c) {
        const float dx = v.position.x - cx, dy = v.position.y - cy;
        v.position = {cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
    return q;
}

struct Scene {
    std::shared_ptr<Texture> backdrop, piece, small, panel;
};

// The quads of frame `n`: a still layer of every kind of quad (the one low
// in it, a tinted piece, changes colour at frame 12 and moves at frame 24;
// at frame 30 the large picture fades and the row of pieces over it moves),
// and pieces over it that move every frame.
std::vector<Quad> frameQuads(const Scene& s, int n) {
    const TextureId backdrop = s.backdrop->id(), piece = s.piece->id(), small = s.small->id(), panel = s.panel->id();
    std::vector<Quad> q;
    q.push_back(upright(backdrop, 0, 0, kW, kH));
    q.push_back(upright(0, 20, 40, 300, 200, Color(0.2f, 0.6f, 0.9f, 0.45f)));                  // a faded fill
    q.push_back(upright(0, -80, -80, kW + 160, kH + 160, Color(0.08f, 0.02f, 0.12f, 0.5f)));     // a veil over the screen
    q.push_back(upright(piece, n < 24 ? 60.f : 64.f, 300, 64, 64, n < 12 ? Color(1, 0.5f, 0.5f, 1) : Color(0.5f, 1, 0.5f, 0.8f)));
    q.push_back(upright(piece, 150, 300, 64, 64, Color::white(), true));                         // flipped
    q.push_back(upright(small, 240, 300, 50, 50));                                               // a small picture scaled
    Quad shaded = upright(piece, 320, 300, 64, 64);                                              // colours across it
    shaded.c[0].color = Color(1, 0, 0, 1), shaded.c[2].color = Color(0, 0, 1, 0.5f);
    q.push_back(shaded);
    q.push_back(turned(piece, 100, 480, 64, 64, 30));                                            // any angle
    q.push_back(turned(piece, 220, 480, 64, 64, 90));                                            // a quarter turn
    q.push_back(upright(piece, 300, 450, 64, 64, Color(0.9f, 0.8f, 0.3f, 0.6f)));                // tinted and faded
    q.push_back(upright(panel, 40, 560, 400, 200, Color(1, 1, 1, n < 30 ? 0.9f : 0.7f)));        // a large picture scaled
    for (int i = 0; i < 6; ++i) q.push_back(upright(piece, 20.f + i * 70, n < 30 ? 620.f : 626.f, 64, 64));
    for (int i = 0; i < 3; ++i) q.push_back(upright(piece, 30.f + i * 120 + n * 3, 100.f + i * 150, 64, 64));
    return q;
}

void draw(SdlRendererBackend& out, const std::vector<Quad>& quads) {
    out.beginFrame(Color(0.3f, 0.1f, 0.2f, 1));
    for (const Quad& q : quads) out.drawQuad(q.texture, q.c);
    out.endFrame();
}

struct Format {
    const char* name;
    uint32_t format;
};
void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

class StaticLayerTest : public ::testing::TestWithParam<Format> {};

TEST_P(StaticLayerTest, FramesEqualDrawingEveryQuadWhileTheLayerIsMadeAndChangesLowDown) {
    auto out = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(out->readPixels()) << SDL_GetError();
    Scene s{out->createTexture(picture(kW, kH, 1)), out->createTexture(picture(64, 64, 2)), out->createTexture(picture(20, 20, 3)),
            out->createTexture(picture(40, 40, 4))};
    int mismatches = 0, layered = 0, partial = 0;
    long long mostIntoLayerLate = 0;
    for (int n = 0; n < 42; ++n) {
        const std::vector<Quad> quads = frameQuads(s, n);
        draw(*out, quads);
        const Image kept = *out->readPixels();
        layered += out->layerPixelsDrawn() > 0 ? 1 : 0;
        if (n >= 30) mostIntoLayerLate = std::max(mostIntoLayerLate, out->layerPixelsDrawn());
        partial += out->quadsDrawn() < quads.size() ? 1 : 0;
        out->setPartialRedraw(false);
        draw(*out, quads);
        out->setPartialRedraw(true);
        if (out->readPixels()->pixels() != kept.pixels()) {
            ++mismatches;
            ADD_FAILURE() << GetParam().name << ": frame " << n << " differs from drawing every quad";
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Made once, then changed low down twice: more would mean the layer was not used.
    EXPECT_GE(layered, 2) << "frames that drew into the static layer";
    EXPECT_GT(partial, 25) << "frames that drew only the quads over the layer";
    // The picture and the row over it changing (more than a small part of
    // the output) take the layer back to before them, not over the backdrop again.
    EXPECT_GT(mostIntoLayerLate, 0);
    EXPECT_LT(mostIntoLayerLate, (long long)kW * kH) << "the most pixels a frame drew into the layer after frame 30";
}

// The window's pixel order and the surface's, which the renderer's blend
// writes, and one it cannot (16 bits a pixel), where SDL draws the layer.
INSTANTIATE_TEST_SUITE_P(Outputs, StaticLayerTest,
                         ::testing::Values(Format{"window", SDL_PIXELFORMAT_RGB888}, Format{"surface", SDL_PIXELFORMAT_RGBA32},
                                           Format{"sixteen", SDL_PIXELFORMAT_RGB565}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
