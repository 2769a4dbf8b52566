#pragma once
// A text label in the world (not a UI widget): text, font size, colour,
// anchor and line alignment.
//
// One text pixel is characterSize / kDefaultPixelsPerUnit world units, so with
// the default camera and characterSize 1 the text shows at its font size in
// reference pixels. The anchor says which point of the text block sits at the
// object's position.
#include <memory>
#include <string>

#include "platform/render/Renderable.hpp"
#include "platform/render/TextRenderer.hpp"
#include "platform/tween/AlphaTarget.hpp"

namespace engine {

class TextMesh : public Cloneable<TextMesh, Renderable>, public IAlphaTarget {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text, int fontSize = 32) : text_(std::move(text)) { style_.fontSize = fontSize; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t), drawn_.reset(), measured_.by = 0; }
    int fontSize() const { return style_.fontSize; }
    void setFontSize(int s) { style_.fontSize = s > 0 ? s : 1; }
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float s) { characterSize_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float tweenAlpha() const override { return color_.a; }
    void setTweenAlpha(float a) override { color_.a = a; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) { anchor_ = a; }
    TextAlign alignment() const { return style_.align; }
    void setAlignment(TextAlign a) { style_.align = a; }
    bool bold() const { return style_.bold; }
    void setBold(bool b) { style_.bold = b; }
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }

    // The text block's local rectangle (anchor applied), world units at scale one.
    Rect localRect() const;

    void collect(DrawList& out, const Camera& camera) override;
    Bounds bounds() const override;

private:
    std::string text_;
    std::shared_ptr<const std::string> drawn_; // text_ as the draw items share it, made when drawn
    // text_'s measures in `style`, by the renderer of that serial (0: none):
    // a text shown frame after frame is measured once.
    struct Measured {
        uint64_t by = 0;
        TextStyle style;
        TextMetrics metrics;
    };
    mutable Measured measured_;
    TextStyle style_;
    float characterSize_ = 1;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
};

} // namespace engine
