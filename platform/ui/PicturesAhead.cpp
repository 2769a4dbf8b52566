#include "platform/ui/PicturesAhead.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/UISprite.hpp"

namespace engine {

namespace {

// Whether the object shows whenever `root` does: every object between them is shown.
bool showsWithRoot(const SceneObject* o, const SceneObject* root) {
    for (; o && o != root; o = o->parent())
        if (!o->activeSelf()) return false;
    return o == root;
}

} // namespace

PicturesAhead::PicturesAhead(std::initializer_list<SceneObject*> roots) {
    for (SceneObject* root : roots) {
        if (!root) continue;
        for (UISprite* s : root->getComponentsInChildren<UISprite>(true))
            if (s->enabled() && showsWithRoot(s->gameObject(), root)) sprites_.emplace_back(s);
    }
}

bool PicturesAhead::step(long long pixels) {
    Graphics& g = Graphics::get();
    long long made = 0;
    while (next_ < sprites_.size() && made < pixels) {
        UISprite* sprite = sprites_[next_++].get();
        if (!sprite) continue;
        Camera::allCameras(cameras_);
        for (const Camera* camera : cameras_) {
            if (!camera->draws(*sprite->gameObject())) continue;
            items_.clear();
            sprite->collect(items_, *camera);
            for (const DrawItem& item : items_.items()) made += g.preparePicture(item, *camera);
        }
    }
    return next_ < sprites_.size();
}

} // namespace engine
