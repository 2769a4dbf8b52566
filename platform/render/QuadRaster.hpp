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

} // namespace engine
