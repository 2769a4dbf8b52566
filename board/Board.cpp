// Set-up, navigation and predicates of a cell.
#include "board/Board.hpp"

#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/VisualManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace game {

// The world position is worked out before the label and the piece are made, because both are
// placed at it. Without a manager the local position serves as the world position.
Board::Board(GameManager* gameManager, CellRef boardPosition, engine::Vec3 pos)
    : localPos(pos), arrayRef(boardPosition), gm(gameManager) {
    position = gm ? gm->toWorld(localPos) : localPos;
    makeScoreLabel();
    setupPanelsAndPieces();
}

// Defined here, where BoardPanel is a complete type; the unique_ptr member cannot delete a type
// that is only forward-declared.
Board::~Board() = default;

// The label is optional: with no template, no copy or no HUDPopUp on it, scoreHUD stays null and
// the cell works without one. Later users have to test it, as refreshBoardPosition does.
void Board::makeScoreLabel() {
    VisualManager* vm = RunningLevel::vm.get();
    if (!vm || vm->scoreHUD.empty()) {
        engine::Log::info("No scoreHUD prefab detected...");
        return;
    }
    engine::SceneObject* copy = engine::Engine::get().instantiate(vm->scoreHUD, gm ? gm->gameObject() : nullptr);
    if (!copy) return;
    copy->transform().setPosition(position);
    scoreHUD = copy->getComponentByClass("HUDPopUp");
    if (!scoreHUD) engine::Log::info("scoreHUD 'HUDPopUp' script missing from prefab~!!");
}

// A null piece is accepted and empties the cell, but still marks it active. ignoreNotifyOnce lasts
// for one call: it is cleared here whether or not there was a manager to notify.
void Board::setPiece(std::shared_ptr<GamePiece> p) {
    piece_ = std::move(p);
    if (!ignoreNotifyOnce && gm) gm->notifyBoardHasChanged();
    isActive = true;
    ignoreNotifyOnce = false;
    if (piece_) piece_->master = this;
}

PieceDefinition* Board::pd() const { return piece_ ? piece_->pd : nullptr; }
// A piece without a definition counts as empty. When this is true both piece_ and its pd are
// non-null, which is what lets callers use pd() without a further test.
bool Board::isFilled() const { return piece_ && piece_->pd; }
bool Board::justCreated() const { return isFilled() && piece_->justCreated; }
PanelDefinition* Board::pnd() const { return panel ? panel->pnd() : nullptr; }

// --- walls around the cell
SubBoardPanel* Board::subPanelTop() const { return gm ? gm->subPanelV(x(), y() + 1) : nullptr; }
// Neighbours share one wall object: the bottom wall of cell (2,4) is subPanelV(2,4), which is also
// what subPanelTop gives for cell (2,3).
SubBoardPanel* Board::subPanelBottom() const { return gm ? gm->subPanelV(x(), y()) : nullptr; }
SubBoardPanel* Board::subPanelLeft() const { return gm ? gm->subPanelH(x(), y(), 0) : nullptr; }
SubBoardPanel* Board::subPanelRight() const { return gm ? gm->subPanelH(x() + 1, y(), 0) : nullptr; }
// Reads the same slot as subPanelLeft; syncSubPanelReference uses one or the other depending on
// the board type, so the slot is not tied twice.
SubBoardPanel* Board::subPanelBottomLeft() const { return gm ? gm->subPanelH(x(), y(), 0) : nullptr; }
SubBoardPanel* Board::subPanelTopLeft() const { return gm ? gm->subPanelH(x(), y() + 1, 1) : nullptr; }
SubBoardPanel* Board::subPanelTopRight() const {
    // Even columns sit half a cell higher, so their upper right neighbour is one row up. Cell
    // (2,3) gives subPanelH(3,4,0), the bottom left wall of cell (3,4); cell (3,3) gives
    // subPanelH(4,3,0), that of cell (4,3).
    const int e = x() % 2 == 0 ? 1 : 0;
    return gm ? gm->subPanelH(x() + 1, y() + e, 0) : nullptr;
}
SubBoardPanel* Board::subPanelBottomRight() const {
    // The same shift as for the top right wall: cell (2,3) gives subPanelH(3,4,1), which is the
    // top left wall of its lower right neighbour (3,3).
    const int e = x() % 2 == 0 ? 1 : 0;
    return gm ? gm->subPanelH(x() + 1, y() + e, 1) : nullptr;
}

// --- set-up
void Board::setupPanelsAndPieces() {
    // Entry 0 of each type list is the starting kind. With an empty list the definition is null,
    // and the cell then counts as unfilled although it holds a piece object.
    PieceDefinition* normal = gm && !gm->pieceTypes.empty() ? gm->pieceTypes[0] : nullptr;
    const int colour = gm ? gm->ranType() : 0;
    setPiece(std::make_shared<GamePiece>(normal, this, colour, position));
    PanelDefinition* basic = gm && !gm->panelTypes.empty() ? gm->panelTypes[0] : nullptr;
    panel = std::make_unique<BoardPanel>(basic, 0, this);
}

