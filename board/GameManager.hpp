#pragma once
// The level's board and loop.
//
// It sits first on the level's board object, beside BoardLayout,
// VisualManager, WinningConditions, GameUIManager, the sound player and the
// effect spawner, and finds them by lookup on that object.
//
// Life-cycle:
//   awake (creation)  sets RunningLevel, clears the relay, sums the colour
//                     weights, collects the kinds from the three holder objects
//                     (component order = kind index) and builds the grid and
//                     the two wall grids; then GamePending, canMove false.
//   start (before the first frame, and before WinningConditions' own)
//                     applies the layout (panels and walls, then pieces), dresses
//                     every cell and makes the empty slotList.
//   StartGame()       GameActive, starts `updater` (its first pass runs inside
//                     the call) and `boardCheckLooper` (begins with a wait),
//                     canMove true, announces the start. A second call only logs.
//   onDestroy         clears RunningLevel so nothing reads a gone level.
// No board class has a per-frame callback: all board work runs in the two
// polling routines (every gameUpdateSpeed / matchCheckSpeed seconds of scaled
// time) and in the pieces' pointer events. Each pass sets its skip flag
// (DotCheckGravity, DotCheckBoard) when it begins and clears it when it found
// work; anything that changes the board clears them; in GameFinalizing both
// passes run on every tick. Both routines end at GameOver.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "board/BoardEnums.hpp"
#include "board/BoardEvents.hpp"
#include "board/BoardGrid.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class Board;
class SubBoardPanel;
class PieceDefinition;
class PanelDefinition;
class SubPanelDefinition;
class GameUIManager;
// destruction services and reshuffle
class GamePiece;
using CellRef = std::array<int, 2>;

class GameManager : public engine::Component {
public:
    // --- fields, in declaration order (the scene values come from the level file)
    BoardType boardType = BoardType::Square;
    bool usingObjectPool = false;
    int boardWidth = 4;
    int boardHeight = 4;
    float size = 4;
    float spacingPercentage = 0;
    float paddingPercentage = 20;
    float boxPadding = 0;
    bool showCorners = false, showGrid = false, showPaddedTile = false, showToolTips = false;
    int NumOfActiveType = 3;
    bool isRandomElement = false;
    std::vector<int> elementsWeights;
    int totalWeight = 0;
    bool isRandomColor = false;
    bool eliminatePreStartMatch = false;
    bool moveOnlyAfterSettle = false;
    bool movingResetsCombo = true;
    NewPieceMethod newPieceMode = NewPieceMethod::FallByGravity;
    float appearModeDelay = 0.6f, appearModeSpeed = 0.8f;
    bool delayedGravity = true;
    float gravityDelayTime = 0.3f, gravityDropSpeed = 0.25f;
    bool acceleratedVelocity = true, pieceDropExtraEffect = true;
    Gravity currentGravity = Gravity::DOWN;
    engine::Vec3 gravityVector{};
    std::vector<BoardDirection> bd;
    float matchCheckSpeed = 0.2f;
    float gameUpdateSpeed = 0.2f;
    float noMoreMoveResetTime = 2;
    float suggestionTimer = 5;
    bool showPairedSuggestion = true;
    float gemSwitchSpeed = 0.2f;
    engine::Ref<engine::SceneObject> pieceManager, panelManager, subPanelManager;
    std::vector<PieceDefinition*> pieceTypes;
    std::vector<PanelDefinition*> panelTypes;
    std::vector<SubPanelDefinition*> subPanelTypes;
    // board(x, y): x the column from the left, y the row from the bottom.
    Grid2<Board> board;
    // Every cell of the board, in scan order (column by column from the left,
    // each from the bottom row up): for (Board* b : cells()).
    auto cells() const { return board.cells(); }
    // Side edges: Vertical in layer 0 (square); TRBL in 0 and TLBR in 1 (hexagon).
    Grid3<SubBoardPanel> subPanelH;
    // Top and bottom edges (Horizontal).
    Grid2<SubBoardPanel> subPanelV;
    int64_t score = 0;
    int currentCombo = 0;
    int maxCombo = 0;
    engine::Ref<engine::Component> comboScript; // the ComboPopUp, set by VisualManager
    int moves = 0;
    std::array<int, 9> matchCount{};
    bool checkedPossibleMove = false;
    bool isCheckingPossibleMoves = false;
    // Set while a tutorial step is shown: the settled board is still found
    // (so the level can end), but no hint shows and no reshuffle starts.
    bool holdMoveSearch = false;
    // Clearings still to come that hold no piece of their own (a colour bomb
    // set off by another power clears its colour seconds later): while one is
    // ahead the board is not settled (see ClearingAhead).
    int clearingsAhead = 0;
    std::vector<engine::Ref<engine::SceneObject>> suggestedPieces;
    std::vector<Board*> suggestedBoards;
    Board* pickedSuggestion = nullptr;
    engine::Vec3 pieceOriginalSize{};
    bool canMove = true;
    // The level's sound player (an AudioPlayer) and effect spawner
    // (CustomAnimations), found on this object at creation. Reach them
    // through BoardFx, which knows their operations.
    engine::Ref<engine::Component> audioScript;
    engine::Ref<engine::Component> animScript;
    GameState gameState = GameState::GameActive;
    engine::Vec3 currentPosition{};
    float currentSize = 0;
    engine::Ref<GameUIManager> gum;
    engine::Ref<engine::SceneObject> topTargetPos, bound_top, bound_right, flyupSprite, bearTransform;
    engine::Ref<engine::SceneObject> Refresh;
    std::vector<int> slotList;
    bool dragFlag = false;
    engine::Ref<engine::SceneObject> tapMarker;
    float drop_sound_play_time = 0;
    bool DotCheckGravity = false;
    bool DotCheckBoard = false;
    std::vector<engine::Ref<engine::SceneObject>> realSuggestedPieces;
    std::vector<Board*> realSuggestedBoard;
    std::vector<engine::Ref<engine::SceneObject>> suggestObj;

