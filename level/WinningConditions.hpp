#pragma once
// The level's goal model, on the board object beside GameManager.
//
// It holds the level's goal and limit settings (level file values; the
// defaults below are the component's own), the counters and lists that the
// piece and panel kinds keep directly, and the end of the level.
//
// Start-up (before the first frame, after GameManager's own): finds gm and
// gum, hides the in-scene readouts the level has no use for, builds the goal
// icons of a colour level (which is what fills GameManager::slotList), starts
// the status pass "updateStatus" and then the end-test pass "routineCheck"
// (each runs its first pass at once), starts the game when
// startGameImmediately is set, and builds the boss figure on a boss level.
//
// Passes: every checkSpeed seconds of game time (read once per start). The
// status pass refreshes the met flags and runs until GameOver; the end-test
// pass runs until isGameOver and starts the end sequence "gameOver" when an
// end condition holds. Only one end sequence runs at a time: a start while
// isGameOver is set does nothing, and only a continue clears it.
//
// The time limit runs on one timer routine: starting the game while it runs
// starts no second one, so a level's seconds never run at double speed.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardEvents.hpp"
#include "board/KindIs.hpp"
#include "kinds/GoalBoard.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace engine {
class TextMesh;
}

namespace game {

class Board;
class BoardPanel;
class GamePiece;
class GameManager;
class GameUIManager;
class PieceDefinition;

// It is also what the board reports to (BoardEvents): the moves label, the
// obstacles' turns, the HUD's score, combo and fly-up targets answer there.
// And it is the kinds' goal board (GoalBoard): the goal lists, the counts
// still to clear and the level flags the kinds read stand there.
class WinningConditions : public engine::Component, public BoardEvents, public GoalBoard {
public:
    // The running level's goal model: set when its board is created and
    // forgotten with the running level (RunningLevel::levelForgotten), so code
    // outside a level tests it before use.
    static inline engine::Ref<WinningConditions> running;
    static void forgetRunning() { running.reset(); }

    // --- general settings and run-time state
    bool startGameImmediately = true;
    float checkSpeed = 1.0f;
    bool specialTheLeftovers = true;
    float secondsPerSpecial = 5.0f;
    int movesPerSpecial = 5;
    bool popSpecialsBeforeEnd = true;
    bool isMultiCollectGame = false;
    engine::Ref<GameManager> gm;
    engine::Ref<GameUIManager> gum;
    float timeKeeper = 0;
    bool isGameOver = false;
    bool CanPopLeftSteps = true;
    // Why the level ended: 0 out of moves, 1 out of time, 2 monster at its goal, 3 countdown bomb.
    int noMoreType = 0;
    Board* selected_temp = nullptr;
    std::vector<Board*> specialLeftOvers;
    std::shared_ptr<GamePiece> popPiece;
    // The flight effect that runs from the HUD to each bonus piece.
    engine::Ref<engine::SceneObject> popEffect;

    // --- time and move limits
    bool isTimerGame = false;
    engine::Ref<engine::TextMesh> timeLabel, timeText;
    float TimeGiven = 120;
    bool isMaxMovesGame = false;
    engine::Ref<engine::TextMesh> movesLabel, movesText;
    int allowedMoves = 40;

    // --- score goal
    bool isScoreGame = true;
    bool scoreRequiredWin = true;
    bool scoreEndsGame = false;
    int scoreToReach = 10000;
    int scoreMilestone2 = 20000;
    int scoreMilestone3 = 30000;

    // --- goal families: level flag, required flag, ends flag, counters, met flag
    // (The level flags, the counts still to clear and the goal lists the kinds
    // keep are on GoalBoard.)
    bool typesRequiredWin = true, typeEndsGame = false;
    std::array<int, 9> numToGet{};
    engine::Ref<engine::SceneObject> placeholderPanel;
    std::string textHolder; // template of a goal label
    std::array<engine::Ref<engine::TextMesh>, 9> desc{};
    bool collectedAll = false;

