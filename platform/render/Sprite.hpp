#pragma once
// A named picture from a sprite set (content/art/<set>/<name>.svg) or made at run time.
//
// A sprite knows its size in reference pixels (the size its art was drawn at),
// its pixels per world unit and its pivot; the texture behind it may have more
// pixels when the window is larger than the reference. Sprites are immutable
// and shared (std::shared_ptr<const Sprite>). Get them from SpriteLibrary.
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/Texture.hpp"

namespace engine {

class Sprite {
public:
    struct Params {
        std::string set;
        std::string name;
        int pixelWidth = 0;
        int pixelHeight = 0;
        float pixelsPerUnit = kDefaultPixelsPerUnit;
        Vec2 pivot{0.5f, 0.5f};
        bool placeholder = false;
        bool runtime = false;      // made from pixels at run time, not from a set
        std::shared_ptr<Texture> texture; // may be null (null back end)
    };
    explicit Sprite(Params p) : p_(std::move(p)) {}

    const std::string& set() const { return p_.set; }
    const std::string& name() const { return p_.name; }
    int pixelWidth() const { return p_.pixelWidth; }
    int pixelHeight() const { return p_.pixelHeight; }
    float pixelsPerUnit() const { return p_.pixelsPerUnit; }
    // Size at scale one, in world units.
    Vec2 worldSize() const { return {p_.pixelWidth / p_.pixelsPerUnit, p_.pixelHeight / p_.pixelsPerUnit}; }
    // 0..1 from the bottom-left corner; (0.5, 0.5) is the centre.
    Vec2 pivot() const { return p_.pivot; }
    // The magenta stand-in for a missing sprite or set (nominal 48 x 48).
    bool isPlaceholder() const { return p_.placeholder; }
    bool isRuntime() const { return p_.runtime; }
    const std::shared_ptr<Texture>& texture() const { return p_.texture; }

private:
    Params p_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
