/*
 * Merges the bounds of the widgets under the active children, taken in this object's space, into
 * one box and gives its extent plus padding to the object's own widget.
 */
#include "platform/ui/ContentFitter.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {

void ContentFitter::fit() {
    Widget* own = gameObject()->getComponent<Widget>();
    if (!own) return;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (SceneObject* child : transform().children()) {
        if (!child->activeSelf()) continue;
        for (Widget* w : child->getComponentsInChildren<Widget>()) {
            const Rect r = w->boundsIn(gameObject());
            // The first widget seeds the box, so the zeros above never count as a point: bounds
            // from 40 to 90 give a width of 50, not 90.
            if (!any) x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, any = true;
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
        }
    }
    Vec2 size = own->size();
    if (!any) {
        if (fitWidth) size.x = 2 * padding;
        if (fitHeight) size.y = 2 * padding;
    } else {
        if (fitWidth) size.x = x1 - x0 + 2 * padding;
        if (fitHeight) size.y = y1 - y0 + 2 * padding;
    }
    own->setSize(size);
}

} // namespace engine
