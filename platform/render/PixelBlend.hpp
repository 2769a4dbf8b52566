#pragma once
// Straight-alpha pictures blended over the output by the renderer itself.
//
// SDL's software blit blends one pixel at a time; a board of translucent
// tiles and pieces is most of a busy frame's cost. blendOver() gives the
// very pixels that blit gives (the same rounding, the same alpha byte, a
// fully clear pixel leaving the output as it was, a fully opaque one copied
// whole), four pixels at a time. Both pictures hold 32-bit pixels whose top
// byte is alpha (the output's may be unused) and whose colours lie in the
// same order.
#include <cstdint>

namespace engine {

// Blends w x h pixels of `src` over `dst`; pitches in pixels.
void blendOver(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h);

// The same for a tinted picture: each of the picture's four bytes (alpha the
// top one) is first scaled by its byte of `tint` (255 keeps it), as SDL's
// tinted blit does; with `outputAlpha` false the output's top byte is unused
// and left 0, as SDL leaves it.
void blendTinted(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t tint, bool outputAlpha);

// The same tinted blend in two steps, for a picture blended with one tint
// many times: the picture tinted once into `to` (w x h), then that blended
// over `dst`, byte for byte as blendTinted() blends the picture itself.
void premultiplyTinted(uint32_t* to, int toPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t tint);
void blendPremultiplied(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, bool outputAlpha);

// A picture all of one colour, `pixel`, blended over w x h pixels of `dst`
// as blendOver() (with `tint` 0xFFFFFFFF) or blendTinted() would blend it,
// without a picture to read: each output pixel is mixed with the same colour.
void blendColour(uint32_t* dst, int dstPitch, int w, int h, uint32_t pixel, uint32_t tint, bool outputAlpha);

// An opaque picture copied over `dst` as SDL's blit without blending copies
// it: with `outputAlpha` false the output's unused top byte is left 0.
void copyOpaque(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, bool outputAlpha);

// A turned picture's row (QuadRaster.hpp): its k-th pixel is the picture's
// at the 16.16 position (u + k du, v + k dv), held to the columns x0..x1 and
// rows y0..y1 of the part it shows (held[0..3]).
struct TurnedRow {
    const uint32_t* pixels;
    int pitch;
    int32_t u, v, du, dv;
    int held[4];
};
// Its first n pixels into `to`, or blended over `dst` as blendOver() blends
// them: eight at a time, so only where wideBlend() is on.
void gatherTurnedRow(uint32_t* to, const TurnedRow& row, int n);
void blendTurnedRow(uint32_t* dst, const TurnedRow& row, int n);

// Off: four pixels at a time, as on a processor without AVX2 (for tests);
// on (the default): eight where the processor can. The renderer's other
// pixel loops (a turned picture's rows) follow it too.
void useWideBlend(bool on);
bool wideBlend();

} // namespace engine
