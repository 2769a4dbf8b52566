#pragma once
// The map's heart display: the count, and the time until all five hearts are
// back. One heart comes back per 600 s of the real clock, counted from the
// stored start time, so time spent in a level or with the game closed counts.
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class HeartUIManager : public engine::Component {
public:
    engine::Ref<engine::Label> heart_cd, heart_num;

    void start() override;
    void update() override;

    void countHeartTime();
    static int64_t GetTimeStamp();
    // "mm:ss" of need_time - elapsed, or "00:00" once that is negative.
    static std::string ConvertTime(int elapsed, int need_time);
    void AddOneHeart();
    void subtractHeart();
};

} // namespace game
