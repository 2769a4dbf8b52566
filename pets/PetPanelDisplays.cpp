/*
 * Keeps small labels and marks in step with pet data by reading it again instead of waiting to be
 * told of a change. The level label and the unlock marks follow the pet on display through
 * PetGameData, while the choice and lock marks are set when their component starts or is enabled.
 */
#include "pets/PetPanelDisplays.hpp"

#include "level/CoinFormat.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

namespace game {

namespace {
bool sixthFrame() { return engine::Time::frameCount() % 6 == 0; }
int shownLevel() { return PetGameData::petLevel(PetGameData::current_show_pet_id); }
} // namespace

void PetInfoLevel::start() { lbl = getComponent<engine::Label>(); }
void PetInfoLevel::update() {
    if (lbl && sixthFrame()) lbl->setText("Lv." + std::to_string(shownLevel()));
}

void PetChoice::start() {
    // With no pet chosen the id is -1, which matches no index, so every entry is hidden.
    for (size_t i = 0; i < Pets.size(); ++i)
        if (Pets[i]) Pets[i]->setActive(int(i) == PetGameData::current_click_pet_ID);
}

void PetDataManager::onEnable() {
    if (engine::SceneObject* lock = gameObject()->findChild("PetLockBg")) lock->setActive(!PetGameData::owned(PetId));
}

void PetPanelCoinNum::onEnable() {
    // Adding zero is done for the hub's fetch of the stored coins, before show() reads the count.
    // It is tried on the first showing and not again, even if there was no hub.
    if (!fetched_)
        if (GameDataManager* hub = GameDataManager::Instance.get()) hub->addCoins(0);
    fetched_ = true;
    show();
}
void PetPanelCoinNum::update() {
    if (sixthFrame()) show();
}
void PetPanelCoinNum::show() {
    if (auto* l = getComponent<engine::Label>()) l->setText(formatCoins(Commondata::coin_count));
}

void UnlockUpgradeSlider::update() {
    if (!sixthFrame()) return;
    const int level = shownLevel();
    auto pair = [](const engine::Ref<engine::SceneObject>& lock, const engine::Ref<engine::SceneObject>& open, bool on) {
        if (!lock || !open) return;
        open->setActive(on);
        lock->setActive(!on);
    };
    // At level 6 the first pair shows as open and the second as locked.
    pair(LockSlider_5, UnlockSlider_5, level >= 5);
    pair(LockSlider_8, UnlockSlider_8, level >= 8);
}

} // namespace game
