/*
 * Keeps the single hub that owns the stored records and carries out changes to coins, hearts,
 * boosters, pets, switches, tutorial flags, levels and missions. Creation fetches the records,
 * then initData passes their values to the static mirrors. A later change goes into the record
 * first, then into any static copy, and for the kinds named in Mirrored it is announced to the
 * hooks and watchers. List entries are changed in place and then stored by the list's own Set_
 * call.
 */
#include "state/GameDataManager.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/Prefs.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameData.hpp"
#include "state/PetGameData.hpp"
#include "state/PropertyData.hpp"
#include "state/VorelinData.hpp"

namespace game {

namespace {

// Adds in a wider type so the sum cannot overflow an int: 2147483647 plus 1000 stays at 2147483647
// instead of turning negative.
int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace

GameDataManager* GameDataManager::ensure() {
    if (Instance) return Instance.get();
    engine::Engine& engine = engine::Engine::get();
    engine::SceneObject* holder = engine.create("GameDataManager");
    engine.dontDestroyOnLoad(holder);
    return holder->addComponent<GameDataManager>();
}

void GameDataManager::awake() {
    if (Instance && Instance.get() != this) {
        // The first hub holds the records every screen mirrors; a second one
        // would only leave an orphan behind.
        engine::Log::warning("GameDataManager: a hub already exists; this second one removes itself");
        engine::Engine::get().destroy(this);
        // Leaving before the fetch keeps the static mirrors on the first hub's lists; initData
        // would move them to this one's.
        return;
    }
    Instance = this;
    if (!gameObject()->isPersistent()) engine::Engine::get().dontDestroyOnLoad(gameObject());
    GameData::loadSettings();
    fetchRecords();
    initData();
}

void GameDataManager::onDestroy() {
    // A rejected second hub is destroyed too, and must not clear the pointer to the first.
    if (Instance.get() == this) Instance.reset();
}

void GameDataManager::fetchRecords() {
    bool allFound = true;
    auto fetch = [&allFound](auto& slot, const char* itemKey) {
        bool found = false;
        slot = VorelinData::fetch<typename std::decay_t<decltype(slot)>::element_type>(itemKey, &found);
        if (!found && allFound && VorelinData::open()) engine::Log::info(VorelinData::kFetchFailedLine);
        allFound = allFound && found;
    };
    fetch(data, DataItemKeys::global_data_global_item);
    fetch(Petdata, DataItemKeys::Pets_Data_PetsDatas);
    fetch(guidedata, DataItemKeys::Guide_Data_GuideDatas);
    fetch(MissionData, DataItemKeys::Mission_data_Get_Mission_Reward);
    fetch(rewardData, DataItemKeys::dailyreward_default_daily_rewardData);
}

void GameDataManager::addMirror(MirrorHook hook) {
    if (hook && std::find(mirrors_.begin(), mirrors_.end(), hook) == mirrors_.end()) mirrors_.push_back(hook);
}

void GameDataManager::mirror(Mirrored what) const {
    PropertyData::mirrorStored(*this, what);
    PetGameData::mirrorStored(*this, what);
    for (MirrorHook hook : mirrors_) hook(*this, what);
    // By key, not by position: a watcher told here may add or remove watchers.
    std::vector<int> keys;
    keys.reserve(watchers_.size());
    for (const auto& w : watchers_) keys.push_back(w.first);
    // A watcher added during this round has no key in the list and is first told at the next
    // change; one removed meanwhile is passed over.
    for (int key : keys) {
        auto it = std::find_if(watchers_.begin(), watchers_.end(), [key](const auto& w) { return w.first == key; });
        if (it == watchers_.end()) continue;
        Watcher told = it->second; // the watcher may remove itself while it runs
        told(what);
    }
}

// The returned key is what unwatch needs; 0 means an empty watcher was refused.
int GameDataManager::watch(Watcher watcher) {
    if (!watcher) return 0;
    watchers_.emplace_back(++lastWatchKey_, std::move(watcher));
    return lastWatchKey_;
}

void GameDataManager::unwatch(int key) {
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(), [key](const auto& w) { return w.first == key; }),
                    watchers_.end());
}

// Numbers and switches are copied, but the lists are shared, so a change made in place shows in
// GameData at once. This has to run again whenever the records get new list objects.
void GameDataManager::initData() {
    Commondata::coin_count = data->coin_count;
    Commondata::HeartNumber = data->heart_num;
    GameData::Music_state = data->isMusicOn;
    GameData::Sound_state = data->isSoundOn;
    GameData::GetMissionReward = MissionData->GetMissionReward.shared();
    GameData::MissionLockOrNot = MissionData->MissionLockOrNot.shared();
    GameData::level_infos = data->level_infos.shared();
    mirror(Mirrored::All);
}

// --- boosters and coins

void GameDataManager::addBooster(Stored<int>& count, int num) {
    const int sum = saturatingAdd(count, num);
    // A negative num takes boosters away, and the count stops at zero: 0 with -1 gives 0.
    count = sum < 0 ? 0 : sum;
    mirror(Mirrored::Boosters);
}

