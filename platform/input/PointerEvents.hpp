#pragma once
// What a component implements to receive the pointer.
//
// The same interfaces serve widgets of the UI and objects in the world (those
// carry a 2D collider). Routing (PointerRouter) sends, per pointer:
//   onPointerDown   to the object pressed;
//   onPointerEnter  / onPointerExit to objects the pointer moves onto or off
//                   while the button is held (pieces use it for drag swaps);
//   onPointerUp     to the object that was pressed, wherever the release is;
//   onPointerClick  to that object when the release is over it;
//   onPointerHover  to objects the pointer moves over with no button held.
// Drags go to the nearest IDragHandler from the pressed object up through its
// parents (a button inside a scroll view scrolls the view).
#include "platform/core/Math.hpp"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;      // screen coordinates (reference pixels, origin bottom-left, y up)
    Vec2 pressPosition; // where the current press began
    Vec2 delta;         // movement since the previous pointer event
    Vec2 worldPosition; // the position in the world (for world objects)
    int button = 0;
    SceneObject* pressed = nullptr; // the object that took the press, if any
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onPointerHover(bool over) {}
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // False lets the drag pass on to a parent.
    virtual bool acceptsDrag() const { return true; }
    // The press and release of a pointer that this handler would drag.
    virtual void onDragPress(bool down, const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDragMove(const PointerEventData&) = 0;
    virtual void onEndDrag(const PointerEventData&) {}
};

} // namespace engine
