/*
 * Drives the bottom bar of the map: three badges computed from stored progress, and the way back
 * to the loading scene. start() runs the wheel's daily check and then fills each badge. The same
 * badge methods are registered by name, so they can be run again after a claim, and each reads the
 * current values afresh instead of keeping a count.
 */
#include "map/DownPanelManager.hpp"

#include "map/FrontKit.hpp"
#include "map/LuckySpin.hpp"
#include "map/SnowMissionGameData.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Engine.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

DownPanelManager::DownPanelManager() {
    registerRoutine("loadBackScene", [this](const std::any&) { return loadBackScene(); });
    registerMethod("backLoadingScene", [this] { backLoadingScene(); });
    registerMethod("setLuckySpinLblText", [this] { setLuckySpinLblText(); });
    registerMethod("setSnowLblText", [this] { setSnowLblText(); });
    registerMethod("setCookieLblText", [this] { setCookieLblText(); });
}

std::string DownPanelManager::longDateToday() { return engine::longDateText(engine::Clock::localNow()); }

void DownPanelManager::start() {
    // Has to come before the spin badge is set, so that the badge shows the state the check leaves
    // behind.
    LuckySpin::dailyCheck();
    setLuckySpinLblText();
    setSnowLblText();
    setCookieLblText();
}

// A count of zero or less hides the badge and leaves its old text, which is rewritten before the
// badge matters again.
void DownPanelManager::showCount(const engine::Ref<engine::SceneObject>& badge, int count) {
    front::show(badge, count > 0);
    if (!badge || count <= 0) return;
    if (engine::SceneObject* l = badge->findChild("bg/Label"))
        if (auto* label = l->getComponent<engine::Label>()) label->setText(std::to_string(count));
}

// A key that was never stored reads as 0, so the badge shows then too.
void DownPanelManager::setLuckySpinLblText() { front::show(LuckySpinLbl, engine::Prefs::getInt("DayIsLucky", 0) == 0); }

void DownPanelManager::setSnowLblText() {
    const int total = engine::Prefs::getInt("SnowTotalNumber", 0);
    const int claimed = engine::Prefs::getInt("SnowRewardNomber", 0);
    const auto& needs = SnowMissionGameData::snowNumber;
    int count = 0;
    // Counting starts after the milestones already claimed and stops at the first one not passed.
    // With needs of 10, 20 and 30, a total of 25 and one claimed, only 20 counts, giving 1. The
    // total must exceed a need; equalling it is not enough.
    for (size_t i = size_t(std::max(claimed, 0)); i < needs.size() && needs[i] < total; ++i) ++count;
    showCount(SnowLbl, count);
}

void DownPanelManager::setCookieLblText() {
    const GameDataManager* hub = GameDataManager::Instance.get();
    const int newest = hub ? hub->getCurrentLevelNum() : 1;
    const auto& need = GameData::MissionLockNeedLevel;
    const auto& taken = GameData::GetMissionReward;
    const auto& open = GameData::MissionLockOrNot;
    int count = 0;
    for (size_t k = 0; k < need.size(); ++k) {
        // The two lists default in opposite ways: a missing entry here means not collected, while
        // a missing entry in the open list means closed, so without that list the count stays 0.
        const bool collected = taken && k < taken->size() && (*taken)[k] != 0;
        // Only a mission that is open can be collected, so only those are counted.
        const bool isOpen = open && k < open->size() && (*open)[k] == 1;
        // The needed level must lie below the newest one: a need of 5 counts once the newest level
        // is 6.
        if (need[k] < newest && !collected && isOpen) ++count;
    }
    showCount(CookieLbl, count);
}

void DownPanelManager::backLoadingScene() {
    front::play(ap, "button_click");
    startRoutine("loadBackScene");
}

engine::Routine DownPanelManager::loadBackScene() {
    co_await engine::WaitForSeconds(0.1);
    GameData::show_room = true;
    // Leaving the map closes whatever was open on it.
    GameData::isPanelOpen = false;
    engine::Engine::get().loadScene("LoadScene");
}

} // namespace game
