/*
 * Shows the next unclaimed star milestone and pays its prize. Two stored numbers carry the state:
 * the star total and the count of claims, which is also the index of the next milestone. Enabling
 * the panel runs showSprite, which offers either the collect or the reward button. A claim stores
 * the new count, pays, plays an effect for two seconds and then runs showSprite again for the
 * milestone after it.
 */
#include "map/PanelSnowMission.hpp"

#include "map/DailyKit.hpp"
#include "map/DownPanelManager.hpp"
#include "map/FrontKit.hpp"
#include "map/SnowMissionGameData.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameData.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

constexpr const char* kTotalKey = "SnowTotalNumber";
constexpr const char* kClaimedKey = "SnowRewardNomber";
constexpr int kMilestones = int(SnowMissionGameData::snowNumber.size());

// Read from storage each time, never cached: before a claim it is the index of the next milestone,
// after it the number, from 1, of the one being paid.
int claimed() { return engine::Prefs::getInt(kClaimedKey, 0); }

} // namespace

PanelSnowMission::PanelSnowMission() {
    registerRoutine("HidePanel", [this](const std::any&) { return HidePanel(); });
    registerRoutine("HidePanel1", [this](const std::any&) { return HidePanel1(); });
    registerMethod("SnowPanelShow", [this] { SnowPanelShow(); });
    registerMethod("rewardBtnClick", [this] { rewardBtnClick(); });
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
}

void PanelSnowMission::SnowPanelShow() { gameObject()->setActive(true); }

// However the panel is shown (its opener or the map's button).
void PanelSnowMission::onEnable() {
    if (snowBarNumber) snowBarNumber->setText(std::to_string(engine::Prefs::getInt(kTotalKey, 0)));
    GameData::isPanelOpen = true;
    daily::setMapDragging(GameMap, false);
    front::play(ap, "button_click");
    showSprite();
    if (Guidedata::guide_state) Guidedata::guide_state_selectlayer_waiting = true;
}

void PanelSnowMission::showSprite() {
    const int total = engine::Prefs::getInt(kTotalKey, 0);
    const int c = claimed();
    if (c < 0 || c >= kMilestones) {
        // Every milestone is claimed: nothing more to show or claim.
        front::show(CollectBtn, false);
        front::show(RewardBtn, false);
        front::show(SnowSprite, false);
        if (textlbl) textlbl->setText(doneStr);
        if (num) num->setText("");
        return;
    }
    const size_t i = size_t(c);
    const int need = SnowMissionGameData::snowNumber[i];
    front::show(CollectBtn, total < need);
    front::show(RewardBtn, total >= need);
    if (textlbl) textlbl->setText(total < need ? collectStr : rewardStr);
    if (SnowSprite) {
        SnowSprite->setActive(true);
        // A picture index outside sprites leaves the picture as it was, while the count label is
        // still set.
        if (engine::SceneObject* pic = SnowSprite->findChild("Sprite"))
            if (auto* s = pic->getComponent<engine::UISprite>(); s && size_t(SnowMissionGameData::rewardSprite[i]) < sprites.size())
                daily::setPicture(*s, sprites[size_t(SnowMissionGameData::rewardSprite[i])]);
        if (engine::SceneObject* l = SnowSprite->findChild("Label"))
            if (auto* label = l->getComponent<engine::Label>()) label->setText("x" + std::to_string(SnowMissionGameData::spriteNumber[i]));
        daily::popScale(SnowSprite.get(), 0, 1, 0.8f);
    }
    if (num) num->setText(std::to_string(need));
    front::show(particleSnow, true);
    startRoutine("HidePanel");
}

// Makes the same choices as onEnable and showSprite but changes nothing on screen, so a change to
// their texts or conditions must be made here too. When every milestone is claimed, num is left
// out because its text is then empty.
std::vector<std::pair<engine::Label*, std::string>> PanelSnowMission::openingTexts() const {
    std::vector<std::pair<engine::Label*, std::string>> out;
    const auto add = [&out](engine::Label* label, std::string text) {
        if (label) out.emplace_back(label, std::move(text));
    };
    const int total = engine::Prefs::getInt(kTotalKey, 0);
    const int c = claimed();
    add(snowBarNumber.get(), std::to_string(total));
    if (c < 0 || c >= kMilestones) {
        add(textlbl.get(), doneStr);
        return out;
    }
    const size_t i = size_t(c);
    const int need = SnowMissionGameData::snowNumber[i];
    add(textlbl.get(), total < need ? collectStr : rewardStr);
    add(num.get(), std::to_string(need));
    if (engine::SceneObject* l = SnowSprite ? SnowSprite->findChild("Label") : nullptr)
        add(l->getComponent<engine::Label>(), "x" + std::to_string(SnowMissionGameData::spriteNumber[i]));
    return out;
}

void PanelSnowMission::rewardBtnClick() {
    const int c = claimed();
    // Only a reached, unclaimed milestone pays (a second tap during the effect finds the next one).
    if (c < 0 || c >= kMilestones || engine::Prefs::getInt(kTotalKey, 0) < SnowMissionGameData::snowNumber[size_t(c)]) return;
    {
        // The milestone's mark and its prize are stored together.
        engine::PrefsBatch paid;
        // The count must go up before Getreward, which reads it back to pick the prize: the first
        // claim stores 1 and so pays case 1. In the other order it would find 0 and pay nothing.
        engine::Prefs::setInt(kClaimedKey, c + 1);
        Getreward();
    }
    // The bar's badge follows the claim: the panel may be left by "Win more
    // stars", which only hides it, and the badge would go on offering it.
    if (downManage) downManage->setSnowLblText();
    front::show(RewardBtn, false);
    front::show(particleSnow1, true);
    front::show(shieldLayer, true);
    front::play(ap, "button_click");
    startRoutine("HidePanel1");
}

// The amounts are fixed here, while showSprite takes the picture and number it displays from
// SnowMissionGameData, so the two must be changed together. A count without a case pays nothing: a
// tenth milestone needs its own case.
void PanelSnowMission::Getreward() {
    switch (claimed()) {
    case 1: daily::addBooster(2, 1); break;
    case 2: daily::addCoins(800); break;
    case 3: daily::addBooster(3, 1); break;
    case 4: daily::addBooster(1, 1); break;
    case 5: daily::addBooster(4, 1); break;
    case 6: daily::addBooster(5, 1); break;
    case 7: daily::addCoins(2500); break;
    case 8: daily::addBooster(2, 3); break;
    case 9: daily::addBooster(3, 3); break;
    default: break;
    }
}

// Ends the effect showSprite started and takes down the shield that rewardBtnClick put up; the
// panel itself stays open.
engine::Routine PanelSnowMission::HidePanel() {
    co_await engine::WaitForSeconds(2.0);
    front::show(particleSnow, false);
    front::show(shieldLayer, false);
}

// Lets the claim's effect play out before showSprite reads the stored count again and moves on
// from the paid milestone.
engine::Routine PanelSnowMission::HidePanel1() {
    co_await engine::WaitForSeconds(2.0);
    front::show(particleSnow1, false);
    showSprite();
}

// Gives back the map dragging and the open flag that onEnable took, so each way of closing the
// panel for good has to do both.
void PanelSnowMission::CLoseLayer() {
    daily::setMapDragging(GameMap, true);
    front::play(ap, "button_click");
    GameData::isPanelOpen = false;
    gameObject()->setActive(false);
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
    if (downManage) downManage->setSnowLblText();
}

} // namespace game
