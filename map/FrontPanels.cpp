#include "map/FrontPanels.hpp"

#include <map>

#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"

namespace game::front {
namespace {

std::map<std::string, PanelFactory>& factories() {
    static std::map<std::string, PanelFactory> f;
    return f;
}

} // namespace

void registerPanel(const std::string& slot, PanelFactory factory) { factories()[slot] = std::move(factory); }

engine::SceneObject* buildPanel(const std::string& slot, engine::SceneObject* uiRoot) {
    auto it = factories().find(slot);
    if (it == factories().end() || !it->second) return nullptr;
    // Built whole before anything in it wakes, also when a button asks for
    // it after the scene's own build: what it shows wakes when it is shown.
    engine::Engine& e = engine::Engine::get();
    e.beginBatch();
    engine::SceneObject* panel = it->second(uiRoot);
    if (panel) panel->setActive(false);
    e.endBatch();
    return panel;
}

} // namespace game::front
