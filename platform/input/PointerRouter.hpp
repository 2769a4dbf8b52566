#pragma once
// Sends the pointer to the objects under it (see PointerEvents.hpp for what
// each handler receives).
//
// The UI takes the pointer first: the top-most hittable widget under it
// (UIRaycast). Only where no widget is hit does the world get it: the
// front-most 2D collider under the pointer's world position, seen through the
// main camera (Camera::main; without one, the default camera's view at the
// origin). Button 0 is routed; the others are only queried (Input).
//
// A drag handler above a pressed object takes the pointer's movement; once it
// has moved the pointer further than kClickThreshold, the release is no click.
#include "platform/core/Math.hpp"

namespace engine {

class SceneObject;

class PointerRouter {
public:
    static constexpr float kClickThreshold = 10.f;

    // Runs the frame's pointer events (the Input phase calls it).
    static void processFrame();
    static void reset();

    // What the pointer would hit at a screen point: a widget's object, else a
    // collider's object, else null.
    static SceneObject* pick(Vec2 screen, bool* isUI = nullptr);
    // The screen point in the world, through the main camera.
    static Vec2 screenToWorld(Vec2 screen);

    static SceneObject* pressedObject();
    static SceneObject* hoveredObject();
    static bool isDragging();
};

} // namespace engine
