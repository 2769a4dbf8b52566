#pragma once
// The level's HUD, on the board object beside GameManager (GameManager::gum)
// and WinningConditions: the one object the board, the kinds, the goal model,
// the boosters and the pets call to refresh what the player sees.
//
// Set-up before the first frame (after the goal model's): its own copy of the
// global record, the target rows `typeList` and the target panel, the combo
// text, the music and sound buttons, the level number, the girl or the bear
// and the pet, the stars, the booster counters, the moves and coin labels;
// then time runs and the level is not paused. A data set that does not open
// stops the set-up there (logged).
//
// The scene references below are set by the level scene's builder; any of
// them may be missing, and what would show on it is then skipped.
//
// Integer labels (score, moves, booster counts) are written only when the
// number they show changes.
#include <any>
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"
#include "services/ads/VideoAdShowListener.hpp"

namespace engine {
class Label;
class UISprite;
class TextMesh;
} // namespace engine

namespace game {

class AudioPlayer;
class Board;
class GameManager;
class GlobalDataItem;
class WinningConditions;
class DialogAnimationControl;
class GirlAnimationControl;

class GameUIManager : public engine::Component, public VideoAdShowListener {
public:
    using Obj = engine::Ref<engine::SceneObject>;

    // --- target panel, score, moves and time
    std::vector<Obj> topTargetGroup; // entry n - 1: the layout for n targets
    std::string levelFile; // the file the level was read from, named in its content errors
    engine::Ref<engine::UISprite> FillBar;
    engine::Ref<engine::Label> ScoreLabel;
    engine::Ref<engine::Label> timeleftLabel;
    engine::Ref<engine::Label> moveleftLabel; // has a child "bushu"
    std::array<Obj, 3> star_on{};
    Obj combotxt; // carries a Label
    Obj zuihouFive;
    // Icon sprite names of the goal targets (the slots show the same names).
    std::vector<std::string> normalpiece_skin;
    std::string randomMonster_skin;
    std::vector<std::string> Treasure_skin;
    std::string shade_skin;
    std::string boss_skin;
    std::vector<std::string> upMonster_skin;
    std::string lollipop_skin;
    std::string Christmastree_skin;
    std::string colorJelly_skin;
    std::string specialHV_skin;
    std::string specialBoom_skin;
    std::string specialRainbow_skin;
    // The sprite set of each target kind 1..12 (index 0 unused).
    std::array<std::string, 13> skinSet{};

    // --- buttons and panels
    std::array<Obj, 2> PauseButtons{}, BGMButtons{}, SoundButtons{};
    Obj GameWinPanel;
    std::vector<Obj> whiteBG;
    engine::Ref<engine::Label> currentScore;
    Obj GameLosePanel;
    Obj buyMorePanel, monsterwon, timeboontrigger, NoMoreCoin;
    engine::Ref<AudioPlayer> audioPlayer;
    Obj LevelLabel;
    engine::Ref<engine::Label> LevelNum;
    engine::Ref<engine::Label> WinPanel_LevelNum, LosePanel_LevelNum;
    engine::Ref<engine::Label> CoinNumLabel;
    std::string suggest_panel; // template of the hint marker
    Obj TargetBackGroup;
    Obj PausePanel, PanelBG;
    Obj targetCompleted;
    engine::Ref<WinningConditions> wc;
    engine::Ref<GameManager> gm;
    engine::Ref<DialogAnimationControl> dialogAnimation;
    engine::Vec3 oriScale{1, 1, 1}, newSize{1.5f, 1.5f, 1.5f};
    std::unique_ptr<GlobalDataItem> data;
    engine::Ref<GirlAnimationControl> ac;
    engine::Ref<engine::UISprite> bearlife, attack_left;
    engine::Ref<engine::Component> bac;
    engine::Ref<engine::Label> attack_left_Label;
    // The slots of the active target layout, in child order.
    std::vector<Obj> grouplist;
    // The HUD targets: [target kind 1..12, colour slot or index, count].
    std::vector<std::array<int, 3>> typeList;
    Obj PanelAds, Panelrew;
    int typeTotalCount = 0;
    // Goal items collected so far; the kinds add 1 per collected item.
    int typeCurrentCount = 0;
    Obj RewardPetPanel;
    Obj BearAttackEffect, BearPos;
    std::array<Obj, 5> PropertyText_num{}, PropertyCoin{};
    Obj TopAnimations;
    bool isShowWinButton = true;
    int starStatus = 0;

