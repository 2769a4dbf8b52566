#include "level/TargetGetFromGame.hpp"

#include <algorithm>

#include "board/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"

namespace game {

void TargetGetFromGame::start() {
    if (!gm || !wc || !gm->gum) return;
    const GameUIManager& gum = *gm->gum;
    const auto& rows = gum.typeList;
    const size_t n = rows.size();
    if (n == 0 || n > TargetGroup.size() || !TargetGroup[n - 1]) return;
    TargetGroup[n - 1]->setActive(true);
    grouplist.clear();
    for (int c = 0; c < TargetGroup[n - 1]->childCount(); ++c) grouplist.push_back(TargetGroup[n - 1]->child(c));
    const bool wonBearLevel = wc->isAttackBearGame && wc->isPlayerWon();
    size_t k = 0;
    for (size_t i = 0; i < n && k < grouplist.size(); ++i) {
        const auto [kind, index, count] = rows[i];
        // Only a colour the level does not play is left out, whatever its place in the list.
        if (count <= 0 || (kind == 1 && index >= gm->NumOfActiveType)) continue;
        engine::SceneObject* slot = grouplist[k].get();
        if (!slot) continue;
        if (engine::SceneObject* bg = slot->findChild("bg"))
            if (auto* s = bg->getComponent<engine::UISprite>()) s->setSprite(gum.skinSet[size_t(std::clamp(kind, 0, 12))], gum.skinOf(kind, index));
        int got = 0;
        if (kind == 1) got = index >= 0 && index < 9 ? gm->matchCount[size_t(index)] : 0;
        else if (kind == 5) got = wc->isBossDead ? 1 : 0;
        else if (kind >= 1 && kind <= 12) got = count - wc->remainingOf(kind, index);
        const std::string suffix = k == 0 ? "" : " " + std::to_string(k);
        engine::SceneObject* enough = slot->findChild("enough" + suffix);
        engine::SceneObject* noenough = slot->findChild("noenough" + suffix);
        if (!enough || !noenough) {
            engine::Log::info("winpanel   missing done mark of slot " + std::to_string(k));
        } else {
            // On a bear level the colours are one goal, the bear's life: a
            // colour short of its count is made up by another's surplus, so
            // the bear beaten has met every colour row.
            const bool met = got >= count || (wonBearLevel && kind == 1);
            noenough->setActive(!met);
            enough->setActive(met);
        }
        if (engine::SceneObject* c = slot->findChild("count"))
            if (auto* label = c->getComponent<engine::Label>())
                label->setText(wonBearLevel ? std::to_string(got) : std::to_string(got) + " / " + std::to_string(count));
        k += 1;
    }
}

} // namespace game
