#include "platform/render/QuadRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/PixelBlend.hpp"
#include "platform/render/Rounding.hpp"

namespace engine {

namespace {

using quad_rows::kOne;
constexpr float kPositionSlack = 0.01f; // output pixels
constexpr float kUvSlack = 1e-5f;

bool near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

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
    QuadRows rows;
    const bool covers = rows.start(c, pic);
    for (int row = 0; row < region.h; ++row) {
        uint32_t* line = out + size_t(row) * size_t(outPitch);
        const int y = region.y + row;
        int first = region.x + region.w, last = first;
        if (!covers || !rows.span(y, region.x, region.x + region.w, first, last)) first = last = region.x + region.w;
        const int a = first - region.x, b = last - region.x;
        if (a > 0) std::memset(line, 0, size_t(a) * 4);
        if (b < region.w) std::memset(line + b, 0, size_t(region.w - b) * 4);
        if (first < last) rows.fill(y, first, last, line + a);
    }
}

bool QuadRows::start(const QuadVertex c[4], const RasterPicture& pic) {
    pic_ = pic;
    fits_ = false;
    const double p0x = c[0].position.x, p0y = c[0].position.y;
    const double e1x = c[1].position.x - p0x, e1y = c[1].position.y - p0y; // s runs BL -> BR
    const double e2x = c[3].position.x - p0x, e2y = c[3].position.y - p0y; // t runs BL -> TL
    const double det = e1x * e2y - e1y * e2x;
    if (pic.pixels == nullptr || pic.width <= 0 || pic.height <= 0 || std::fabs(det) < 1e-9) return false;
    // s and t of a point (x, y): s = sx * x + sy * y + s0, and the same for t.
    sx_ = e2y / det, sy_ = -e2x / det, s0_ = -(sx_ * p0x + sy_ * p0y);
    tx_ = -e1y / det, ty_ = e1x / det, t0_ = -(tx_ * p0x + ty_ * p0y);
    // The picture's pixel under (s, t), in its pixels.
    const double W = pic.width, H = pic.height;
    const double us = (c[1].uv.x - c[0].uv.x) * W, ut = (c[3].uv.x - c[0].uv.x) * W, u0 = c[0].uv.x * W;
    const double vs = (c[1].uv.y - c[0].uv.y) * H, vt = (c[3].uv.y - c[0].uv.y) * H, v0 = c[0].uv.y * H;
    ux_ = us * sx_ + ut * tx_, uy_ = us * sy_ + ut * ty_, uc_ = us * s0_ + ut * t0_ + u0;
    vx_ = vs * sx_ + vt * tx_, vy_ = vs * sy_ + vt * ty_, vc_ = vs * s0_ + vt * t0_ + v0;
    // Only the part of the picture the quad shows is read (a sheet holds neighbours).
    float uMin = c[0].uv.x, uMax = uMin, vMin = c[0].uv.y, vMax = vMin;
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, c[i].uv.x), uMax = std::max(uMax, c[i].uv.x);
        vMin = std::min(vMin, c[i].uv.y), vMax = std::max(vMax, c[i].uv.y);
    }
    cx0_ = std::clamp(int(std::lround(uMin * W)), 0, pic.width - 1);
    cx1_ = std::clamp(int(std::lround(uMax * W)) - 1, cx0_, pic.width - 1);
    cy0_ = std::clamp(int(std::lround(vMin * H)), 0, pic.height - 1);
    cy1_ = std::clamp(int(std::lround(vMax * H)) - 1, cy0_, pic.height - 1);
    du_ = std::llround(ux_ * kOne), dv_ = std::llround(vx_ * kOne);
    gather_ = wideBlend() && int64_t(pic.pitch) * pic.height <= INT32_MAX;
    return true;
}

void QuadRows::within(const PixelRect& r) {
    fits_ = false;
    if (!gather_ || r.w <= 0 || r.h <= 0) return;
    // A row's position is its first pixel's, rounded, plus a step a pixel:
    // at most the largest at the rows' and columns' ends, and half a step
    // more (each grows evenly down the rows and along them).
    double most = 0;
    for (const double y : {r.y + 0.5, r.y + r.h - 0.5})
        for (const int x : {r.x, r.x + r.w - 1}) {
            most = std::max(most, std::fabs((uy_ * y + uc_ + ux_ * 0.5) * kOne) + std::fabs(double(x) * double(du_)));
            most = std::max(most, std::fabs((vy_ * y + vc_ + vx_ * 0.5) * kOne) + std::fabs(double(x) * double(dv_)));
        }
    constexpr double kRoom = 0x1p30; // well inside 32 bits
    fits_ = most + 1 < kRoom && std::abs(du_) < int64_t(kRoom) && std::abs(dv_) < int64_t(kRoom);
}

void QuadRows::fill(int row, int first, int last, uint32_t* to) const {
    int64_t u = 0, v = 0;
    if (wideRow(row, first, last, u, v)) {
        const TurnedRow turned{pic_.pixels, pic_.pitch, int32_t(u), int32_t(v), int32_t(du_), int32_t(dv_), {cx0_, cx1_, cy0_, cy1_}};
        return gatherTurnedRow(to, turned, last - first);
    }
    const int64_t steps = last - 1 - first;
    // Mostly the whole row reads inside the picture's part (both ends do, so
    // every pixel between them does): no pixel needs holding to its edges.
    auto within = [](int64_t at, int lo, int hi) { return (at >> 16) >= lo && (at >> 16) <= hi; };
    if (within(u, cx0_, cx1_) && within(u + steps * du_, cx0_, cx1_) && within(v, cy0_, cy1_) && within(v + steps * dv_, cy0_, cy1_)) {
        const uint32_t* pixels = pic_.pixels;
        const size_t pitch = size_t(pic_.pitch);
        for (int x = first; x < last; ++x, u += du_, v += dv_) *to++ = pixels[size_t(v >> 16) * pitch + size_t(u >> 16)];
        return;
    }
    for (int x = first; x < last; ++x, u += du_, v += dv_) {
        const int px = std::clamp(int(u >> 16), cx0_, cx1_);
        const int py = std::clamp(int(v >> 16), cy0_, cy1_);
        *to++ = pic_.pixels[size_t(py) * size_t(pic_.pitch) + size_t(px)];
    }
}

} // namespace engine
