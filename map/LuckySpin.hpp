#pragma once
// The lucky wheel itself: the arrow turns 30 degrees a frame for a second,
// then jumps to a random start and slows down by a degree a frame after each
// stretch of more than 30 degrees, and the sector it stops on shows in the
// prize popup for 3 s. That start, and so the sector, is drawn when the spin
// is bought, and the prize is stored then with its price (buySpin): the turn
// only shows what was decided, so a game killed while the wheel turns keeps
// both or neither.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class AudioPlayer;
class PanelLucky;

class LuckySpin : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ArrowIcon, LuckySprite, shieldLayer, particleLucky, guangquan, spinCoin, spinLabel;
    std::vector<std::string> Lucky; // the prize pictures ("set/name"), prize p shows entry p - 1
    engine::Ref<PanelLucky> panelLucky;
    engine::Ref<AudioPlayer> ap;

    // The arrow's turn so far in degrees (it is drawn at minus this), and the
    // turn at its last slow-down step.
    float turnAngle = 0, slowDownAngle = 0;
    bool isResult = false;
    int num = 0;

    // Shared by every wheel for the whole run.
    static inline float addSpeed = 30;
    static inline double nowTime = 0;
    static inline bool isStop = true;
    static inline bool isRotation = false;
    // The random start of the slow-down, drawn when the spin is bought, and
    // the prize number (1 to 8) stored then, still to show; 0 once shown.
    static inline int slowDownStart = 0;
    static inline int spinPrize = 0;
    // The shared state as a new run starts it: no wheel turning.
    static void resetStatics();

    // Sets the wheel turning, draws where it will stop and stores that
    // sector's prize; the caller holds the batch that stores its price too.
    static void buySpin();
    // The prize number of a spin whose slow-down starts at `start` degrees
    // (-180 to 179): the sector the arrow comes to rest on.
    static int prizeOfStart(int start);
    // The coins of a prize already stored that no coin label shows yet.
    static int coinsNotYetShown();

    LuckySpin();

    void start() override;
    void update() override;

    // The prize number (1 to 8) of an arrow angle, normalised to -180 <= n < 180.
    static int prizeOfAngle(int n);
    // What prize number 1 to 8 pays, as its popup's label says it ("x500", "x1").
    static const char* prizeLabel(int num);
    // The booster tags of a prize, 0 for none (up to three).
    static std::array<int, 3> prizeBoosters(int num);
    // Pays the sector of angle `n` and shows it; returns the prize number.
    int PayPrizeAtAngle(float n);
    // Shows prize `prize` (1 to 8), already paid, in the popup.
    void showPrize(int prize);
    void ResultLastTurtable();
    engine::Routine HidePanel();

    // Shows the price of the next spin, or the free-spin caption.
    void showPrice();
    // The wheel's daily check: a new day gives a free spin again.
    static void dailyCheck();
    // The day (its long date text) the spins count to: today, or the day of
    // the last spins while that is a day or two later than today (the clock
    // went back since), so a time zone crossed back and forth, or the clock
    // set back a day and forward again, gives no second free spin.
    static std::string spinDay();

private:
    static void payPrize(int prize);
    int arrowAngle() const;
    void setArrow(float degrees);
};

} // namespace game
