#pragma once
// The coins of a won level, on the win dialog's coin display.
//
// Before its first frame (the first time the dialog shows): 200 coins for a
// first win, 50 for the second, 25 for the third, 20 after that
// (GameData::LevelPlayTime). One second later they show and are paid; a coin
// pet then flies a trail to the label and counts its bonus up on it, and the
// bonus is paid at the end of the count. Leaving the level before the count
// ends still pays the rest of the bonus.
#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class GameWinAddCoinSkill : public engine::Component {
public:
    engine::Ref<engine::Label> GameWinCoin;
    engine::Ref<engine::SceneObject> tuowei;
    int Coin_num = 200;

    static int baseCoins(int timesWon);
    // The bonus of the chosen pet at its level and the effect template; 0 / "" for none.
    static int petBonus(int pet, int petLevel, const char** effectPath = nullptr, float* effectScale = nullptr);

    GameWinAddCoinSkill();
    void start() override;
    void onDestroy() override;
    void ResetEffect(int pet_coin);

private:
    engine::Routine LaterReward();
    engine::Routine UpdateCoinLabel(int pet_coin);
    int bonusOwed_ = 0;
};

} // namespace game