    bool shadesRequiredWin = true, shadesEndsGame = false;
    bool shadesCollect = false;

    bool treasureRequiredWin = true, treasureEndsGame = false;
    int maxOnScreen = 2;
    int chanceToSpawn = 10;
    int treasureSpawned = 0;
    std::vector<int> typeActive;
    engine::Ref<engine::TextMesh> treasureLabel, treasureText;
    bool treasureCollect = false;

    bool christmasTreeRequiredWin = true, christmasTreeEndsGame = false;
    bool isChristmastreeCollect = false;

    bool upMonsterRequiredWin = true, upMonsterEndsGame = false;
    std::vector<bool> numOfupMonster; // by colour slot
    int upMonsterMaxOnScreen = 2;
    float upMonsterChanceToSpawn = 10;
    bool upMonsterCollectAll = false;

    bool isBossGame = false, isBossRequiredWin = true, bossEndGame = false;
    std::string BossSprite, bloodbar; // templates

    bool isColorJellyRequiredWin = true, isColorJellyEnd = false;
    bool isColorJellyCollect = false;

    bool SpecialHVRequiredWin = true;
    bool isSpecialHVCollect = false;
    bool SpecialBoomRequiredWin = true;
    bool isSpecialBoomCollect = false;
    bool SpecialRainbowRequiredWin = true;
    bool isSpecialRainbowCollect = false;

    bool randomMonsterRequiredWin = true;
    bool randomMonsterCollect = false;

    bool LollipopRequiredWin = true;
    bool isLollipopCollect = false;

    // --- other level settings and lists
    bool isAttackBearGame = false;
    float totalbearlife = 0;
    bool initBearlife = true;
    bool isHaveAttackCount = false;
    int AttackCount = 4;
    bool isHaveCountDownBoom = false;
    int countDownBoomSpawn = 10;
    bool isHavePopPiece = false;
    int PopPieceSpawn = 10;
    int CoinSpawn = 10;

    WinningConditions();

    void start() override;

    // --- what the board reports (see BoardEvents)
    void boardCreated(GameManager& board) override;
    void boardBuilt(GameManager& board) override;
    void movePlayed(GameManager& board) override;
    void firstMatchAfterMove(GameManager& board) override;
    void comboRaised(int combo) override;
    void scoreChanged(int64_t score) override;
    void goalItemCollected() override;
    void goalItemArrived() override;
    void noMoveCanCome() override { requestGameOver(); }
    bool holdsMoves() const override { return turnsHoldMoves(); }
    bool collectsColours() const override { return isGetTypesGame; }
    bool bearLevel() const override { return isAttackBearGame; }
    bool climbingMonsterLevel() const override { return isUpMonsterGame; }
    std::vector<int> climbingMonsterColours() override;
    engine::SceneObject* hintMarker() override;
    bool goalFlight(int kind, int slot, GoalFlight& out) const override;

    // --- moves and time left, reckoned here alone: the limits are allowedMoves
    // and TimeGiven, the moves made the board's count and the seconds gone the
    // timer's. Whatever changes a limit or the moves made goes through here,
    // and the HUD's moves label hears of it from here.
    // The limit less the moves made; below 0 once play went past the limit.
    int movesLeft() const;
    // TimeGiven less timeKeeper; below 0 once the clock went past it.
    float timeLeft() const;
    // The moves label shows the moves left (never fewer than 0).
    void showMovesLeft() const;
    // The limit rises by `moves` (a continue) or falls (a bonus conversion).
    void addMoves(int moves);
    // A pet gives `moves` moves back: the board counts that many fewer made.
    // With `shown` clear the label keeps its number until the next change
    // shows them (a pet's chance gives moves at once that show only when its
    // flight lands with more).
    void giveMovesBack(int moves, bool shown = true);

    // --- start of the level
    // Starts the timer on a time level (unless it runs), then the board's
    // StartGame (a second call is refused there), then the HUD counts.
    void startThisGame();
    void showBloodBar();

