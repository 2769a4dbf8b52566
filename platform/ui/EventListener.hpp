#pragma once
// Callbacks for the pointer on one object, set by code: a widget in the UI or
// a world object with a 2D collider. With onDrag set the object takes drags
// itself instead of passing them to a parent.
#include <functional>

#include "platform/core/Component.hpp"
#include "platform/input/PointerEvents.hpp"

namespace engine {

class EventListener : public Cloneable<EventListener>, public IPointerHandler, public IDragHandler {
public:
    // The object's listener, added when it has none.
    static EventListener* get(SceneObject* object);

    std::function<void()> onClick;
    std::function<void(bool)> onPress;
    std::function<void(Vec2)> onDrag;  // the movement, screen pixels
    std::function<void(bool)> onHover;
    std::function<void()> onEnter;     // the pointer came over it while held
    std::function<void()> onExit;

    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onPointerEnter(const PointerEventData&) override;
    void onPointerExit(const PointerEventData&) override;
    void onPointerClick(const PointerEventData&) override;
    void onPointerHover(bool over) override;

    bool acceptsDrag() const override { return static_cast<bool>(onDrag); }
    void onDragMove(const PointerEventData&) override;
};

} // namespace engine
