#pragma once
// The tap of the 3D level map: a release of the pointer over no widget
// casts the camera's ray through the bent view (BentRayCast: ten 50-unit
// segments, each mapped back through GetInverseCurvedPosition, cast against
// the flat colliders); a hit on a collider tagged "LevelButton" chooses the
// level named by its parent: the heart panel without a heart, else the play
// panel at once, the free-pet panels and the pet-promotion offer. A press
// that moved more than kSlide pixels (it slid the camera) or a release while
// a panel is open is no tap.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/Physics3D.hpp"

namespace game {

class AudioPlayer;
class MapView3D;

class BendRaycast : public engine::Component {
public:
    // Pixels a press may move and still be a tap.
    static constexpr float kSlide = 12;
    float distance = 100;
    engine::Vec3 offset{0, -4, 0};
    engine::Ref<AudioPlayer> ap;
    engine::RaycastHit hitInfo;
    engine::Ray originalRay;
    engine::Ref<engine::SceneObject> gameObj;
    engine::Ref<MapView3D> view;

    BendRaycast();
    void update() override;

    bool BentRayCast(const engine::Ray& r, engine::RaycastHit& hit);
    engine::Vec3 GetInverseCurvedPosition(engine::Vec3 p) const;
    static bool IsMouseOverUI();
    void showPanelAds();
    engine::Routine showThis(engine::SceneObject* p);

private:
    void choose(int level);
    engine::Vec2 pressedAt_{};
};

} // namespace game
