#pragma once
// The stored-data hub: the one write path for the player's progress.
//
// One per process, created at start-up by ensure() on an object that
// survives scene loads, and reached through Instance. At creation it fetches
// the main copy of the five records of "Vorelin_data" and mirrors them into
// the static holders: its own (Commondata, GameData, PropertyData,
// PetGameData) and, through the mirror hook the level scene registers, the
// tutorial's (Guidedata). Every operation below writes the
// record, and so the preferences store, at once and updates the matching
// mirror, so a mirror always equals what is stored.
//
// When the data set cannot be opened, or lacks an item, the failure is
// logged and the hub still works on records made from the stored values
// alone: progress already saved is kept and later changes are saved.
//
// Index arguments (pet ids, mission numbers) outside their lists are refused
// with an error log. Coins have no lower bound (callers test the price
// first); counts saturate instead of overflowing; boosters and hearts are
// floored at 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "state/DailyRewardItem.hpp"
#include "state/GlobalDataItem.hpp"
#include "state/GuideDataItem.hpp"
#include "state/MissionDataItem.hpp"
#include "state/PetsDataItem.hpp"

namespace game {

class GameDataManager : public engine::Component {
public:
    static inline engine::Ref<GameDataManager> Instance;
    // The hub, made on a persistent object named "GameDataManager" if there
    // is none yet. Call once at start-up, before any screen uses the hub.
    static GameDataManager* ensure();

    // Which stored fields a change touched, for the holders that mirror them
    // and the screens that show them: everything (creation, clearing), the
    // five booster counts, the chosen pet, the four tutorial fields, the
    // coins, the hearts.
    enum class Mirrored { All, Boosters, CurrentPet, Guide, Coins, Hearts };
    using MirrorHook = void (*)(const GameDataManager& hub, Mirrored what);
    // Registers a holder's hook (a hook given twice is kept once). Hooks stay
    // for the whole process.
    static void addMirror(MirrorHook hook);
    // A screen that shows stored values hears of every change while it
    // lives, after the mirrors are written (so reading Commondata then gives
    // the new value). watch() returns the key that unwatch() takes; a
    // watcher may unwatch itself or others while it is told.
    using Watcher = std::function<void(Mirrored what)>;
    static int watch(Watcher watcher);
    static void unwatch(int key);

    std::unique_ptr<GlobalDataItem> data = std::make_unique<GlobalDataItem>();
    std::unique_ptr<PetsDataItem> Petdata = std::make_unique<PetsDataItem>();
    std::unique_ptr<GuideDataItem> guidedata = std::make_unique<GuideDataItem>();
    std::unique_ptr<MissionDataItem> MissionData = std::make_unique<MissionDataItem>();
    std::unique_ptr<DailyRewardItem> rewardData = std::make_unique<DailyRewardItem>();

    void awake() override;
    void onDestroy() override;

    // Copies the records into the static holders; the lists are shared.
    void initData();

    void addPropertyNumOne(int num);
    void addPropertyNumNine(int num);
    void addPropertyNumH(int num);
    void addPropertyNumV(int num);
    void addPropertyNumRef(int num);
    void addCoins(int num);
    // The coins as stored (0 with no hub). Commondata::coin_count mirrors
    // them for the screens that poll it; what shows or pays coins in a level
    // and every purchase ask here.
    static int coins();
    // Whether `price` coins can be paid now.
    static bool canAfford(int price);

    // The level chosen to play (preference ConfigData::level_name, default 0).
    int getLevelNumber() const;
    void setLevelNumber(int level);

    void SetCurrentPetId(int PetID);
    int GetCurrentPetId() const;
    void ChangePetLevel(int PetID);
    void FirstTakePetValue(int PetId);
    void BuyPets(int PetID);

    void ChangeMusicState(bool Music_state);
    void ChangeSoundState(bool Sound_state);

    void setHeartNum(int num);
    void decrHeartNum();
    int getHeartNum() const;
    void setHeartTime(const std::string& time);
    std::string getHeartTime() const;
    // The hearts' refill, reckoned here alone: one heart per
    // ConfigData::every_heart_need_time seconds up to ConfigData::maxLife,
    // timed from the UTC second the heart time holds ("0": no timer runs).
    // The second the timer runs from; 0 while none runs.
    int64_t heartTimerStart() const;
    // Starts the timer at `now` unless one runs since a moment not after
    // `now` (one started later than `now` is from before the clock went back).
    void startHeartTimer(int64_t now);
    void stopHeartTimer();
    // A heart spent (a level lost or left): one fewer, and the timer runs.
    void takeHeart(int64_t now);
    // A heart back after its wait: one more, and the next one's wait starts
    // where this one's ended, not now.
    void regainHeart();
    // Every heart back at once (a refill bought): no timer runs.
    void refillHearts();
    // Seconds from `now` until every heart is back, with `hearts` hearts and
    // the timer running since `start`.
    static int64_t secondsUntilHeartsFull(int hearts, int64_t start, int64_t now);

    void ChangeLevelLCookit(bool var);
    void ChangeLevelLSnow(bool var);
    void ChangeLevelLSpin(bool var);
    void ChangeGuideLevelgameL(int var);

    // The newest open level: the highest level won + 1.
    int getCurrentLevelNum() const;
    void setLevelNum(int num);
    void UnlockMission(int MissionNum, int islock);
    void GetMission(int MissionNum);
    // Best stars of a level (1-based); 0 for a level without a row.
    int getLevelStars(int level) const;
    void SetisRated();
    bool GetRateStatus() const;

    // Every record back to the data set's values, mirrored again, then every
    // preference deleted.
    void cleanAllData();

private:
    void fetchRecords();
    void addBooster(Stored<int>& count, int num);
    void mirror(Mirrored what) const;
    static inline std::vector<MirrorHook> mirrors_;
    static inline std::vector<std::pair<int, Watcher>> watchers_;
    static inline int lastWatchKey_ = 0;
    // Entry `index` of a shared list, or null after an error log.
    int* entryOf(const std::shared_ptr<std::vector<int>>& list, int index, const char* operation) const;
};

} // namespace game
