#pragma once
// A quad as a frame recorded it, and what changed between two frames.
//
// The SDL back ends record a frame's quads and draw them at its end. Where a
// quad's picture and place are those of the last frame, the pixels it left
// are still there: changedAreas() finds the areas that must be drawn again,
// and everything else is kept. Inside such an area every quad that touches it
// is drawn again in order, so the pixels are those of drawing the whole frame.
#include <algorithm>
#include <vector>

#include "platform/render/RenderBackend.hpp"

namespace engine {

struct RecordedQuad {
    TextureId texture = 0;
    QuadVertex corners[4];
    bool clipped = false;
    PixelRect clip;   // when clipped
    PixelRect bounds; // every pixel it can touch (clip applied)
    // The same, as tight as the back end knows it: an upright quad of one
    // colour, which the SDL back ends draw as a rectangle copy or fill,
    // touches its snapped rectangle alone.
    PixelRect drawn;
    // The whole pixels the draw pass moved it by from where its object
    // stands (Graphics::drawShifted): quads moved from one frame to the next
    // by the change of it moved together.
    int shiftX = 0, shiftY = 0;
    // Upright and of one colour (SDL back ends): drawn as its snapped
    // rectangle, `box` before the clip.
    bool upright = false;
    PixelRect box;
    // The same rectangle as it snapped (output pixels), and, once worked out
    // where the quad was recorded, the part of its texture it copies and
    // whether mirrored (SDL back ends): its draws need not work them out again.
    Rect snapped;
    bool copyKnown = false;
    PixelRect copyFrom;
    int copyFlip = 0;
    // Drawn the same, pixel for pixel, when an area cuts it (an unscaled copy
    // or a fill). SDL's scaled copies sample a cut-off part differently, so
    // an area that touches such a quad grows to hold all of it.
    bool cutsExactly = false;
    // Drawn from a copy of its picture at the drawn size (SDL back ends).
    bool prescaled = false;
    // Turned: by quarter turns, from a turned copy of its picture made once;
    // by any other angle, found pixel by pixel (QuadRaster.hpp).
    bool turned = false;
    bool rasterised = false;
    // Its picture part is all one colour, `solidPixel` (SDL back ends): blended
    // as that colour, without a copy of the picture at the drawn size.
    bool solid = false;
    uint32_t solidPixel = 0;
    // Each row of its picture part is of one colour and it is stretched
    // whole (SDL back ends): each row blended as the colour the stretch
    // gives it, without stretching the picture.
    bool rows = false;
    // Every pixel of `covered` is drawn opaque (SDL back ends): what lies
    // under it there need not be drawn.
    bool covers = false;
    PixelRect covered;
    // What the back end found above holds for the same quad recorded later
    // (nothing it learnt since changes it), under `epoch`, the back end's
    // count of such changes when it was found (SDL back ends).
    bool reusable = true;
    uint32_t epoch = 0;
    // A small scaled picture: the size it shows at is remembered with the
    // frame (copyFrom drawn over box), and whether as cut off.
    bool sizeShown = false, shownCut = false;

    RecordedQuad(TextureId texture, const QuadVertex c[4], const std::optional<PixelRect>& clip);
    // Same texture, corners, colours and clip: the same pixels. (Two frames
    // are compared quad by quad, most of them unlike: their digests differ.)
    bool operator==(const RecordedQuad& o) const { return digest == o.digest && same(o); }
    // Equal quads have equal keys.
    uint64_t key() const { return digest; }
    // The key a quad of this texture and corners gets.
    static uint64_t keyOf(TextureId texture, const QuadVertex c[4]);

private:
    uint64_t digest = 0; // of what operator== compares
    bool same(const RecordedQuad& o) const;
};

// Inline: the static layer's repair asks these for every quad of every area it draws again.
inline bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Whether `r` lies wholly within `in`.
inline bool inside(const PixelRect& in, const PixelRect& r) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}
// Inline too: every quad recorded and every area drawn asks it a few times.
inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Disjoint rectangles inside `output` that hold every pixel in which `after`
// can differ from `before`: the bounds of the quads of either frame that the
// other does not draw in the same order. Empty when nothing changed.
std::vector<PixelRect> changedAreas(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const PixelRect& output);
// The same into `areas` (replacing what it held), so a caller can keep one
// list; with `at`, where each quad of `after` stands in `before` (-1 where
// it is not there), as matchInOrder() gives it.
void changedAreas(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const PixelRect& output,
                  std::vector<PixelRect>& areas, std::vector<int>* at = nullptr);
// Adds a rectangle to disjoint ones, merging it with each it overlaps.
void addArea(std::vector<PixelRect>& areas, PixelRect r);
// Where each quad of `from` stands in `in` (its index, or -1 where it is
// not there), the order kept: each is the first equal quad after where the
// one before it stands. One found far ahead is taken only where the quads
// after it agree too (a sprite shown alike elsewhere is not taken for it).
void matchInOrder(const std::vector<RecordedQuad>& from, const std::vector<RecordedQuad>& in, std::vector<int>& at);
// Grows the areas (keeping them disjoint) until each quad that does not cut
// exactly lies wholly inside the area it touches, or outside all of them.
void holdWholeQuads(std::vector<PixelRect>& areas, const std::vector<RecordedQuad>& quads, const PixelRect& output);

} // namespace engine
