#pragma once
// An orthographic camera over the 480 x 800 reference screen.
//
// The camera looks along its local +z axis; its object's position is the
// centre of the view. orthographicSize is half the view height in world units
// (the default 4 shows 100 screen pixels per world unit). The view keeps the
// reference aspect: the window letterboxes it.
//
// Points: worldToScreenPoint gives screen x, y (reference pixels, origin
// bottom-left) and z = the distance in front of the camera along its view
// axis; screenToWorldPoint takes the same (z = that distance) back to world.
// No near or far plane culls anything.
//
// Several cameras draw in order of depth (lower first); each draws the
// objects whose layer is in its cullingMask. The default mask is every layer
// but Layers::UI, which the UI camera takes. The lowest camera with
// clearsBackground paints the frame's background colour.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/RenderTypes.hpp"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    Camera();
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    // World to screen for many points at once: the camera's matrix is made
    // once (the draw pass makes one a frame). Gives what worldToScreenPoint gives.
    struct ScreenProjection {
        Mat4 worldToCamera;
        float halfWidth = 1, halfHeight = 1;
        float screenWidth = kReferenceWidth, screenHeight = kReferenceHeight;
        Vec3 toScreen(Vec3 world) const {
            const Vec3 c = worldToCamera.transformPoint(world);
            return {(c.x / halfWidth + 1) * 0.5f * screenWidth, (c.y / halfHeight + 1) * 0.5f * screenHeight, c.z};
        }
    };
    ScreenProjection screenProjection() const;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool sees(int layer) const { return (cullingMask_ & Layers::mask(layer)) != 0; }
    // Limits the camera to one subtree (a UI root's camera draws its own root's
    // widgets only, so two roots never draw each other's). Null: no limit.
    void setSubtree(SceneObject* root) { subtree_ = root; }
    // Whether the camera draws the object: its layer is seen and, with a
    // subtree set, the object lies in it.
    bool draws(const SceneObject& object) const;
    bool clearsBackground() const { return clears_; }
    void setClearsBackground(bool clears) { clears_ = clears; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }
    // Half the height the view shows now, in world units.
    float viewHalfHeight() const;
    // The world-space rectangle the camera sees (at its own rotation 0).
    Rect worldRect() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Viewport: 0..1 across the view, origin bottom-left.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    // Camera space to clip space (-1..1 on x and y).
    Mat4 projectionMatrix() const;

    // The first active, enabled camera whose object is tagged "MainCamera".
    static Camera* main();
    // Active, enabled cameras by depth (ties: creation order).
    static std::vector<Camera*> allCameras();
    // The same into `out` (replacing what it held), so a caller can keep one list.
    static void allCameras(std::vector<Camera*>& out);
    // The last-drawn (top-most) camera that sees the layer, or nullptr.
    static Camera* forLayer(int layer);

private:
    float orthographicSize_ = kReferenceHeight / 2.f / kDefaultPixelsPerUnit;
    int depth_ = 0;
    uint32_t cullingMask_ = Layers::Everything & ~Layers::mask(Layers::UI);
    bool clears_ = true;
    Ref<SceneObject> subtree_;
    Color background_ = Color::rgb8(40, 24, 56);
};

} // namespace engine
