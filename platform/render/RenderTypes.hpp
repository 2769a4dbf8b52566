#pragma once
// Shared vocabulary of the drawing layer.
//
// Coordinate spaces (used by every header in platform/render and by input):
// - world: the scene's units. Sprites measure (pixels / pixelsPerUnit) world
//   units at scale one; z is depth and a smaller z is in front.
// - screen: pixels of the game's screen (ScreenShape: the 480 x 800 portrait
//   reference, grown to the window's shape), origin at the bottom-left
//   corner, y up. The window scales this rectangle to fit, so screen
//   coordinates depend on the window's shape but never on its size.
// - output: real pixels of the back end's surface or window (origin top-left).
#include <cstdint>

#include "platform/core/Math.hpp"

namespace engine {

constexpr int kReferenceWidth = 480;
constexpr int kReferenceHeight = 800;
// With the default camera (orthographic size 4) one world unit is 100 screen
// pixels, so a sprite at scale one shows at the size its art was drawn.
constexpr float kDefaultPixelsPerUnit = 100.f;

enum class BackendKind { Window, Software, Null };

// Object layers decide which camera draws an object (Camera::cullingMask).
namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr uint32_t mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr uint32_t Everything = 0xFFFFFFFFu;
} // namespace Layers

// An axis-aligned box in world space (renderer bounds).
struct Bounds {
    Vec3 center{};
    Vec3 size{};
    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool contains(Vec3 p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

enum class TextAlign { Left, Center, Right };

// Where the origin of a text block sits (TextMesh anchor).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

enum class TextEffect { None, Shadow, Outline };

// How a text is laid out and rasterised. Sizes are in reference pixels.
struct TextStyle {
    int fontSize = 24;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    float wrapWidth = 0;     // 0: lines break only at '\n'
    float lineSpacing = 1;   // multiple of the font's line height
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::black();
    int effectSize = 1;      // outline width or shadow offset, reference pixels
    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
