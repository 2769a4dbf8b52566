#include "map/PanelDailyReward.hpp"

#include <array>

#include "map/AdsCalls.hpp"
#include "map/DailyKit.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/notifications/NotificationController.hpp"
#include "state/AudioPlayer.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameData.hpp"
#include "state/VorelinData.hpp"

namespace game {

namespace {

std::unique_ptr<DailyRewardItem> fetchRecord() {
    if (!VorelinData::open()) return nullptr;
    bool found = false;
    auto record = VorelinData::fetch<DailyRewardItem>(DataItemKeys::dailyreward_default_daily_rewardData, &found);
    if (!found) {
        engine::Log::info(VorelinData::kFetchFailedLine);
        return nullptr;
    }
    return record;
}

void resetCycle(DailyRewardItem& r) {
    r.days = 0;
    r.isReward->assign(DailyRewardItem::rewardDays, false);
    r.Set_isReward();
}

} // namespace

PanelDailyReward::PanelDailyReward() {
    registerMethod("ShowIfDue", [this] { ShowIfDue(); });
    registerMethod("Reward", [this] { Reward(); });
    registerMethod("ReNotification", [this] { ReNotification(); });
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
}

bool PanelDailyReward::openingRule(DailyRewardItem& r, const engine::DateTime& today) {
    const int days = r.days;
    if (days == 0) return true;
    // A clock set back before the last claim gives nothing again: the day
    // already claimed stays claimed until the calendar passes it.
    const bool beforeLastClaim = today.year < r.year || (today.year == r.year && today.dayOfYear < r.day);
    if (beforeLastClaim) return false;
    if (days >= DailyRewardItem::rewardDays) {
        resetCycle(r);
        return true;
    }
    if (today.year == r.year && today.dayOfYear == r.day + 1) return true;
    if (today.year == r.year && today.dayOfYear == r.day) return false;
    // A day missed or a new year: the cycle starts again.
    resetCycle(r);
    r.day = 0;
    r.year = 0;
    return true;
}

PanelDailyReward::Prize PanelDailyReward::prizeOfDay(int day) {
    switch (day) {
    case 1: return {500, 0};
    case 7: return {2500, 0};
    default: return day >= 2 && day <= 6 ? Prize{0, day - 1} : Prize{};
    }
}

void PanelDailyReward::ShowIfDue() {
    auto record = fetchRecord();
    if (!record) return;
    // A cycle started again is stored whole: half of it would show the old
    // cycle's claimed days in the new one.
    engine::PrefsBatch together;
    if (openingRule(*record, engine::Clock::localNow())) {
        GameData::isPanelOpen = true;
        gameObject()->setActive(true);
    } else {
        GameData::isPanelOpen = false;
        gameObject()->setActive(false);
    }
}

void PanelDailyReward::start() {
    rewardData = fetchRecord();
    if (!rewardData) return;
    daily::setMapDragging(GameMap, false);
    if (particleDailyReward && rewardSprite)
        if (engine::SceneObject* tile = rewardSprite->findChild(std::to_string(rewardData->days + 1)))
            particleDailyReward->transform().setPosition(tile->transform().position());
    showSwitch(front::dailyReminderWanted());
    showTiles();
}

void PanelDailyReward::onEnable() {
    front::show(checkBox, true);
    front::show(Notifi, true);
}

void PanelDailyReward::showTiles() {
    if (!rewardSprite || !rewardData) return;
    const auto& claimed = *rewardData->isReward;
    for (int d = 1; d <= DailyRewardItem::rewardDays; ++d) {
        engine::SceneObject* tile = rewardSprite->findChild(std::to_string(d));
        if (!tile) continue;
        const bool done = size_t(d - 1) < claimed.size() && claimed[size_t(d - 1)];
        const bool next = d - 1 == rewardData->days;
        engine::SceneObject* future = tile->findChild("Background 1");
        engine::SceneObject* lit = tile->findChild("Background 2");
        engine::SceneObject* mark = tile->findChild("Sprite");
        if (future) future->setActive(!done && !next);
        if (lit) lit->setActive(done || next);
        if (mark) mark->setActive(done && !next);
    }
}

void PanelDailyReward::showSwitch(bool on) {
    // The button's own looks, not its sprite: the button draws its normal look again whenever the
    // pointer leaves or lets go, and would turn a sprite set behind its back back to off.
    if (!imgCbx) return;
    const std::string& look = on ? ckbCheck : ckbNormal;
    imgCbx->setStateSprite(engine::ButtonState::Normal, look);
    imgCbx->setStateSprite(engine::ButtonState::Hover, look);
}

void PanelDailyReward::Reward() {
    if (!rewardData) return;
    front::show(rewardBtn, false);
    const int days = rewardData->days;
    if (days < 0 || days >= DailyRewardItem::rewardDays) return engine::Log::error("Daily reward: no day left to claim");
    // The claimed day and its prize are stored together or not at all.
    engine::PrefsBatch paid;
    (*rewardData->isReward)[size_t(days)] = true;
    rewardData->days = days + 1;
    const engine::DateTime today = engine::Clock::localNow();
    rewardData->day = today.dayOfYear;
    rewardData->year = today.year;
    if (rewardSprite)
        if (engine::SceneObject* tile = rewardSprite->findChild(std::to_string(days + 1))) {
            if (auto* clips = tile->getComponent<engine::AnimationClips>()) clips->play("DailyAward");
            if (engine::SceneObject* mark = tile->findChild("Sprite")) {
                mark->setActive(true);
                daily::popScale(mark, 5, 1, 1);
            }
        }
    rewardData->Set_isReward();
    front::play(ap, "button_click");
    const Prize prize = prizeOfDay(days + 1);
    if (prize.coins) daily::addCoins(prize.coins);
    if (prize.boosterTag) daily::addBooster(prize.boosterTag, 1);
}

void PanelDailyReward::ReNotification() {
    NotificationController* notes = NotificationController::main.get();
    if (front::dailyReminderWanted()) {
        showSwitch(false);
        engine::Prefs::setInt(front::kDailyReminderKey, 0);
        if (notes) notes->CancelDailyReward();
    } else {
        showSwitch(true);
        engine::Prefs::setInt(front::kDailyReminderKey, 1);
        // The controller drops a reminder it scheduled before, so there is never a second one.
        if (notes) notes->DailyRewardNotification();
    }
}

void PanelDailyReward::CLoseLayer() {
    GameData::isPanelOpen = false;
    front::play(ap, "button_click");
    gameObject()->setActive(false);
    daily::setMapDragging(GameMap, true);
    GameData::rewardPanel = false;
}

} // namespace game
