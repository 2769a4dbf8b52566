/*
 * Sets three star sprites from the first number in the button's level row; without a record or a
 * usable row they stay as they were.
 */
#include "map/ScoreStarFromMemory.hpp"

#include "map/ButtonSprite.hpp"
#include "map/FrontKit.hpp"
#include "platform/ui/UISprite.hpp"

namespace game {

void ScoreStarFromMemory::start() {
    data = front::sharedGlobal();
    if (data) ShowStar();
}

void ScoreStarFromMemory::ShowStar() {
    const auto* button = getComponent<ButtonSprite>();
    const int n = button ? button->level() : 0;
    const auto& rows = *data->level_infos;
    // Levels count from 1 and rows from 0: level 5 reads rows[4].
    if (n < 1 || size_t(n) > rows.size() || rows[size_t(n - 1)].empty()) return;
    const int stars = rows[size_t(n - 1)][0];
    if (stars < 0 || stars > 3) return;
    engine::Ref<engine::UISprite>* row[3] = {&stars_1, &stars_2, &stars_3};
    for (int i = 0; i < 3; ++i)
        if (*row[i]) (*row[i])->setSpriteName(i < stars ? fullStar : emptyStar);
}

} // namespace game
