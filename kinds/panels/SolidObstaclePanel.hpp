#pragma once
// A solid obstacle over a cell: pieces neither fall into it nor out of it,
// and it holds no piece that can match, be swapped or be destroyed; only
// whether a reset may put a piece there differs by kind.
#include "board/PanelDefinition.hpp"

namespace game {

class SolidObstaclePanel : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel*) override { return false; }
    bool isMatchable(BoardPanel*) override { return false; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return false; }
    bool isStealable(BoardPanel*) override { return false; }
    bool isFillable(BoardPanel*) override { return fillable_; }
    bool isSolid(BoardPanel*) override { return true; }

protected:
    explicit SolidObstaclePanel(bool fillable = false) : fillable_(fillable) {}

private:
    bool fillable_;
};

} // namespace game