    GameManager();
    ~GameManager() override;

    void awake() override;
    void start() override;

    // The level this board reports to (a no-op one when the board plays alone).
    BoardEvents& events() const;
    void onDestroy() override;

    void initializeGame();
    // Lays the level's panels and pieces out; false when the board has no layout.
    bool preGameSetup();
    void StartGame();
    Board* iBoard(const std::array<int, 2>& arrayRef) const;
    engine::Vec3 getBoardPosition(const std::array<int, 2>& boardPosition) const;
    engine::Vec3 getBoardPosition(int x, int y) const;
    void refreshPosition();
    engine::Routine updater();
    engine::Routine boardCheckLooper();

    // A colour slot for a new normal piece: uniform over the active colours
    // (within the normal kind's skins), or by elementsWeights when isRandomElement.
    int ranType() const;
    // Uniform over the active colours that the normal kind has skins for
    // (its skin list holds two entries beyond the play colours); 0 when none.
    int uniformColour() const;
    // The board changed: the current hint is dropped and the move search forgotten.
    void notifyBoardHasChanged();

    // --- match check, scoring and combo (GameManagerPasses.cpp)
    // One match pass: kinds from the highest index down, x outer, y inner,
    // active cells only; afterwards no cell is active unless the pass marked it again.
    void boardChecker();
    // Offers the runs through (xPos, yPos) to kind `checkNum`; false when it accepted them.
    bool validateMatch(int checkNum, int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y,
                       std::vector<Board*>& TRBL, std::vector<Board*>& TLBR);
    void increaseCombo();
    // Scores `num` at the cell, times (combo / 10 + 1.5) while a combo runs, truncated.
    void increaseScore(int num, int x, int y);
    void increaseScore(int num, const std::array<int, 2>& arrayRef);
    // Scores without the combo factor and without the HUD label.
    void increaseScoreNormal(int num, int x, int y);
    // Hits the walls around a matched cell and splashes its neighbours.
    void splashFromHere(int x, int y);
    void splashFromHere(const std::array<int, 2>& arrayRef);
    void playPieceEffect(int x, int y);
    void playPieceEffect(const std::array<int, 2>& arrayRef);
    void playerMadeAMove();

