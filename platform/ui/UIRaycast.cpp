/*
 * Finds the widgets under a screen point by walking a root's object tree, keeping the targets that
 * contain the point and sorting them topmost first. Roots are searched in the order of
 * UIRoot::all, and that order outranks draw order: a hit in an earlier root wins over everything
 * in a later one.
 */
#include "platform/ui/UIRaycast.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {
namespace {

struct Candidate {
    Widget* widget;
    int order;
    uint64_t sequence;
};

void collectHits(SceneObject* o, Vec2 screen, std::vector<Candidate>& out) {
    if (!o->activeSelf() || o->isDestroying()) return;
    // A panel that clips the point away rules out its whole subtree, children included.
    if (Panel* p = o->getMarkedComponent<Panel>(Panel::kLookupMark); p && p->enabled() && !p->clipContains(screen)) return;
    for (const auto& c : o->components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (!w || !w->enabled()) continue;
        // The first enabled widget settles it even when it is no target or misses the point; the
        // children are still searched.
        if (w->isHitTarget() && w->containsScreenPoint(screen)) out.push_back({w, w->drawOrder(), w->sequence()});
        break; // one widget per object decides its rectangle
    }
    for (SceneObject* child : o->transform().children()) collectHits(child, screen, out);
}

std::vector<Candidate> rootHits(const UIRoot* root, Vec2 screen) {
    std::vector<Candidate> hits;
    // The walk checks each object's own flag only, so inactive parents above the root are ruled
    // out here.
    if (root->gameObject()->activeInHierarchy()) collectHits(root->gameObject(), screen, hits);
    std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
        if (a.order != b.order) return a.order > b.order;
        return a.sequence > b.sequence;
    });
    return hits;
}

} // namespace

SceneObject* UIHit::object() const { return widget ? widget->gameObject() : nullptr; }

UIHit UIRaycast::hit(Vec2 screen) {
    for (UIRoot* r : UIRoot::all())
        if (UIHit h = hit(screen, r)) return h;
    return {};
}

UIHit UIRaycast::hit(Vec2 screen, const UIRoot* root) {
    if (!root) return {};
    auto hits = rootHits(root, screen);
    if (hits.empty()) return {};
    return {hits.front().widget, const_cast<UIRoot*>(root)};
}

std::vector<UIHit> UIRaycast::hitAll(Vec2 screen) {
    std::vector<UIHit> out;
    for (UIRoot* r : UIRoot::all())
        for (const Candidate& c : rootHits(r, screen)) out.push_back({c.widget, r});
    return out;
}

} // namespace engine
