#include "platform/render/QuadRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr float kPositionSlack = 0.01f; // output pixels
constexpr float kUvSlack = 1e-5f;

bool near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

// Pixels [first, last) of a row whose centres x + 0.5 satisfy 0 <= a + b * x < 1.
void spanOf(double a, double b, double& lo, double& hi) {
    if (b == 0) {
        if (a < 0 || a >= 1) lo = 1, hi = 0;
        return;
    }
    double x0 = -a / b, x1 = (1 - a) / b;
    if (b < 0) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
}

} // namespace

bool rasterisable(const QuadVertex c[4]) {
    for (int i = 1; i < 4; ++i)
        if (!(c[i].color == c[0].color)) return false;
    const Vec2 p0 = c[0].position, p1 = c[1].position, p2 = c[2].position, p3 = c[3].position;
    if (!near(p0.x + p2.x, p1.x + p3.x, kPositionSlack) || !near(p0.y + p2.y, p1.y + p3.y, kPositionSlack)) return false;
    const Vec2 t0 = c[0].uv, t1 = c[1].uv, t2 = c[2].uv, t3 = c[3].uv;
    if (!near(t0.x + t2.x, t1.x + t3.x, kUvSlack) || !near(t0.y + t2.y, t1.y + t3.y, kUvSlack)) return false;
    const float area = (p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x);
    return std::fabs(area) >= 0.25f;
}

bool turnedUpright(const QuadVertex c[4]) {
    // BL -> BR runs up or down the screen, BL -> TL across it.
    return near(c[0].position.x, c[1].position.x, kPositionSlack) && near(c[2].position.x, c[3].position.x, kPositionSlack) &&
           near(c[0].position.y, c[3].position.y, kPositionSlack) && near(c[1].position.y, c[2].position.y, kPositionSlack) &&
           !near(c[0].position.y, c[1].position.y, kPositionSlack) && !near(c[0].position.x, c[3].position.x, kPositionSlack);
}

void rasteriseQuad(const QuadVertex c[4], const RasterPicture& pic, const PixelRect& region, uint32_t* out, int outPitch) {
    if (region.w <= 0 || region.h <= 0) return;
    const double p0x = c[0].position.x, p0y = c[0].position.y;
    const double e1x = c[1].position.x - p0x, e1y = c[1].position.y - p0y; // s runs BL -> BR
    const double e2x = c[3].position.x - p0x, e2y = c[3].position.y - p0y; // t runs BL -> TL
    const double det = e1x * e2y - e1y * e2x;
    if (pic.pixels == nullptr || pic.width <= 0 || pic.height <= 0 || std::fabs(det) < 1e-9) {
        for (int y = 0; y < region.h; ++y) std::memset(out + size_t(y) * size_t(outPitch), 0, size_t(region.w) * 4);
        return;
    }
    // s and t of a point (x, y): s = sx * x + sy * y + s0, and the same for t.
    const double sx = e2y / det, sy = -e2x / det, s0 = -(sx * p0x + sy * p0y);
    const double tx = -e1y / det, ty = e1x / det, t0 = -(tx * p0x + ty * p0y);
    // The picture's pixel under (s, t), in its pixels.
    const double W = pic.width, H = pic.height;
    const double us = (c[1].uv.x - c[0].uv.x) * W, ut = (c[3].uv.x - c[0].uv.x) * W, u0 = c[0].uv.x * W;
    const double vs = (c[1].uv.y - c[0].uv.y) * H, vt = (c[3].uv.y - c[0].uv.y) * H, v0 = c[0].uv.y * H;
    const double ux = us * sx + ut * tx, uy = us * sy + ut * ty, uc = us * s0 + ut * t0 + u0;
    const double vx = vs * sx + vt * tx, vy = vs * sy + vt * ty, vc = vs * s0 + vt * t0 + v0;
    // Only the part of the picture the quad shows is read (a sheet holds neighbours).
    float uMin = c[0].uv.x, uMax = uMin, vMin = c[0].uv.y, vMax = vMin;
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, c[i].uv.x), uMax = std::max(uMax, c[i].uv.x);
        vMin = std::min(vMin, c[i].uv.y), vMax = std::max(vMax, c[i].uv.y);
    }
    const int cx0 = std::clamp(int(std::lround(uMin * W)), 0, pic.width - 1);
    const int cx1 = std::clamp(int(std::lround(uMax * W)) - 1, cx0, pic.width - 1);
    const int cy0 = std::clamp(int(std::lround(vMin * H)), 0, pic.height - 1);
    const int cy1 = std::clamp(int(std::lround(vMax * H)) - 1, cy0, pic.height - 1);

    constexpr double kOne = 65536;
    const int64_t du = std::llround(ux * kOne), dv = std::llround(vx * kOne);
    for (int row = 0; row < region.h; ++row) {
        uint32_t* line = out + size_t(row) * size_t(outPitch);
        const double y = region.y + row + 0.5;
        // Centres x + 0.5 inside: lo <= x + 0.5 < hi.
        double lo = region.x + 0.5, hi = region.x + region.w + 0.5;
        spanOf(s0 + sy * y, sx, lo, hi);
        spanOf(t0 + ty * y, tx, lo, hi);
        int first = region.x + region.w, last = first;
        if (lo < hi) {
            first = int(std::clamp(std::ceil(lo - 0.5), double(region.x), double(region.x + region.w)));
            last = int(std::clamp(std::ceil(hi - 0.5), double(first), double(region.x + region.w)));
        }
        const int a = first - region.x, b = last - region.x;
        if (a > 0) std::memset(line, 0, size_t(a) * 4);
        if (b < region.w) std::memset(line + b, 0, size_t(region.w - b) * 4);
        if (first >= last) continue;
        // The picture's pixel in 16.16 fixed point, stepped along the row from
        // the output's left edge, so a pixel's value never depends on where
        // the region begins.
        int64_t u = std::llround((uy * y + uc + ux * 0.5) * kOne) + int64_t(first) * du;
        int64_t v = std::llround((vy * y + vc + vx * 0.5) * kOne) + int64_t(first) * dv;
        uint32_t* to = line + (first - region.x);
        for (int x = first; x < last; ++x, u += du, v += dv) {
            const int px = std::clamp(int(u >> 16), cx0, cx1);
            const int py = std::clamp(int(v >> 16), cy0, cy1);
            *to++ = pic.pixels[size_t(py) * size_t(pic.pitch) + size_t(px)];
        }
    }
}

} // namespace engine
