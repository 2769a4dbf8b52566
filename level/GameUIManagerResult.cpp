// Pause, leaving the level, the result dialogs, the level record, hearts and
// the ads before the result buttons.
#include <climits>
#include <sstream>

#include "board/GameManager.hpp"
#include "level/BoosterRewardPanel.hpp"
#include "level/DialogAnimationControl.hpp"
#include "level/GameWinAddCoinSkill.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/Label.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "services/notifications/NotificationController.hpp"
#include "services/social/SubmitAchievement.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/ConfigData.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/GlobalDataItem.hpp"
#include "state/PetGameData.hpp"
#include "state/PropertyData.hpp"
#include "state/TitlePath.hpp"

namespace game {

namespace {

constexpr const char* kMapScene = "LevelScene";

void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

GameDataManager* hub() { return GameDataManager::Instance.get(); }

void hideBanners() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->HideBannerAds();
}

void loadScene(const std::string& name) {
    engine::Engine& e = engine::Engine::get();
    if (e.hasScene(name)) e.loadScene(name);
    else engine::Log::error("There is no scene '" + name + "' to go to");
}

void pauseMusic(AudioPlayer* player) {
    if (!player) return;
    if (player->bgmPlayer) player->bgmPlayer->pause();
    player->enableMusic = false;
}

} // namespace

void GameUIManager::onDestroy() {
    // The ads hub outlives the level: a late close must not reach a gone HUD.
    if (interstitialKey_)
        if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) ads->removeInterstitialClosed(interstitialKey_);
    interstitialKey_ = 0;
    GameDataManager::unwatch(storedWatch_);
    storedWatch_ = 0;
}

// A game closed while its won level turns the moves left into bonus pieces
// keeps the win, stored when the goals were met, with the score the bonus
// pieces have added since, as leaving through the pause panel keeps it.
void GameUIManager::onApplicationQuit() { keepDecidedWin(); }

// --- pause

void GameUIManager::onApplicationPause(bool paused) {
    if (paused && gm && gm->gameState == GameState::GameActive) {
        showPausePanel();
        return;
    }
    // Back from the background with the pause panel open, the level stays
    // paused until the player resumes it.
    if (!paused && PausePanel && PausePanel->activeSelf()) return;
    engine::Time::setTimeScale(1);
    Commondata::pause = false;
}

void GameUIManager::showPausePanel() {
    if (!PausePanel || PausePanel->activeSelf()) return;
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) {
        ads->ShowBannerAds(BannerAnchor::LowerCenter);
        if (engine::Random::range(0, 2) == 0) ads->ShowInterstitialAds("");
    }
    engine::Time::setTimeScale(0);
    Commondata::pause = true;
    setActive(PausePanel, true);
    setActive(PanelBG, true);
    playSound("button_click_select", true);
    pauseMusic(audioPlayer.get());
}

void GameUIManager::hidePausePanel() {
    if (!PausePanel || !PausePanel->activeSelf()) return;
    engine::Time::setTimeScale(1);
    Commondata::pause = false;
    setActive(PausePanel, false);
    setActive(PanelBG, false);
    hideBanners();
    playSound("button_click_select", true);
    if (data && data->isMusicOn && audioPlayer) {
        if (audioPlayer->bgmPlayer) audioPlayer->bgmPlayer->play();
        audioPlayer->enableMusic = true;
    }
}

void GameUIManager::changePauseButtons() {
    const bool running = engine::Time::timeScale() != 0;
    setActive(PauseButtons[0], running);
    setActive(PauseButtons[1], !running);
}

void GameUIManager::ExitPanelClose() {
    if (engine::Time::timeScale() == 0) {
        Commondata::pause = false;
        engine::Time::setTimeScale(1);
    }
    changePauseButtons();
    playSound("button_click_ok");
}

void GameUIManager::ToggleBGMOnClick() {
    if (!data) return;
    const bool on = data->isMusicOn;
    setAllActive(BGMButtons, !on);
    if (audioPlayer) audioPlayer->toggleBGM();
    if (hub()) hub()->ChangeMusicState(!on);
    else data->isMusicOn = !on;
    data->isMusicOn.refresh();
    playSound("button_click_select", true);
    pauseMusic(audioPlayer.get());
}

void GameUIManager::ToggleSoundOnClick() {
    if (!data) return;
    playSound("button_click_select", true);
    const bool on = data->isSoundOn;
    setAllActive(SoundButtons, !on);
    if (audioPlayer) audioPlayer->enableSoundFX = !on;
    if (hub()) hub()->ChangeSoundState(!on);
    else data->isSoundOn = !on;
    data->isSoundOn.refresh();
}

// --- leaving the level

