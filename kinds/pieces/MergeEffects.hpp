#pragma once
// The glows that fly from the pieces of a run into the special it makes.
//
// Each looks the running level up through RunningLevel and does nothing outside a
// level, so routines that outlive a step may call them freely.
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class Board;
class GamePiece;

namespace special {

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
// The piece's object position, or its cell position without one.
engine::Vec3 piecePosition(const GamePiece* gp);

} // namespace special
} // namespace game
