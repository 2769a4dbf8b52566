#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cstring>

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
    moveIntoOrder();
    items_.push_back(std::move(item));
    return items_.back();
}

namespace {
// A float's bits as an unsigned number in the float's own order (-0 taken as +0).
uint32_t orderedBits(float f) {
    f += 0.f;
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}
uint32_t orderedBits(int v) { return uint32_t(v) ^ 0x80000000u; }
} // namespace

void DrawList::sort(const std::vector<int>& cameraDepths) {
    moveIntoOrder();
    // Camera indices are already in depth order; the depths only guard against a caller who passes them unsorted.
    auto depthOf = [&](int cam) { return cam >= 0 && cam < int(cameraDepths.size()) ? cameraDepths[cam] : 0; };
    // Each item's place in the order as three words, compared as numbers:
    // the camera (depth, then index), the sorting order, z (larger first), the
    // sequence, the sub-order, then the list's own order, which breaks the
    // last ties, so the order is total and a plain sort gives what a stable
    // one would, without its scratch buffer. The keys lie side by side: the
    // sort reads no item.
    // As large as the items' room, so it grows with it, in the frame the list does.
    if (keys_.capacity() < items_.capacity()) keys_.reserve(items_.capacity());
    keys_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        SortKey& k = keys_[i];
        k.camera = uint64_t(orderedBits(depthOf(item.camera))) << 32 | orderedBits(item.camera);
        k.order = uint64_t(orderedBits(item.sortingOrder)) << 32 | ~orderedBits(item.z);
        k.sequence = item.sequence;
        k.sub = uint64_t(orderedBits(item.subOrder)) << 32 | uint32_t(i);
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.camera != b.camera) return a.camera < b.camera;
        if (a.order != b.order) return a.order < b.order;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.sub < b.sub;
    };
    // A frame mostly collects what the last one did, in the same order: the
    // last sort's order, where each item still comes before the next (the
    // order being total, that is the sorted one), is taken without sorting.
    bool kept = lastOrder_.size() == keys_.size();
    for (size_t k = 1; kept && k < lastOrder_.size(); ++k) kept = before(keys_[lastOrder_[k - 1]], keys_[lastOrder_[k]]);
    if (!kept) {
        std::sort(keys_.begin(), keys_.end(), before);
        lastOrder_.resize(keys_.size());
        for (size_t k = 0; k < keys_.size(); ++k) lastOrder_[k] = uint32_t(keys_[k].sub);
    }
    ordered_ = true;
}

void DrawList::moveIntoOrderNow() const {
    ordered_ = false;
    sorted_.clear();
    // The two lists take turns; each as large as the other, so they grow
    // together in the frame that first draws more items, never a frame later.
    sorted_.reserve(items_.capacity());
    for (uint32_t i : lastOrder_) sorted_.push_back(std::move(items_[i]));
    items_.swap(sorted_);
}

const DrawItem* DrawList::findByObject(const std::string& objectName) const {
    const int i = indexOfObject(objectName);
    return i < 0 ? nullptr : &items_[size_t(i)];
}

int DrawList::indexOfObject(const std::string& objectName) const {
    moveIntoOrder();
    for (size_t i = 0; i < items_.size(); ++i)
        if (Renderable* r = items_[i].owner.get(); r && r->gameObject() && r->gameObject()->name() == objectName) return int(i);
    return -1;
}

} // namespace engine
