/*
 * Shows one pet at a time with the bar that fits its ownership. start() reads the stored pets and
 * opens on the chosen id; after that ShowPetInfo() switches the figure, records it in PetGameData
 * for other displays to read and, for an owned pet, passes it to the data hub and the pet room.
 * Opening through InitPetShow() stores no choice.
 */
#include "pets/PetInfoManager.hpp"

#include <charconv>

#include "pets/PetAnimationControl.hpp"
#include "pets/PetRoomScript.hpp"
#include "pets/SkillInfo.hpp"
#include "pets/UpgradePet.hpp"
#include "platform/core/Log.hpp"
#include "state/AudioPlayer.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"
#include "state/VorelinData.hpp"

namespace game {

PetInfoManager::PetInfoManager() {
    // The index may arrive as text or as an int; an argument of another type is ignored.
    registerMethod("ShowPetInfo", [this](const std::any& a) {
        if (const std::string* s = std::any_cast<std::string>(&a)) ShowPetInfo(*s);
        else if (const int* n = std::any_cast<int>(&a)) ShowPetInfo(std::to_string(*n));
    });
}

void PetInfoManager::start() {
    if (!VorelinData::open()) return;
    bool found = false;
    data = VorelinData::fetch<PetsDataItem>(DataItemKeys::Pets_Data_PetsDatas, &found);
    if (!found) {
        engine::Log::info(VorelinData::kFetchFailedLine);
        return;
    }
    InitPetShow(PetGameData::current_click_pet_ID);
}

void PetInfoManager::InitPetShow(int chosen) {
    // An id that names no pet, such as -1, falls back to 0, which is then displayed without being
    // chosen.
    const int pet = PetGameData::isPet(chosen) ? chosen : 0;
    showOnly(pet);
    PetGameData::current_show_pet_id = pet;
    // The bar belongs to the pet shown, so a chosen pet opens on its upgrade bar.
    showBar(PetGameData::owned(pet));
}

void PetInfoManager::showOnly(int pet) {
    for (size_t i = 0; i < pets.size(); ++i)
        if (pets[i]) pets[i]->setActive(int(i) == pet);
}

void PetInfoManager::showBar(bool owned) {
    if (downBars[0]) downBars[0]->setActive(!owned);
    if (downBars[1]) downBars[1]->setActive(owned);
}

void PetInfoManager::ShowPetInfo(const std::string& num) {
    if (ap)
        if (auto* click = ap->entry("button_click")) click->play();
    int id = -1;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), id);
    // This check also guards the use of id as an index into pets below. Refused text leaves the
    // figure, the bar and the stored choice as they were.
    if (r.ec != std::errc() || !PetGameData::isPet(id)) {
        engine::Log::error("PetInfoManager.ShowPetInfo: \"" + num + "\" is not a pet");
        return;
    }
    showOnly(id);
    if (engine::SceneObject* shown = pets[size_t(id)].get()) {
        // A pet coming on show begins from Idle2, whatever state it was in when it was hidden.
        if (auto* anim = shown->getComponentInChildren<PetAnimationControl>(true)) anim->PetAnimState = PetAnimationState::Idle2;
    }
    PetGameData::current_show_pet_id = id;
    if (!PetGameData::owned(id)) {
        showBar(false);
        return;
    }
    showBar(true);
    // Reached for an owned pet alone, so looking at a locked one leaves the stored choice
    // untouched.
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->SetCurrentPetId(id);
    if (petRoom) petRoom->ChangePetKind(id);
}

// Closes at most one popup a call, upgrade panels before skill popups, so repeated presses take
// them off one by one. The search includes inactive objects, and activeInHierarchy() then passes
// over a panel that is switched on under a hidden pet.
bool PetInfoManager::closeOpenPopup() {
    for (UpgradePet* upgrade : gameObject()->getComponentsInChildren<UpgradePet>(true))
        for (const auto& panel : upgrade->upgradePanels)
            if (panel && panel->activeInHierarchy()) {
                panel->setActive(false);
                return true;
            }
    for (SkillInfo* skill : gameObject()->getComponentsInChildren<SkillInfo>(true))
        if (skill->skill_info && skill->skill_info->activeInHierarchy()) {
            skill->CloseSkillInfo();
            return true;
        }
    return false;
}

} // namespace game
