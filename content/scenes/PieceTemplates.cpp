#include "content/scenes/PieceTemplates.hpp"

#include <string>

#include "kinds/KindCatalog.hpp"
#include "kinds/pieces/CountDownBoom.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

namespace content {

void ensurePieceTemplates() {
    engine::Engine& e = engine::Engine::get();
    for (const char* colour : {"blue", "yellow", "green", "red", "brown", "purple"}) {
        const std::string name = std::string("countdown_bomb_") + colour;
        const std::string path = game::KindCatalog::spritePath("pieces", name);
        if (e.hasTemplate(path)) continue;
        e.registerTemplate(path, [name](engine::SceneObject* parent) {
            engine::SceneObject* o = engine::Engine::get().create(name, parent);
            o->addComponent<engine::SpriteRenderer>("pieces", name);
            engine::SceneObject* label = engine::Engine::get().create(game::CountDownBoom::labelName, o);
            // At the bomb's own depth: drawn after its body (made later), and
            // under whatever covers the bomb (its puff when it is matched away),
            // never floating in front of that.
            label->transform().setLocalPosition({0, -0.02f, 0});
            auto* text = label->addComponent<engine::TextMesh>("", 24);
            text->setColor({1, 1, 1, 1});
            text->setBold(true);
            text->style().effect = engine::TextEffect::Outline;
            text->style().effectSize = 2;
            text->style().effectColor = engine::Color::rgb8(90, 30, 20);
            text->setCharacterSize(1.0f); // one sprite pixel per font pixel
            return o;
        });
    }
}

} // namespace content
