#pragma once
// Pets taken into a level through the real level scene: the chosen pet is
// owned, raised to a level and chosen through the game-data hub, as the pet
// screens do, before the level opens.
#include "tests/boosters/BoosterTestSupport.hpp"

#include "state/Commondata.hpp"
#include "state/PetGameData.hpp"

namespace pet_tests {

// No run anywhere and one move left (swap (2, 0) down), so the board never
// reshuffles while a test waits for a pet.
inline const std::vector<std::string> kQuiet7 = {"1131231", "2312312", "3123123", "1231231",
                                                 "2312312", "3123123", "1231231"};

class PetTest : public booster_tests::BoosterTest {
protected:
    // Owns and chooses `pet` at `level`; `firstDone`: its guaranteed first
    // chance firing is already spent.
    void takePet(int pet, int level, bool firstDone = false) {
        hub().BuyPets(pet);
        while (game::PetGameData::petLevel(pet) < level) hub().ChangePetLevel(pet);
        if (firstDone) hub().FirstTakePetValue(pet);
        hub().SetCurrentPetId(pet);
    }
    // Pieces of that kind on the board.
    int kindCount(const std::string& kind) {
        int n = 0;
        for (game::Board* b : gm()->cells()) n += b->isFilled() && b->pd()->kindClass() == kind ? 1 : 0;
        return n;
    }
    int specials() {
        return kindCount("HorizontalPiece") + kindCount("VerticalPiece") + kindCount("BombPiece") + kindCount("SpecialFive");
    }
    engine::SceneObject* petObject(int pet) {
        return engine::Engine::get().find("Pet" + std::to_string(pet + 1));
    }
};

} // namespace pet_tests
