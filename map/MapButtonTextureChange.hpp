#pragma once
// On the level buttons' parent: every won level shows the won look, boss
// levels included. It runs after every button has set its own look.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "state/GlobalDataItem.hpp"

namespace game {

class MapButtonTextureChange : public engine::Component {
public:
    std::vector<std::string> button_sprite_normal{"node_won"};
    std::string button_sprite_boss[2] = {"node_boss", "node_boss_locked"};
    std::shared_ptr<const GlobalDataItem> data;
    // Level n's button at n - 1, as the map's builder lists them (else found by name among its children).
    std::vector<engine::Ref<engine::SceneObject>> buttons;

    void start() override;
};

} // namespace game
