/*
 * Moves the player between the pet popup, the pet panel, the pet shop and the play panel. Each
 * step shows one panel and hides another, and fromPlay_ remembers that the pet panel replaced the
 * play panel.
 */
#include "map/PanelPetAds.hpp"

#include "map/FrontKit.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/GameData.hpp"
#include "state/PetGameData.hpp"

namespace game {

PanelPetAds::PanelPetAds() {
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
    registerMethod("IknowBtnClick", [this] { IknowBtnClick(); });
    registerMethod("closePetPanel", [this] { closePetPanel(); });
    registerMethod("buyPet", [this] { buyPet(); });
    registerMethod("Back_BuyPetPanel", [this] { Back_BuyPetPanel(); });
    registerRoutine("ShowPetPanel", [this](const std::any&) { return ShowPetPanel(); });
}

void PanelPetAds::onEnable() {
    // petAds is a one-time request: it is cleared here, and an enable without it keeps the last
    // picture.
    if (!GameData::petAds) return;
    GameData::petAds = false;
    if (petBg && !bgs.empty()) petBg->setSpriteName(bgs[size_t(engine::Random::range(0, int(bgs.size())))]);
}

void PanelPetAds::putAway() {
    // Moved back first, so that the next opening starts from the closed place.
    transform().setLocalPosition(kClosedPlace);
    gameObject()->setActive(false);
}

void PanelPetAds::CLoseLayer() {
    front::play(ap, "panel_down");
    putAway();
}

void PanelPetAds::IknowBtnClick() {
    PetGameData::CurrentPageStay = 2;
    startRoutine("ShowPetPanel");
}

engine::Routine PanelPetAds::ShowPetPanel() {
    co_await engine::WaitForSeconds(0.5);
    openPetPanel();
    // Comes last because it switches off the object this routine runs on.
    putAway();
}

void PanelPetAds::openPetPanel() {
    front::show(PetPanel, true);
    front::show(playPanel, false);
    fromPlay_ = true;
}

void PanelPetAds::closePetPanel() {
    front::show(PetPanel, false);
    front::show(playPanel, true);
    fromPlay_ = false;
    // The play panel is open again: Escape closes it before it leaves the map.
    if (playPanel) GameData::isPanelOpen = true;
}

// fromPlay_ is left alone here and in Back_BuyPetPanel, so a detour through the shop keeps the way
// back to the play panel.
void PanelPetAds::buyPet() {
    PetGameData::CurrentPageStay = 3;
    front::show(PetPanel, false);
    front::show(BuyPetsPanel, true);
}

void PanelPetAds::Back_BuyPetPanel() {
    front::show(PetPanel, true);
    front::show(BuyPetsPanel, false);
}

} // namespace game
