/*
 * Turns cell coordinates into world positions, measured from the corners of a rectangle centred on
 * the manager, and draws corner marks and tile outlines as guides. SetValues recomputes the
 * corners, and OnDrawGizmos calls it before drawing. The call operator does not refresh them, so
 * its answers follow the last recomputation.
 */
#include "board/VisualizedGrid.hpp"

#include "board/GameManager.hpp"

namespace game {

using engine::Vec3;

VisualizedGrid::VectorFrame::VectorFrame(float tlx, float tly, float trx, float try_, float blx, float bly, float brx,
                                         float bry, float zz)
    : TopL{tlx, tly}, TopR{trx, try_}, BottomL{blx, bly}, BottomR{brx, bry}, z(zz) {}

VisualizedGrid::VectorFrame VisualizedGrid::VectorFrame::Set(float tlx, float tly, float trx, float try_, float blx, float bly,
                                                             float brx, float bry, float zz) {
    *this = VectorFrame(tlx, tly, trx, try_, blx, bly, brx, bry, zz);
    return *this;
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromBottomLeft(int x, int y, float step) const {
    // The added half step gives the centre of the cell: with the corner at -4 and step 1, column 0
    // lies at -3.5. Row 0 is the bottom row.
    return {BottomL.x + step * (float(x) + 0.5f), BottomL.y + step * (float(y) + 0.5f), z};
}

// The whole x coordinate, corner included, is scaled for the hexagons' width.
Vec3 VisualizedGrid::VectorFrame::CalculatePosFromBottomLeftHex(int x, int y, float step) const {
    // Even columns move up a quarter step and odd ones down, so neighbouring columns sit half a
    // step apart.
    const float shift = x % 2 == 0 ? step * 0.25f : -step * 0.25f;
    return {(BottomL.x + step * (float(x) + 0.5f)) * 0.865f, BottomL.y + step * (float(y) + 0.5f) + shift, z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromTopLeft(int x, int y, float step) const {
    // Here y counts downwards, so row 0 is the top row.
    return {TopL.x + step * (float(x) + 0.5f), TopL.y - step * (float(y) + 0.5f), z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromTopRight(int x, int y, float step) const {
    // Counts x leftwards and y downwards from the corner.
    return {TopR.x - step * (float(x) + 0.5f), TopR.y - step * (float(y) + 0.5f), z};
}

Vec3 VisualizedGrid::VectorFrame::CalculatePosFromBottomRight(int x, int y, float step) const {
    return {BottomR.x - step * (float(x) + 0.5f), BottomR.y + step * (float(y) + 0.5f), z};
}

// CalculatePosFromBottomLeftHex writes out the same width factor, so the two must change together
// or outlines and centres drift apart.
float VisualizedGrid::ratio() const { return gm && gm->boardType == BoardType::Hexagon ? 0.865f : 1.0f; }
float VisualizedGrid::yOffset() const { return gm && gm->boardType == BoardType::Hexagon ? 0.25f : 0.0f; }

Vec3 VisualizedGrid::TileSize2D() const {
    const float s = gm ? gm->size : 0;
    return {s * ratio(), s * ratio(), 0.01f};
}

Vec3 VisualizedGrid::TileSize2DPadded() const {
    // Size 2 with padding 10 gives 1.8 on a square board and 1.557 on a hexagon one.
    const float s = gm ? gm->size * ratio() * (1 - gm->paddingPercentage / 100) : 0;
    return {s, s, 0.01f};
}

Vec3 VisualizedGrid::operator()(int x, int y) const {
    const float s = gm ? gm->size : 0;
    if (gm && gm->boardType == BoardType::Hexagon) return Corners.CalculatePosFromBottomLeftHex(x, y, s);
    return Corners.CalculatePosFromBottomLeft(x, y, s);
}

void VisualizedGrid::SetValues() {
    internalTimer += 1;
    // Recomputes only once refreshRate calls have been counted. Without a manager the count goes
    // on, so the corners may be set on the first call that finds one.
    if (internalTimer < refreshRate || !gm) return;
    internalTimer = 0;
    const Vec3 c = gm->transform().position();
    // Half extents: size 1 on an 8 by 10 board gives 4 and 5, so around the origin TopL is (-4,
    // 5).
    const float a = gm->size * float(gm->boardWidth) * 0.5f, b = gm->size * float(gm->boardHeight) * 0.5f;
    Corners.Set(c.x - a, c.y + b, c.x + a, c.y + b, c.x - a, c.y - b, c.x + a, c.y - b, c.z);
}

void VisualizedGrid::OnDrawGizmos(GuideDraw& draw) {
    if (!gm) return;
    SetValues();
    const float s = gm->size, r = ratio(), o = yOffset(), z = Corners.z - 0.5f;
    if (gm->showCorners) {
        const engine::Color red(1, 0, 0, 1);
        const VectorFrame& k = Corners;
        // Draws two strokes from a corner, one along x and one along y; the signs passed in turn
        // both towards the inside of the board. Only x is scaled by the ratio, as with the cell
        // centres.
        auto mark = [&](engine::Vec2 p, float dy, float dx, float vy) {
            const Vec3 at{p.x * r, p.y + dy, z};
            draw.line(at, {(p.x + dx) * r, p.y + dy, z}, red);
            draw.line(at, {p.x * r, p.y + dy + vy, z}, red);
        };
        mark(k.TopL, o, s, -s);
        mark(k.TopR, o, -s, -s);
        mark(k.BottomL, -o, s, s);
        mark(k.BottomR, -o, -s, s);
    }
    if (!gm->showGrid && !gm->showPaddedTile) return;
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y) {
            const Vec3 centre = (*this)(x, y);
            if (gm->showGrid) draw.wireBox(centre, TileSize2D(), engine::Color(0, 1, 0, 1));
            if (gm->showPaddedTile) draw.wireBox(centre, TileSize2DPadded(), engine::Color(0, 0, 1, 1));
        }
}

} // namespace game
