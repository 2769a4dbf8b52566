#include "map/MissionGet.hpp"
#include "platform/io/Prefs.hpp"

#include "map/DailyKit.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/Log.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

bool entrySet(const GameData::SharedList& list, int n) { return list && n >= 0 && size_t(n) < list->size() && (*list)[size_t(n)] == 1; }

} // namespace

MissionGet::MissionGet() {
    registerMethod("GetReward", [this] { GetReward(); });
}

void MissionGet::start() {
    if (!entrySet(GameData::GetMissionReward, MissionNum)) return;
    gameObject()->setActive(false);
    front::show(DuiGou, true);
}

void MissionGet::GetReward() {
    GameDataManager* hub = GameDataManager::Instance.get();
    const bool known = MissionNum >= 0 && size_t(MissionNum) < rewards.size();
    // Paid once, and only for an open mission whose level is won (the button shows only then).
    const bool due = known && hub && entrySet(GameData::MissionLockOrNot, MissionNum) &&
                     !entrySet(GameData::GetMissionReward, MissionNum) &&
                     GameData::MissionLockNeedLevel[size_t(MissionNum)] < hub->getCurrentLevelNum();
    if (!known) engine::Log::error("No mission " + std::to_string(MissionNum) + " to reward");
    if (due) {
        const Reward& r = rewards[size_t(MissionNum)];
        // The reward and the mark that it was taken are stored together.
        engine::PrefsBatch paid;
        daily::addCoins(r.coins);
        daily::addBooster(r.boosterTag, r.boosters);
        hub->GetMission(MissionNum);
    }
    gameObject()->setActive(false);
    front::show(DuiGou, true);
}

} // namespace game
