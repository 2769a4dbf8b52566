#pragma once
// The more-apps page's own items, shown until a downloaded list is there.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game::promo {

class ItemLoader : public engine::Component {
public:
    struct ItemElement {
        std::string iconSet, iconName; // AppIcon: a sprite of the game's art
        std::string AppName;
        std::string AppId; // store package id
    };
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps; // kept with the page's data; not shown on this platform
};

} // namespace game::promo
