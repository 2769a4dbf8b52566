/*
 * Inspects an engine's live objects for faults a player would see, and describes each by its
 * object path; an empty list means none was found. Widgets are measured by carrying points of
 * their local rectangle through the UI root to the screen, world texts by projecting their bounds
 * through their layer's camera. The checks then pass over what is hidden, nearly transparent or
 * wholly off the screen, where each applies, and compare the rest with the screen's size, a
 * button's state or the placeholder mark.
 */
#include "harness/ScreenChecks.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace testing_support {

namespace {

using engine::Rect;
using engine::Vec2;

// The screen as the window's shape has grown it from the reference.
float screenW() { return float(engine::Screen::width()); }
float screenH() { return float(engine::Screen::height()); }

std::string describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(int(std::lround(v))); };
    return "(" + n(r.x) + ", " + n(r.y) + ") " + n(r.w) + " x " + n(r.h);
}

// A rectangle that merely touches an edge from outside counts as off the screen, since none of it
// shows.
bool offScreen(const Rect& r) { return r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= screenW() || r.y >= screenH(); }
bool pastAnEdge(const Rect& r) {
    // Half a pixel of slack keeps rounding in the projection from being reported as an overrun.
    return r.x < -0.5f || r.y < -0.5f || r.x + r.w > screenW() + 0.5f || r.y + r.h > screenH() + 0.5f;
}

// A local point of the widget's rectangle, on the screen.
Vec2 toScreen(const engine::Widget& w, Vec2 local) {
    Vec2 c[4];
    w.rootCorners(c);
    const Rect box = w.localRect();
    // The point becomes a fraction of the box, which is then laid along the corners' two edges, so
    // a moved, scaled or turned widget maps correctly. In a box from -50 with width 100, local x 0
    // gives u = 0.5. A side without length takes the middle instead of dividing by zero.
    const float u = box.w > 0 ? (local.x - box.x) / box.w : 0.5f, v = box.h > 0 ? (local.y - box.y) / box.h : 0.5f;
    const Vec2 root = c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v;
    engine::UIRoot* r = w.root();
    // Without a UI root the point stays in root coordinates.
    return r ? r->rootToScreen(root) : root;
}

// The corners may come in either order, as with a mirrored widget; width and height never turn out
// negative.
Rect spanOf(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}; }

bool shownWidget(const engine::Widget& w) { return w.isActiveAndEnabled() && w.finalAlpha() > 0.02f; }

} // namespace

