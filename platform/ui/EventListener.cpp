/*
 * Passes pointer and drag events on to whichever callbacks are set and drops the rest; get() finds
 * or adds the listener that holds them.
 */
#include "platform/ui/EventListener.hpp"

#include "platform/core/SceneObject.hpp"

namespace engine {

EventListener* EventListener::get(SceneObject* object) {
    if (!object) return nullptr;
    // Repeated calls share one listener, so setting a callback replaces the one set earlier by
    // other code.
    if (auto* l = object->getComponent<EventListener>()) return l;
    return object->addComponent<EventListener>();
}

// Copies of the callbacks run, so a callback may replace itself safely.
void EventListener::onPointerDown(const PointerEventData&) {
    // Down and up share onPress: true here, false in onPointerUp().
    if (auto f = onPress) f(true);
}
void EventListener::onPointerUp(const PointerEventData&) {
    if (auto f = onPress) f(false);
}
void EventListener::onPointerEnter(const PointerEventData&) {
    if (auto f = onEnter) f();
}
void EventListener::onPointerExit(const PointerEventData&) {
    if (auto f = onExit) f();
}
void EventListener::onPointerClick(const PointerEventData&) {
    if (auto f = onClick) f();
}
void EventListener::onPointerHover(bool over) {
    if (auto f = onHover) f(over);
}
void EventListener::onDragMove(const PointerEventData& e) {
    if (auto f = onDrag) f(e.delta);
}

} // namespace engine
