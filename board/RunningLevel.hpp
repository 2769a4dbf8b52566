#pragma once
// The static locator of the running level, the pool names, and the one way
// to fit a scene object into a cell.
//
// gm and vm are set when a level's GameManager is created and cleared when
// it goes, so code outside a level must test them before use. The level's
// goal model stands above the board and keeps its own locator
// (WinningConditions::running), forgotten through levelForgotten.
#include <string>

#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/RenderTypes.hpp"

namespace game {

class GameManager;
class VisualManager;

class RunningLevel {
public:
    static inline engine::Ref<GameManager> gm;
    static inline engine::Ref<VisualManager> vm;

    static constexpr const char* gmPanelName = "GameManagerPanel";
    static constexpr const char* panelPoolName = "Panels";
    static constexpr const char* piecePoolName = "Pieces";
    static constexpr const char* particlePoolName = "Particles";

    // gm.usingObjectPool (false outside a level).
    static bool isPooling();
    // The world bounds of the object's own renderer, else of the first
    // renderer among its children; without one an error log and empty bounds.
    static engine::Bounds findObjectBounds(engine::SceneObject* obj);
    // Scales the object uniformly so that its longer side measures
    // gm.size * (1 - spacing%) * ratio, and squares a box hit area around it.
    static void autoScaleRatio(engine::SceneObject* obj, float ratio);
    static void autoScale(engine::SceneObject* obj) { autoScaleRatio(obj, 1.0f); }
    static void autoScalePadded(engine::SceneObject* obj);
    static void autoScaleHexagon(engine::SceneObject* obj) { autoScaleRatio(obj, 1.156f); }

    // A copy of the template at `path`: from the named pool while the level
    // pools, else a new copy. Null (logged by the engine) for an unknown path.
    static engine::SceneObject* spawn(const std::string& path, const std::string& poolName, engine::Vec3 worldPos,
                                      engine::SceneObject* parent);
    // Gives a copy back to the pool, or destroys it.
    static void despawn(engine::SceneObject* obj, const std::string& poolName);

    // Forgets the running level (its GameManager is going).
    static void clear();
    // What the folders above keep of the running level is forgotten with it:
    // when a level's GameManager is created, before the level hears of it,
    // and when the running one goes. The goal model fills this in at
    // start-up; left empty, nothing above is told.
    static inline void (*levelForgotten)() = nullptr;
    static void forgetAbove() {
        if (levelForgotten) levelForgotten();
    }
};

} // namespace game
