/*
 * Splits each sprite path into set and name and registers a factory that builds the object later;
 * the factory holds its own copies of both strings because the loop's locals are gone by then.
 */
#include "content/scenes/SpriteTemplates.hpp"

#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace content {

void ensureSpriteTemplates(const std::vector<std::string>& paths) {
    engine::Engine& e = engine::Engine::get();
    const std::string prefix = "Sprites/";
    for (const std::string& path : paths) {
        // The hasTemplate test lets lists overlap or repeat a path.
        if (path.rfind(prefix, 0) != 0 || e.hasTemplate(path)) continue;
        const std::string rest = path.substr(prefix.size());
        const auto slash = rest.find('/');
        if (slash == std::string::npos) continue;
        // "Sprites/panels/border_01" gives set "panels" and name "border_01".
        const std::string set = rest.substr(0, slash), name = rest.substr(slash + 1);
        e.registerTemplate(path, [set, name](engine::SceneObject* parent) {
            engine::SceneObject* o = engine::Engine::get().create(name, parent);
            o->addComponent<engine::SpriteRenderer>(set, name);
            return o;
        });
    }
}

} // namespace content
