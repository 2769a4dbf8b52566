#pragma once
// SDL's software renderer drawing the renderer's quads into a surface of a
// given pixel format, and the pictures and quads the renderer's tests draw.
#include <SDL.h>

#include <optional>
#include <ostream>
#include <vector>

#include "platform/render/SdlRendererBackend.hpp"

namespace render_tests {

using engine::Color;
using engine::Image;
using engine::QuadVertex;
using engine::TextureId;

constexpr int kW = 480, kH = 800;

// SDL's software renderer drawing into a surface of the given pixel format.
class SurfaceOutput : public engine::SdlRendererBackend {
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
    engine::BackendKind kind() const override { return engine::BackendKind::Software; }
    int outputWidth() const override { return kW; }
    int outputHeight() const override { return kH; }
    void endFrame() override { drawRecordedFrame(); }
    std::optional<Image> readPixels() const override { return readTarget(); }

protected:
    SDL_Surface* outputSurface() override { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
};

// A picture with translucent, clear and solid pixels (or solid ones only), different in every corner.
inline Image picture(int w, int h, uint32_t seed, bool opaque = false) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = (x * 255 / w + seed) & 0xFF, g = (y * 255 / h + seed * 3) & 0xFF, b = (x * y + seed * 7) & 0xFF;
            const uint32_t a = opaque ? 255 : (x + y) % 7 == 0 ? 0 : (x + y) % 5 == 0 ? 255 : (40 + x * 7 + y * 3 + seed) % 256;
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
inline Quad upright(TextureId tex, float x, float y, float w, float h, Color col = Color::white(), bool flipped = false) {
    const float u0 = flipped ? 1.f : 0.f, u1 = 1.f - u0;
    return {tex, {{{x, y + h}, {u0, 1}, col}, {{x + w, y + h}, {u1, 1}, col}, {{x + w, y}, {u1, 0}, col}, {{x, y}, {u0, 0}, col}}};
}

// A frame of these quads.
inline void draw(engine::SdlRendererBackend& out, const std::vector<Quad>& quads) {
    out.beginFrame(Color(0.3f, 0.1f, 0.2f, 1));
    for (const Quad& q : quads) out.drawQuad(q.texture, q.c);
    out.endFrame();
}

// Whether drawing every quad of the frame just drawn (no partial redraw)
// gives its pixels, `kept`.
inline bool drawingEveryQuadGives(engine::SdlRendererBackend& out, const std::vector<Quad>& quads, const Image& kept) {
    out.setPartialRedraw(false);
    draw(out, quads);
    out.setPartialRedraw(true);
    return out.readPixels()->pixels() == kept.pixels();
}

struct Format {
    const char* name;
    uint32_t format;
};
inline void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

} // namespace render_tests
