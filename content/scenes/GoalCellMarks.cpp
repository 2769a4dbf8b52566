/*
 * On start, reads both goal lists from the WinningConditions on its own object and places one
 * frame on the board cell of each entry. The cells are looked up through the GameManager beside
 * it, just once, so goals added later get no mark.
 */
#include "content/scenes/GoalCellMarks.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/SpriteTemplates.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"

namespace content {

void GoalCellMarks::start() {
    auto* gm = getComponent<game::GameManager>();
    auto* wc = getComponent<game::WinningConditions>();
    if (!gm || !wc) return;
    const std::string frame = game::KindCatalog::spritePath("board", "goal_cell");
    // The template has to exist before the loop instantiates it by this path.
    ensureSpriteTemplates({frame});
    for (const auto* goals : {&wc->treasureGoal, &wc->upMonsterGoal})
        for (const engine::Vec2& c : *goals) {
            game::Board* cell = gm->board(int(c.x), int(c.y));
            // A goal whose coordinates have no cell is skipped, and the rest still get their
            // marks.
            if (!cell) continue;
            engine::SceneObject* mark = engine::Engine::get().instantiate(frame, gameObject());
            if (!mark) continue;
            mark->setName("GoalCell");
            game::RunningLevel::autoScaleRatio(mark, 1.0f);
            // Behind the pieces, in front of the cell's own layers.
            mark->transform().setPosition({cell->position.x, cell->position.y, cell->position.z + 2});
        }
}

} // namespace content
