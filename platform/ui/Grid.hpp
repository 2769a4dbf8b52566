#pragma once
// Lays its children out in cells: the first child at the origin, then along
// the row (Horizontal: to the right, rows going down) or the column (Vertical:
// downwards, columns going right), starting a new line after maxPerLine cells
// (0: one line). Hidden children are skipped unless hideInactive is off.
// Positions are applied at start, by reposition(), or at the next update
// after requestReposition() (children added this frame are then in place).
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };

class Grid : public Cloneable<Grid> {
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool sortByName = false;

    void reposition();
    void requestReposition() { pending_ = true; }
    // The children the grid places, in order.
    std::vector<SceneObject*> cells() const;

    void start() override { reposition(); }
    void update() override;

private:
    bool pending_ = false;
};

} // namespace engine
