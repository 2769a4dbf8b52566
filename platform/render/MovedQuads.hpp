#pragma once
// Quads that moved together by whole pixels from one frame to the next (a
// board sliding in as one, a dialog sliding down): where only they drew in
// the last frame, over the clear colour, or where one of them hides all
// that lies under it (a dialog's face), the output already holds what they
// draw now, a few pixels away. The SDL back ends move those pixels to their
// new place instead of drawing the quads there again, then draw over them
// the quads that come after the group.
#include <cstddef>
#include <vector>

#include "platform/render/RecordedQuad.hpp"

namespace engine {

struct MovedQuads {
    size_t first = 0, end = 0; // this frame's quads that moved, from `first` up to `end`
    int dx = 0, dy = 0;        // by how many output pixels
    PixelRect to;              // where the last frame's pixels (of `to` less the offset) now belong
    bool found() const { return to.w > 0 && to.h > 0; }
};

// The largest group of consecutive quads of `after` that stand as quads of
// `before` did, in the same order, each upright, cut exactly by any area
// and moved by the same whole pixels (`at`: where each quad of `after`
// stands in `before`, -1 where it is not there, as changedAreas() gives
// it), but for a few of either frame that are not in the other (a row of
// the board come over the screen's edge, which the last frame left out);
// with the part of `room` where their pixels can be moved: in the last
// frame drawn by them alone, now by no quad before them, or hidden in both
// frames under an opaque one of them; in either, touched by no quad of the
// last frame after them nor by those of the group not in both frames.
// Nothing found when the part is too small to be worth moving.
MovedQuads findMovedQuads(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const std::vector<int>& at,
                          const PixelRect& room);

// `areas` less `cut`: each area that overlaps it gives way to the parts of
// it around `cut` (the areas stay disjoint).
void cutAreas(std::vector<PixelRect>& areas, const PixelRect& cut);

} // namespace engine
