#pragma once
// The coins of a won level, on the win dialog's coin display.
//
// 200 coins for a first win, 50 for the second, 25 for the third, 20 after
// that (GameData::LevelPlayTime), plus the bonus of a coin pet. They are paid
// by payWin when the win is decided, in the same stored batch as the level
// record, so a crash or a kill never keeps the one without the other. The
// dialog only shows them: one second after it opens the base coins show, and
// a coin pet flies a trail to the label and counts its bonus up on it.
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
    // The coins of the win just recorded (base and pet bonus).
    static int winCoins();
    // Pays them; answers them.
    static int payWin();
    // The bonus of the chosen pet at its level and the effect template; 0 / "" for none.
    static int petBonus(int pet, int petLevel, const char** effectPath = nullptr, float* effectScale = nullptr);

    GameWinAddCoinSkill();
    void start() override;
    void ResetEffect(int pet_coin);

private:
    engine::Routine LaterReward();
    engine::Routine UpdateCoinLabel(int pet_coin);
};

} // namespace game