    GameUIManager();
    ~GameUIManager() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // --- HUD (GameUIManager.cpp)
    void startGame();
    void updateScoreLabel(int64_t score);
    void updateMovesLeftLabel(int moveleft);
    void updateTimeLeftLabel(float timeleft);
    void changeTopTargetTypeLabel(int index, int leftCount);
    engine::SceneObject* getSlotUIPosition(const std::string& spriteName);
    void changePropertystatus(int propertyTag);
    void changeCoinNumLabel();
    std::string getCoinNumberFont() const;
    engine::Routine displayCombo(int num);
    engine::SceneObject* CreateSuggest();
    void makeAinmationWin();
    void makeAinmationIdle();
    void makeAinmationWinOnce();
    void showTargetComplete();
    void showWhiteBG(int index);
    void hideWhiteBG(engine::SceneObject* go);
    void updateBearLife(float total, float current);
    // --- the bear's attack (BearAttack.cpp)
    void countdownAttack();
    void Bear_Attack();
    // The attack effect arrived: {"go": effect, "x", "y": the cell}.
    void attackend(const std::map<std::string, std::any>& table);
    engine::Routine destroyAttackEnd(engine::SceneObject* effect);
    void hideBearAndUI();
    void makeBearAnimationHit();
    void makeBearAnimationAttack();
    void makeBearAnimationIdle();
    // The interior cell the next attack lays its obstacle on, or none when
    // no interior cell is a plain one (with `resting`, whose piece is at rest).
    Board* attackTarget(bool resting = false) const;
    // The sprite name of target kind `kind` at index `index` (kinds 1, 3, 6 per index).
    std::string skinOf(int kind, int index) const;
    // Plays a sound entry of the scene's sound player by name.
    void playSound(const std::string& entry, bool liftBlock = false);
    // The level number: the active scene's name (0 when it is not a number).
    static int levelNumber();
    engine::SceneObject* ResourcesLoadTop(const std::string& path, engine::Vec3 position);

    // --- continue offer and video listener (GameUIManagerContinue.cpp)
    void showBuyMorePanel(int reason);
    void buyMoreConfirm();
    void buyMoreCanel();
    void VistVideioAddMoves();
    void CancelVistVideioAddMoves();
    void VisitVideoContinueGame() {}
    void CancelVisitVideo();
    engine::Routine VisitVideoMovesAdded();
    void OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string&) override {}
    void OnVideoAdsShowClick(const std::string&) override {}
    void OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) override;

    // --- pause, results and level record (GameUIManagerResult.cpp)
    void showPausePanel();
    void hidePausePanel();
    void ExitGame();
    void ExitPanelClose();
    void changePauseButtons();
    void RestartGame();
    void ToggleBGMOnClick();
    void ToggleSoundOnClick();
    void GotoNextLevel();
    void CloseWinPanel();
    void CloseLosePanel();
    void showWinOrLose(bool playwon, int64_t score);
    engine::Routine WinWaitTime(float wait, int stars, int64_t score);
    // Counts a win in the level record and raises its stars and best score;
    // true when it made the level's row (its first win).
    bool windata(int stars, int64_t score);
    // The stars and best score of the running level's row raised to these.
    void raiseRecord(int stars, int64_t score);
    // What a win stores whatever the dialogs show, as one batch: the pet
    // reward, the record, the missions, the win's coins and the bear count.
    // Once a level: a later report only raises the record. `holdCoins`: the
    // HUD's coin label shows the win's coins only once the result shows.
    void storeWin(int stars, int64_t score, bool holdCoins = false);
    // The goals are met and the end sequence begins: the win is stored now,
    // so that a game killed in the bonus phase that follows keeps it.
    void winDecided();
    // Stores the win of a level left before its result showed; false when
    // the level was not won.
    bool keepDecidedWin();
    void setThroughFiveConsecutiveNumber(int level);
    void MissionUpdate(const std::string& levelName);
    void subtractHeart();
    static int64_t GetTimeStamp();
    // The delay of the lives-full reminder for `hearts` hearts left, the
    // timer running since `heartTime` and the clock at `now`.
    static int64_t heartReminderDelay(int hearts, int64_t heartTime, int64_t now);
    void showWinAds();
    void showLoseAds();
    void ShowWinButtonGroup();
    void ShowLoseButtonGroup();

private:
    void buildTargetList();
    void InitTargetPanel();
    void setUpCharacters();
    void showAd(bool win);
    void resumeContinue(bool idle);
    void hideContinuePanels();
    void setAllActive(const std::array<Obj, 2>& pair, bool firstShown);
    // The one-time pet of levels 10 and 50, given with the first win's record.
    void giveRewardPet();
    std::vector<std::vector<int>>* sharedRecords() const;
    void writeRecord(size_t row, int field, int value);
    int interstitialKey_ = 0;
    bool resultShown_ = false;
    bool winStored_ = false, winMadeRecord_ = false, petRewardGiven_ = false;
    // The win's coins, stored before the result, that the coin label does not show yet.
    int winCoinsHeld_ = 0;
    int storedWatch_ = 0; // the hub tells the coin label of every change
};

} // namespace game
