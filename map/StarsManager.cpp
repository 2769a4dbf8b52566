/*
 * The component polls instead of being told of changes: start() fetches the record once, update()
 * turns the current level number into a star count, and showStarRow does the switching for both
 * outcomes.
 */
#include "map/StarsManager.hpp"

#include "map/FrontKit.hpp"
#include "platform/core/Time.hpp"
#include "state/GameDataManager.hpp"

namespace game {

void showStarRow(const engine::Ref<engine::SceneObject>& first, const engine::Ref<engine::SceneObject>& second,
                 const engine::Ref<engine::SceneObject>& third, int stars) {
    if (stars < 0 || stars > 3) return;
    front::show(first, stars >= 1);
    front::show(second, stars >= 2);
    front::show(third, stars >= 3);
}

void StarsManager::start() { data = front::fetchGlobal(); }

void StarsManager::update() {
    if (engine::Time::frameCount() % 6 != 0 || !data) return;
    const GameDataManager* hub = GameDataManager::Instance.get();
    const int level = hub ? hub->getLevelNumber() : 0;
    const auto& rows = *data->level_infos;
    // Level n is at index n - 1, so level 7 reads rows[6][0]; testing level < 1 first keeps 0 from
    // wrapping to a huge index.
    if (level < 1 || size_t(level) > rows.size() || rows[size_t(level - 1)].empty()) {
        showStarRow(stars_1, stars_2, stars_3, 0);
        return;
    }
    showStarRow(stars_1, stars_2, stars_3, rows[size_t(level - 1)][0]);
}

} // namespace game
