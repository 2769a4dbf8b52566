/*
 * Holds a sprite either by set and name, looked up on first need, or as an object handed in, and
 * turns it into one quad. Drawing, size and bounds all go through sprite(), which caches what it
 * finds.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/render/Graphics.hpp"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string set, std::string name) : set_(std::move(set)), name_(std::move(name)) {}

SpriteRenderer::SpriteRenderer(SpritePtr sprite) { setSprite(std::move(sprite)); }

void SpriteRenderer::setSprite(const std::string& set, const std::string& name) {
    if (set == set_ && name == name_ && sprite_) return;
    set_ = set;
    name_ = name;
    sprite_.reset();
}

void SpriteRenderer::setSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    set_ = sprite_ ? sprite_->set() : std::string();
    name_ = sprite_ ? sprite_->name() : std::string();
}

// Const, yet it refreshes the mutable cache: a held sprite is resolved on each call, as the back
// end may have been re-initialised since the last one.
SpritePtr SpriteRenderer::sprite() const {
    SpriteLibrary& lib = Graphics::get().sprites();
    if (sprite_) {
        sprite_ = lib.resolve(sprite_);
        return sprite_;
    }
    sprite_ = name_.empty() ? lib.placeholder() : lib.get(set_, name_);
    return sprite_;
}

Vec2 SpriteRenderer::size() const { return sprite()->worldSize(); }

Rect SpriteRenderer::localRect() const { return rectOf(*sprite()); }

Rect SpriteRenderer::rectOf(const Sprite& s) {
    const Vec2 size = s.worldSize();
    const Vec2 pivot = s.pivot();
    // A 2 x 1 sprite with pivot (0.5, 0.5) gives {-1, -0.5, 2, 1}: the pivot lands on the local
    // origin.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::collect(DrawList& out, const Camera&) {
    // At zero alpha no quad is added, though bounds() still covers the sprite.
    if (color_.a <= 0) return;
    const SpritePtr s = sprite();
    DrawItem& item = addQuad(out, s, rectOf(*s), color_);
    item.flipX = flipX_;
    item.flipY = flipY_;
}

Bounds SpriteRenderer::bounds() const { return worldBoundsOf(transform().localToWorldMatrix(), localRect()); }

} // namespace engine
