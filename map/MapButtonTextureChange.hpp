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

    void start() override;
};

} // namespace game
