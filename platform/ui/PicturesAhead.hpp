#pragma once
// The copies a hidden panel's sprites are drawn from at the sizes they show
// at, made ahead a share a call (Graphics::preparePicture), so that the
// frame the panel first shows in stretches none of its pictures. A part
// hidden inside a root (another tab, a dialog the panel opens) is left out
// unless it is a root of its own. Texts are not made here (Label::prepare).
#include <initializer_list>
#include <vector>

#include "platform/core/SceneObject.hpp"
#include "platform/render/DrawList.hpp"

namespace engine {

class Camera;
class UISprite;

class PicturesAhead {
public:
    PicturesAhead() = default;
    // The sprites under each root that show when it shows as it stands.
    explicit PicturesAhead(std::initializer_list<SceneObject*> roots);

    // Makes copies, a sprite after another, until about `pixels` are made;
    // false once every sprite is done.
    bool step(long long pixels);
    // A share for a frame that has its own screen to draw: a copy stretched
    // costs about 27 instructions a pixel, so this is about 1.6M (a picture
    // larger than that is made in parts, a share a frame). Less would leave
    // a bar panel opened a few seconds after the map's load to stretch its own.
    static constexpr long long kPixelsAFrame = 60'000;

private:
    std::vector<Ref<UISprite>> sprites_;
    size_t next_ = 0, part_ = 0; // the next sprite, and the next of its parts
    DrawList items_;
    std::vector<Camera*> cameras_;
};

} // namespace engine
