#pragma once
// One cell of the grid.
//
// A plain object owned by GameManager for the life of the level scene. It
// knows its grid and world position, its neighbours, the piece in it, its
// stack of panel layers and the walls on its sides, and carries the flags by
// which the board's routines coordinate:
//   isFalling       its piece is moving, or its removal is pending: matching and gravity skip it
//   isActive        it changed since the last match check (set by every piece assignment)
//   isBeingDelayed  a refill for it has been started and has not moved a piece yet
//   mustWait        a piece came to rest here since its last refill
// Grid: x is the column from the left, y the row from the bottom.
#include <memory>
#include <vector>

#include "board/BoardEnums.hpp"
#include "board/PieceDefinition.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"

namespace game {

class GameManager;
class GamePiece;
class BoardPanel;
class SubBoardPanel;
class PanelDefinition;

class Board {
public:
    // Fields in the order the board's readers know them.
    engine::Vec3 position;
    engine::Vec3 localPos;
    bool isFalling = false;
    bool isActive = true;
    bool isBeingDelayed = false;
    bool mustWait = true;
    CellRef arrayRef{0, 0};
    Board* top = nullptr;
    Board* bottom = nullptr;
    Board* left = nullptr;
    Board* right = nullptr;
    Board* topLeft = nullptr;
    Board* topRight = nullptr;
    Board* bottomLeft = nullptr;
    Board* bottomRight = nullptr;
    std::vector<Board*> allNeighbourBoards;
    GameManager* gm = nullptr;
    bool ignoreNotifyOnce = false;
    std::unique_ptr<BoardPanel> panel;
    // The cell's floating score label (the HUDPopUp on its copy of the
    // level's score-label template), looked up by class name.
    engine::Ref<engine::Component> scoreHUD;
    std::vector<SubBoardPanel*> allSubPanels;

    // Makes the cell's score label, an undressed normal piece of a random
    // colour and one basic panel layer at strength 0.
    Board(GameManager* gameManager, CellRef boardPosition, engine::Vec3 pos);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // --- the piece slot
    const std::shared_ptr<GamePiece>& piece() const { return piece_; }
    // Stores the piece, tells the manager the board changed (unless
    // ignoreNotifyOnce), marks the cell active and makes it the piece's master.
    void setPiece(std::shared_ptr<GamePiece> p);
    // Empties the slot without telling anyone: the piece moved on to another
    // cell, which has already reported the change.
    void clearPiece() { piece_.reset(); }

    PieceDefinition* pd() const;
    bool isFilled() const;
    bool justCreated() const;
    PanelDefinition* pnd() const;
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }

    SubBoardPanel* subPanelTop() const;
    SubBoardPanel* subPanelBottom() const;
    SubBoardPanel* subPanelLeft() const;
    SubBoardPanel* subPanelRight() const;
    SubBoardPanel* subPanelTopLeft() const;
    SubBoardPanel* subPanelBottomLeft() const;
    SubBoardPanel* subPanelTopRight() const;
    SubBoardPanel* subPanelBottomRight() const;

    // --- set-up
    void setupPanelsAndPieces();
    void initNeighbourReferences();
    void syncSubPanelReference();
    void syncReference();
    // Dresses the piece and draws the panel stack (before the first frame);
    // a stack the layout has drawn already is only settled on the pieces.
    void init(bool panelsMade = false);
    void onGameStart();
    void refreshBoardPosition();
    // The local position of cell (x, y) on the manager's board as it is now.
    static engine::Vec3 computeLocalPosition(const GameManager& gm, int x, int y);

    // --- navigation
    Board* boardEnumToReference(BoardDirection bd) const;
    BoardDirection neighbourBoardToEnum(const Board* bRef) const;
    Board* getBoardFromDirection(BoardDirection bd, int distance) const;
    std::vector<Board*> getAllBoardInDirection(BoardDirection bd) const;
    // The same cells, nearest first, followed link by link as the loop goes
    // (no list is made: the run tests walk from every cell many times a frame).
    class DirectionWalk {
    public:
        class iterator {
        public:
            Board* operator*() const { return at_; }
            iterator& operator++() {
                at_ = at_->boardEnumToReference(d_);
                return *this;
            }
            bool operator!=(const iterator& o) const { return at_ != o.at_; }

        private:
            friend class DirectionWalk;
            iterator(Board* at, BoardDirection d) : at_(at), d_(d) {}
            Board* at_;
            BoardDirection d_;
        };
        iterator begin() const { return {first_, d_}; }
        iterator end() const { return {nullptr, d_}; }

    private:
        friend class Board;
        DirectionWalk(Board* first, BoardDirection d) : first_(first), d_(d) {}
        Board* first_;
        BoardDirection d_;
    };
    DirectionWalk cellsToward(BoardDirection bd) const { return {boardEnumToReference(bd), bd}; }
    SubBoardPanel* getSubPanelFrom(BoardDirection bd) const;
    SubBoardPanel* getSubPanelBetween(const Board* neighbour) const;

    // --- damage and destruction
    void panelHit();
    void SplashDamage();
    void SplashDamageFromMatch(Board* matched);
    void destroyBox();
    void destroyBox_sign();
    void destroyBoxHorizontal();
    void destroyBox(float waittime);
    void forceDestroyBox();
    void destroyMarked();

    // --- conversion and reset
    void convertToSpecial(PieceDefinition* pd);
    void convertToSpecial(PieceDefinition* pd, int newSlotNum);
    void convertToSpecialNoDestroy(PieceDefinition* pd, int newSlotNum);
    void setSpecialPiece(PieceDefinition* pd);
    void reset(PieceDefinition* pd, int skinNum);
    void resetBoard(PieceDefinition* pd, int skinNum);
    // The same by kind class, looked up on the manager's piece holder.
    template <class T> void convertToSpecial() { convertToSpecial(kindOnHolder<T>()); }
    template <class T> void convertToSpecial(int newSlotNum) { convertToSpecial(kindOnHolder<T>(), newSlotNum); }
    template <class T> void convertToSpecialNoDestroy(int newSlotNum) { convertToSpecialNoDestroy(kindOnHolder<T>(), newSlotNum); }
    template <class T> void setSpecialPiece() { setSpecialPiece(kindOnHolder<T>()); }

    // --- spawning and moving
    void spawnNew(PieceDefinition* pd, engine::Vec3 pos, float dropSpeed, int skinNum);
    void spawnNewAppear(PieceDefinition* pd, float appearSpeed, int skinNum);
    void applyTweening(float dropSpeed);
    void applyTweeningAfterEffects(float effectSpeed, const std::vector<engine::Vec3>& path);
    static void appearTweeningSubFunction(float val, engine::SceneObject* go);

    // --- predicates
    bool canBeMatched() const;
    bool canBeMatched(const SubBoardPanel* subPanelRef) const;
    bool allowGravity() const;
    bool replacementNeeded() const;

private:
    enum class DestroyForm { Plain, Sign, Timed };
    void destroyWithTests(DestroyForm form, float waittime, bool leaveFalling);
    void destroyPiece(DestroyForm form, float waittime);
    void makeScoreLabel();
    template <class T> PieceDefinition* kindOnHolder() const;

    std::shared_ptr<GamePiece> piece_;
};

} // namespace game

#include "board/GameManager.hpp"

template <class T>
game::PieceDefinition* game::Board::kindOnHolder() const {
    return gm && gm->pieceManager ? gm->pieceManager->getComponent<T>() : nullptr;
}
