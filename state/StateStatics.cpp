/*
 * Clears the plain static holders first and the singletons' statics last. Singleton objects are
 * only forgotten here, not destroyed, so one still in a loaded scene can be found again by
 * Instance().
 */
#include "state/StateStatics.hpp"

#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"
#include "state/PropertyData.hpp"
#include "state/Singleton.hpp"
#include "state/VorelinData.hpp"

namespace game {

void resetStateStatics() {
    GameData::reset();
    PropertyData::reset();
    PetGameData::reset();
    Commondata::reset();
    VorelinData::reset();
    GameDataManager::Instance.reset();
    AudioPlayer::reset();
    SingletonRegistry::resetAll();
}

} // namespace game
