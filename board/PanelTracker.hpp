#pragma once
// The tap component of a panel layer's object. When enabled it fits its
// object into one cell; a tap on it is relayed to the cell's panel kind.
#include <array>

#include "platform/core/Component.hpp"
#include "platform/input/PointerEvents.hpp"

namespace game {

class GameManager;

class PanelTracker : public engine::Cloneable<PanelTracker>, public engine::IPointerHandler {
public:
    std::array<int, 2> arrayRef{0, 0};
    GameManager* gm() const;
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }

    void onEnable() override;
    void onPointerClick(const engine::PointerEventData&) override;
};

} // namespace game
