#include "platform/ui/PicturesAhead.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/UISprite.hpp"

namespace engine {

PicturesAhead::PicturesAhead(std::initializer_list<SceneObject*> roots) {
    for (SceneObject* root : roots) {
        if (!root) continue;
        for (UISprite* s : root->getComponentsInChildren<UISprite>(true))
            if (s->enabled() && Graphics::showsWithRoot(s->gameObject(), root)) sprites_.emplace_back(s);
    }
}

bool PicturesAhead::step(long long pixels) {
    Graphics& g = Graphics::get();
    long long made = 0;
    Camera::allCameras(cameras_);
    // A sprite's parts (a framed face's nine) one after another, the share
    // ending in one of them: the next call begins with it again, which goes
    // on with it where a large one was made only in part (or, done, makes
    // nothing).
    while (next_ < sprites_.size() && made < pixels) {
        UISprite* sprite = sprites_[next_].get();
        size_t part = 0;
        for (const Camera* camera : cameras_) {
            if (!sprite || !camera->draws(*sprite->gameObject())) continue;
            items_.clear();
            sprite->collect(items_, *camera);
            for (const DrawItem& item : items_.items())
                if (part++ >= part_ && made < pixels) made += g.preparePicture(item, *camera, pixels - made), part_ = part - 1;
        }
        if (made >= pixels) break;
        ++next_;
        part_ = 0;
    }
    return next_ < sprites_.size();
}

} // namespace engine
