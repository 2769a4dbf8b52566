#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
//
// The local and world matrices (and the world one's inverse) are kept until
// something changes them (a setter here or above in the hierarchy, a new
// parent), so reading them in a frame where nothing moved costs nothing. A
// world matrix is made from its parent's kept one times the local matrix, so
// when a whole subtree moves (a scrolled map, a sliding panel) each object
// costs one product, however deep it sits.
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/SmallBlocks.hpp"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { changeLocal(localPosition_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { changeLocal(localEuler_, e); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { changeLocal(localScale_, s); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    // The product of the scales up the hierarchy (rotation ignored).
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(Vec3 eulerDelta) { setLocalEulerAngles(localEuler_ + eulerDelta); }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const { return worldMatrix(); }
    Mat4 worldToLocalMatrix() const { return inverseWorldMatrix(); }
    // The same, without a copy (valid until this transform or one above changes).
    const Mat4& worldMatrix() const;
    const Mat4& inverseWorldMatrix() const;
    Vec3 transformPoint(Vec3 local) const { return worldMatrix().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return inverseWorldMatrix().transformPoint(world); }

    Transform* parent() const;
    // Re-parents; keeps the world position, rotation and scale when worldPositionStays.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const blocks::Vector<SceneObject*>& children() const { return children_; }
    // A descendant by relative path ("panel/bg/Label"), inactive ones included.
    Transform* find(const std::string& path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    Transform* root() const;
    bool isChildOf(const Transform* other) const;

private:
    friend class SceneObject;
    friend class Engine;
    void changeLocal(Vec3& field, Vec3 value) {
        if (field.x == value.x && field.y == value.y && field.z == value.z) return;
        field = value;
        localDirty_ = true;
        worldChanged();
    }
    // This object's world matrix and every one below it must be made again.
    // A world matrix is only ever made after its parent's, so below a dirty
    // object everything is dirty already and the marking stops there.
    void worldChanged();

    SceneObject* owner_;
    SceneObject* parent_ = nullptr;
    blocks::Vector<SceneObject*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 local_, world_, inverseWorld_;
    mutable bool localDirty_ = true, worldDirty_ = true, inverseDirty_ = true;
};

} // namespace engine
