#include "level/DialogVeil.hpp"

namespace game {

// Passes this component's enable and disable on to the veil.
void DialogVeil::onEnable() {
    if (veil) veil->setActive(true);
}

void DialogVeil::onDisable() {
    if (veil) veil->setActive(false);
}

} // namespace game