    // --- player swap and would-match test (GameManagerSwap.cpp)
    void draggedFromHere(const std::array<int, 2>& pos, const std::array<int, 2>& partner);
    engine::Routine switchPositions(int posX1, int posY1, int posX2, int posY2);
    engine::Routine revertMove(int posX1, int posY1, int posX2, int posY2);
    void ForceDraggedFromHere(const std::array<int, 2>& pos, const std::array<int, 2>& partner);
    engine::Routine forceMove(int posX1, int posY1, int posX2, int posY2);
    // Would the board take the swap of these two cells as a move, as it
    // stands? The tests of a drag (walls, panels, falling or locked cells),
    // then a combination, or a run around either cell once swapped.
    bool swapWouldMove(const std::array<int, 2>& pos, const std::array<int, 2>& partner);
    // Would a piece of colour slot mType arriving at (xPos, yPos) travelling
    // in `dir` stand in a run of at least 3?
    bool checkThisPosition(int xPos, int yPos, int mType, Check dir);
    bool checkThisPosition(Board* board, int type, Check dir);
    // The wall of cell t that a piece travelling in `dir` crosses to arrive
    // in it (none for the directions that cross no wall on this board type).
    SubBoardPanel* arrivalWall(const Board* t, Check dir) const;
    // Shows the tap marker on a cell, or hides it.
    void showTapMarker(int x, int y);
    void hideTapMarker();

    // --- gravity and refill (GameManagerGravity.cpp)
    void gravityCheck();
    // Starts the refill of one cell; true when nothing was started.
    bool dropPieces(int x, int y);
    engine::Routine movePieces(int x, int y);
    engine::Routine appearModePieces(int x, int y);
    engine::Routine animateMove(int x, int y);
    engine::Routine spawnNew(int x, int y, engine::Vec3 spawnPoint);
    // The remaining fall distance beyond a cell.
    int countBlockedUnfilled(int x, int y, bool ignoreTotalCount) const;
    int countUnfilled(int x, int y, bool ignoreTotalCount) const;
    int emptyBoxesBeyond(int x, int y) const;
    std::vector<engine::Vec3> getVectorEffect(int x, int y) const;
    void SpawnMonster();
    // The end of a step: true when the cell beyond takes the piece on.
    bool pullOn(Board* t);
    void landed();

    // --- settled test and move hints (GameManagerHints.cpp)
    void detectPossibleMoves();
    bool checkNeighbourMatch(Board* temp, int type);
    bool specialToPosition(Board* _board, Board* origin);
    void getPairedSuggestion(Board* temp);
    bool findPairedSuggestions(Board* temp, Check dir, int mType);
    void getRealSuggestedPieces(Board* temp);
    engine::Routine suggestPiece();
    void clearSuggestList();
    void suggestPieceScaler(float val, engine::SceneObject* go);
    // No cell is falling, delayed, active, inside its removal hold, or empty
    // while gravity could still fill it, and no clearing is ahead.
    bool boardIsSettled() const;
    // Could gravity still bring the empty cell (x, y) a piece, as things stand?
    bool refillCanReach(int x, int y) const;
    // The settled board has no move: handed to the reshuffle.
    void noMoveLeft();
    // Ends the running level as lost: its board will never offer a move.
    void endLevelWithoutMoves();
    // Reshuffles in a row after which the search still found no move.
    int fruitlessReshuffles = 0;
    // After this many in a row the board is taken to have no move to offer.
    static constexpr int kMaxFruitlessReshuffles = 5;

    // --- goal fly-up (GameManagerFlyup.cpp)
    void PieceFlyup(int pieceType, engine::Vec3 currentPiecePos, int slotNum, float waittime);
    engine::Routine FlyAnimation(engine::Ref<engine::SceneObject> copy, std::vector<engine::Vec3> path, float waittime,
                                 engine::Ref<engine::SceneObject> target);
    void playHitAnimation(engine::SceneObject* copy, engine::SceneObject* target);

