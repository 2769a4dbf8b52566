#pragma once
// The piece in a board cell: a kind, a colour slot and the scene object that shows it.
//
// A piece counts as present only while its kind (pd) is set. Destroying a
// piece clears the kind at once and leaves the empty record in its cell; a
// normal piece's object is hidden (pools) and removed 0.5 s later unless the
// piece got a kind again meanwhile (then it is shown again). Pieces are held
// by shared pointers so that routines and goal lists that still name a piece
// after it left the board read a record, never freed memory.
#include <memory>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class Board;
class PieceDefinition;

class GamePiece : public std::enable_shared_from_this<GamePiece> {
public:
    static constexpr const char* piecePoolName = "Pieces";

    int slotNum = 0;
    engine::Ref<engine::SceneObject> thisPiece;
    Board* master = nullptr;
    int64_t extraEffectID = 0;
    bool markedForDestroy = false;
    bool justCreated = false;
    // The piece was destroyed and its 0.5 s removal hold has not ended yet.
    bool removalPending = false;
    PieceDefinition* pd = nullptr;
    engine::Vec3 position;

    GamePiece(PieceDefinition* newPd, Board* newMaster, int type, engine::Vec3 newPosition);

    void init();
    // Builds the scene object from the kind's skin, fits it into the cell and
    // gives it a hit area and its PieceTracker. Nothing without a kind.
    void dressMe();
    // Removes the scene object (back to the pool, or destroyed).
    void destroyCall();
    void destroy();
    void destroy_sign();
    void destroy(float waittime);
    // End of the removal delay: shows the object if the piece has a kind again, else removes it.
    void DestroyThisPiece();
    // Kind cleared and object removed at once: no count, no hook, no effect.
    void removePiece();
    void resetMe(PieceDefinition* pieceType, int skinNum);
    void specialMe(PieceDefinition* specialType);

private:
    enum class Hook { Plain, Sign, Timed };
    void destroyWith(Hook hook, float waittime);
    void quietObject();
};

} // namespace game
