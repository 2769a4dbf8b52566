#pragma once
// Base class of every piece kind.
//
// A kind is one shared component on the level's piece holder object; its
// position there is its kind index (GameManager::pieceTypes). Pieces point at
// their kind and keep only their colour slot and scene object, and the board
// reaches a kind only through the virtual operations below, so a kind decides
// which run makes it, what its destruction and swaps do and how it spawns.
//
// Operations, in the order of the table (a concrete kind overrides what it needs):
//   matchConditions      accept the runs through (xPos, yPos) found by checkPattern?
//                        Each list is empty or holds >= 2 cells, the centre excluded.
//                        True: the kind has already dealt with the centre; the caller
//                        scores and destroys the listed cells. False: nothing changed.
//   performPower         fire the kind's own effect just before the piece would be
//                        destroyed; true keeps the piece (it is marked for destroy).
//   powerMatched (x4)    the swap combination with the partner; `execute` false only
//                        asks. The first position is always the dragged piece's cell.
//   powerMatched (refs)  the same by cell refs and pieces, asked after both x4 calls.
//   onGameStart, onPieceCreated, onPieceDestroyed, onPieceDestroyed_sign,
//   onPieceDestroyed(gp, wait), onPieceClicked, onPlayerMove, onBoardStabilize,
//   splashDamage         hooks; empty here.
//   getSkin(num)         the template of skin `num`.
//   chanceToSpawnThis    a kind for a new piece at (x, y), or none to let the next kind answer.
//   skinToUseDuringSpawn the colour slot of such a piece; 0 here.
//   extraPiecePositioning after a piece object has been placed and fitted.
//   checkPattern         the run collector; answers FALSE when a match was made.
//   DelayDestroy         the 0.5 s removal of a destroyed non-special piece.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class Board;
class GamePiece;
class GameManager;

using CellRef = std::array<int, 2>;

class PieceDefinition : public engine::Component {
public:
    bool createdByMatch = true;
    bool isSpecial = false;
    // A special of this kind carries a real colour and stands in runs of it as
    // a normal piece does, so a run that clears it fires its power. Specials
    // without a colour of their own (colour bombs, six-match pieces, lollipops,
    // treasures) never join a run.
    bool joinsRuns = false;
    bool isDestructible = true;
    bool allowGravity = true;
    bool landslideEffect = false;
    bool ignoreReset = false;
    bool ignorePopSpecial = false;
    int scorePerCube = 0;
    // Template paths, one per colour slot or skin index.
    std::vector<std::string> skin;

    GameManager* gm() const;

    // Whether a piece of this kind may stand in a run of its colour slot.
    bool standsInRuns() const { return !isSpecial || joinsRuns; }

    // The kind's class name; class tests and same-class comparisons use it.
    virtual std::string kindClass() const { return className(); }

    // The few kinds the board's own passes treat apart, each answered by the
    // kind itself (the kinds stand above the board):
    //   isNormalPiece      the plain coloured piece, which hints look for
    //   isLollipop         a lollipop, wrapped or not: a destroy reaches it as a splash
    //   isWrappedLollipop  the wrapped one, which a line sweep unwraps by a splash
    //   isClimbingMonster  the climbing monster, moved by force and spawned by the board
    //   isClosedPopPiece   the closed pop piece
    //   isReshuffled       a piece the pair shuffle may exchange (normal, striped,
    //                      bomb and colour bomb)
    virtual bool isNormalPiece() const { return false; }
    virtual bool isLollipop() const { return false; }
    virtual bool isWrappedLollipop() const { return false; }
    virtual bool isClimbingMonster() const { return false; }
    virtual bool isClosedPopPiece() const { return false; }
    virtual bool isReshuffled() const { return false; }

    virtual bool matchConditions(int xPos, int yPos, std::vector<Board*>& linkedCubesX, std::vector<Board*>& linkedCubesY,
                                 std::vector<Board*>& linkedCubesTRBL, std::vector<Board*>& linkedCubesTLBR) = 0;
    virtual bool performPower(const CellRef& arrayRef) { return false; }
    virtual bool powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition* pdMain,
                              PieceDefinition* pdSub) {
        return false;
    }
    virtual bool powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp, GamePiece* otherGp) {
        return false;
    }
    virtual void onGameStart(Board* board) {}
    virtual void onPieceCreated(GamePiece* gp) {}
    virtual void onPieceDestroyed(GamePiece* gp) {}
    virtual void onPieceDestroyed_sign(GamePiece* gp) {}
    virtual void onPieceDestroyed(GamePiece* gp, float waittime) {}
    virtual void onPieceClicked(GamePiece* gp) {}
    virtual void onPlayerMove(Board* board) {}
    virtual void onBoardStabilize(Board* board) {}
    virtual void splashDamage(Board* board) {}
    // Entry `num` of `skin`; empty when out of range (the draws stay inside it).
    virtual std::string getSkin(int num);
    virtual PieceDefinition* chanceToSpawnThis(int x, int y) { return nullptr; }
    virtual int skinToUseDuringSpawn(int x, int y) { return 0; }
    virtual void extraPiecePositioning(engine::SceneObject* thisPiece) {}
    virtual bool checkPattern(int xPos, int yPos, int checkNum);
    virtual void DelayDestroy(GamePiece* gp);

    // The removal routine that DelayDestroy starts on this kind.
    engine::Routine DestroyPiece(std::shared_ptr<GamePiece> gp);
};

// The closed pop piece ends every run and is never a run's centre.
bool isPopPieceOff(const PieceDefinition* pd);

} // namespace game
