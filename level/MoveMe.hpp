#pragma once
// The board intro: the board slides from above into its place (where the
// scene put it) over 1 s, after a 2 s wait when a pet is taken, and its
// arrival starts the game, once. A level that is already running when the
// intro would begin (it started itself) keeps its board where it is; until
// then, from the level's first picture on, the board waits above the screen.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class GameUIManager;
class WinningConditions;

class MoveMe : public engine::Component {
public:
    engine::Ref<GameUIManager> gum;
    engine::Ref<WinningConditions> wc;
    // Where the board comes from, relative to its resting place (world units).
    engine::Vec3 fromOffset{0, 9, 0};
    float moveSeconds = 1;
    float petWaitSeconds = 2;

    MoveMe();
    void start() override;
    void lateUpdate() override;
    void onCompelet();

private:
    engine::Routine MovePanel();
    void move();
    void drawAtRestShifted();
    engine::Vec3 rest_{};
    bool arrived_ = false;
    bool liftDue_ = false;          // the board goes above the screen for the first draw
    bool liftedForPicture_ = false; // and back in its place after it
    bool moving_ = false;           // the tween brings it in
    bool drawnAtRest_ = false;      // the draw sees it in its place, shifted
    engine::Vec3 tweenAt_{};        // where the tween has it meanwhile
};

} // namespace game