void GameDataManager::addPropertyNumOne(int num) { addBooster(data->property_num_one, num); }
void GameDataManager::addPropertyNumNine(int num) { addBooster(data->property_num_nine, num); }
void GameDataManager::addPropertyNumH(int num) { addBooster(data->property_num_h, num); }
void GameDataManager::addPropertyNumV(int num) { addBooster(data->property_num_v, num); }
void GameDataManager::addPropertyNumRef(int num) { addBooster(data->property_ref, num); }

void GameDataManager::addCoins(int num) {
    // The sum has no floor at zero: 500 coins with -1800 would leave -1300, so checking canAfford
    // before spending is up to the caller.
    data->coin_count = saturatingAdd(data->coin_count, num);
    Commondata::coin_count = data->coin_count;
    mirror(Mirrored::Coins);
}

// Without a hub the answer is 0, so canAfford then refuses any price above zero.
int GameDataManager::coins() { return Instance ? int(Instance->data->coin_count) : 0; }

bool GameDataManager::canAfford(int price) { return coins() >= price; }

// --- the level chosen to play

int GameDataManager::getLevelNumber() const {
    const int level = engine::Prefs::getInt(ConfigData::level_name, 0);
    if (level >= 0 && level <= Commondata::GameTotalLevelNumber) return level;
    // It names the level scene to load; a damaged value must not send the game nowhere.
    engine::Log::warning(std::string("Stored value of ") + ConfigData::level_name + " " + std::to_string(level) +
                         " is not a level (0 to " + std::to_string(Commondata::GameTotalLevelNumber) + "); using 0");
    return 0;
}
void GameDataManager::setLevelNumber(int level) { engine::Prefs::setInt(ConfigData::level_name, level); }

// --- pets

int* GameDataManager::entryOf(const std::shared_ptr<std::vector<int>>& list, int index, const char* operation) const {
    // The pointer leads straight into the shared vector and holds only until that list is resized
    // or replaced, so callers write through it at once.
    if (list && index >= 0 && static_cast<std::size_t>(index) < list->size()) return &(*list)[static_cast<std::size_t>(index)];
    engine::Log::error(std::string("GameDataManager.") + operation + ": " + std::to_string(index) +
                       " is outside the list (" + std::to_string(list ? list->size() : 0) + " entries); nothing changed");
    return nullptr;
}

void GameDataManager::SetCurrentPetId(int PetID) {
    if (PetID != -1 && !PetsDataItem::isPetId(PetID)) {
        engine::Log::error("GameDataManager.SetCurrentPetId: " + std::to_string(PetID) +
                           " is not a pet (0 to 10, or -1 for none); nothing changed");
        return;
    }
    Petdata->currentPetId = PetID;
    mirror(Mirrored::CurrentPet);
}

int GameDataManager::GetCurrentPetId() const { return Petdata->currentPetId; }

void GameDataManager::ChangePetLevel(int PetID) {
    int* level = entryOf(Petdata->allPetsLv.shared(), PetID, "ChangePetLevel");
    if (!level || *level > PetsDataItem::maxPetLevel - 1) return;
    ++*level;
    // The increment went into the list itself, past the field, so it has to be stored explicitly.
    Petdata->Set_allPetsLv();
}

void GameDataManager::FirstTakePetValue(int PetId) {
    int* mark = entryOf(Petdata->FirstTakePet.shared(), PetId, "FirstTakePetValue");
    if (!mark) return;
    *mark = 1;
    Petdata->Set_FirstTakePet();
}

// Only marks the pet as owned; taking the price is left to the caller.
void GameDataManager::BuyPets(int PetID) {
    int* owned = entryOf(Petdata->petUnlockOrNot.shared(), PetID, "BuyPets");
    if (!owned) return;
    *owned = 1;
    Petdata->Set_petUnlockOrNot();
}

// --- switches

void GameDataManager::ChangeMusicState(bool Music_state) {
    // The record is written first, because the sound players' copy reads the switches again in
    // storedSwitchesChanged; called earlier, that would pick up the old value.
    data->isMusicOn = Music_state;
    GameData::Music_state = Music_state;
    AudioPlayer::storedSwitchesChanged();
}

void GameDataManager::ChangeSoundState(bool Sound_state) {
    data->isSoundOn = Sound_state;
    GameData::Sound_state = Sound_state;
    AudioPlayer::storedSwitchesChanged();
}

// --- hearts

void GameDataManager::setHeartNum(int num) {
    // Only the lower end is held: maxLife is not applied here, so the count can pass five.
    data->heart_num = num < 0 ? 0 : num;
    Commondata::HeartNumber = data->heart_num;
    mirror(Mirrored::Hearts);
}

void GameDataManager::decrHeartNum() { setHeartNum(data->heart_num - 1); }

int GameDataManager::getHeartNum() const { return Commondata::HeartNumber; }
void GameDataManager::setHeartTime(const std::string& time) { data->heart_time = time; }
std::string GameDataManager::getHeartTime() const { return data->heart_time; }

