#pragma once
// An edge between two adjacent cells, which may carry a wall kind.
//
// Every entry of the manager's two wall grids holds one from the start.
// masters[0] is the cell left of a Vertical edge, below a Horizontal one,
// below-left of a TRBL one and above-left of a TLBR one; masters[1] the cell
// on the other side; an entry is null on the board's border. A wall's skin is
// drawn at the middle of the cell side, turned to lie along it, at the master
// cell's depth + s + 2 (behind pieces, in front of the panels' back objects).
#include <array>

#include "board/BoardEnums.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class Board;
class SubPanelDefinition;

class SubBoardPanel {
public:
    static constexpr const char* panelPoolName = "Panels";

    int durability = 0;
    std::array<Board*, 2> masters{nullptr, nullptr};
    SubPanelType spt = SubPanelType::Vertical;
    engine::Ref<engine::SceneObject> subPanel;

    SubBoardPanel() = default;

    SubPanelDefinition* wallKind() const { return wallKind_; }
    // Stores the kind, marks both cells active and drops the current hint.
    void setWallKind(SubPanelDefinition* value);

    void setType(SubPanelDefinition* newDefinition, int strength);
    void initPanels();
    void setStrength(int strength);
    void createPanels();
    void onPanelCreate();
    void onPanelDestroy();
    void destroyPanels();
    void createSubPanel();
    // Wears the wall down; at durability 0 or less the edge becomes open.
    // False for an open edge or when the kind refused the hit.
    bool gotHit();

    bool allowsGravity();
    bool isMatchable();
    bool isSwitchable();
    bool isSolid();

private:
    SubPanelDefinition* wallKind_ = nullptr;
};

} // namespace game
