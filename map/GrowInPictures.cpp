/*
 * Each frame, draws the visible panels that are off their rest scale from their pictures, then
 * gives at most one hidden panel a share of picture making. step() lets a caller push one panel's
 * picture ahead of that order.
 */
#include "map/GrowInPictures.hpp"

namespace game {

void GrowInPictures::add(engine::SceneObject* root, engine::Vec3 restScale, std::vector<engine::SceneObject*> apart) {
    // A root added twice keeps its first entry, rest scale included.
    if (!root || pictureOf(root)) return;
    entries_.push_back({std::make_unique<engine::SubtreePicture>(*root, restScale, std::move(apart)), restScale});
}

const engine::SubtreePicture* GrowInPictures::pictureOf(const engine::SceneObject* root) const {
    for (const Entry& e : entries_)
        if (e.picture->root() == root) return e.picture.get();
    return nullptr;
}

bool GrowInPictures::step(engine::SceneObject* root, long long pixels) {
    if (!enabled()) return false;
    for (Entry& e : entries_)
        if (e.picture->root() == root) return root && !root->activeInHierarchy() && e.picture->step(pixels);
    return false;
}

void GrowInPictures::update() {
    for (Entry& e : entries_) {
        engine::SceneObject* root = e.picture->root();
        if (root && root->activeInHierarchy() && !(root->transform().localScale() == e.rest)) e.picture->drawInPlace();
    }
    if (!mayWork || !mayWork()) return;
    for (Entry& e : entries_) {
        engine::SceneObject* root = e.picture->root();
        // Finished and failed pictures are passed over, so one failure does not hold up the panels
        // added after it.
        if (!root || root->activeInHierarchy() || e.picture->ready() || e.picture->failed()) continue;
        e.picture->step(kPixelsAFrame);
        return;
    }
}

} // namespace game
