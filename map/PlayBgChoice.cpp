/*
 * Shows one of two pictures at start; a pet ID of -1 means none.
 */
#include "map/PlayBgChoice.hpp"

#include "map/FrontKit.hpp"
#include "state/PetGameData.hpp"

namespace game {

void PlayBgChoice::start() {
    if (PetGameData::current_click_pet_ID == -1)
        front::show(Child, true);
    else
        front::show(ChildAndPets, true);
}

} // namespace game
