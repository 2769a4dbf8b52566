#pragma once
// What the special piece kinds (striped, bomb, colour bomb, six-match) share:
// the merge effects that fly into a new special, the whole-board freeze of a
// power, line sweeps and the flower redirect, the diamond wave, goal counting
// when a special leaves, and the kind tests they use.
//
// Every function looks the running level up through QelUtils and does nothing
// outside a level, so routines that outlive a step may call them freely.
#include <memory>
#include <string>
#include <vector>

#include "board/BoardEnums.hpp"
#include "board/PieceDefinition.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class Board;
class GamePiece;
class GameManager;

// A kind whose effect templates the level scene must provide besides its skins.
class EffectTemplateSource {
public:
    virtual ~EffectTemplateSource() = default;
    virtual std::vector<std::string> effectTemplates() const = 0;
};

namespace special {

// --- kind tests
bool isStriped(const PieceDefinition* pd);
bool isFlowerCell(const Board* cell);

// --- merge effects
// The copy goes back to the "Particles" pool, or is destroyed without pools.
void onDestroyEffect(engine::SceneObject* go);
// Spawns `effect` at the piece's object (z lowered by 10) and, when the target
// cell has its default tile, moves it there in `time` (in-out sine), ending in
// onDestroyEffect. Without a template nothing is spawned.
void flyEffect(const std::string& effect, const GamePiece* from, Board* target, float time);
// One glow per colour slot: the default merge effects of the specials.
std::vector<std::string> defaultMergeEffects();
// The effect template of colour slot `slot` in `effects`, or empty.
std::string effectFor(const std::vector<std::string>& effects, int slot);
// flyEffect for every listed cell holding a piece whose kind is not special.
void flyMergeEffects(const std::vector<std::string>& effects, const std::vector<Board*>& cells, Board* centre, float time);

// --- board-wide flags
// After `time` seconds (0: the next frame) sets isFalling on every cell.
engine::Routine freezeBoard(float time, bool fall);
void setAllFalling(GameManager* gm, bool fall);

// --- sweeps
// The flower cell with the highest row in `cell`'s column other than `cell`;
// `cell` itself when it is the column's only flower (a hit there still
// reaches the column's flowers).
Board* highestOtherFlower(Board* cell);
enum class FlowerRule { None, Row, Column };
// Hands the cells beyond `from` in `dir` to destroyInTime, nearest first, at
// firstDelay, +0.1 s per cell; `skipFirst` passes over the first cell. Row
// sweeps send a flower cell's hit to the highest other flower of its column;
// column sweeps collect their highest flower cell into `columnFlower`.
void sweep(GameManager* gm, Board* from, BoardDirection dir, int score, FlowerRule rule, bool skipFirst,
           Board** columnFlower = nullptr);
// After both directions of a column sweep: its one flower hit.
void hitColumnFlower(GameManager* gm, Board* flower, int score);

// Every cell at row distance plus column distance d from pos is destroyed
// d x 0.05 s from now (the four mirrored cells of each (i, j), in order).
void diamondWave(GameManager* gm, const CellRef& pos, int score);

// --- goals
// A special leaving the board: the "set off" goal of `flyKind` when
// `collectGoal`, then (colourGoals) one count and fly-up per matching
// slotList entry, the colour fly-up waiting `colourWait`.
void countSpecialGoal(GamePiece* gp, int flyKind, bool collectGoal, bool colourGoals, float colourWait);
// A special's object leaves with its piece (a normal piece's removal delay
// does not apply to specials).
void removeObject(GamePiece* gp);
// The piece's object position, or its cell position without one.
engine::Vec3 piecePosition(const GamePiece* gp);

} // namespace special
} // namespace game