void GameUIManager::ExitGame() {
    playSound("button_click_ok");
    if (engine::Time::timeScale() == 0) {
        Commondata::pause = false;
        engine::Time::setTimeScale(1);
    }
    hideBanners();
    loadScene(kMapScene);
    TitlePath::isMoved = false;
    if (!keepDecidedWin()) subtractHeart();
}

bool GameUIManager::keepDecidedWin() {
    // Once the goals are met the level is won, though the moves left are
    // still turning into bonus pieces: leaving it then keeps the win, as the
    // result would have stored it.
    if (resultShown_ || !wc || !wc->isGameOver || !wc->isPlayerWon()) return false;
    resultShown_ = true;
    storeWin(starStatus, gm ? gm->score : 0);
    // The map's marker walks on to the level a first win opened, however
    // the level was left.
    if (winMadeRecord_) TitlePath::isMoved = true;
    return true;
}

void GameUIManager::winDecided() {
    if (resultShown_ || winStored_) return;
    storeWin(starStatus, gm ? gm->score : 0, true);
}

void GameUIManager::RestartGame() {
    playSound("button_click_ok");
    makeAinmationIdle();
    Commondata::isGotoPlayPanel = true;
    keepDecidedWin();
    // A level starts only with a heart in hand, as the map starts it: with
    // the last one lost, the retry goes by the map, which offers hearts first.
    if (Commondata::HeartNumber <= 0) {
        hideBanners();
        loadScene(kMapScene);
        return;
    }
    loadScene(engine::Engine::get().activeScene().name);
}

void GameUIManager::GotoNextLevel() {
    hideBanners();
    playSound("button_click_ok");
    TitlePath::isMoved = true;
    loadScene(kMapScene);
    if (GameDataManager* h = hub()) {
        // The last level has no next one: the map opens on it again.
        const int next = std::min(h->getLevelNumber() + 1, Commondata::GameTotalLevelNumber);
        h->setLevelNumber(next);
        Commondata::isGotoPlayPanel = h->getCurrentLevelNum() == next;
    }
}

void GameUIManager::CloseWinPanel() {
    hideBanners();
    playSound("button_click_canel");
    TitlePath::isMoved = false;
    loadScene(kMapScene);
}

void GameUIManager::CloseLosePanel() {
    hideBanners();
    playSound("button_click_canel");
    loadScene(kMapScene);
}

// --- the result

void GameUIManager::showWinOrLose(bool playwon, int64_t score) {
    if (!GameWinPanel || !GameLosePanel || resultShown_) return;
    resultShown_ = true;
    // The bonus phase's "Targets complete!" ends here: left up, it would stand
    // on the reward panels' top edge as if it were their heading.
    setActive(targetCompleted, false);
    const std::string levelName = engine::Engine::get().activeScene().name;
    if (!playwon) {
        if (audioPlayer && audioPlayer->bgmPlayer) audioPlayer->bgmPlayer->pause();
        if (data && data->isMusicOn) playSound("level_lose");
        if (audioPlayer) audioPlayer->enableMusic = false;
        setActive(GameLosePanel, true);
        if (LosePanel_LevelNum) LosePanel_LevelNum->setText(levelName);
        if (dialogAnimation) dialogAnimation->showLoseDialog();
        subtractHeart();
        invoke("showLoseAds", 1);
        return;
    }
    float wait = 0;
    const int level = levelNumber();
    // The win is stored, when its goals were met or now, as one batch with
    // everything it earns; this adds what the score has risen to since.
    // The dialogs after this only show it.
    engine::PrefsBatch winStored;
    auto boosterReward = [&](const char* flag) {
        if (engine::Prefs::getInt(flag, 0) != 0) return;
        if (Panelrew)
            if (auto* panel = Panelrew->getComponent<BoosterRewardPanel>()) panel->showRewardPanel(level);
        playSound("game_reward");
        wait = 2;
    };
    switch (level) {
    case 5: boosterReward(PropertyData::property_name_one); break;
    case 12: boosterReward(PropertyData::property_name_nine); break;
    case 18: boosterReward(PropertyData::property_name_h); break;
    case 25: boosterReward(PropertyData::property_name_v); break;
    default: break;
    }
    storeWin(starStatus, score);
    if (petRewardGiven_) {
        setActive(RewardPetPanel, true);
        wait = 2;
    }
    // The coins the win paid when its goals were met show as the dialog opens.
    winCoinsHeld_ = 0;
    changeCoinNumLabel();
    startRoutine(WinWaitTime(wait, starStatus, score));
}

