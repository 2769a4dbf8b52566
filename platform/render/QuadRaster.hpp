#pragma once
// Turned quads drawn by the renderer itself.
//
// SDL's software renderer draws a quad that is not upright through its
// triangle path, which tests and blends pixel by pixel the slow way. A turned
// picture is a parallelogram with its picture laid evenly over it, so its
// pixels are found row by row instead: each pixel whose centre lies inside
// takes the picture's nearest pixel (as the triangle path samples), every
// other pixel stays clear, and the result is blended with the plain picture
// copy. A pixel depends on the quad alone, never on the part of the output
// being drawn, so any area may cut a turned quad.
#include <cstdint>

#include "platform/render/RenderBackend.hpp"

namespace engine {

// Pixels in the renderer's picture format, rows `pitch` pixels apart.
struct RasterPicture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// The corners (BL, BR, TR, TL) and their picture coordinates form
// parallelograms, the quad has an area, and its corners share one colour.
bool rasterisable(const QuadVertex c[4]);

// The quad is an upright rectangle on screen with its picture turned by a
// quarter or three (mirrored or not): the picture's rows run up or down.
bool turnedUpright(const QuadVertex c[4]);

// Writes `region` (output pixels) of the quad into `out`, whose first pixel is
// the region's top-left one and whose rows lie `outPitch` pixels apart.
void rasteriseQuad(const QuadVertex c[4], const RasterPicture& picture, const PixelRect& region, uint32_t* out, int outPitch);

// The same one row at a time, for drawing a quad's pixels straight into the
// output: only the pixels it covers, each the one rasteriseQuad() gives.
class QuadRows {
public:
    // False when the quad covers nothing (no picture, or no area).
    bool start(const QuadVertex c[4], const RasterPicture& picture);
    // The pixels [first, last) of output row `y`, between x0 and x1, the quad covers; false when none.
    bool span(int y, int x0, int x1, int& first, int& last) const;
    // Those pixels' colours, into out[0 .. last - first).
    void fill(int y, int first, int last, uint32_t* out) const;
    // Those pixels blended untinted over out[0 .. last - first) as blendOver()
    // blends the colours fill() gives, read and blended eight at a time;
    // false (nothing drawn) where the processor cannot.
    bool blend(int y, int first, int last, uint32_t* out) const;

private:
    RasterPicture pic_;
    double sx_ = 0, sy_ = 0, s0_ = 0, tx_ = 0, ty_ = 0, t0_ = 0;
    double ux_ = 0, uy_ = 0, uc_ = 0, vx_ = 0, vy_ = 0, vc_ = 0;
    int64_t du_ = 0, dv_ = 0;
    int cx0_ = 0, cx1_ = 0, cy0_ = 0, cy1_ = 0;
    bool gather_ = false; // eight pixels at a time (the picture's offsets fit 32 bits)
    // The row's first position (u, v); whether it is read eight pixels at a time.
    bool wideRow(int y, int first, int last, int64_t& u, int64_t& v) const;
};

} // namespace engine
