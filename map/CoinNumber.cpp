#include "map/CoinNumber.hpp"

#include "level/CoinFormat.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"

namespace game {

void CoinNumber::update() {
    if (engine::Time::frameCount() % 6 != 0 || Commondata::coin_count == oldCoinNum) return;
    if (auto* label = getComponent<engine::Label>()) label->setText(getCoinNumberFont());
}

std::string CoinNumber::getCoinNumberFont() {
    oldCoinNum = Commondata::coin_count;
    return formatCoins(oldCoinNum);
}

} // namespace game
