#pragma once
// The booster buttons' input, on the level's booster object beside
// PropertyControl.
//
// Every frame it reads the pointer (a finger counts as the left button):
// a press on one of the five booster buttons while the level plays (active
// and not paused) picks that booster. Refresh fires at once; the other four
// are taken in hand: their icon follows the pointer over the board, the
// preview marks the cells they would hit, and the release fires them on the
// cell under the icon. A button whose count is 0 buys one for its price
// instead, when the coins reach it (the next press picks it up); with fewer
// coins the press does nothing. A press on a button also drops the first tap
// of a two-tap swap.
//
// The cell under the icon is the nearest cell within half a cell of it, so a
// release fires at most once, even on the line between two cells. Nothing
// fires over a blocker or a hole, away from the board, while paused, once the
// level has stopped being active, or where the tutorial forbids it
// (BoosterGate).
#include <array>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Board;
class GameManager;
class PropertyControl;

class PropertyBoom : public engine::Component {
public:
    engine::Ref<PropertyControl> p_control;
    engine::Ref<engine::SceneObject> middle_sprites; // the icon that follows the pointer
    int current_tag = 0;                               // the booster in hand
    std::array<std::string, 4> property{};            // the icons of tags 2..5 (sprites of "icons")
    engine::Ref<engine::SpriteRenderer> sp_rend;
    bool middle_canmove = false;

    void start() override;
    void update() override;

    void touch_begin();
    void touch_move();
    void touch_end();

    void RefreshCanBuy() { buyOne(1); }
    void OneCanBuy() { buyOne(2); }
    void NineCanBuy() { buyOne(3); }
    void HorizontalCanBuy() { buyOne(4); }
    void VerticalCanBuy() { buyOne(5); }

    // Fires the booster in hand at cell (i, j), behind the tutorial's gate.
    void Property_Boom(int i, int j);

    // The nearest cell within half a cell of the world point, or null.
    static Board* cellUnder(const GameManager& gm, engine::Vec2 world);

private:
    // Buys one booster of the tag for its price; whether it did.
    bool buyOne(int tag);
    bool inHand() const;
    engine::Vec2 pointerWorld() const;
};

} // namespace game
