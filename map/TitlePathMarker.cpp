/*
 * Places the marker from the newest open level, then either walks it one point forward or sets it
 * down at once. start() chooses between the two by TitlePath::isMoved, and DogMove() clears that
 * flag. Both ways get their target from pointOf(), so they end on the same spot.
 */
#include "map/TitlePathMarker.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/tween/Tween.hpp"
#include "state/GameDataManager.hpp"
#include "state/TitlePath.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

TitlePathMarker::TitlePathMarker() {
    registerRoutine("playNextLevel", [this](const std::any&) { return playNextLevel(); });
}

engine::Vec3 TitlePathMarker::pointOf(int entry) const {
    if (path.empty()) return transform().localPosition();
    // Clamping lets callers pass level arithmetic unchecked: with 10 points, entry 12 gives the
    // last one and -1 the first.
    entry = std::clamp(entry, 0, int(path.size()) - 1);
    const auto& point = path[size_t(entry)];
    if (!point) return transform().localPosition();
    const engine::Vec3 p = point->transform().localPosition();
    return {p.x, p.y + lift, transform().localPosition().z};
}

void TitlePathMarker::placeOn(int entry) { transform().setLocalPosition(pointOf(entry)); }

void TitlePathMarker::start() {
    const GameDataManager* hub = GameDataManager::Instance.get();
    current_level = hub ? hub->getCurrentLevelNum() : 1;
    levelOneButton = engine::Engine::get().find("1");
    if (levelOneButton) levelOneButtonPos = levelOneButton->transform().position().y;
    dogPos = transform().localPosition().y;
    // The walk's starting point: with newest level 5 this is entry 3, the point of level 4, and
    // DogMove() then goes to entry 4.
    placeOn(current_level > 1 ? current_level - 2 : 0);
    // No walk while the map's guide to a feature is still to be shown at this level.
    const int chosen = hub ? hub->getLevelNumber() : 0;
    if ((chosen == 11 && !Guidedata::guide_is_select_cookit) || (chosen == 8 && !Guidedata::guide_is_select_snow) ||
        (chosen == 5 && !Guidedata::guide_is_select_spin))
        TitlePath::isMoved = false;
    if (TitlePath::isMoved)
        DogMove();
    else
        placeOn(current_level - 1);
}

void TitlePathMarker::DogMove() {
    const GameDataManager* hub = GameDataManager::Instance.get();
    const int c = hub ? hub->getCurrentLevelNum() : 1;
    // A level equal to the path's size or beyond it is placed without a walk.
    if (c > 0 && c < int(path.size())) {
        walking_ = true;
        engine::Tween::moveLocal(gameObject(), pointOf(c - 1), 1.5f).setOnComplete([this] { walking_ = false; });
        startRoutine("playNextLevel");
    } else {
        placeOn(c - 1);
    }
    // Cleared on both branches, so one win gives at most one walk.
    TitlePath::isMoved = false;
}

engine::Routine TitlePathMarker::playNextLevel() { co_await engine::WaitForSeconds(2.0); }

} // namespace game
