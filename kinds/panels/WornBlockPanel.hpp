#pragma once
// A block over a cell that hits and adjacent matches wear down one point at a
// time: it holds no piece that can move, match or be swapped, and only its
// hit sound and effect (and whether a refill may fill the cell) differ by kind.
#include <string>

#include "board/BoardEnums.hpp"
#include "kinds/panels/SolidObstaclePanel.hpp"

namespace game {

class WornBlockPanel : public SolidObstaclePanel {
public:
    // A match beside it wears it down.
    bool splashDamage(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

protected:
    WornBlockPanel(std::string hitSound, animType hitEffect, bool fillable)
        : SolidObstaclePanel(fillable), hitSound_(std::move(hitSound)), hitEffect_(hitEffect) {}

private:
    std::string hitSound_;
    animType hitEffect_;
};

} // namespace game
