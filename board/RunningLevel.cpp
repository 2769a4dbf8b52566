/*
 * Fits scene objects into a cell by measuring their renderer, and hands out and takes back copies
 * through a named pool or straight from the engine, as the running level's pooling switch says.
 * Code that spawns a copy passes the same pool name again when it despawns it.
 */
#include "board/RunningLevel.hpp"

#include <algorithm>
#include <cfloat>

#include "board/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Collider2D.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/render/Renderable.hpp"

namespace game {

bool RunningLevel::isPooling() { return gm && gm->usingObjectPool; }

engine::Bounds RunningLevel::findObjectBounds(engine::SceneObject* obj) {
    if (!obj) return {};
    if (auto* r = obj->getComponent<engine::Renderable>()) return r->bounds();
    if (auto* r = obj->getComponentInChildren<engine::Renderable>(true)) return r->bounds();
    engine::Log::error(obj->name() + " has no renderer: it needs a mesh to scale");
    return {};
}

void RunningLevel::autoScaleRatio(engine::SceneObject* obj, float ratio) {
    if (!obj) return;
    // Bounds are world bounds, so a scale left by an earlier call would distort the measurement;
    // at unit scale, repeated calls agree.
    obj->transform().setLocalScale({1, 1, 1});
    const engine::Bounds b = findObjectBounds(obj);
    const float cell = gm ? gm->size : 1.0f;
    const float spacing = gm ? gm->spacingPercentage : 0.0f;
    // The lower limit keeps the division below finite when the bounds are empty.
    const float longest = std::clamp(std::max(b.size.x, b.size.y), 0.0000001f, FLT_MAX);
    // With cell 1, spacing 10, ratio 1 and a longest side of 2, the scale is 0.9 / 2 = 0.45.
    const float s = cell * (1 - spacing / 100) * ratio / longest;
    obj->transform().setLocalScale({s, s, s});
    if (auto* box = obj->getComponent<engine::BoxCollider2D>()) {
        // The box takes the unscaled measure because the object's own scale applies to it as well.
        const float m = std::max({b.size.x, b.size.y, b.size.z});
        box->setSize({m, m});
        box->setOffset({0, 0});
    }
}

void RunningLevel::autoScalePadded(engine::SceneObject* obj) { autoScaleRatio(obj, gm ? gm->boxPadding : 1.0f); }

engine::SceneObject* RunningLevel::spawn(const std::string& path, const std::string& poolName, engine::Vec3 worldPos,
                                     engine::SceneObject* parent) {
    if (path.empty()) return nullptr;
    if (isPooling()) return engine::Pools::get(poolName).spawn(path, worldPos, parent);
    engine::SceneObject* o = engine::Engine::get().instantiate(path, parent);
    if (o) o->transform().setPosition(worldPos);
    return o;
}

void RunningLevel::despawn(engine::SceneObject* obj, const std::string& poolName) {
    if (!obj) return;
    // Ownership is asked too, so a copy the pool does not own is destroyed instead.
    if (isPooling() && engine::Pools::get(poolName).owns(obj)) {
        engine::Pools::get(poolName).despawn(obj);
        return;
    }
    engine::Engine::get().destroy(obj);
}

void RunningLevel::clear() {
    // gm goes first, so the hook called by forgetAbove already finds no running level.
    gm.reset();
    forgetAbove();
    vm.reset();
}

} // namespace game
