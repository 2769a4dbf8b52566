#include "platform/render/DrawList.hpp"

#include <algorithm>

#include "platform/render/Renderable.hpp"

namespace engine {

Rect DrawItem::screenBounds() const {
    float x0 = screen[0].x, x1 = x0, y0 = screen[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, screen[i].x);
        x1 = std::max(x1, screen[i].x);
        y0 = std::min(y0, screen[i].y);
        y1 = std::max(y1, screen[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

DrawItem& DrawList::add(DrawItem item) {
    items_.push_back(std::move(item));
    return items_.back();
}

void DrawList::sort(const std::vector<int>& cameraDepths) {
    // Camera indices are already in depth order; the depths only guard against a caller who passes them unsorted.
    auto depthOf = [&](int cam) { return cam >= 0 && cam < int(cameraDepths.size()) ? cameraDepths[cam] : 0; };
    order_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint32_t(i);
    // The list's own order breaks the last ties, so the order is total and a
    // plain sort gives what a stable one would, without its scratch buffer.
    std::sort(order_.begin(), order_.end(), [&](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.camera != b.camera) {
            const int da = depthOf(a.camera), db = depthOf(b.camera);
            if (da != db) return da < db;
            return a.camera < b.camera;
        }
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        if (a.subOrder != b.subOrder) return a.subOrder < b.subOrder;
        return ia < ib;
    });
    sorted_.clear();
    // The two lists take turns; each as large as the other, so they grow
    // together in the frame that first draws more items, never a frame later.
    sorted_.reserve(items_.capacity());
    for (uint32_t i : order_) sorted_.push_back(std::move(items_[i]));
    items_.swap(sorted_);
}

const DrawItem* DrawList::findByObject(const std::string& objectName) const {
    const int i = indexOfObject(objectName);
    return i < 0 ? nullptr : &items_[size_t(i)];
}

int DrawList::indexOfObject(const std::string& objectName) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (Renderable* r = items_[i].owner.get(); r && r->gameObject() && r->gameObject()->name() == objectName) return int(i);
    return -1;
}

} // namespace engine
