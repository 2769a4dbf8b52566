#include "map/LuckySpin.hpp"

#include <algorithm>
#include <cmath>

#include "map/DailyKit.hpp"
#include "map/FrontKit.hpp"
#include "map/PanelLucky.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"

namespace game {

namespace {

struct Sector {
    int coins = 0;
    int boosters[3] = {0, 0, 0}; // tags
    const char* label = "x1";
};

// Prize numbers 1 to 8.
const Sector kSectors[8] = {
    {500, {}, "x500"}, {0, {3}, "x1"}, {1000, {}, "x1000"}, {0, {3, 4, 2}, "x1"},
    {0, {4}, "x1"},    {0, {5}, "x1"}, {0, {2}, "x1"},      {0, {1}, "x1"},
};

void setLabel(engine::SceneObject* o, const std::string& text) {
    if (o)
        if (auto* l = o->getComponent<engine::Label>()) l->setText(text);
}

constexpr int64_t kDaysHeldAhead = 2;

} // namespace

LuckySpin::LuckySpin() {
    registerRoutine("HidePanel", [this](const std::any&) { return HidePanel(); });
    registerMethod("ResultLastTurtable", [this] { ResultLastTurtable(); });
}

void LuckySpin::resetStatics() {
    addSpeed = 30;
    nowTime = 0;
    isStop = true;
    isRotation = false;
    slowDownStart = 0;
    spinPrize = 0;
}

void LuckySpin::buySpin() {
    addSpeed = 30;
    isStop = false;
    isRotation = true;
    nowTime = engine::Time::time();
    slowDownStart = engine::Random::range(-180, 180);
    spinPrize = prizeOfStart(slowDownStart);
    payPrize(spinPrize);
}

int LuckySpin::prizeOfStart(int start) {
    // The turn as update() makes it, a frame a step, from the slow-down's
    // first frame to the frame the speed reaches 0.
    int turn = start, slowDown = start, speed = 30, arrow = -start;
    while (speed > 0) {
        arrow = -turn;
        turn += speed;
        if (turn - slowDown > 30) {
            speed -= 1;
            slowDown = turn;
        }
    }
    const int z = (arrow % 360 + 360) % 360;
    return prizeOfAngle(z >= 180 ? z - 360 : z);
}

int LuckySpin::coinsNotYetShown() {
    return isRotation && spinPrize >= 1 && spinPrize <= 8 ? kSectors[spinPrize - 1].coins : 0;
}

std::string LuckySpin::spinDay() {
    const engine::DateTime now = engine::Clock::localNow();
    const std::string today = engine::longDateText(now);
    const std::string stored = engine::Prefs::getString("LuckyDay", "");
    if (stored == today) return today;
    // A text the game did not write (another language's) is simply another day.
    const std::optional<engine::DateTime> last = engine::parseLongDate(stored);
    if (!last) return today;
    // Up to two days ahead: a time zone crossed or a clock put right around
    // midnight. Further ahead, the clock ran ahead when the wheel last turned,
    // and holding to that day would keep the free spin away until then.
    const int64_t ahead = engine::serialSeconds(*last) - engine::serialSeconds(engine::midnight(now));
    return ahead > 0 && ahead <= kDaysHeldAhead * 86400 ? stored : today;
}

void LuckySpin::dailyCheck() {
    const std::string day = spinDay();
    if (engine::Prefs::getString("LuckyDay", "") != day) {
        // The new day with its free spin: the day stored alone would keep
        // yesterday's spins and price today's first one.
        engine::PrefsBatch together;
        engine::Prefs::setString("LuckyDay", day);
        engine::Prefs::setInt("DayIsLucky", 0);
    }
}

void LuckySpin::start() {
    turnAngle = float(arrowAngle());
    addSpeed = 30;
    dailyCheck();
    showPrice();
}

void LuckySpin::showPrice() {
    const int spins = engine::Prefs::getInt("DayIsLucky", 0);
    front::show(spinLabel, spins == 0);
    front::show(spinCoin, spins != 0);
    if (spins != 0 && spinCoin) setLabel(spinCoin->findChild("num"), "x" + std::to_string(spins * 1000));
}

int LuckySpin::arrowAngle() const {
    if (!ArrowIcon) return 0;
    const float z = ArrowIcon->transform().localEulerAngles().z;
    int a = int(std::lround(z)) % 360;
    return a < 0 ? a + 360 : a;
}

void LuckySpin::setArrow(float degrees) {
    if (!ArrowIcon) return;
    engine::Vec3 e = ArrowIcon->transform().localEulerAngles();
    e.z = std::fmod(degrees, 360.f);
    ArrowIcon->transform().setLocalEulerAngles(e);
}

void LuckySpin::update() {
    if (engine::Time::time() - nowTime > 1.0 && !isStop) {
        isStop = true;
        isResult = false;
        const int a = slowDownStart;
        turnAngle = float(a);
        setArrow(-float(a));
        slowDownAngle = turnAngle;
    }
    if (isRotation) {
        setArrow(-turnAngle);
        turnAngle += addSpeed;
        front::show(guangquan, true);
        // The free spin is being used: the button shows what the next one costs from the first turn,
        // not "Free spin" until the prize is paid.
        if (spinLabel && spinLabel->activeSelf()) showPrice();
    }
    if (isStop && turnAngle - slowDownAngle > 30) {
        addSpeed -= 1;
        slowDownAngle = turnAngle;
    }
    if (isStop && addSpeed <= 0 && !isResult && isRotation) {
        // The prize was stored with the spin's price; the arrow rests on it.
        const int prize = spinPrize;
        spinPrize = 0;
        isResult = true;
        isRotation = false;
        if (prize) {
            showPrize(prize);
        } else {
            const int z = arrowAngle();
            PayPrizeAtAngle(float(z >= 180 ? z - 360 : z));
        }
    }
}

int LuckySpin::prizeOfAngle(int n) {
    if (n >= 180) n -= 360;
    if (n < -180) n += 360;
    static const int byStep[8] = {5, 4, 3, 2, 1, 8, 7, 6}; // from -180 in steps of 45
    const int step = (n + 180) / 45;
    return byStep[std::clamp(step, 0, 7)];
}

const char* LuckySpin::prizeLabel(int num) { return num >= 1 && num <= 8 ? kSectors[num - 1].label : ""; }

std::array<int, 3> LuckySpin::prizeBoosters(int num) {
    if (num < 1 || num > 8) return {};
    const Sector& s = kSectors[num - 1];
    return {s.boosters[0], s.boosters[1], s.boosters[2]};
}

void LuckySpin::payPrize(int prize) {
    const Sector& s = kSectors[prize - 1];
    engine::PrefsBatch paid; // the whole prize or none of it
    if (s.coins) daily::addCoins(s.coins);
    for (int tag : s.boosters)
        if (tag) daily::addBooster(tag, 1);
}

int LuckySpin::PayPrizeAtAngle(float n) {
    const int prize = prizeOfAngle(int(std::floor(n)));
    payPrize(prize);
    showPrize(prize);
    return prize;
}

void LuckySpin::showPrize(int prize) {
    num = prize;
    const Sector& s = kSectors[num - 1];
    if (s.coins && panelLucky) panelLucky->setCoinLabelNumber();
    front::show(guangquan, false);
    front::show(shieldLayer, true);
    front::play(ap, "Lucky_get");
    if (LuckySprite) {
        if (engine::SceneObject* pic = LuckySprite->findChild("Sprite"))
            if (auto* sprite = pic->getComponent<engine::UISprite>(); sprite && size_t(num - 1) < Lucky.size())
                daily::setPicture(*sprite, Lucky[size_t(num - 1)]);
        setLabel(LuckySprite->findChild("Label"), s.label);
        LuckySprite->setActive(true);
        daily::popScale(LuckySprite.get(), 0.2f, 1, 3);
    }
    front::show(particleLucky, true);
    showPrice();
    startRoutine("HidePanel");
}

void LuckySpin::ResultLastTurtable() {
    const int z = arrowAngle();
    PayPrizeAtAngle(float(z >= 180 ? z - 360 : z));
}

engine::Routine LuckySpin::HidePanel() {
    co_await engine::WaitForSeconds(3.0);
    front::show(LuckySprite, false);
    front::show(particleLucky, false);
    front::show(shieldLayer, false);
}

} // namespace game
