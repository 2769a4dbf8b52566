#include "platform/ui/UISprite.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Graphics.hpp"

namespace engine {
namespace {

constexpr int kRadialCells = 12;
constexpr float kPi = 3.14159265358979f;

void sliced(const Rect& r, Vec2 px, SpriteBorder b, std::vector<SpriteQuad>& out) {
    // Borders never overlap, however small the widget.
    const float l = std::min(b.left, r.w / 2), rr = std::min(b.right, r.w / 2);
    const float bo = std::min(b.bottom, r.h / 2), t = std::min(b.top, r.h / 2);
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
    const float ys[4] = {r.y, r.y + bo, r.y + r.h - t, r.y + r.h};
    // Sprite pixels run from the top-left corner: the bottom row is at the end.
    const float us[4] = {0, b.left, px.x - b.right, px.x};
    const float vs[4] = {px.y, px.y - b.bottom, b.top, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0) out.push_back({dst, src});
        }
}

// The angle of a point clockwise from the top, 0..1 of a turn.
float turnOf(float x, float y) {
    float a = std::atan2(x, y) / (2 * kPi);
    return a < 0 ? a + 1 : a;
}

} // namespace

SpritePtr UISprite::sprite() const {
    SpriteLibrary& lib = Graphics::get().sprites();
    // A picture of an earlier back end (after a re-init) lost its pixels: the placeholder.
    if (picture_) return picture_ = lib.resolve(picture_);
    if (name_.empty()) return nullptr;
    // resolve() also notices a sprite of an earlier back end (after a re-init).
    resolved_ = resolved_ ? lib.resolve(resolved_) : lib.get(set_, name_);
    return resolved_;
}

void UISprite::setSprite(SpritePtr picture) {
    set_.clear();
    name_ = picture ? picture->name() : std::string();
    resolved_.reset();
    picture_ = std::move(picture);
}

void UISprite::makePixelPerfect() {
    if (SpritePtr s = sprite()) setSize({float(s->pixelWidth()), float(s->pixelHeight())});
}

std::vector<SpriteQuad> UISprite::quads(Vec2 px) const {
    std::vector<SpriteQuad> out;
    appendQuads(px, out);
    return out;
}

void UISprite::appendQuads(Vec2 px, std::vector<SpriteQuad>& out) const {
    const Rect r = localRect();
    if (r.w <= 0 || r.h <= 0) return;
    const Rect whole{0, 0, px.x, px.y};
    switch (type_) {
    case SpriteType::Simple: out.push_back({r, whole}); break;
    case SpriteType::Sliced: sliced(r, px, border_, out); break;
    case SpriteType::Filled: {
        const float f = fillAmount_;
        if (f <= 0) break;
        if (fillDirection_ == FillDirection::Horizontal) {
            const float w = r.w * f, u = px.x * f;
            if (!invert_) out.push_back({{r.x, r.y, w, r.h}, {0, 0, u, px.y}});
            else out.push_back({{r.x + r.w - w, r.y, w, r.h}, {px.x - u, 0, u, px.y}});
        } else if (fillDirection_ == FillDirection::Vertical) {
            const float h = r.h * f, v = px.y * f;
            if (!invert_) out.push_back({{r.x, r.y, r.w, h}, {0, px.y - v, px.x, v}});
            else out.push_back({{r.x, r.y + r.h - h, r.w, h}, {0, 0, px.x, v}});
        } else {
            // Quads cannot cut a wedge: the cells whose centre the sweep has
            // passed are drawn, which reads as a pie at widget sizes.
            const float cw = r.w / kRadialCells, ch = r.h / kRadialCells;
            const float uw = px.x / kRadialCells, vh = px.y / kRadialCells;
            for (int j = 0; j < kRadialCells; ++j)
                for (int i = 0; i < kRadialCells; ++i) {
                    const float cx = (i + 0.5f) / kRadialCells - 0.5f, cy = (j + 0.5f) / kRadialCells - 0.5f;
                    float turn = turnOf(cx, cy);
                    if (invert_) turn = 1 - turn;
                    if (turn > f) continue;
                    out.push_back({{r.x + i * cw, r.y + j * ch, cw, ch}, {i * uw, px.y - (j + 1) * vh, uw, vh}});
                }
        }
        break;
    }
    }
}

void UISprite::collect(DrawList& out, const Camera&) {
    SpritePtr s = sprite();
    if (!s) return;
    const Color c = drawnColor();
    if (c.a <= 0) return;
    // One list for every sprite's pieces: drawing makes no allocation (main thread only).
    static std::vector<SpriteQuad> pieces;
    pieces.clear();
    appendQuads({float(s->pixelWidth()), float(s->pixelHeight())}, pieces);
    for (const SpriteQuad& q : pieces) {
        Rect local = q.local;
        DrawItem& item = addQuad(out, s, local, c);
        item.region = q.region;
        item.flipX = flipX_;
        item.flipY = flipY_;
        stampItem(item);
    }
}

} // namespace engine
