/*
 * Runs the steps after a level is chosen: brings the play panel in, shows a free pet once, and
 * sometimes offers the pet popup. offerPetAds only shows the popup and returns it; the caller
 * passes it to movePopupIn for the sound and the clip.
 */
#include "map/LevelChoice.hpp"

#include <algorithm>
#include <utility>

#include "map/FrontKit.hpp"
#include "map/PanelPlay.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "state/AudioPlayer.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/io/Prefs.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

void movePlayPanelIn(engine::SceneObject* o) {
    if (!o) return;
    if (auto* panel = o->getComponent<PanelPlay>()) {
        panel->setPanelLevelNum();
        panel->PlayMoveIn();
    }
}

void offerFreePet(int n) {
    const std::pair<int, const char*> freePets[] = {{6, "FreePet1"}, {24, "FreePet2"}};
    for (const auto& [lv, key] : freePets)
        if (n == lv && engine::Prefs::getInt(key, 0) == 0)
            if (engine::SceneObject* p = front::underUiRoot(lv == 6 ? "PanelFreePet" : "PanelFreePet2")) {
                p->setActive(true);
                // Stored only once the panel was found and shown, so a missing panel leaves the
                // offer open for the next choice of that level.
                engine::Prefs::setInt(key, 1);
            }
}

engine::SceneObject* offerPetAds() {
    // The draw is 0, 1 or 2, and a 1 ends the offer before the level is even looked at.
    if (engine::Random::range(0, 3) == 1) return nullptr;
    const GameDataManager* hub = GameDataManager::Instance.get();
    const auto& levels = GameData::PetAdsShowLevel;
    if (!hub || std::find(levels.begin(), levels.end(), hub->getLevelNumber()) == levels.end()) return nullptr;
    engine::SceneObject* popup = front::underUiRoot("PanelPetAds");
    if (!popup) return nullptr;
    GameData::petAds = true;
    popup->setActive(true);
    return popup;
}

engine::Routine movePopupIn(engine::SceneObject* p, engine::Ref<AudioPlayer> player) {
    // Held as a Ref and tested again after the wait, because the popup may be gone by then.
    engine::Ref<engine::SceneObject> popup = p;
    co_await engine::WaitForSeconds(0.5);
    front::play(player, "panel_up");
    if (popup)
        if (auto* clips = popup->getComponent<engine::AnimationClips>()) clips->play("playMoveIn");
}

} // namespace game