    // --- goal queries and refreshes
    bool isPlayerWon() const;
    void UpdateUICountLabel() override;
    void CountDownBoomTrigger() override;
    // The boss's health bar shows `blood` of totalbloodcount.
    void bossHealthChanged(int blood) override;
    // The remaining count of HUD target kind 1..12 at index i (0 for other kinds).
    int remainingOf(int targetKind, int index) const;

    // --- spawn questions of the kinds
    bool canSpawnTreasure() override;
    bool canSpawnUpMonster();
    bool canSpawnCountdownBoom() override;
    bool canSpawnPopOff() override;
    bool canSpawnCoin() override;
    int TreasureTypeSpawn() override;
    // The spawn draw: passes with about p percent; never for p <= 0.
    static bool spawnDraw(double percent);

    // --- pet hooks and the random cell
    void PetrandomSpecialABoard();
    void PetrandomSpecialABoard_Bomb();
    void PetrandomSpecialABoard_Wipe();
    // A cell holding a plain normal piece, else one holding any non-special
    // piece; null when the board has neither.
    Board* getRandomBoard();

    // --- the periodic passes (routines started by name)
    engine::Routine updateStatus();
    engine::Routine routineCheck();
    engine::Routine timer();
    void statusPass();
    void endTestPass();
    // Starts "gameOver" unless an end sequence is already under way; the
    // reason, when given, is written only when the sequence really starts.
    void requestGameOver(int reason = -1);

    // --- end of the level (WinningConditionsEnd.cpp)
    engine::Routine gameOver();
    void noBuyMoves();
    bool convertTime();
    bool convertMoves();
    void randomSpecialABoard();
    void popEffectToPiece(Board* cell);
    void destroySprite(engine::SceneObject* object);
    bool hasRemainingSpecials();
    void popASpecialPiece();
    // A continue was taken: play resumes and the end tests run again.
    void resumeAfterContinue();

    // --- obstacle turns (ObstacleTurns.cpp): started by the board on its own
    // object, chocolate and pop pieces after every move, monsters and flowers
    // at the first match after a move; each waits 1 s, then acts once on the
    // lists as they are then.
    engine::Routine RandomMonsterMove();
    engine::Routine FlowerGroupUp();
    engine::Routine SpawnChocolate();
    // 1 s after a move: every listed pop piece opens after an odd-numbered
    // move (and is tested for a run at once) and closes after an even one.
    engine::Routine changePopStatus();
    // One monster wanders from `source` to the cell `target` (x, y).
    engine::Routine RandomMonsterMove0(std::array<int, 2> target, Board* source);
    // Inside the grid, only basic layers, and exactly a normal piece.
    bool canSpawnPanel(int x, int y) const;
    // From a move until the obstacle turns it starts are done, the player's
    // next swap waits: a swap never lands on a board a turn is changing.
    bool turnsHoldMoves() const;

    // The piece kind of that class on the level's holder, or null.
    // The level's piece kind Kind (a class of kinds/pieces), or null.
    template <class Kind>
    PieceDefinition* kindOf() const {
        return findKind<Kind>(pieceTypes());
    }
    // The level's piece kinds (none without a board).
    const std::vector<PieceDefinition*>& pieceTypes() const;

private:
    void buildGoalIcons();
    void buildBossFigure();
    void collectOnGoalCells(std::vector<std::shared_ptr<GamePiece>>& list, const std::vector<engine::Vec2>& goals,
                            bool isMonster);
    void convertRandomCell(PieceDefinition* kind, bool keepSlot, int slot);
    engine::RoutineHandle timer_;

    // One obstacle turn with something to act on holds the moves while it lives.
    class TurnHold {
    public:
        TurnHold(WinningConditions* wc, bool acts);
        ~TurnHold();
        TurnHold(const TurnHold&) = delete;
        TurnHold& operator=(const TurnHold&) = delete;

    private:
        engine::Ref<WinningConditions> wc_;
    };
    int turnsUnderWay_ = 0;
};

} // namespace game
