#include "map/FrontPanels.hpp"

#include <map>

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
    engine::SceneObject* panel = it->second(uiRoot);
    if (panel) panel->setActive(false);
    return panel;
}

} // namespace game::front