void Board::initNeighbourReferences() {
    // All links are cleared first, so this can run again after the board changes. It asks the
    // manager for the other cells, so they must exist by then.
    top = bottom = left = right = topLeft = topRight = bottomLeft = bottomRight = nullptr;
    allNeighbourBoards.clear();
    if (!gm) return;
    const int w = gm->boardWidth, h = gm->boardHeight, cx = x(), cy = y();
    auto cell = [&](int ax, int ay) { return gm->board(ax, ay); };
    auto add = [&](Board* b) {
        if (b) allNeighbourBoards.push_back(b);
    };
    if (cy + 1 < h) top = cell(cx, cy + 1);
    if (cy >= 1) bottom = cell(cx, cy - 1);
    add(top);
    add(bottom);
    if (gm->boardType == BoardType::Square) {
        if (cx + 1 < w) right = cell(cx + 1, cy);
        if (cx >= 1) left = cell(cx - 1, cy);
        add(right);
        add(left);
        // On a square board the diagonals are linked but not added to allNeighbourBoards, which
        // holds the four side cells at most.
        bottomRight = cell(cx + 1, cy - 1);
        bottomLeft = cell(cx - 1, cy - 1);
        topRight = cell(cx + 1, cy + 1);
        topLeft = cell(cx - 1, cy + 1);
    } else {
        // yl is the row of the lower diagonal neighbours. Odd columns sit lower, so cell (3,2) has
        // yl 1 and touches rows 1 and 2 beside it, while cell (2,2) has yl 2 and touches rows 2
        // and 3.
        const int yl = cx % 2 == 1 ? cy - 1 : cy;
        // In row 0 of an odd column yl is -1: there are no lower diagonals, but the upper ones in
        // row 0 are still linked below.
        if (yl >= 0 && yl < h) {
            if (cx + 1 < w) bottomRight = cell(cx + 1, yl);
            if (cx >= 1) bottomLeft = cell(cx - 1, yl);
            add(bottomRight);
            add(bottomLeft);
        }
        if (yl + 1 < h) {
            if (cx + 1 < w) topRight = cell(cx + 1, yl + 1);
            if (cx >= 1) topLeft = cell(cx - 1, yl + 1);
            add(topRight);
            add(topLeft);
        }
    }
}

void Board::syncSubPanelReference() {
    allSubPanels.clear();
    if (!gm) return;
    auto tie = [&](SubBoardPanel* w, int master, SubPanelType type) {
        if (!w) return;
        // A wall learns its two cells from two calls, one from each side. Slot 0 takes the cell
        // that has the wall on its top or right side, slot 1 the one that has it on its bottom or
        // left, so the numbers passed below must stay in opposite pairs.
        w->masters[size_t(master)] = this;
        w->spt = type;
        allSubPanels.push_back(w);
    };
    if (gm->boardType == BoardType::Square) {
        tie(subPanelTop(), 0, SubPanelType::Horizontal);
        tie(subPanelBottom(), 1, SubPanelType::Horizontal);
        tie(subPanelLeft(), 1, SubPanelType::Vertical);
        tie(subPanelRight(), 0, SubPanelType::Vertical);
    } else {
        tie(subPanelTop(), 0, SubPanelType::Horizontal);
        tie(subPanelBottom(), 1, SubPanelType::Horizontal);
        // The upper left cell of this pair sees the wall as its bottom right and takes slot 0; the
        // lower right cell sees it as its top left and takes slot 1.
        tie(subPanelTopLeft(), 1, SubPanelType::TLBR);
        tie(subPanelBottomRight(), 0, SubPanelType::TLBR);
        tie(subPanelTopRight(), 0, SubPanelType::TRBL);
        tie(subPanelBottomLeft(), 1, SubPanelType::TRBL);
    }
}

// Piece and panel hold plain back pointers to their cell, which have to be set again when either
// has been put into another cell.
void Board::syncReference() {
    if (piece_) piece_->master = this;
    if (panel) panel->master = this;
    syncSubPanelReference();
}

void Board::init(bool panelsMade) {
    if (piece_) piece_->init();
    if (!panel) return;
    if (panelsMade)
        panel->settleOnPieces();
    else
        panel->initPanels();
}

void Board::onGameStart() {
    if (isFilled()) pd()->onGameStart(this);
    if (pnd()) pnd()->onGameStart(this);
}

