#pragma once
// Draws one sprite at its object's transform.
//
// Its size at scale one is the sprite's world size (pixels / pixelsPerUnit),
// placed by the sprite's pivot; bounds() is that rectangle through the world
// matrix, so the board can fit an object into a cell by it. A missing sprite
// draws the magenta placeholder (48 x 48), never nothing.
#include <string>

#include "platform/render/Renderable.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/AlphaTarget.hpp"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderable>, public IAlphaTarget {
public:
    SpriteRenderer() = default;
    SpriteRenderer(std::string set, std::string name);
    explicit SpriteRenderer(SpritePtr sprite);

    void setSprite(const std::string& set, const std::string& name);
    void setSprite(SpritePtr sprite);
    // The sprite (the library's placeholder when none is set).
    SpritePtr sprite() const;
    const std::string& spriteSet() const { return set_; }
    const std::string& spriteName() const { return name_; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    float tweenAlpha() const override { return color_.a; }
    void setTweenAlpha(float a) override { color_.a = a; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    // Local size at scale one in world units.
    Vec2 size() const;
    // The local rectangle (pivot applied).
    Rect localRect() const;

    void collect(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override;

private:
    // The rectangle a sprite covers about its pivot.
    static Rect rectOf(const Sprite& sprite);
    std::string set_, name_;
    mutable SpritePtr sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
};

} // namespace engine
