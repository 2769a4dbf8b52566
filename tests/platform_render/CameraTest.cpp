// Camera conversions and the choice of cameras.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "harness/VecChecks.hpp"
#include "platform/render/Camera.hpp"

using namespace engine;

namespace {

using testing_support::expectNear;

// Checks that camera conversions between world, screen and viewport agree with each other and with
// hand-worked numbers, and that the right camera is picked by tag, layer and enabled state. The
// screen is 480 x 800 with its origin at the lower left, and the orthographic size is half the
// view's height in units, so a unit covers 800 / (2 * size) pixels. Screen z carries the distance
// in front of the camera, which is what lets a screen point be turned back into the same world
// point.
struct CameraCase {
    const char* what;
    Vec3 position;
    float orthoSize;
    float rollDegrees;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
protected:
    testing_support::Harness h;
};

TEST_P(CameraRoundTrip, ScreenToWorldUndoesWorldToScreen) {
    const CameraCase c = GetParam();
    SceneObject* o = h.engine().create("cam");
    o->transform().setPosition(c.position);
    o->transform().setEulerAngles({0, 0, c.rollDegrees});
    auto* cam = o->addComponent<Camera>();
    cam->setOrthographicSize(c.orthoSize);
    // Some points lie off the screen, and z = -4 is behind the camera of the "ui" case at z = 0;
    // they must come back too, so the conversions may not clamp or clip.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1.5f, -2.25f, 3}, Vec3{-30, 12, -4}, Vec3{0.001f, 7, 10}}) {
        const Vec3 s = cam->worldToScreenPoint(p);
        expectNear(cam->screenToWorldPoint(s), p);
        expectNear(cam->viewportToWorldPoint(cam->worldToViewportPoint(p)), p);
    }
    // The tolerance is in pixels here: at size 4 a world error of 0.00001 already shows as 0.001
    // pixel.
    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{480, 800, 0}, Vec3{123, 456, 5}}) expectNear(cam->worldToScreenPoint(cam->screenToWorldPoint(s)), s, 2e-3f);
}

// The rolled case mixes x and y, which a conversion that only shifts and scales would fail.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"default", {0, 0, -10}, 4, 0}, CameraCase{"board", {3.5f, -2, -10}, 30.77f, 0},
                                           CameraCase{"ui", {0, 0, 0}, 25, 0}, CameraCase{"rolled", {1, 1, -5}, 6, 30}));

class CameraTest : public ::testing::Test {
protected:
    // The camera is left untagged, so Camera::main() does not find it until a test sets the tag.
    Camera* makeCamera(const std::string& name, Vec3 at, float size = 4) {
        SceneObject* o = h.engine().create(name);
        o->transform().setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->setOrthographicSize(size);
        return c;
    }
    testing_support::Harness h;
};

TEST_F(CameraTest, TheViewCentreIsTheScreenCentreAndYGoesUp) {
    Camera* cam = makeCamera("cam", {2, 3, -10}, 4);
    expectNear(cam->worldToScreenPoint({2, 3, 0}), {240, 400, 10});
    expectNear(cam->worldToScreenPoint({3, 4, 0}), {340, 500, 10}); // 100 px a unit at size 4
    // The lower left corner: half the height is 4 units, half the width 4 * 480 / 800 = 2.4.
    expectNear(cam->worldToScreenPoint({2 - 2.4f, 3 - 4, 0}), {0, 0, 10});
    expectNear(cam->screenToWorldPoint({480, 800, 10}), {2 + 2.4f, 3 + 4, 0});
}

TEST_F(CameraTest, TheUiCameraSizeTwentyFiveGivesSixteenPixelsAUnit) {
    Camera* ui = makeCamera("ui", {0, 0, 0}, 25);
    expectNear(ui->worldToScreenPoint({1, 1, 0}), {256, 416, 0});
    // The view is 2 * 25 = 50 units high and 480 / 16 = 30 wide.
    const Rect r = ui->worldRect();
    EXPECT_NEAR(r.w, 30, 1e-4);
    EXPECT_NEAR(r.h, 50, 1e-4);
}

TEST_F(CameraTest, ThroughTheCamerasMapsABoardPointOntoTheHud) {
    // The board's main camera and the UI camera see the same screen point.
    Camera* mainCam = makeCamera("main", {0, 0, -10}, 30);
    Camera* ui = makeCamera("ui", {0, 0, 0}, 25);
    const Vec3 cell{12, -6, 0};
    const Vec3 onScreen = mainCam->worldToScreenPoint(cell);
    // Only x and y pass from one camera to the other; the main camera's distance of 10 would put
    // the point at z = 10. At 800 / 60 pixels a unit the cell shows at (400, 320), which is (160 /
    // 16, -80 / 16) = (10, -5) for the UI camera.
    const Vec3 hud = ui->screenToWorldPoint({onScreen.x, onScreen.y, 0});
    expectNear(hud, {10, -5, 0});
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
    Camera* cam = makeCamera("cam", {1, -2, -10}, 5);
    const Vec3 p{2.5f, 1, 0};
    const Vec3 view = cam->worldToCameraMatrix().transformPoint(p);
    // In camera space z grows forwards, so a point in front has a positive z.
    expectNear(view, {1.5f, 3, 10});
    expectNear(cam->cameraToWorldMatrix().transformPoint(view), p);
    const Vec3 clip = cam->projectionMatrix().transformPoint(view);
    const Vec3 vp = cam->worldToViewportPoint(p);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1. Here x is 1.5 / 3 = 0.5 in clip
    // space and 0.75 in the viewport.
    EXPECT_NEAR((clip.x + 1) / 2, vp.x, 1e-5);
    EXPECT_NEAR((clip.y + 1) / 2, vp.y, 1e-5);
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndForLayerTheTopMostThatSeesIt) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* world = makeCamera("world", {0, 0, -10});
    Camera* ui = makeCamera("ui", {0, 0, 0});
    ui->setDepth(10);
    ui->setCullingMask(Layers::mask(Layers::UI));
    EXPECT_EQ(Camera::main(), nullptr) << "untagged";
    world->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), world);
    EXPECT_EQ(Camera::forLayer(Layers::UI), ui);
    // The UI camera has the greater depth, but its mask leaves this layer out, so the choice falls
    // to the world camera.
    EXPECT_EQ(Camera::forLayer(Layers::Default), world);
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], world);
    // The tag stays on, so being disabled is all that rules the camera out.
    world->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "a disabled camera is no main camera";
}

// A refused size leaves the last good one in place. Zero would leave no finite number of pixels a
// unit, and a negative size would turn the view over.
TEST_F(CameraTest, ANonPositiveSizeIsRefused) {
    Camera* cam = makeCamera("cam", {0, 0, -10}, 4);
    cam->setOrthographicSize(0);
    cam->setOrthographicSize(-3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 4);
}

} // namespace
