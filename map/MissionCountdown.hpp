#pragma once
// The countdown of one open mission card: 24 hours from when the card's timer
// was first shown (the start is stored under "time" + the mission number, in
// whole seconds of the local clock; "0" = none running). The label shows
// hours:minutes:seconds left; when the time is up before the reward was
// taken, the mission closes again.
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class MissionCountdown : public engine::Component {
public:
    int64_t startTime = 0;
    int64_t fixedTime = 86400; // the countdown's length; each tick leaves the seconds remaining in it
    int64_t nowTime = 0;
    int missionNum = 0;

    MissionCountdown();
    void start() override;
    // One tick, called every second by name.
    void CountDown();

    // The text start() would show now, set while the card is hidden (its
    // panel's picture made ahead); nothing is stored or started.
    void showAhead();

    // "h:m:s" without leading zeros (24:0:0 for a whole day).
    static std::string timeLeftText(int64_t seconds);

private:
    void end(bool fromTick);
    std::string key() const;
    // The stored start, 0 for none (or, logged with `log`, a broken one).
    int64_t storedStart(bool log) const;
};

} // namespace game
