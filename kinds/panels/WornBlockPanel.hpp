#pragma once
// A block over a cell that hits and adjacent matches wear down one point at a
// time: it holds no piece that can move, match or be swapped, and only its
// hit sound and effect (and whether a refill may fill the cell) differ by kind.
#include <string>

#include "board/BoardEnums.hpp"
#include "board/PanelDefinition.hpp"

namespace game {

class WornBlockPanel : public PanelDefinition {
public:
    bool allowsGravity(BoardPanel*) override { return false; }
    bool isMatchable(BoardPanel*) override { return false; }
    bool isSwitchable(BoardPanel*) override { return false; }
    bool isDestructible(BoardPanel*) override { return false; }
    bool isStealable(BoardPanel*) override { return false; }
    bool isFillable(BoardPanel*) override { return fillable_; }
    bool isSolid(BoardPanel*) override { return true; }
    // A match beside it wears it down.
    bool splashDamage(BoardPanel* bp) override;
    void playAudioVisuals(BoardPanel* bp) override;

protected:
    WornBlockPanel(std::string hitSound, animType hitEffect, bool fillable)
        : hitSound_(std::move(hitSound)), hitEffect_(hitEffect), fillable_(fillable) {}

private:
    std::string hitSound_;
    animType hitEffect_;
    bool fillable_;
};

} // namespace game
