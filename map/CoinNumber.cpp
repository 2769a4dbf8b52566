#include "map/CoinNumber.hpp"

#include "level/CoinFormat.hpp"
#include "map/LuckySpin.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"

namespace game {

namespace {
// The lucky wheel's coins show when it stops on them, though stored when it
// began to turn.
int shownCoins() { return Commondata::coin_count - LuckySpin::coinsNotYetShown(); }
} // namespace

void CoinNumber::update() {
    if (engine::Time::frameCount() % 6 != 0 || shownCoins() == oldCoinNum) return;
    if (auto* label = getComponent<engine::Label>()) label->setText(getCoinNumberFont());
}

std::string CoinNumber::getCoinNumberFont() {
    oldCoinNum = shownCoins();
    return formatCoins(oldCoinNum);
}

} // namespace game
