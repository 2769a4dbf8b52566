#pragma once
// A picture widget: a sprite of a sprite set, drawn over the widget's rectangle.
//   Simple  the whole sprite stretched over the rectangle;
//   Sliced  nine parts: the corners keep their size (the border insets, in the
//           sprite's pixels), the edges and the middle stretch;
//   Filled  only the part given by fillAmount (0..1), growing from the left
//           (horizontal), the bottom (vertical) or clockwise from the top
//           (radial); invert grows it from the other side.
// The sprite name can be set and read back as given, also while the sprite is
// missing from its set (the placeholder is drawn then).
// A picture made at run time (a downloaded picture, SpriteLibrary::fromImage)
// can be shown instead: it is held until a set's sprite is named again.
#include <string>
#include <vector>

#include "platform/render/Sprite.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {

enum class SpriteType { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical, Radial };

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// One drawn piece: where in the widget (local UI units) and which part of the
// sprite (its reference pixels from the top-left corner).
struct SpriteQuad {
    Rect local;
    Rect region;
};

class UISprite : public Cloneable<UISprite, Widget> {
public:
    UISprite() = default;
    UISprite(std::string set, std::string name) : set_(std::move(set)), name_(std::move(name)) {}

    const std::string& spriteSet() const { return set_; }
    const std::string& spriteName() const { return name_; }
    void setSpriteSet(const std::string& set) { set_ = set, resolved_.reset(), picture_.reset(); }
    void setSpriteName(const std::string& name) { name_ = name, resolved_.reset(), picture_.reset(); }
    void setSprite(const std::string& set, const std::string& name) { set_ = set, name_ = name, resolved_.reset(), picture_.reset(); }
    // Shows a picture made at run time (null shows nothing); the set is cleared
    // and the name reads as the picture's.
    void setSprite(SpritePtr picture);
    // Whether a run-time picture is shown rather than a set's sprite.
    bool showsPicture() const { return picture_ != nullptr; }
    // The sprite to draw (the placeholder when missing; null without a name).
    SpritePtr sprite() const;
    // Sets the widget to the sprite's drawn size.
    void makePixelPerfect();

    SpriteType type() const { return type_; }
    void setType(SpriteType t) { type_ = t; }
    SpriteBorder border() const { return border_; }
    void setBorder(SpriteBorder b) { border_ = b; }
    FillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection d) { fillDirection_ = d; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }
    bool invert() const { return invert_; }
    void setInvert(bool i) { invert_ = i; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlip(bool x, bool y) { flipX_ = x, flipY_ = y; }

    // The pieces drawn for a sprite of the given pixel size.
    std::vector<SpriteQuad> quads(Vec2 spritePixels) const;
    // The same, added to `out` (the draw pass reuses one list).
    void appendQuads(Vec2 spritePixels, std::vector<SpriteQuad>& out) const;

    void collect(DrawList& out, const Camera& camera) override;

private:
    std::string set_, name_;
    // The library's answer for set_ / name_, kept so drawing looks nothing up by name.
    mutable SpritePtr resolved_;
    // A run-time picture shown instead of set_ / name_.
    mutable SpritePtr picture_;
    SpriteType type_ = SpriteType::Simple;
    SpriteBorder border_;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1;
    bool invert_ = false;
    bool flipX_ = false, flipY_ = false;
};

} // namespace engine
