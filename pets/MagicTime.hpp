#pragma once
// Called by the event of a pet's skill clip in a level: the magic sound of
// the level's sound player and the "magic time" board effect at cell (0, 0).
// Outside a level it does nothing.
#include "platform/core/Component.hpp"

namespace game {

class CustomAnimations;
class GameManager;

class MagicTime : public engine::Component {
public:
    // The level's effect spawner; the running level's own when unset.
    engine::Ref<CustomAnimations> animationScript;

    MagicTime();
    GameManager* gm() const;
    void doMagicTime();
};

} // namespace game
