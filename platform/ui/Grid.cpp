/*
 * Turns a child's place in the filtered, optionally sorted list into a cell position, at once or
 * at the next update when a request is pending.
 */
#include "platform/ui/Grid.hpp"

#include <algorithm>

#include "platform/core/SceneObject.hpp"

namespace engine {

std::vector<SceneObject*> Grid::cells() const {
    std::vector<SceneObject*> out;
    for (SceneObject* c : transform().children())
        if (!c->isDestroying() && (!hideInactive || c->activeSelf())) out.push_back(c);
    // Stable, so children with equal names keep their sibling order.
    if (sortByName)
        std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) { return a->name() < b->name(); });
    return out;
}

void Grid::reposition() {
    pending_ = false;
    int x = 0, y = 0;
    for (SceneObject* c : cells()) {
        const float z = c->transform().localPosition().z;
        c->transform().setLocalPosition({x * cellWidth, -y * cellHeight, z});
        int& along = arrangement == GridArrangement::Horizontal ? x : y;
        int& across = arrangement == GridArrangement::Horizontal ? y : x;
        // With maxPerLine 3 the cells along a line run 0, 1, 2, then 0 on the next line; a
        // maxPerLine of 0 never wraps.
        if (++along >= maxPerLine && maxPerLine > 0) along = 0, ++across;
    }
}

void Grid::update() {
    if (pending_) reposition();
}

} // namespace engine
