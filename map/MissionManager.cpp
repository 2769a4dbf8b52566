/*
 * Counts the release days since the stored first launch, marks the missions released so far, then
 * sets each cover and card to match. start() runs that pass once; afterwards BuyMission touches
 * only the card it opens. Both work on lists shared through GameData: MissionStartOrNot for
 * released, MissionLockOrNot for open, GetMissionReward for rewards taken. A card's look follows
 * from these and from the level reached.
 */
#include "map/MissionManager.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "map/DailyKit.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

constexpr const char* kFirstLaunchKey = "MissionData";
constexpr int kMissions = 7;

// A whole decimal number of 0 or more, nothing else.
std::optional<int64_t> parseNumber(const std::string& text) {
    int64_t v = 0;
    const auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that doesn't fit, so "12a" leaves a rest and is
    // refused, as is a number too large for 64 bits. It does accept a minus sign, hence the check
    // of v.
    if (text.empty() || ec != std::errc() || rest != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

// Null for an empty reference or a missing child; the helpers below then do nothing.
engine::SceneObject* part(const engine::Ref<engine::SceneObject>& o, const char* child) { return o ? o->findChild(child) : nullptr; }

void showPart(const engine::Ref<engine::SceneObject>& o, const char* child, bool on) {
    if (engine::SceneObject* c = part(o, child)) c->setActive(on);
}

void placeLevel(const engine::Ref<engine::SceneObject>& card, float y) {
    if (engine::SceneObject* c = part(card, "level")) c->transform().setLocalPosition({-29, y, 0});
}

// A missing or too short list reads as not set.
bool entry(const GameData::SharedList& list, size_t i) { return list && i < list->size() && (*list)[i] == 1; }

} // namespace

MissionManager::MissionManager() {
    registerMethod("BuyMission", [this](const std::any& a) {
        // The pointer form of any_cast gives null on another type instead of throwing, so both
        // kinds of text can be tried in turn.
        if (const auto* s = std::any_cast<std::string>(&a)) BuyMission(*s);
        else if (const auto* c = std::any_cast<const char*>(&a)) BuyMission(*c);
        else engine::Log::error("BuyMission needs a mission number");
    });
}

void MissionManager::start() { MissionDataInit(); }

// With m at 86400, two and a half days are 216000 seconds and give day 2. An m of 0 or less counts
// as 1, so the division can't fail.
int64_t MissionManager::releaseDay() const {
    const int64_t now = engine::localTicksNow();
    const std::string stored = engine::Prefs::getString(kFirstLaunchKey, "0");
    std::optional<int64_t> first = parseNumber(stored);
    if (!first || *first == 0) {
        // The menu stores the first launch before the map opens; without it
        // (or with a broken value) the first launch is now.
        engine::Log::error("No first launch stored under \"MissionData\" (\"" + stored + "\"): the missions start today");
        // Stored at once, so later calls count from this same moment.
        engine::Prefs::setString(kFirstLaunchKey, std::to_string(now));
        first = now;
    }
    // 64-bit all the way: days, not seconds, are small. Truncated toward zero,
    // so a clock less than a day before the first launch still gives day 0.
    return (now - *first) / engine::kTicksPerSecond / std::max(m, 1);
}

void MissionManager::MissionDataInit() {
    const int64_t k = releaseDay();
    engine::Log::info("====================" + std::to_string(k));
    if (k >= 0) {
        // Day 2 marks missions 0, 1 and 2. From day 7 on all seven are marked, but the free
        // opening below no longer applies.
        for (int64_t i = 0; i <= std::min<int64_t>(k, kMissions - 1) && size_t(i) < GameData::MissionStartOrNot.size(); ++i)
            GameData::MissionStartOrNot[size_t(i)] = 1;
        // Today's mission is open for free (stored with the next save of the list).
        if (k < kMissions && GameData::MissionLockOrNot && size_t(k) < GameData::MissionLockOrNot->size())
            (*GameData::MissionLockOrNot)[size_t(k)] = 1;
    }
    const GameDataManager* hub = GameDataManager::Instance.get();
    const int newest = hub ? hub->getCurrentLevelNum() : 1;
    // The shortest list sets the bound, so the plain indexing in the loop stays in range; the
    // state lists are checked where they are read.
    const size_t n = std::min({size_t(kMissions), MissionList.size(), CookieList.size(), GameData::MissionLockNeedLevel.size()});
    for (size_t i = 0; i < n; ++i) {
        const auto& cover = MissionList[i];
        const auto& card = CookieList[i];
        // Asked before the release mark, because today's mission carries both.
        if (entry(GameData::MissionLockOrNot, i)) {
            front::show(cover, false);
            // The needed level itself must be passed: with 10 needed, a current level of 10 is not
            // yet won and 11 is.
            const bool won = GameData::MissionLockNeedLevel[i] < newest;
            showPart(card, "time", !won);
            showPart(card, "ButtonReward", won && !entry(GameData::GetMissionReward, i));
            placeLevel(card, won ? 18.f : -18.f);
        } else if (i < GameData::MissionStartOrNot.size() && GameData::MissionStartOrNot[i] == 1) {
            // Only the cover is set here; the card's own children keep their state, unlike in the
            // branch below.
            front::show(cover, true);
            showPart(cover, "daoju 1", true);
            showPart(cover, "daoju 2", false);
        } else {
            front::show(cover, true);
            showPart(cover, "daoju 1", false);
            showPart(cover, "daoju 2", true);
            showPart(card, "time", false);
            showPart(card, "ButtonReward", false);
            placeLevel(card, -18);
        }
    }
}

void MissionManager::BuyMission(const std::string& number) {
    const std::optional<int64_t> parsed = parseNumber(number);
    if (!parsed || *parsed >= kMissions || size_t(*parsed) >= GameData::UnlockMissionCoin.size()) {
        engine::Log::error("No mission \"" + number + "\" to open");
        return;
    }
    const size_t i = size_t(*parsed);
    const int price = GameData::UnlockMissionCoin[i];
    if (!GameDataManager::canAfford(price)) {
        gameObject()->setActive(false);
        // Kept in the member because MissionsPanel::update watches it to know when this list may
        // show again.
        if (!ShopPanel) ShopPanel = front::scenePanel("PanelShop");
        front::openShop(ShopPanel, 3);
        return;
    }
    // Checked before any coins are taken, so a price is never paid without a mission being opened.
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) {
        engine::Log::error("No game data to open a mission in");
        return;
    }
    // The price, the mission it opens and its countdown are stored together.
    engine::PrefsBatch paid;
    if (i < MissionList.size()) front::show(MissionList[i], false);
    daily::addCoins(-price);
    hub->UnlockMission(int(i), 1);
    if (i < CookieList.size()) {
        showPart(CookieList[i], "time", true);
        showPart(CookieList[i], "ButtonReward", false);
        placeLevel(CookieList[i], -18);
    }
}

} // namespace game
