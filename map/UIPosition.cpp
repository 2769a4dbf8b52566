#include "map/UIPosition.hpp"

#include "platform/ui/Screen.hpp"
#include "state/GameData.hpp"

namespace game {

float UIPosition::topOf(float W, float H, float S, float uiWidth, float offsetY) {
    const float h = H / (W / uiWidth);
    return offsetY + (h - 2 * h * (H - S) / H) / 2;
}

void UIPosition::SetWidgets() {
    if (!ContainerWidgets) return;
    const float y = topOf(float(engine::Screen::width()), float(engine::Screen::height()), GameData::SaveArea.h > 0 ? GameData::SaveArea.h : float(engine::Screen::height()), UIWidth, Offset.y);
    ContainerWidgets->transform().setLocalPosition({Offset.x, y, Offset.z});
}

} // namespace game
