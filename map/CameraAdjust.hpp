#pragma once
// Grows a background so that it covers a screen whose aspect differs from
// the 480 x 800 reference, when the scene starts and again whenever the
// screen changes shape.
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class CameraAdjust : public engine::Component {
public:
    float width = 480, height = 800;
    float rate1 = 0, rate2 = 0;
    bool IsSetBg = false;
    engine::Ref<engine::SceneObject> BgTrans;
    engine::Vec3 BgScale{1, 1, 1};
    void start() override;
    void update() override;
    static float coverFactor(float refW, float refH, float screenW, float screenH);

private:
    uint64_t fittedShape_ = 0;
};

} // namespace game
