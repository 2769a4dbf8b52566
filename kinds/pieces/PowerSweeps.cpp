/*
 * Turns a line of cells or the whole board into timed hits whose delay grows with the distance
 * from the source. Flower cells are treated apart: a row sweep redirects each hit at once, while a
 * column sweep only notes the highest flower, which the caller hands to hitColumnFlower once both
 * directions are done.
 */
#include "kinds/pieces/PowerSweeps.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/KindIs.hpp"
#include "board/PanelDefinition.hpp"
#include "kinds/panels/FlowerPanel.hpp"

namespace game::special {

bool isFlowerCell(const Board* cell) { return cell && isKind<FlowerPanel>(cell->pnd()); }

Board* highestOtherFlower(Board* cell) {
    Board* best = nullptr;
    for (BoardDirection dir : {BoardDirection::Top, BoardDirection::Bottom})
        for (Board* b : cell->getAllBoardInDirection(dir))
            if (isFlowerCell(b) && (!best || b->y() > best->y())) best = b;
    return best ? best : cell;
}

void sweep(GameManager* gm, Board* from, BoardDirection dir, int score, FlowerRule rule, bool skipFirst,
           Board** columnFlower) {
    if (!gm || !from) return;
    const std::vector<Board*> cells = from->getAllBoardInDirection(dir);
    for (size_t i = skipFirst ? 1 : 0; i < cells.size(); ++i) {
        Board* cell = cells[i];
        // The delay follows the index in the full list, so with skipFirst the first hit comes at
        // 0.1 s, not at 0.
        const float delay = 0.1f * float(i);
        if (rule != FlowerRule::None && isFlowerCell(cell)) {
            if (rule == FlowerRule::Row) {
                gm->destroyInTime(highestOtherFlower(cell), delay, score);
            } else if (columnFlower && (!*columnFlower || cell->y() > (*columnFlower)->y())) {
                *columnFlower = cell;
            }
            continue;
        }
        gm->destroyInTime(cell, delay, score);
    }
}

void hitColumnFlower(GameManager* gm, Board* flower, int score) {
    if (gm && flower && flower->y() > 0) gm->destroyInTime(flower, 0, score);
}

void diamondWave(GameManager* gm, const CellRef& pos, int score) {
    if (!gm) return;
    const int x = pos[0], y = pos[1];
    for (int i = 0; i < gm->boardWidth; ++i)
        for (int j = 0; j < gm->boardHeight; ++j) {
            // A cell two columns and one row away is hit after 0.15 s. Where i or j is 0 the
            // mirrored cells coincide, so pos itself is handed over four times.
            const float delay = float(i + j) * 0.05f;
            const int cells[4][2] = {{x - i, y - j}, {x + i, y + j}, {x - i, y + j}, {x + i, y - j}};
            for (const auto& c : cells)
                if (gm->board(c[0], c[1])) gm->destroyInTime(c[0], c[1], delay, score);
        }
}

} // namespace game::special
