#pragma once
// The combo text's marker for the board: while the level's combo text
// carries one, each combo above 1 restarts the HUD's combo display.
#include "platform/core/Component.hpp"

namespace game {

class ComboPopUp : public engine::Component {};

} // namespace game
