#pragma once
// The level's board and loop.
//
// It sits first on the level's board object, beside BoardLayout,
// VisualManager, WinningConditions, GameUIManager, the sound player and the
// effect spawner, and finds them by lookup on that object.
//
// Life-cycle:
//   awake (creation)  sets QelUtils, clears the relay, sums the colour
//                     weights, collects the kinds from the three holder objects
//                     (component order = kind index) and builds the grid and
//                     the two wall grids; then GamePending, canMove false.
//   start (before the first frame, and before WinningConditions' own)
//                     applies the layout (panels and walls, then pieces), dresses
//                     every cell and makes the empty slotList.
//   StartGame()       GameActive, starts `updater` (its first pass runs inside
//                     the call) and `boardCheckLooper` (begins with a wait),
//                     canMove true, announces the start. A second call only logs.
//   onDestroy         clears QelUtils so nothing reads a gone level.
// No board class has a per-frame callback: all board work runs in the two
// polling routines (every gameUpdateSpeed / matchCheckSpeed seconds of scaled
// time) and in the pieces' pointer events. Each pass sets its skip flag
// (DotCheckGravity, DotCheckBoard) when it begins and clears it when it found
// work; anything that changes the board clears them; in GameFinalizing both
// passes run on every tick. Both routines end at GameOver.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardEnums.hpp"
#include "board/BoardGrid.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class Board;
class SubBoardPanel;
class PieceDefinition;
class PanelDefinition;
class SubPanelDefinition;
class GameUIManager;

class GameManager : public engine::Component {
public:
    // --- fields, in declaration order (the scene values come from the level file)
    bool isPiecePosui = false;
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
    engine::Ref<engine::SceneObject> topTargetPos, bound_top, bound_right, flyupSprite, bearTransform, bearTransform1;
    engine::Ref<engine::SceneObject> Refreash;
    std::vector<int> slotList;
    bool draggFlag = false;
    engine::Ref<engine::SceneObject> DianjiTishikuang;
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
    void onDestroy() override;

    void initializeGame();
    void preGameSetup();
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
    // The board changed: the current hint is dropped and the move search forgotten.
    void notifyBoardHasChanged();

    // --- the passes the polling routines run (GameManagerPasses.cpp)
    void gravityCheck();
    void detectPossibleMoves();
    void boardChecker();
    // How many cells that need a piece lie below (x, y) in the gravity
    // direction and can be reached from it.
    int countBlockedUnfilled(int x, int y, bool countOnlyReachable) const;
    // Offers the runs through (xPos, yPos) to kind `checkNum`; false when it accepted them.
    bool validateMatch(int checkNum, int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y,
                       std::vector<Board*>& TRBL, std::vector<Board*>& TLBR);

    // The manager object's transform applied to a local position.
    engine::Vec3 toWorld(engine::Vec3 local) const;

private:
    void buildGrid();
    bool started_ = false;
};

// The running level's manager (QelUtils::gm), or null outside a level.
GameManager* currentGameManager();

} // namespace game
