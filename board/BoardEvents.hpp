#pragma once
// What the board engine tells the level it is played in (the goals and the
// HUD stand above it), and the little it asks of them. The level's goal model
// carries it on the board's object, where GameManager finds it at creation;
// without one the board plays on its own and its reports go nowhere.
//
// Each report comes at the point of the board's own work that the level's
// answer belongs to, so the order of effects stays the board's:
//   boardCreated       creation, before the grid is built: the level's locator
//   boardBuilt         the end of creation, once the grid stands
//   movePlayed         a player move was counted and its hint taken away;
//                      before the kinds hear of the move
//   firstMatchAfterMove  the first match accepted after a player move
//   comboRaised        the combo rose above 1 with the combo text set
//   scoreChanged       a scored match or power raised the score to `score`
//   goalItemCollected  a piece or panel kind counted an item of the
//                      level's targets (the stars follow these)
//   goalItemArrived    a goal item's fly-up reached the HUD
//   noMoveCanCome      the board will never offer a move again
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class GameManager;

// Where a collected goal item flies: the HUD's icon for it, its slot, and on
// bear levels the bear.
struct GoalFlight {
    std::string icon;
    std::string set;                       // the sprite set of the icon; empty: the copy's own
    engine::SceneObject* slot = nullptr;
    engine::SceneObject* bear = nullptr;   // set on bear levels only
    engine::SceneObject* layer = nullptr;  // the HUD layer the flying copy goes under
};

class BoardEvents {
public:
    virtual ~BoardEvents() = default;

    virtual void boardCreated(GameManager& gm) {}
    virtual void boardBuilt(GameManager& gm) {}
    virtual void movePlayed(GameManager& gm) {}
    virtual void firstMatchAfterMove(GameManager& gm) {}
    virtual void comboRaised(int combo) {}
    virtual void scoreChanged(int64_t score) {}
    virtual void goalItemCollected() {}
    virtual void goalItemArrived() {}
    // The settled board has no move, nothing can refill it and the reshuffle
    // cannot change it: no move will ever come, and the level ends as lost.
    virtual void noMoveCanCome() {}

    // The obstacles still take their turns after the last move: no swap yet.
    virtual bool holdsMoves() const { return false; }
    // Destroyed pieces of the goal colours fly to the HUD.
    virtual bool collectsColours() const { return false; }
    virtual bool bearLevel() const { return false; }
    virtual bool climbingMonsterLevel() const { return false; }
    // The colour slots a climbing monster may take now; empty when none may spawn.
    virtual std::vector<int> climbingMonsterColours() { return {}; }
    // A hint marker from the HUD, or null.
    virtual engine::SceneObject* hintMarker() { return nullptr; }
    // The flight of a collected item of goal kind `kind` (colour or index
    // `slot`); false without a HUD.
    virtual bool goalFlight(int kind, int slot, GoalFlight& out) const { return false; }
};

} // namespace game

namespace game {

using CellRef = std::array<int, 2>;

// The in-level tutorial's hold on the player's swaps. The tutorial sits above
// the board, so it fills these in at start-up; left empty, no step ever runs
// and every swap is the player's own.
struct TutorialHooks {
    // A guided step runs now.
    static inline bool (*stepRunning)() = nullptr;
    // Whether the running step lets the swap of `pos` with `partner` go on.
    static inline bool (*allowsSwap)(const CellRef& pos, const CellRef& partner) = nullptr;
    // The board took the step's swap (a combination at once, or a swap that stood).
    static inline void (*swapTaken)() = nullptr;
    // The board's intro has brought it into place and the game began: a
    // guided level shows its first step now.
    static inline void (*introEnded)() = nullptr;

    static bool guided() { return stepRunning && stepRunning(); }
};

} // namespace game
