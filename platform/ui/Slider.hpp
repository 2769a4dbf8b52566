#pragma once
// A progress bar the player can set: a press or a drag on the bar's widget
// puts the value under the pointer.
#include "platform/input/PointerEvents.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace engine {

class Slider : public Cloneable<Slider, ProgressBar>, public IPointerHandler, public IDragHandler {
public:
    // The value the bar would take for a screen point.
    float valueAt(Vec2 screen) const;

    void onPointerDown(const PointerEventData& e) override;
    void onDragMove(const PointerEventData& e) override;
};

} // namespace engine
