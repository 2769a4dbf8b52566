#pragma once
// The pet panel's small displays, each polling what it shows:
// - PetInfoLevel: "Lv." and the shown pet's level, every sixth frame;
// - PetChoice: marks the chosen pet's entry before the first frame;
// - PetDataManager: the lock mark "PetLockBg" of one pet's entry, shown
//   while that pet is not owned, checked whenever the entry shows;
// - PetPanelCoinNum: the player's coins (a plain number at first, then in
//   the grouped coin format every sixth frame);
// - UnlockUpgradeSlider: the marks of the skills a pet unlocks at levels 5
//   and 8, every sixth frame.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace engine {
class Label;
}

namespace game {

class PetInfoLevel : public engine::Component {
public:
    engine::Label* lbl = nullptr;
    void start() override;
    void update() override;
};

class PetChoice : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Pets;
    void start() override;
};

class PetDataManager : public engine::Component {
public:
    int PetId = 0;
    void onEnable() override;
};

// The panel's purse, in the coin count format from the first frame it is
// drawn (the stored coins fetched when it first shows), then every sixth.
class PetPanelCoinNum : public engine::Component {
public:
    void onEnable() override;
    void update() override;

private:
    bool fetched_ = false;
    void show();
};

class UnlockUpgradeSlider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LockSlider_5, UnlockSlider_5, LockSlider_8, UnlockSlider_8;
    void update() override;
};

} // namespace game
