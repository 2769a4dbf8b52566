#include "map/MissionCountdown.hpp"

#include <algorithm>
#include <charconv>

#include "platform/core/DateText.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

constexpr int64_t kDay = 86400;

} // namespace

MissionCountdown::MissionCountdown() {
    registerMethod("CountDown", [this] { CountDown(); });
}

std::string MissionCountdown::key() const { return "time" + std::to_string(missionNum); }

std::string MissionCountdown::timeLeftText(int64_t r) {
    // Whole hours of what is left: a countdown that has just started reads
    // 24:0:0. Hours counted within a day would have the whole day read 0:0:0
    // for its first second, as if it had run out.
    return std::to_string(r / 3600) + ":" + std::to_string(r / 60 % 60) + ":" + std::to_string(r % 60);
}

int64_t MissionCountdown::storedStart(bool log) const {
    const std::string stored = engine::Prefs::getString(key(), "0");
    int64_t begun = 0;
    const auto [rest, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), begun);
    if (stored != "0" && (ec != std::errc() || rest != stored.data() + stored.size() || begun <= 0)) {
        if (log) engine::Log::error("The countdown of mission " + std::to_string(missionNum) + " was stored as \"" + stored + "\"; it starts again");
        begun = 0;
    }
    return begun;
}

void MissionCountdown::showAhead() {
    const int64_t now = engine::localTicksNow() / engine::kTicksPerSecond, begun = storedStart(false);
    const int64_t r = (begun == 0 ? now : begun) + kDay - now;
    if (auto* label = getComponent<engine::Label>(); label && r > 0) label->setText(timeLeftText(std::min(r, kDay)));
}

void MissionCountdown::start() {
    const int64_t now = engine::localTicksNow() / engine::kTicksPerSecond;
    int64_t begun = storedStart(true);
    if (begun == 0) {
        begun = now;
        engine::Prefs::setString(key(), std::to_string(now));
    }
    startTime = begun;
    nowTime = now;
    if (nowTime - startTime < fixedTime) {
        CountDown();
        invokeRepeating("CountDown", 1, 1);
    } else {
        end(false);
    }
}

void MissionCountdown::CountDown() {
    nowTime = engine::localTicksNow() / engine::kTicksPerSecond;
    const int64_t r = startTime + kDay - nowTime;
    fixedTime = r;
    if (r > 0) {
        // A start later than now (the clock went back since) keeps the mission
        // open for its whole promised day, counted once the clock passes the
        // start again; meanwhile the countdown shows that day, never more.
        if (auto* label = getComponent<engine::Label>()) label->setText(timeLeftText(std::min(r, kDay)));
        return;
    }
    end(true);
}

void MissionCountdown::end(bool fromTick) {
    engine::Log::info(fromTick ? "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~daojishijiesu" : "daojishijiesu");
    // The mission closes with its countdown: the countdown cleared alone
    // would start the mission's day again on the next map.
    engine::PrefsBatch together;
    engine::Prefs::setString(key(), "0");
    const auto& taken = GameData::GetMissionReward;
    const bool rewarded = taken && missionNum >= 0 && size_t(missionNum) < taken->size() && (*taken)[size_t(missionNum)] == 1;
    if (!rewarded)
        if (GameDataManager* hub = GameDataManager::Instance.get()) hub->UnlockMission(missionNum, 0);
    // Once over, later ticks would only write the same again every second.
    cancelInvoke("CountDown");
}

} // namespace game