engine::Vec3 Board::computeLocalPosition(const GameManager& g, int cx, int cy) {
    const float w = float(g.boardWidth), h = float(g.boardHeight), s = g.size;
    // Centres the grid on the origin: with 8 columns, column 0 lies at -3.5 sizes and column 7 at
    // +3.5.
    if (g.boardType == BoardType::Square) return {(cx - w * 0.5f + 0.5f) * s, (cy - h * 0.5f + 0.5f) * s, 0};
    // Even columns are raised by half a cell against odd ones: with 8 rows, row 0 is at -3.25
    // sizes in an even column and -3.75 in an odd one. initNeighbourReferences relies on this same
    // parity.
    const float c = cx % 2 == 0 ? 0.75f : 0.25f;
    return {(cx - w * 0.5f + 0.5f) * 0.865f * s, (cy - h * 0.5f + c) * s, 0};
}

void Board::refreshBoardPosition() {
    if (!gm) return;
    localPos = computeLocalPosition(*gm, x(), y());
    position = gm->toWorld(localPos);
    if (scoreHUD) {
        scoreHUD->transform().setPosition(position);
        scoreHUD->callMethod("setUp");
    }
    // Only the piece's stored position is updated here; its scene object is not moved by this
    // method.
    if (isFilled()) piece_->position = position;
    if (panel) panel->createPanels();
}

// --- navigation
Board* Board::boardEnumToReference(BoardDirection d) const {
    switch (d) {
    case BoardDirection::Top: return top;
    case BoardDirection::Bottom: return bottom;
    case BoardDirection::Left: return left;
    case BoardDirection::Right: return right;
    case BoardDirection::BottomRight: return bottomRight;
    case BoardDirection::BottomLeft: return bottomLeft;
    case BoardDirection::TopLeft: return topLeft;
    case BoardDirection::TopRight: return topRight;
    case BoardDirection::Null: return nullptr;
    }
    return nullptr;
}

BoardDirection Board::neighbourBoardToEnum(const Board* bRef) const {
    // Relies on the eight directions having the values 0 to 7. The first link that matches wins.
    for (int d = 0; d < 8; ++d)
        if (boardEnumToReference(BoardDirection(d)) == bRef) return BoardDirection(d);
    return BoardDirection::Null;
}

Board* Board::getBoardFromDirection(BoardDirection d, int distance) const {
    if (d == BoardDirection::Null) return nullptr;
    Board* at = boardEnumToReference(d);
    // The first link is already taken, so distance 3 makes two more hops. A distance of 1 or less
    // gives the direct neighbour, and running off the board gives null.
    for (int i = 1; i < distance && at; ++i) at = at->boardEnumToReference(d);
    return at;
}

std::vector<Board*> Board::getAllBoardInDirection(BoardDirection d) const {
    std::vector<Board*> out;
    for (Board* at : cellsToward(d)) out.push_back(at);
    return out;
}

SubBoardPanel* Board::getSubPanelFrom(BoardDirection d) const {
    switch (d) {
    case BoardDirection::Top: return subPanelTop();
    case BoardDirection::Bottom: return subPanelBottom();
    case BoardDirection::Left: return subPanelLeft();
    case BoardDirection::Right: return subPanelRight();
    case BoardDirection::BottomRight: return subPanelBottomRight();
    case BoardDirection::BottomLeft: return subPanelBottomLeft();
    case BoardDirection::TopLeft: return subPanelTopLeft();
    case BoardDirection::TopRight: return subPanelTopRight();
    case BoardDirection::Null: return nullptr;
    }
    return nullptr;
}

SubBoardPanel* Board::getSubPanelBetween(const Board* neighbour) const {
    // A cell that is not a neighbour has no wall between (a null answer from
    // neighbourBoardToEnum would otherwise name the first missing link).
    if (!neighbour) return nullptr;
    return getSubPanelFrom(neighbourBoardToEnum(neighbour));
}

// --- predicates
bool Board::canBeMatched() const {
    // isFilled has to come before the tests that read piece_ and its definition. Pieces just
    // created, moving or waiting for a marked destruction are kept out of matches.
    return panel && panel->isMatchable() && isFilled() && !piece_->justCreated && !isFalling && !piece_->markedForDestroy &&
           piece_->pd->standsInRuns();
}

bool Board::canBeMatched(const SubBoardPanel* subPanelRef) const {
    // No wall means nothing in the way. The cast is needed because isMatchable is not a const
    // method.
    if (subPanelRef && !const_cast<SubBoardPanel*>(subPanelRef)->isMatchable()) return false;
    return canBeMatched();
}

bool Board::allowGravity() const {
    return panel && panel->isStealable() && isFilled() && !isFalling && piece_->pd->allowGravity;
}

// isBeingDelayed keeps a second refill from being started for a cell that already has one on its
// way.
bool Board::replacementNeeded() const { return panel && panel->allowsGravity() && !isBeingDelayed && !isFilled() && !isFalling; }

} // namespace game
