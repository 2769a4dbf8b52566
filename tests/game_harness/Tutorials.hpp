#pragma once
// For tests that play guided levels for something else than their tutorial:
// the player has finished every tutorial, so levels open without one.
#include "state/GameDataManager.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

namespace testing_support {

inline void skipTutorials() {
    constexpr int last = game::GuideTypeData::kLevels - 1;
    if (game::GameDataManager* hub = game::GameDataManager::Instance.get()) hub->ChangeGuideLevelgameL(last);
    game::Guidedata::guide_and_level = last;
}

} // namespace testing_support
