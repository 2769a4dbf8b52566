#pragma once
// A coin label: shows the coin count, grouped by thousands, whenever it changes.
#include <string>

#include "platform/core/Component.hpp"

namespace game {

class CoinNumber : public engine::Component {
public:
    int oldCoinNum = 0;

    void update() override;
    std::string getCoinNumberFont();
};

} // namespace game
