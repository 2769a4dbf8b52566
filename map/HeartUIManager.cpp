#include "map/HeartUIManager.hpp"

#include <cstdlib>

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

// The stored start of the countdown; an unreadable value counts as no countdown.
int64_t heartStart(const std::string& text) {
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' && !text.empty() ? v : 0;
}

} // namespace

void HeartUIManager::start() { showCount(heart_num); }

void HeartUIManager::update() {
    if (engine::Time::frameCount() % 6 != 0) return;
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    if (Commondata::HeartNumber >= ConfigData::maxLife) {
        if (hub->getHeartTime() != "0") hub->setHeartTime("0");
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
    int64_t start = heartStart(hub->getHeartTime());
    if (start == 0) {
        start = now;
        hub->setHeartTime(std::to_string(now));
    }
    const int elapsed = int(now - start);
    const std::string left = ConvertTime(elapsed, (ConfigData::maxLife - Commondata::HeartNumber) * ConfigData::every_heart_need_time);
    if (heart_cd) heart_cd->setText(left == "00:00" ? "MAX" : left);
    if (elapsed > ConfigData::every_heart_need_time) AddOneHeart();
    showCount(heart_num);
}

std::string HeartUIManager::ConvertTime(int timec, int need_time) {
    const int left = need_time - timec;
    const int minutes = left < 0 ? 0 : left / 60, seconds = left < 0 ? 0 : left % 60;
    auto two = [](int v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
    return two(minutes) + ":" + two(seconds);
}

void HeartUIManager::AddOneHeart() {
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub || Commondata::HeartNumber > ConfigData::maxLife - 1) return;
    hub->setHeartNum(Commondata::HeartNumber + 1);
    // The next heart counts from the end of the last 600 s, not from now.
    hub->setHeartTime(std::to_string(heartStart(hub->getHeartTime()) + ConfigData::every_heart_need_time));
    showCount(heart_num);
}

void HeartUIManager::subtractHeart() {
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    hub->decrHeartNum();
    showCount(heart_num);
    if (hub->getHeartTime() == "0") hub->setHeartTime(std::to_string(GetTimeStamp()));
}

} // namespace game