void GameUIManager::storeWin(int stars, int64_t score, bool holdCoins) {
    engine::PrefsBatch winStored;
    // A win is paid once: a later report (the result after the bonus phase,
    // a close during it) only raises the record to the score reached since.
    if (winStored_) {
        raiseRecord(stars, score);
        return;
    }
    winStored_ = true;
    giveRewardPet();
    if (wc && wc->isAttackBearGame) {
        engine::Prefs::setInt("BeatDragonTimes", engine::Prefs::getInt("BeatDragonTimes", 0) + 1);
        if (SubmitAchievement* a = SubmitAchievement::Instance()) a->submitBeatDragonTimes();
    }
    winMadeRecord_ = windata(stars, score);
    MissionUpdate(engine::Engine::get().activeScene().name);
    if (holdCoins) winCoinsHeld_ = GameWinAddCoinSkill::winCoins();
    GameWinAddCoinSkill::payWin();
}

void GameUIManager::giveRewardPet() {
    const char* flag = nullptr;
    int pet = 0;
    switch (levelNumber()) {
    case 10: flag = PetGameData::RewardPet_Lv10, pet = 0; break;
    case 50: flag = PetGameData::RewardPet_Lv50, pet = 3; break;
    default: return;
    }
    if (engine::Prefs::getInt(flag, 0) != 0) return;
    engine::Prefs::setInt(flag, 1);
    petRewardGiven_ = true;
    GameDataManager* h = hub();
    if (!h) return;
    const auto& owned = PetGameData::PetUnlockOrNot;
    if (owned && size_t(pet) < owned->size() && (*owned)[size_t(pet)] != 0) {
        h->ChangePetLevel(pet);
    } else {
        h->BuyPets(pet);
        if (PetGameData::current_click_pet_ID == -1) h->SetCurrentPetId(pet);
    }
}

engine::Routine GameUIManager::WinWaitTime(float wait, int stars, int64_t score) {
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (Panelrew)
        if (auto* panel = Panelrew->getComponent<BoosterRewardPanel>()) panel->hideRewardPanel();
    playSound("level_win");
    setActive(RewardPetPanel, false);
    setActive(GameWinPanel, true);
    if (currentScore) currentScore->setText(std::to_string(score));
    const std::string levelName = engine::Engine::get().activeScene().name;
    if (WinPanel_LevelNum) WinPanel_LevelNum->setText(levelName);
    if (dialogAnimation) dialogAnimation->showWinDialog(stars);
    invoke("showWinAds", 1 + 0.5f * float(stars));
}

bool GameUIManager::windata(int stars, int64_t score) {
    if (!data) return false;
    const int n = levelNumber();
    if (n < 1 || n > Commondata::GameTotalLevelNumber) {
        engine::Log::error("No level record for level " + std::to_string(n));
        return false;
    }
    setThroughFiveConsecutiveNumber(n);
    auto& mine = *data->level_infos;
    const size_t row = size_t(n - 1);
    int times = 1;
    const bool madeRow = row >= mine.size() || mine[row].size() < 3;
    if (!madeRow) {
        times = mine[row][2] + 1;
    } else {
        // A level won before the levels ahead of it gets empty rows for those,
        // so each row stays at its own level's place.
        for (auto* list : {&mine, sharedRecords()})
            if (list) {
                while (list->size() < row) list->push_back({0, 0, 0});
                if (list->size() == row) list->push_back({0, 0, 1});
                if ((*list)[row].size() < 3) (*list)[row].resize(3, 0);
            }
        TitlePath::isMoved = true;
    }
    GameData::LevelPlayTime = times;
    writeRecord(row, 2, times);
    raiseRecord(stars, score);
    return madeRow;
}

std::vector<std::vector<int>>* GameUIManager::sharedRecords() const {
    auto* shared = GameData::level_infos ? GameData::level_infos.get() : nullptr;
    return data && shared == &*data->level_infos ? nullptr : shared;
}

void GameUIManager::writeRecord(size_t row, int field, int value) {
    for (auto* list : {data ? &*data->level_infos : nullptr, sharedRecords()})
        if (list && row < list->size() && (*list)[row].size() >= 3) (*list)[row][size_t(field)] = value;
}

void GameUIManager::raiseRecord(int stars, int64_t score) {
    const int n = levelNumber();
    if (!data || n < 1 || n > Commondata::GameTotalLevelNumber) return;
    const auto& mine = *data->level_infos;
    const size_t row = size_t(n - 1);
    if (row >= mine.size() || mine[row].size() < 3) return;
    const int oldStars = mine[row][0];
    const int64_t oldBest = mine[row][1];
    if (stars <= 3 && stars > oldStars) {
        writeRecord(row, 0, stars);
        if (GameDataManager* h = hub()) h->addCoins(0);
        engine::Prefs::setInt("SnowTotalNumber", engine::Prefs::getInt("SnowTotalNumber", 0) + stars - oldStars);
    }
    // The record holds 32 bits: a bigger score is kept as the largest it can hold.
    if (score > oldBest) writeRecord(row, 1, int(std::min<int64_t>(score, INT_MAX)));
    data->Set_level_infos();
    if (GameDataManager* h = hub(); h && n > data->level_num) {
        h->setLevelNum(n);
        data->level_num.refresh();
    }
    if (SubmitAchievement* a = SubmitAchievement::Instance()) {
        if (starStatus == 3) a->submitLevelStar();
        a->submitLevelNumber();
        a->submitStarsNumber();
        a->Leaderboards();
    }
}

