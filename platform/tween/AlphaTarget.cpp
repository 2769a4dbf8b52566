/*
 * Walks an object tree depth first and hands its fadeable components to a callback, skipping those
 * that already fade through an ancestor.
 */
#include "platform/tween/AlphaTarget.hpp"

#include "platform/core/SceneObject.hpp"

namespace engine {

namespace {
void visit(SceneObject* o, bool children, bool inheritedAbove, const std::function<void(Component&, IAlphaTarget&)>& fn) {
    bool passesDown = inheritedAbove;
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<IAlphaTarget*>(c.get())) {
            // Tests the flag from above, not passesDown, so two inheriting targets on one object
            // are both driven.
            if (inheritedAbove && t->inheritsAlpha()) continue; // fades with the target above
            fn(*c, *t);
            // Once set, it holds for the whole subtree: a non-inheriting target in between is
            // driven, yet inheriting ones below it are still skipped.
            passesDown = passesDown || t->inheritsAlpha();
        }
    if (!children) return;
    for (SceneObject* k : o->transform().children()) visit(k, true, passesDown, fn);
}
} // namespace

void forEachAlphaTarget(SceneObject* object, bool children, const std::function<void(Component&, IAlphaTarget&)>& fn) {
    if (object) visit(object, children, false, fn);
}

} // namespace engine
