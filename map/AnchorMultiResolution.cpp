/*
 * Turns pixel insets into a world offset from the main camera and moves the object there. update()
 * compares the screen-shape counter with the value kept from the last fit and calls setAnchor()
 * only when they differ. setAnchor() gathers screen size, camera and view height, then leaves the
 * arithmetic to placement(), which is static and touches no member.
 */
#include "map/AnchorMultiResolution.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ScreenShape.hpp"
#include "platform/ui/Screen.hpp"

namespace game {

// With a 480 by 800 screen and ortho 4 the factor is 4 / 400 = 0.01, so TopLeft with insets 20 and
// 30 gives x = 0.2 - 2.4 = -2.2 and y = 4 - 0.3 = 3.7.
engine::Vec2 AnchorMultiResolution::placement(ScreenAnchor a, float sx, float sy, float ortho, float ix, float iy) {
    const float factor = sy > 0 ? ortho / (sy * 0.5f) : 0;
    const float px = ix * factor, py = iy * factor, halfW = sx * 0.5f * factor, halfH = sy * 0.5f * factor;
    // Relies on ScreenAnchor being declared row by row, three to a row: BottomCenter is 7, so
    // column 1 and row 2.
    const int col = int(a) % 3, row = int(a) / 3;
    const float x = col == 0 ? px - halfW : col == 1 ? px : halfW - px;
    const float y = row == 0 ? halfH - py : row == 1 ? py : py - halfH;
    return {x, y};
}

void AnchorMultiResolution::update() {
    if (fittedShape_ != engine::ScreenShape::changes()) setAnchor();
}

void AnchorMultiResolution::setAnchor() {
    fittedShape_ = engine::ScreenShape::changes();
    screenY = float(engine::Screen::height());
    screenX = float(engine::Screen::width());
    engine::SceneObject* cam = engine::Engine::get().findWithTag("MainCamera");
    if (!cam) {
        engine::Log::info("Main camera not found: it must carry the tag \"MainCamera\" unless the ortho size is set by hand or the default ortho size 1 is wanted");
        engine::Log::info("If you do not want to use the camera, check the script comments for more info.");
    } else if (auto* c = cam->getComponent<engine::Camera>()) {
        // Every camera of the game is orthographic.
        mainCamera = cam;
        // What the camera shows on this screen, not its size on the reference.
        orthoSize = c->viewHalfHeight();
    }
    pixelFactor = orthoSize / (screenY * 0.5f);
    privInsetX = pixelInsetX * pixelFactor;
    privInsetY = pixelInsetY * pixelFactor;
    const engine::Vec2 at = placement(anchor, screenX, screenY, orthoSize, pixelInsetX, pixelInsetY);
    // Without any camera the placement is relative to the world's origin.
    const engine::Vec3 base = mainCamera ? mainCamera->transform().position() : engine::Vec3{};
    // Depth is kept from the object itself; only x and y follow the camera.
    transform().setPosition({base.x + at.x + xTransform, base.y + at.y + yTransform, transform().position().z});
}

} // namespace game
