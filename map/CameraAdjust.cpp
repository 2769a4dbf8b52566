/*
 * Scales a background by coverFactor() whenever the screen-shape counter moves, with update()
 * calling start() again for the refit. Each fit starts from BgScale, not from the current scale,
 * so repeated fits do not add up.
 */
#include "map/CameraAdjust.hpp"

#include "platform/render/ScreenShape.hpp"
#include "platform/ui/Screen.hpp"

namespace game {

// The larger ratio is divided by the smaller, so the factor is never below 1. Against 480 by 800,
// a 480 by 960 screen gives 2 / 1.667 = 1.2.
float CameraAdjust::coverFactor(float refW, float refH, float screenW, float screenH) {
    const float r1 = refH / refW, r2 = screenH / screenW;
    return r2 > r1 ? r2 / r1 : r1 / r2;
}

void CameraAdjust::update() {
    if (fittedShape_ != engine::ScreenShape::changes()) start();
}

void CameraAdjust::start() {
    fittedShape_ = engine::ScreenShape::changes();
    rate1 = height / width;
    rate2 = float(engine::Screen::height()) / float(engine::Screen::width());
    if (!IsSetBg || !BgTrans) return;
    const float f = coverFactor(width, height, float(engine::Screen::width()), float(engine::Screen::height()));
    BgTrans->transform().setLocalScale({BgScale.x * f, BgScale.y * f, BgScale.z * f});
}

} // namespace game
