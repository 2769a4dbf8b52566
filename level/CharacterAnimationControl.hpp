#pragma once
// What the level characters (the girl, the bear) share: four looks under the
// character, one shown at a time, each playing its sprite-frame animation
// once (see CharacterLooks.hpp).
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class CharacterAnimationControl : public engine::Component {
protected:
    using Look = engine::Ref<engine::SceneObject>;
    // The character's four looks.
    virtual std::array<const Look*, 4> looks() const = 0;
    // Shows `look` and hides the others.
    void showOnly(const Look& look);
    // Shows `look` alone unless it shows already.
    void showAlone(const Look& look);
    // Shows `look` alone and plays it from its first frame.
    void playFromStart(const Look& look);
};

} // namespace game
