/*
 * Keeps a registry of the living renderables and stamps draw items with the keys they are sorted
 * by. Constructors enter the object in the registry and the destructor takes it out, so the draw
 * pass can walk the list without a scene search. A subclass's collect() goes through addQuad() or
 * addText(), which both start from addItem() and then fill in their own fields. The registry, the
 * sequence counter and the pass number are plain shared state without locks.
 */
#include "platform/render/Renderable.hpp"

#include <algorithm>

#include "platform/render/Graphics.hpp"


namespace engine {

namespace {
uint64_t nextSequence() {
    static uint64_t counter = 0;
    return ++counter;
}
uint64_t g_collectPass = 0;
std::vector<Renderable*>& registry() {
    // Made on first use, so a renderable constructed during static initialisation still finds a
    // list.
    static std::vector<Renderable*> list;
    return list;
}
} // namespace

// Whatever draws needs the draw pass on the engine: a renderable made before
// anyone chose a back end gets the null one.
Renderable::Renderable() : sequence_(nextSequence()) {
    enlist();
    Graphics::get();
}

// A copy takes the sorting order but gets its own sequence number and registry place; what was
// remembered about drawn text starts empty.
Renderable::Renderable(const Renderable& other) : Component(other), sortingOrder_(other.sortingOrder_), sequence_(nextSequence()) {
    enlist();
    Graphics::get();
}

void Renderable::enlist() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

Renderable::~Renderable() {
    // The last one takes this one's place.
    auto& list = registry();
    // Removal takes constant time but reorders the list, so an index held across a destruction may
    // name another renderable. When this one is itself the last, the two assignments change
    // nothing and the pop removes it.
    Renderable* last = list.back();
    list[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    list.pop_back();
}

const std::vector<Renderable*>& Renderable::all() { return registry(); }

uint64_t Renderable::collectPass() { return g_collectPass; }

void Renderable::beginCollectPass() { ++g_collectPass; }

Bounds Renderable::bounds() const {
    Bounds b;
    if (gameObject()) b.center = transform().position();
    return b;
}

Bounds Renderable::worldBoundsOf(const Mat4& m, const Rect& r) {
    // All four corners are needed because a turn can make any of them the extreme: a 2 x 1
    // rectangle at the origin turned by 90 degrees anticlockwise spans x -1..0 and y 0..2.
    const Vec3 corners[4] = {m.transformPoint({r.x, r.y, 0}), m.transformPoint({r.x + r.w, r.y, 0}),
                             m.transformPoint({r.x + r.w, r.y + r.h, 0}), m.transformPoint({r.x, r.y + r.h, 0})};
    Vec3 lo = corners[0], hi = corners[0];
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

DrawItem& Renderable::addItem(DrawList& out) const {
    // Read before the item is added, so items added later to the same list get higher numbers.
    const int subOrder = static_cast<int>(out.size());
    DrawItem& item = out.add();
    item.toWorld = transform().worldMatrix();
    item.z = item.toWorld.at(2, 3); // the world position's z
    item.sortingOrder = sortingOrder_;
    item.sequence = sequence_;
    item.owner = Ref<Renderable>(const_cast<Renderable*>(this));
    item.subOrder = subOrder;
    return item;
}

DrawItem& Renderable::addQuad(DrawList& out, const SpritePtr& sprite, const Rect& local, Color color) const {
    DrawItem& item = addItem(out);
    item.kind = DrawKind::Quad;
    item.sprite = sprite;
    item.local = local;
    item.color = color;
    return item;
}

DrawItem& Renderable::addText(DrawList& out, const std::shared_ptr<const std::string>& text, const TextStyle& style,
                              const Rect& local, Color color) const {
    DrawItem& item = addItem(out);
    item.kind = DrawKind::Text;
    item.text = text;
    item.style = style;
    item.local = local;
    item.color = color;
    return item;
}

} // namespace engine