int64_t GameDataManager::heartTimerStart() const {
    // The record refuses a stored value that is not a number of seconds.
    const std::string text = data->heart_time;
    char* end = nullptr;
    const long long start = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number: "600x" gives 0, not 600. An empty text also leaves end at
    // the terminator, hence its own test. Callers read 0 as no wait running.
    return end && *end == '\0' && !text.empty() ? start : 0;
}

void GameDataManager::startHeartTimer(int64_t now) {
    // A start later than now means the clock went back since it was taken:
    // counted from there, the wait would outgrow its full length and hold
    // the hearts back until the clock caught up (years, for a clock that had
    // run ahead), so the wait starts again now instead.
    const int64_t start = heartTimerStart();
    // A wait in progress is kept when another heart goes: start 1000 and now 1300 leave 1000,
    // while start 1000 and now 900 store 900.
    if (start == 0 || start > now) setHeartTime(std::to_string(now));
}

void GameDataManager::stopHeartTimer() { setHeartTime("0"); }

void GameDataManager::takeHeart(int64_t now) {
    engine::PrefsBatch together; // the heart and the start of its wait
    decrHeartNum();
    startHeartTimer(now);
}

void GameDataManager::regainHeart() {
    // Stored apart, a kill between the two would keep the heart with the old
    // start, and the next run would pay the same wait a second time.
    engine::PrefsBatch together;
    setHeartNum(data->heart_num + 1);
    // The start moves on by one full wait, not to the present, so time already passed counts
    // towards the next heart. With start 1000 and now 1700 the new start is 1600, and 100 seconds
    // of the next wait are served. Ending the wait at full hearts is left to the caller.
    setHeartTime(std::to_string(heartTimerStart() + ConfigData::every_heart_need_time));
}

void GameDataManager::refillHearts() {
    engine::PrefsBatch together;
    setHeartNum(ConfigData::maxLife);
    stopHeartTimer();
}

// With 3 hearts, start 1000 and now 1300, two waits of 600 less the 300 passed leave 900 seconds.
// Zero or less means the waits are over.
int64_t GameDataManager::secondsUntilHeartsFull(int hearts, int64_t start, int64_t now) {
    return int64_t(ConfigData::maxLife - hearts) * ConfigData::every_heart_need_time - (now - start);
}

// --- tutorial flags

void GameDataManager::ChangeLevelLCookit(bool var) {
    // The announcement says only that some tutorial value changed, so the record must hold the new
    // one before it goes out.
    guidedata->guide_select_cookit = var;
    mirror(Mirrored::Guide);
}

void GameDataManager::ChangeLevelLSnow(bool var) {
    guidedata->guide_select_snow = var;
    mirror(Mirrored::Guide);
}

void GameDataManager::ChangeLevelLSpin(bool var) {
    guidedata->guide_select_spin = var;
    mirror(Mirrored::Guide);
}

void GameDataManager::ChangeGuideLevelgameL(int var) {
    guidedata->guide_level = var;
    mirror(Mirrored::Guide);
}

// --- levels and missions

int GameDataManager::getCurrentLevelNum() const { return data->level_num + 1; }
// The stored number is one below what getCurrentLevelNum returns: after setLevelNum(4) that gives
// 5.
void GameDataManager::setLevelNum(int num) { data->level_num = num; }

void GameDataManager::UnlockMission(int MissionNum, int islock) {
    int* open = entryOf(MissionData->MissionLockOrNot.shared(), MissionNum, "UnlockMission");
    if (!open) return;
    *open = islock != 0 ? 1 : 0;
    MissionData->Set_MissionLockOrNot();
}

// Only records that the reward was taken; no coins are added here.
void GameDataManager::GetMission(int MissionNum) {
    int* taken = entryOf(MissionData->GetMissionReward.shared(), MissionNum, "GetMission");
    if (!taken) return;
    *taken = 1;
    MissionData->Set_GetMissionReward();
}

int GameDataManager::getLevelStars(int level) const {
    const auto& rows = GameData::level_infos;
    // Levels count from 1 and rows from 0, so level 3 reads row 2. An absent list, row or entry
    // counts as no stars.
    if (!rows || level < 1 || static_cast<std::size_t>(level - 1) >= rows->size()) return 0;
    const auto& row = (*rows)[static_cast<std::size_t>(level - 1)];
    return row.empty() ? 0 : row[0];
}

void GameDataManager::SetisRated() { data->isRated = true; }
bool GameDataManager::GetRateStatus() const { return data->isRated; }

void GameDataManager::cleanAllData() {
    data->ResetAll();
    Petdata->ResetAll();
    guidedata->ResetAll();
    MissionData->ResetAll();
    // ResetAll made new list objects, so the shared pointers in GameData must be taken again or
    // they would stay on the old lists.
    initData();
    engine::Prefs::setInt(ConfigData::level_name, 0);
    engine::Prefs::deleteAll();
    // Comes after the store is emptied, so the sound players' copy does not keep switches that
    // were just deleted.
    AudioPlayer::storedSwitchesChanged();
}

} // namespace game
