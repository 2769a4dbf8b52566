/*
 * Works out a text label's anchored rectangle and adds the label to the draw list, keeping its
 * measure and shared text between frames.
 */
#include "platform/render/TextMesh.hpp"

#include "platform/render/Graphics.hpp"

namespace engine {

Rect TextMesh::localRect() const {
    TextRenderer& renderer = Graphics::get().text();
    // Serials start at 1, so the 0 set by setText() forces a new measure.
    if (measured_.by != renderer.serial() || !(measured_.style == style_))
        measured_ = {renderer.serial(), style_, renderer.measure(text_, style_)};
    const TextMetrics& m = measured_.metrics;
    const float unit = characterSize_ / kDefaultPixelsPerUnit;
    const float w = m.width * unit, h = m.height * unit;
    const int a = static_cast<int>(anchor_);
    // An anchor value of 4 gives column 1 and row 1: the rectangle starts at (-w / 2, -h / 2),
    // centred on the object.
    const int column = a % 3, row = a / 3; // row 0: upper
    const float x = column == 0 ? 0 : column == 1 ? -w / 2 : -w;
    const float y = row == 0 ? -h : row == 1 ? -h / 2 : 0;
    return {x, y, w, h};
}

void TextMesh::collect(DrawList& out, const Camera&) {
    if (text_.empty() || color_.a <= 0) return;
    if (!drawn_) drawn_ = std::make_shared<const std::string>(text_);
    addText(out, drawn_, style_, localRect(), color_);
}

Bounds TextMesh::bounds() const { return worldBoundsOf(transform().localToWorldMatrix(), localRect()); }

} // namespace engine