    // --- destruction and merge services (GameManagerDestruction.cpp)
    // Each service starts one routine on this object and returns at once; the
    // part before the routine's first wait runs inside the call. Every routine
    // that destroys or releases a cell clears both skip flags at its end.
    // Delayed destroy of a cell (a piece: its cell); a marked piece is left alone.
    void destroyInTime(const CellRef& arrayRef, float delay, int mScore);
    void destroyInTime(int x, int y, float delay, int mScore);
    void destroyInTime(Board* _board, float delay, int mScore);
    void destroyInTime(GamePiece* gp, float delay, int mScore);
    // Colour-goal fly-ups from flyupPos after `delay`, then the cell goes next
    // frame through the sign destroy (its goal counted without a second fly-up).
    void destroyInTime(Board* _board, float delay, int mScore, engine::Vec3 flyupPos);
    engine::Routine destroyInTimeRoutine(Board* _board, float delay, int mScore, int sign);
    // Marks and locks the piece now; removes it after `delay` without its power.
    void destroyInTimeMarked(const CellRef& arrayRef, float delay, int mScore);
    void destroyInTimeMarked(int x, int y, float delay, int mScore);
    void destroyInTimeMarked(GamePiece* gp, float delay, int mScore);
    void destroyInTimeMarked(Board* _board, float delay, int mScore);
    engine::Routine destroyInTimeMarkedRoutine(int x, int y, float delay, int mScore);
    // The row pass: emptied after wait_time, held until `delay`, then released.
    void destroyInTimeHorizontal(Board* _board, float delay, float wait_time, int mScore);
    engine::Routine destroyInTimeRoutineHorizontal(Board* _board, float wait_time, int mScore);
    engine::Routine destroyInTimeRoutineHorizontalFailing(Board* _board, float delay, int mScore);
    // Keeps a new special out of matching and destroys for `time` seconds.
    void lockJustCreated(int x, int y, float time);
    engine::Routine lockJustCreatedRoutine(int x, int y, float time);
    // Exchanges two pieces and slides them (only the first when !both).
    void mergePieces(const CellRef& arrayRef1, const CellRef& arrayRef2, bool both = true);
    void mergePieces(int posX1, int posY1, int posX2, int posY2, bool both = true);
    engine::Routine mergePiecesRoutine(int posX1, int posY1, int posX2, int posY2, bool both);
    // Ring geometry: square boards by the larger of dx, dy; hexagon boards by cube distance.
    std::vector<Board*> getBoardsFromDistance(const CellRef& point, int distMin, int distMax) const;
    std::vector<Board*> getBoardsFromDistance(const Board* point, int distMin, int distMax) const;
    std::vector<Board*> getBoardsFromDistance(const CellRef& point, int dist) const;
    std::vector<Board*> getBoardsFromDistance(const Board* point, int dist) const;
    int boardRadiusDistance(const Board* boardA, const Board* boardB) const;
    int boardRadiusDistance(const CellRef& bPosA, const CellRef& bPosB) const;
    static CellRef hexUnsquiggleArray(const CellRef& array);
    static std::array<float, 3> hexGetCalcVector(const CellRef& array);

    // --- no-move reshuffle and board refresh (Reshuffle.cpp)
    // The jar reshuffle of a settled board without a move (4.5 s).
    void resetBoardAndPosition();
    engine::Routine resetBoardRecover(float scal);
    engine::Routine resetBoardRefresh();
    engine::Routine resetBoardRelease(float scal);
    engine::Routine resetBoardEnd();
    void resetDestroy(engine::SceneObject* go);
    void resetPieceReleaseEnd(engine::SceneObject* go, int x, int y);
    // The refresh booster's exchange (0.55 s).
    void property_refresh();
    engine::Routine property_resetboard();
    // Every fillable cell gets a new normal piece of a random colour.
    void refresh();
    engine::Routine resetBoard();

    // The manager object's transform applied to a local position.
    engine::Vec3 toWorld(engine::Vec3 local) const;

private:
    BoardEvents* events_ = nullptr;
    engine::Ref<engine::Component> eventsOwner_;
    void buildGrid();
    bool started_ = false;
    // The scale each HUD target slot rests at, taken before its first pulse.
    std::map<const engine::SceneObject*, engine::Vec3> slotRestScale_;
};

// The running level's manager (RunningLevel::gm), or null outside a level.
GameManager* currentGameManager();

// Holds the board unsettled while it lives (in a routine's frame, for a
// clearing the routine will make) and lets go when it goes, also when the
// routine is stopped or the level has gone first.
class ClearingAhead {
public:
    explicit ClearingAhead(GameManager* g) : g_(g) {
        if (g) ++g->clearingsAhead;
    }
    ~ClearingAhead() {
        if (GameManager* g = g_.get()) --g->clearingsAhead;
    }
    ClearingAhead(const ClearingAhead&) = delete;
    ClearingAhead& operator=(const ClearingAhead&) = delete;

private:
    engine::Ref<GameManager> g_;
};

} // namespace game
