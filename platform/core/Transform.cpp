/*
 * Works out world poses on demand and keeps the hierarchy's links. Setters store local values and
 * mark matrices stale; const readers rebuild them, climbing to the parent first, so even a read
 * may write the mutable caches. World-space setters convert the value to the parent's terms and go
 * through the local setters. A link is held on both sides, as parent_ here and in the parent's
 * children_, and both must change together.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace engine {

Mat4 Transform::localMatrix() const {
    if (localDirty_) {
        local_ = Mat4::trs(localPosition_, localEuler_, localScale_);
        localDirty_ = false;
    }
    return local_;
}

const Mat4& Transform::worldMatrix() const {
    if (worldDirty_) {
        // Making this matrix makes those above it first, so a clean object never has a dirty
        // ancestor; worldChanged() relies on that.
        if (parent_) world_ = parent_->transform_.worldMatrix() * localMatrix();
        else world_ = localMatrix();
        worldDirty_ = false;
    }
    return world_;
}

const Mat4& Transform::inverseWorldMatrix() const {
    // worldMatrix() clears only worldDirty_, so inverseDirty_ is what remembers a stale inverse
    // after the world matrix alone has been read.
    if (inverseDirty_ || worldDirty_) {
        inverseWorld_ = worldMatrix().inverse();
        inverseDirty_ = false;
    }
    return inverseWorld_;
}

void Transform::worldChanged() {
    if (worldDirty_) return;
    worldDirty_ = inverseDirty_ = true;
    for (SceneObject* c : children_) c->transform_.worldChanged();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transform_.worldMatrix().transformPoint(localPosition_);
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(parent_->transform_.inverseWorldMatrix().transformPoint(world));
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    // Angles are summed axis by axis up to the root, not taken from the matrix: 30 under a parent
    // at 45 reads 75. setEulerAngles() subtracts the parent's sum again.
    for (SceneObject* p = parent_; p; p = p->transform_.parent_) e += p->transform_.localEuler_;
    return e;
}

void Transform::setEulerAngles(Vec3 world) {
    setLocalEulerAngles(parent_ ? world - parent_->transform_.eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = parent_; p; p = p->transform_.parent_) {
        const Vec3 ps = p->transform_.localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform_ : nullptr; }

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* np = newParent ? newParent->owner_ : nullptr;
    if (np == parent_) return;
    for (SceneObject* p = np; p; p = p->transform_.parent_)
        if (p == owner_) return; // would make a cycle
    // Taken before the links change, so that setActiveChanged() at the end is given the state
    // under the old parent.
    const bool wasActive = owner_->activeInHierarchy();
    // The world pose is read only when it is to be kept (the angles cost a few
    // trigonometric calls, and a scene builder parents thousands of objects).
    Vec3 wp, we, ws;
    if (worldPositionStays) wp = position(), we = eulerAngles(), ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->transform_.children_;
        sib.erase(std::remove(sib.begin(), sib.end(), owner_), sib.end());
    }
    parent_ = np;
    if (np) np->transform_.children_.push_back(owner_);
    worldChanged();
    if (worldPositionStays) {
        // The setters convert against parent_, so they must run after the relinking.
        setPosition(wp);
        setEulerAngles(we);
        const Vec3 ps = np ? np->transform_.lossyScale() : Vec3::one();
        // World scale 2 under a parent of 4 becomes local 0.5. Where the parent's scale is 0 there
        // is no quotient, and the world value is stored as it is.
        setLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    }
    if (Engine::exists()) Engine::get().setActiveChanged(owner_, wasActive);
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform_;
}

// Takes one path part per level and enters the first child of that name; later siblings of the
// same name are not tried if the rest fails. For "panel/bg" start goes from 0 to 6.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (SceneObject* c : cur->children_)
            if (c->name() == part) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->transform_.children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), owner_) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->transform_.children_;
    sib.erase(std::remove(sib.begin(), sib.end(), owner_), sib.end());
    // Clamped after the removal, when the list is one shorter: with three siblings, index 3
    // becomes 2, the end. setAsLastSibling() counts on this.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, owner_);
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->transform_.children_.size()));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = &t->parent_->transform_;
    return const_cast<Transform*>(t);
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent()) if (t == other) return true;
    return false;
}

} // namespace engine
