/*
 * Writes skill values into labels by picking a row for the shown pet and a skill number, then
 * formatting it for a level. Pet and level are read from PetGameData at each call, so the polling
 * displays pick up a page turn or an upgrade by themselves. UpdateSkillNum takes its skill number
 * from that shared state too; the upgrade displays carry their own.
 */
#include "pets/PetSkillLabels.hpp"

#include "pets/PetSkillRows.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "state/PetGameData.hpp"

namespace game {

namespace {
int shownPet() { return PetGameData::current_show_pet_id; }
int shownLevel() { return PetGameData::petLevel(shownPet()); }
void write(const engine::Ref<engine::Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
} // namespace

void UpdateSkillNum::onEnable() {
    const int pet = shownPet(), skill = PetGameData::current_show_pet_skill;
    if ((pet == 9 && skill == 2) || (pet == 10 && skill == 3)) return;
    const PetSkillRow row = petSkillRow(pet, skill);
    if (auto* l = getComponent<engine::Label>(); l && row.table) l->setText(skillText(row, shownLevel(), ""));
}

void UpdateSkillCoinSingle::update() {
    const PetGameData::SkillTable* coins = petCoinTable(shownPet());
    // A pet without a coin table leaves the label's text as it is.
    if (!coins) return;
    if (auto* l = getComponent<engine::Label>()) l->setText(std::to_string(PetGameData::skillAt(*coins, shownLevel())));
}

void UpgradePetInfoPanelUiChange::update() {
    if (engine::Time::frameCount() % 6 != 0) return;
    const int level = shownLevel();
    if (level < 1) return;
    // Tested before the lookup, so the level + 1 written below goes no higher than 10.
    if (level >= 10) {
        gameObject()->setActive(false);
        return;
    }
    const PetSkillRow row = petSkillRow(shownPet(), skill_num);
    write(lv_before, "Lv." + std::to_string(level));
    write(lv_after, "Lv." + std::to_string(level + 1));
    write(lv_before_num, skillText(row, level, row.infoSuffix));
    write(lv_after_num, skillText(row, level + 1, row.infoSuffix));
}

void UpgradePetPanelUiChange::update() {
    const int level = shownLevel();
    if (level < 1) return;
    const PetSkillRow row = petSkillRow(shownPet(), skill_num);
    auto* bar = slider ? slider->getComponent<engine::ProgressBar>() : nullptr;
    if (level >= 10) {
        // The fixed 10 keeps both labels on the last value, with no lookup for a level beyond it.
        write(BeforeUpgradeLabel, skillText(row, 10, row.panelSuffix));
        write(AfterUpgradeLabel, skillText(row, 10, row.panelSuffix));
        if (bar) bar->setValue(1);
        if (engine::SceneObject* thumb = slider ? slider->findChild("SilderThumb") : nullptr) thumb->setActive(false);
        return;
    }
    write(BeforeUpgradeLabel, skillText(row, level, row.panelSuffix));
    write(AfterUpgradeLabel, skillText(row, level + 1, row.panelSuffix));
    // Level 1 gives 0.2 and each further level adds a tenth, so level 5 gives 0.6.
    if (bar) bar->setValue(0.1f + 0.1f * float(level));
}

} // namespace game
