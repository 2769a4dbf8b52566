/*
 * Every sixth frame, either stops the heart timer because the hearts are full, or works out the
 * wait from the start time held by GameDataManager and gives back a heart when one is due. The
 * count itself lives in Commondata, and changes to it go through the hub.
 */
#include "map/HeartUIManager.hpp"

#include "platform/core/Clock.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

void showCount(const engine::Ref<engine::Label>& label) {
    if (label) label->setText(std::to_string(Commondata::HeartNumber));
}

} // namespace

void HeartUIManager::start() { showCount(heart_num); }

void HeartUIManager::update() {
    if (engine::Time::frameCount() % 6 != 0) return;
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    if (Commondata::HeartNumber >= ConfigData::maxLife) {
        hub->stopHeartTimer();
        if (heart_cd) heart_cd->setText("MAX");
        showCount(heart_num);
        return;
    }
    countHeartTime();
}

int64_t HeartUIManager::GetTimeStamp() { return engine::Clock::utcSeconds(); }

void HeartUIManager::countHeartTime() {
    GameDataManager* hub = GameDataManager::Instance.get();
    const int64_t now = GetTimeStamp();
    // Called on every pass, so the elapsed time can grow only while the hub keeps the start of a
    // timer already running.
    hub->startHeartTimer(now);
    const int elapsed = int(now - hub->heartTimerStart());
    // The wait covers all missing hearts: with 3 of 5 and 250 s gone, 1200 - 250 = 950 s shows as
    // "15:50".
    const std::string left = ConvertTime(elapsed, (ConfigData::maxLife - Commondata::HeartNumber) * ConfigData::every_heart_need_time);
    if (heart_cd) heart_cd->setText(left == "00:00" ? "MAX" : left);
    // At most one heart a pass, and only past the interval: at exactly 600 s it still waits.
    if (elapsed > ConfigData::every_heart_need_time) AddOneHeart();
    showCount(heart_num);
}

std::string HeartUIManager::ConvertTime(int elapsed, int need_time) {
    const int left = need_time - elapsed;
    // Minutes are not folded into hours, so 3660 s left gives "61:00".
    const int minutes = left < 0 ? 0 : left / 60, seconds = left < 0 ? 0 : left % 60;
    auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    return two(minutes) + ":" + two(seconds);
}

void HeartUIManager::AddOneHeart() {
    GameDataManager* hub = GameDataManager::Instance.get();
    // Checked here as well as in update(), so a direct call cannot go over the maximum.
    if (!hub || Commondata::HeartNumber > ConfigData::maxLife - 1) return;
    hub->regainHeart();
    showCount(heart_num);
}

void HeartUIManager::subtractHeart() {
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    hub->takeHeart(GetTimeStamp());
    showCount(heart_num);
}

} // namespace game
