#include "map/UIPosition.hpp"

#include <algorithm>

#include "platform/render/ScreenShape.hpp"
#include "platform/ui/Screen.hpp"
#include "state/GameData.hpp"

namespace game {

float UIPosition::topOf(float W, float H, float S, float uiWidth, float offsetY) {
    const float h = H / (W / uiWidth);
    return offsetY + (h - 2 * h * (H - S) / H) / 2;
}

void UIPosition::update() {
    if (fittedShape_ == engine::ScreenShape::changes()) return;
    // The safe area the loading scene stored belongs to the screen's old shape.
    GameData::SaveArea = engine::Screen::safeArea();
    SetWidgets();
}

void UIPosition::SetWidgets() {
    fittedShape_ = engine::ScreenShape::changes();
    if (!ContainerWidgets) return;
    // The UI is never scaled to the screen's width: a screen wider than the
    // reference is as many UI units wider.
    const float width = std::max(UIWidth, float(engine::Screen::width()));
    const float y = topOf(float(engine::Screen::width()), float(engine::Screen::height()), GameData::SaveArea.h > 0 ? GameData::SaveArea.h : float(engine::Screen::height()), width, Offset.y);
    ContainerWidgets->transform().setLocalPosition({Offset.x, y, Offset.z});
}

} // namespace game
