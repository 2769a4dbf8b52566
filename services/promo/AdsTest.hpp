#pragma once
// The promotion tester's panel: a row of immediate-mode buttons along the
// top of the screen (clear of the menu's buttons) that show the
// cross-promotion window, jump between the scenes at build indices 1, 2 and
// 0, and delete every stored preference. A tester's tool, never a player's: the game makes it only
// while the developer setting "promo.testPanel" is on (ensure()), and it
// draws nothing once the setting is off.
#include "platform/core/Component.hpp"
#include "platform/imgui/ImmediateGui.hpp"

namespace game::promo {

class AdsTest : public engine::Component, public engine::IImmediateGui {
public:
    // The hour the panel's show button passes on (the window's own time rule decides).
    static constexpr int kShowHour = 0;

    // The panel on a persistent object, when the developer setting is on; else null.
    static AdsTest* ensure();
    static bool allowed();

    void start() override;
    void onImmediateGui() override;

    void ShowPromoWindow(int hour);
    void TestScene();
    void AdsScene();
    void Back();
    void Clear();

private:
    engine::Routine watchCrossPromo();
    // The show button is drawn once the window's picture is ready.
    bool crossShown_ = false;
};

} // namespace game::promo
