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
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/render/PixelBlend.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/Rounding.hpp"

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
    // Only rows and columns of `region` asked for from here on (until the
    // next start()): where every picture position they meet fits 32 bits,
    // no row's need be checked.
    void within(const PixelRect& region);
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
    bool fits_ = false;   // every position within() the region fits 32 bits
    // The row's first position (u, v); whether it is read eight pixels at a time.
    bool wideRow(int y, int first, int last, int64_t& u, int64_t& v) const;
};

// Inline, as the rows of a turned quad drawn straight into the output ask them once a row.

namespace quad_rows {
constexpr double kOne = 65536; // 16.16 fixed point

// Pixels [first, last) of a row whose centres x + 0.5 satisfy 0 <= a + b * x < 1.
inline void spanOf(double a, double b, double& lo, double& hi) {
    if (b == 0) {
        if (a < 0 || a >= 1) lo = 1, hi = 0;
        return;
    }
    double x0 = -a / b, x1 = (1 - a) / b;
    if (b < 0) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
}

} // namespace quad_rows

inline bool QuadRows::span(int row, int x0, int x1, int& first, int& last) const {
    const double y = row + 0.5;
    // Centres x + 0.5 inside: lo <= x + 0.5 < hi.
    double lo = x0 + 0.5, hi = x1 + 0.5;
    quad_rows::spanOf(s0_ + sy_ * y, sx_, lo, hi);
    quad_rows::spanOf(t0_ + ty_ * y, tx_, lo, hi);
    if (!(lo < hi)) return false;
    first = int(std::clamp(ceiled(lo - 0.5), double(x0), double(x1)));
    last = int(std::clamp(ceiled(hi - 0.5), double(first), double(x1)));
    return first < last;
}

inline bool QuadRows::wideRow(int row, int first, int last, int64_t& u, int64_t& v) const {
    const double y = row + 0.5;
    // The picture's pixel in 16.16 fixed point, stepped along the row from
    // the output's left edge, so a pixel's value never depends on where
    // the drawn part begins.
    u = roundedToLong((uy_ * y + uc_ + ux_ * 0.5) * quad_rows::kOne) + int64_t(first) * du_;
    v = roundedToLong((vy_ * y + vc_ + vx_ * 0.5) * quad_rows::kOne) + int64_t(first) * dv_;
    if (!gather_) return false;
    if (fits_) return true;
    const int64_t steps = last - 1 - first;
    // Eight pixels at a time where the processor can, on 32-bit positions
    // (exact while both ends of the row fit them, as every step between
    // does), each held to the part's edges (which most rows never meet).
    auto fits = [](int64_t at) { return at >= INT32_MIN && at <= INT32_MAX; };
    return fits(u) && fits(u + steps * du_) && fits(v) && fits(v + steps * dv_) && fits(du_) && fits(dv_);
}

inline bool QuadRows::blend(int row, int first, int last, uint32_t* out) const {
    int64_t u = 0, v = 0;
    if (!wideRow(row, first, last, u, v)) return false;
    const TurnedRow turned{pic_.pixels, pic_.pitch, int32_t(u), int32_t(v), int32_t(du_), int32_t(dv_), {cx0_, cx1_, cy0_, cy1_}};
    blendTurnedRow(out, turned, last - first);
    return true;
}

} // namespace engine
