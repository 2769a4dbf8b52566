#pragma once
// The social developer console: 23 immediate-mode buttons in two columns,
// each calling one wrapper operation with fixed test arguments (one loads
// the scene "InteractiveConsole", which the game does not have: the load is
// refused with a log line and the scene stays).
//
// A developer's tool, never a player's: it draws only while the developer
// setting "social.developerConsole" is on, and the game makes it only then
// (ensure()). Its app id and test recipient come from the settings too.
#include "platform/core/Component.hpp"
#include "platform/imgui/ImmediateGui.hpp"

namespace game {

class GuiManager : public engine::Component, public engine::IImmediateGui {
public:
    float ButtonHeight = 0;
    float ButtonWidth = 0;

    // The console on a persistent object, when the developer setting is on; else null.
    static GuiManager* ensure();
    static bool allowed();

    GuiManager();
    void start() override;
    void onImmediateGui() override;

private:
    void measure();
};

} // namespace game