void GameUIManager::setThroughFiveConsecutiveNumber(int n) {
    const std::string s = engine::Prefs::getString("PassFiveLevel", "");
    int count = 0;
    if (s.empty()) {
        engine::Prefs::setString("PassFiveLevel", std::to_string(n));
        count = 1;
    } else {
        std::vector<std::string> parts;
        std::stringstream in(s);
        for (std::string p; std::getline(in, p, ',');) parts.push_back(p);
        const long last = parts.empty() ? 0 : std::strtol(parts.back().c_str(), nullptr, 10);
        if (long(n) - last == 1) {
            engine::Prefs::setString("PassFiveLevel", s + "," + std::to_string(n));
            count = int(parts.size()) + 1;
        } else {
            engine::Prefs::setString("PassFiveLevel", "");
        }
    }
    if (SubmitAchievement* a = SubmitAchievement::Instance()) a->submitPassFiveLevel(count);
}

void GameUIManager::MissionUpdate(const std::string& levelName) {
    static constexpr std::pair<const char*, int> unlocks[] = {{"10", 0}, {"20", 1}, {"30", 2}, {"39", 3},
                                                              {"49", 4}, {"54", 5}, {"57", 6}};
    for (auto [level, mission] : unlocks)
        if (levelName == level && hub()) hub()->UnlockMission(mission, 1);
}

// --- hearts

int64_t GameUIManager::GetTimeStamp() { return engine::Clock::utcSeconds(); }

int64_t GameUIManager::heartReminderDelay(int hearts, int64_t heartTime, int64_t now) {
    int64_t delay = GameDataManager::secondsUntilHeartsFull(hearts, heartTime, now);
    const engine::DateTime t = engine::Clock::toLocal(now + delay);
    const int64_t sinceMidnight = int64_t(t.hour) * 3600 + t.minute * 60 + t.second;
    // Full in the evening: remind at 08:00 the next morning; full in the
    // small hours: at 08:00 that morning. Never before the hearts are full.
    if (t.hour >= 20) delay += 115200 - sinceMidnight;
    else if (t.hour < 8) delay += 28800 - sinceMidnight;
    return delay;
}

void GameUIManager::subtractHeart() {
    GameDataManager* h = hub();
    if (!h) return;
    const int64_t now = GetTimeStamp();
    h->takeHeart(now);
    if (Commondata::HeartNumber > ConfigData::maxLife - 1) return;
    const int64_t delay = heartReminderDelay(Commondata::HeartNumber, h->heartTimerStart(), now);
    if (NotificationController* n = NotificationController::main.get()) n->HeartFullNotification(delay);
}

// --- ads before the buttons

void GameUIManager::showWinAds() { showAd(true); }
void GameUIManager::showLoseAds() { showAd(false); }

void GameUIManager::showAd(bool win) {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    const bool interstitial = ads && ads->IsInterstitialReady();
    const bool video = ads && ads->isVideoDefaultAdReady();
    bool useInterstitial = interstitial && !video;
    if (interstitial && video) useInterstitial = engine::Random::range(0, 100) > 50;
    if (useInterstitial) {
        engine::Ref<GameUIManager> self(this);
        if (interstitialKey_) ads->removeInterstitialClosed(interstitialKey_);
        interstitialKey_ = ads->addInterstitialClosed([self, win] {
            GameUIManager* me = self.get();
            if (!me) return;
            if (MobileAdsManager* a = MobileAdsManager::Instance.get()) a->removeInterstitialClosed(me->interstitialKey_);
            me->interstitialKey_ = 0;
            if (win) me->ShowWinButtonGroup();
            else me->ShowLoseButtonGroup();
        }, engine::Ref<engine::Component>(this));
        ads->ShowInterstitialAds("");
    } else if (video) {
        isShowWinButton = win;
        ads->ShowVideoDefaultAds(this, engine::Ref<engine::Component>(this));
    } else if (win) {
        ShowWinButtonGroup();
    } else {
        ShowLoseButtonGroup();
    }
}

void GameUIManager::ShowWinButtonGroup() {
    if (GameWinPanel && GameWinPanel->childCount() > 2)
        if (engine::SceneObject* g = GameWinPanel->child(2)->findChild("ButtonGroup")) g->setActive(true);
}

void GameUIManager::ShowLoseButtonGroup() {
    if (GameLosePanel && GameLosePanel->childCount() > 1)
        if (engine::SceneObject* g = GameLosePanel->child(1)->findChild("ButtonGroup")) g->setActive(true);
}

} // namespace game