std::string pathOf(const engine::SceneObject* o) {
    std::string path;
    // Climbs from the object to its topmost parent, putting each name in front, as in
    // "Root/Panel/Title". A null object gives an empty path.
    for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

Rect drawnRect(const engine::Widget& w) {
    const Rect box = w.localRect();
    return spanOf(toScreen(w, {box.x, box.y}), toScreen(w, {box.x + box.w, box.y + box.h}));
}

Rect drawnTextRect(engine::Label& label) {
    const Rect box = label.localRect();
    const Vec2 size = label.printedSize();
    // Centred unless the alignment says left or right: a text 120 wide in a box 200 wide from x 0
    // starts at 40, or at 80 when aligned right.
    float x = box.x + (box.w - size.x) / 2;
    if (label.alignment() == engine::TextAlign::Left) x = box.x;
    if (label.alignment() == engine::TextAlign::Right) x = box.x + box.w - size.x;
    const float y = box.y + (box.h - size.y) / 2;
    return spanOf(toScreen(label, {x, y}), toScreen(label, {x + size.x, y + size.y}));
}

float drawnFontSize(engine::Label& label) {
    const Rect box = label.localRect();
    if (box.h <= 0) return 0;
    const Rect shown = drawnRect(label);
    // Scales the printed size by how much taller or shorter the box appears on the screen: size 20
    // in a box 40 high that shows 20 high is drawn at 10.
    return float(label.printedFontSize()) * shown.h / box.h;
}

std::optional<Rect> drawnTextRect(const engine::TextMesh& text) {
    engine::Camera* cam = engine::Camera::forLayer(text.gameObject()->layer());
    // No camera for the layer means no place on the screen; unreadableTexts passes such a text
    // over.
    if (!cam) return std::nullopt;
    const engine::Bounds b = text.bounds();
    const engine::Vec3 lo = cam->worldToScreenPoint(b.min()), hi = cam->worldToScreenPoint(b.max());
    return spanOf({lo.x, lo.y}, {hi.x, hi.y});
}

std::vector<std::string> unreadableTexts(engine::Engine& e) {
    std::vector<std::string> out;
    for (engine::Label* l : e.findObjectsOfType<engine::Label>()) {
        if (!shownWidget(*l) || l->text().empty() || l->clipRect()) continue;
        if (l->lines().empty()) continue;
        // A text scaled down to nothing on purpose (a pop-in about to grow) says nothing yet.
        const Rect box = drawnRect(*l);
        if (box.w < 0.5f || box.h < 0.5f) continue;
        const Rect r = drawnTextRect(*l);
        // Only a text wholly outside is passed over; one that straddles an edge goes on to the
        // checks below.
        if (offScreen(r)) continue;
        const float font = drawnFontSize(*l);
        const std::string what = pathOf(l->gameObject()) + " \"" + l->text() + "\" at " + describe(r);
        // Size is tested first, so a text that is both too small and past an edge is reported
        // once, for its size.
        if (font < kSmallestReadableText) out.push_back(what + ": drawn " + std::to_string(font) + " px high");
        else if (pastAnEdge(r)) out.push_back(what + ": runs past the screen's edge");
    }
    for (engine::TextMesh* t : e.findObjectsOfType<engine::TextMesh>()) {
        if (!t->isActiveAndEnabled() || t->text().empty() || t->color().a <= 0.02f) continue;
        const std::optional<Rect> r = drawnTextRect(*t);
        if (!r || offScreen(*r)) continue;
        // Counts line breaks to get the height of one line: bounds 60 high around "a\nb" make 30
        // per line.
        const int lines = 1 + int(std::count(t->text().begin(), t->text().end(), '\n'));
        // A text scaled to nothing would otherwise measure 0 high and be reported as too small.
        if (t->transform().lossyScale().x == 0 || t->transform().lossyScale().y == 0) continue;
        const float lineHeight = r->h / float(lines);
        const std::string what = pathOf(t->gameObject()) + " \"" + t->text() + "\" at " + describe(*r);
        if (lineHeight < kSmallestReadableText) out.push_back(what + ": drawn " + std::to_string(lineHeight) + " px high");
        else if (pastAnEdge(*r)) out.push_back(what + ": runs past the screen's edge");
    }
    return out;
}

std::vector<std::string> buttonsOffTheirLook(engine::Engine& e) {
    std::vector<std::string> out;
    for (engine::Button* b : e.findObjectsOfType<engine::Button>()) {
        if (!b->isActiveAndEnabled()) continue;
        engine::SceneObject* target = b->target();
        auto* sprite = target ? target->getComponent<engine::UISprite>() : nullptr;
        if (!sprite || !sprite->isActiveAndEnabled()) continue;
        const std::string& own = b->stateSprite(b->state());
        // A state without a sprite of its own is expected to show the Normal one; if that is empty
        // too, there is nothing to compare.
        const std::string& look = own.empty() ? b->stateSprite(engine::ButtonState::Normal) : own;
        if (look.empty() || look == sprite->spriteName()) continue;
        out.push_back(pathOf(b->gameObject()) + " draws \"" + sprite->spriteName() + "\" where its state shows \"" + look + "\"");
    }
    return out;
}

std::vector<std::string> placeholdersShown(engine::Engine& e) {
    std::vector<std::string> out;
    for (engine::UISprite* s : e.findObjectsOfType<engine::UISprite>()) {
        if (!shownWidget(*s) || s->spriteName().empty()) continue;
        const engine::SpritePtr p = s->sprite();
        if (p && p->isPlaceholder()) out.push_back(pathOf(s->gameObject()) + " (" + s->spriteSet() + "/" + s->spriteName() + ")");
    }
    for (engine::SpriteRenderer* s : e.findObjectsOfType<engine::SpriteRenderer>()) {
        if (!s->isActiveAndEnabled() || s->alpha() <= 0.02f || s->spriteName().empty()) continue;
        const engine::SpritePtr p = s->sprite();
        if (p && p->isPlaceholder()) out.push_back(pathOf(s->gameObject()) + " (" + s->spriteSet() + "/" + s->spriteName() + ")");
    }
    return out;
}

int placeholderPixels(const engine::Image& frame) {
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const uint32_t p = frame.pixel(x, y);
            const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
            // Near-magenta counts too, whatever its alpha: 0xF010F0FF is counted, while 0xE010F0FF
            // has too little red at 224.
            if (r > 235 && g < 25 && b > 235) ++n;
        }
    return n;
}

} // namespace testing_support
