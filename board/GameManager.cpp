// Creation, set-up and start of the level's board.
#include "board/GameManager.hpp"

#include <algorithm>


#include "board/Board.hpp"
#include "board/BoardLayout.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/SubPanelDefinition.hpp"
#include "board/VisualManager.hpp"
#include "board/WeightedDraw.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "state/Commondata.hpp"

namespace game {

GameManager* currentGameManager() { return RunningLevel::gm.get(); }

// reserve sets aside room for nine weights but adds none, so the list stays empty until it is
// filled. The routine is registered under a name so that it can be started by that name; its
// argument is ignored.
GameManager::GameManager() {
    elementsWeights.reserve(9);
    registerRoutine("suggestPiece", [this](const std::any&) { return suggestPiece(); });
}
GameManager::~GameManager() = default;

// The order matters: RunningLevel::gm is set before anything that may ask for the running board,
// and the events are looked up before the first one is sent. boardCreated goes out while the grid
// is still unbuilt, boardBuilt once the cells and walls exist and the state is GamePending.
void GameManager::awake() {
    RunningLevel::gm = this;
    RunningLevel::forgetAbove();
    events_ = getComponent<BoardEvents>();
    // events_ is a raw pointer and cannot tell when its object is gone, so the same object is also
    // held through a Ref as a component.
    eventsOwner_ = dynamic_cast<engine::Component*>(events_);
    events().boardCreated(*this);
    RunningLevel::vm = getComponent<VisualManager>();
    BoardRelay::onPreGameStart();
    // No tap or press of an earlier level carries over into this one.
    Commondata::PieceX = Commondata::PieceY = -1;
    PieceTracker::resetDrag();
    totalWeight = 0;
    // Only the active colours count, and a short weight list is allowed: with 3 active and weights
    // 10, 20, 30, 40 the total is 60.
    for (int i = 0; i < NumOfActiveType && i < int(elementsWeights.size()); ++i) totalWeight += elementsWeights[size_t(i)];
    initializeGame();
    gameState = GameState::GamePending;
    canMove = false;
    events().boardBuilt(*this);
}

// Falls back to a shared BoardEvents when no level was found or its component has gone, so callers
// need no null test.
BoardEvents& GameManager::events() const {
    static BoardEvents alone;
    return events_ && eventsOwner_ ? *events_ : alone;
}

void GameManager::onDestroy() {
    // If another board has already taken over RunningLevel, its entries must survive the end of
    // this one.
    if (RunningLevel::gm.get() == this) RunningLevel::clear();
}

void GameManager::initializeGame() {
    // A padding of 20 percent gives a factor of 0.8.
    boxPadding = 1.0f - paddingPercentage / 100.0f;
    // A holder that is not set gives an empty list, so code that indexes the kinds must allow for
    // none.
    pieceTypes = pieceManager ? pieceManager->getComponents<PieceDefinition>() : std::vector<PieceDefinition*>{};
    panelTypes = panelManager ? panelManager->getComponents<PanelDefinition>() : std::vector<PanelDefinition*>{};
    subPanelTypes = subPanelManager ? subPanelManager->getComponents<SubPanelDefinition>() : std::vector<SubPanelDefinition*>{};
    audioScript = gameObject()->getComponentByClass("AudioPlayer");
    animScript = gameObject()->getComponentByClass("CustomAnimations");
    buildGrid();
}

// The wall grids are one larger than the board in both directions, so the last column and row also
// have a wall on their far side. A 4 by 4 board gets 25 walls in subPanelV and 25 in subPanelH, or
// 50 there on a hexagon board with its two layers.
void GameManager::buildGrid() {
    const int w = boardWidth, h = boardHeight;
    board = Grid2<Board>(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            board.put(x, y, std::make_unique<Board>(this, CellRef{x, y}, Board::computeLocalPosition(*this, x, y)));
    const int k = boardType == BoardType::Hexagon ? 2 : 1;
    subPanelV = Grid2<SubBoardPanel>(w + 1, h + 1);
    subPanelH = Grid3<SubBoardPanel>(w + 1, h + 1, k);
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y) {
            subPanelV.put(x, y, std::make_unique<SubBoardPanel>());
            for (int l = 0; l < k; ++l) subPanelH.put(x, y, l, std::make_unique<SubBoardPanel>());
        }
    // A second pass, because a cell's neighbours and walls can be linked only once they have all
    // been created.
    for (Board* b : cells()) {
        b->initNeighbourReferences();
        b->syncSubPanelReference();
    }
}

void GameManager::start() {
    const bool panelsMade = preGameSetup();
    // Cells are told whether a layout supplied the panels, so this has to follow preGameSetup.
    for (Board* b : cells()) b->init(panelsMade);
    currentPosition = transform().position();
    currentSize = size;
    slotList.clear();
}

bool GameManager::preGameSetup() {
    auto* layout = getComponent<BoardLayout>();
    if (!layout) return false;
    layout->setupGamePanels();
    layout->setupGamePieces();
    return true;
}

void GameManager::StartGame() {
    if (gameState != GameState::GamePending) {
        engine::Log::info("Game already started... cannot start the game again!");
        return;
    }
    // Set before the routines start, since the first updater pass runs inside startRoutine and
    // would otherwise still see GamePending.
    gameState = GameState::GameActive;
    startRoutine(updater());
    startRoutine(boardCheckLooper());
    canMove = true;
    BoardRelay::onGameStart();
}

Board* GameManager::iBoard(const std::array<int, 2>& arrayRef) const { return board(arrayRef[0], arrayRef[1]); }

engine::Vec3 GameManager::getBoardPosition(const std::array<int, 2>& p) const { return getBoardPosition(p[0], p[1]); }

// A missing cell gives the zero vector, which a caller cannot tell from a real cell at the origin.
engine::Vec3 GameManager::getBoardPosition(int x, int y) const {
    Board* b = board(x, y);
    return b ? b->position : engine::Vec3{};
}

void GameManager::refreshPosition() {
    for (Board* b : cells()) b->refreshBoardPosition();
}

engine::Vec3 GameManager::toWorld(engine::Vec3 local) const { return transform().transformPoint(local); }

int GameManager::ranType() const {
    if (isRandomElement) {
        // A negative colour count is clamped to 0 before the cast, which would otherwise turn it
        // into a huge size. A negative pick means the weights gave no result, and the uniform draw
        // takes over.
        const int pick = weightedPick(elementsWeights, size_t(NumOfActiveType > 0 ? NumOfActiveType : 0));
        if (pick >= 0) return pick;
    }
    return uniformColour();
}

// The active colours that have a skin, never beyond the six play colours:
// slots 6 and 7 (the egg and the hatched egg) are not drawn at random, and a
// skin list without them loses no play colour.
int GameManager::uniformColour() const {
    constexpr int kPlayColours = 6;
    const int skins = pieceTypes.empty() ? 0 : int(pieceTypes[0]->skin.size());
    // The smallest limit wins: 7 active colours with 8 skins give 6, and 5 active with 3 skins
    // give 3. Without any kinds the result is 0, the same value as the first colour slot.
    const int m = std::min({NumOfActiveType, skins, kPlayColours});
    if (m <= 0) return 0;
    return engine::Random::range(0, m);
}


void GameManager::endLevelWithoutMoves() { events().noMoveCanCome(); }

} // namespace game
