#pragma once
// The timed ends of short-lived scene pieces: effects and notices that take
// themselves away after a fixed time.
#include "platform/core/Component.hpp"

namespace game {

// Waits `seconds` of game time, then destroys `self` (nothing if it is gone already).
engine::Routine destroyAfter(engine::Ref<engine::SceneObject> self, float seconds);

// Gone 1 s after its first frame.
class DestroyByMyself : public engine::Cloneable<DestroyByMyself> {
public:
    static constexpr float lifeSeconds = 1;
    DestroyByMyself();
    void start() override;
};

// An effect that closes 2 s after its first frame.
class EffectManager : public engine::Cloneable<EffectManager> {
public:
    static constexpr float lifeSeconds = 2;
    EffectManager();
    void start() override;
};

// Gone `destroytime` seconds after its first frame; 0 (unset) means 3 s.
class DestroyMe : public engine::Cloneable<DestroyMe> {
public:
    static constexpr float defaultSeconds = 3;
    float destroytime = 0;
    DestroyMe();
    void start() override;
    void doDestroy();
};

} // namespace game
