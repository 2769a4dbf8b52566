/*
 * Plays a pet skill as a chain of callbacks. ProduceSkill() sends off the first trail, whose tween
 * calls ResetEffect() on landing; that starts the DeactivateSkill() routine, and a second tween
 * ends in ResetEffect1(), where boosters and moves are granted. Board pieces change earlier,
 * inside the routine. The skill number is handed along every link, while skill_sign keeps the
 * latest one for hiding its icon.
 */
#include "pets/PetSkillProduceInGame.hpp"


#include "board/Board.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenArgs.hpp"
#include "platform/ui/UIRoot.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
constexpr float kFirstSpeed = 1.5f, kRewardSpeed = 2, kCellSpeed = 1;
constexpr double kIconSeconds = 1.5, kConvertSeconds = 0.3;
} // namespace

// The tweens reach these two methods by name, so the names here and in the oncomplete calls must
// match or the chain stops midway. The skill number has to arrive as an int; another type is
// ignored.
PetSkillProduceInGame::PetSkillProduceInGame() {
    registerMethod("ResetEffect", [this](const std::any& a) {
        if (const int* n = std::any_cast<int>(&a)) ResetEffect(*n);
    });
    registerMethod("ResetEffect1", [this](const std::any& a) {
        if (const int* n = std::any_cast<int>(&a)) ResetEffect1(*n);
    });
}

void PetSkillProduceInGame::start() {
    // Noted before the first flight, because ResetEffect() returns the trail to this place for the
    // next one.
    if (TuoWeiEffect) temp_position = TuoWeiEffect->transform().position();
}

// A wired reference wins over the running level's own.
WinningConditions* PetSkillProduceInGame::goals() const { return WC ? WC.get() : WinningConditions::running.get(); }

void PetSkillProduceInGame::show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

engine::SceneObject* PetSkillProduceInGame::entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int i) const {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)].get() : nullptr;
}

engine::Vec3 PetSkillProduceInGame::throughCameras(engine::Vec3 world) {
    engine::Camera* main = engine::Camera::main();
    engine::UIRoot* root = engine::UIRoot::main();
    // Without both a main camera and a UI root the point is returned unchanged.
    if (!main || !root) return world;
    const engine::Vec3 screen = main->worldToScreenPoint(world);
    return root->screenToWorld({screen.x, screen.y});
}

void PetSkillProduceInGame::ProduceSkill(int skill_num) {
    // The first trail's landing drives everything that follows, so without that trail the skill
    // ends here and grants nothing.
    if (skill_num < 0 || skill_num >= kEffects || !TuoWeiEffect) return;
    engine::SceneObject* trail = TuoWeiEffect.get();
    const engine::Vec3 target = throughCameras(trail->transform().position());
    trail->setActive(true);
    engine::Tween::moveTo(trail, engine::TweenArgs()
                                     .position(target)
                                     .speed(kFirstSpeed)
                                     .easing("easeInOutSine")
                                     .oncomplete("ResetEffect", gameObject(), skill_num));
}

void PetSkillProduceInGame::ResetEffect(int skill_num) {
    if (TuoWeiEffect) {
        // Hidden before it is moved back, so the return is not drawn as a jump.
        TuoWeiEffect->setActive(false);
        TuoWeiEffect->transform().setPosition(temp_position);
    }
    skill_sign = skill_num;
    if (SkillEffect) {
        SkillEffect->setActive(true);
        if (auto* ps = SkillEffect->getComponent<engine::ParticleSystem>()) ps->play();
    }
    if (engine::SceneObject* icon = entry(SkillsImg, skill_num)) icon->setActive(true);
    startRoutine(DeactivateSkill(skill_num));
}

engine::Routine PetSkillProduceInGame::DeactivateSkill(int skill_num) {
    co_await engine::WaitForSeconds(kIconSeconds);
    engine::Vec3 target{};
    float speed = kRewardSpeed;
    if (skill_num == 0 || skill_num == 2 || skill_num == 7) {
        WinningConditions* wc = goals();
        if (wc) {
            // Cleared first so that a cell left from an earlier skill cannot pass for this one's:
            // if it is still null after the call, no piece was picked.
            wc->selected_temp = nullptr;
            if (skill_num == 0) wc->PetrandomSpecialABoard();
            else wc->PetrandomSpecialABoard_Bomb();
        }
        // No candy could change: the effect ends with its icon.
        if (!wc || !wc->selected_temp) {
            if (engine::SceneObject* icon = entry(SkillsImg, skill_sign)) icon->setActive(false);
            co_return;
        }
        const Board* cell = wc->selected_temp;
        // The position is taken before the wait, so the cell is not read again after it.
        target = throughCameras(cell->position);
        co_await engine::WaitForSeconds(kConvertSeconds);
        speed = kCellSpeed;
    } else {
        engine::SceneObject* to = entry(Skill_to_transform, skill_num);
        // A skill with no target of its own flies to the first trail's resting place, and its
        // reward is still granted on landing.
        target = to ? to->transform().position() : temp_position;
    }
    if (TuoWeiEffect1) {
        engine::SceneObject* trail = TuoWeiEffect1.get();
        trail->setActive(true);
        // Just x and y come from the target; the trail keeps its own depth.
        target.z = trail->transform().position().z;
        engine::Tween::moveTo(trail, engine::TweenArgs()
                                         .position(target)
                                         .speed(speed)
                                         .easing("easeInOutSine")
                                         .oncomplete("ResetEffect1", gameObject(), skill_num));
    } else {
        // With no second trail to land, the landing step runs at once so the reward is not lost.
        ResetEffect1(skill_num);
    }
    // This runs as the second trail sets off, since the routine does not wait for the tween to
    // finish.
    if (engine::SceneObject* icon = entry(SkillsImg, skill_sign)) icon->setActive(false);
}

void PetSkillProduceInGame::ResetEffect1(int skill_num) {
    show(TuoWeiEffect1, false);
    GameDataManager* hub = GameDataManager::Instance.get();
    // Takes the hub's add method as a member pointer and adds one; without a hub nothing is
    // granted.
    auto booster = [&](void (GameDataManager::*add)(int)) {
        if (hub) (hub->*add)(1);
    };
    auto movesBack = [&](int n) {
        if (WinningConditions* wc = goals()) wc->giveMovesBack(n);
    };
    switch (skill_num) {
    case 1: booster(&GameDataManager::addPropertyNumOne); break;
    case 3: booster(&GameDataManager::addPropertyNumNine); break;
    case 6: booster(&GameDataManager::addPropertyNumH); break;
    case 8: booster(&GameDataManager::addPropertyNumRef); break;
    case 4: movesBack(3); break;
    case 5: movesBack(2); break;
    // Skills 0, 2 and 7 end here: their piece was changed before the trail flew, so the landing
    // has nothing left to add.
    default: break;
    }
}

} // namespace game
