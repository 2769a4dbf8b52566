/*
 * Turns the frame's pointer events into handler calls, with one State shared by the whole process.
 * processFrame passes each event to onDown, onMove or onUp, which use pick to find the object
 * under the pointer and each to call its handlers. A press fixes the pressed object and the drag
 * handler, moves update what is under the pointer, and the release ends the drag before it decides
 * on a click. Handlers may change the scene, so components are checked again before they are
 * called.
 */
#include "platform/input/PointerRouter.hpp"

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Physics2D.hpp"
#include "platform/input/PointerEvents.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ScreenShape.hpp"
#include "platform/ui/UIRaycast.hpp"

namespace engine {
namespace {

struct State {
    Ref<SceneObject> pressed;
    Ref<SceneObject> over;    // under the pointer while held
    Ref<SceneObject> hovered; // under the pointer while not held
    Ref<Component> dragHandler;
    bool held = false;
    bool dragging = false;
    // The length of the path since the press, not the distance from its start: 6 right and 6 back
    // count as 12.
    float travelled = 0;
    Vec2 pressPosition{};
    // The position of the latest event handled, from which eventAt takes its delta; it has to be
    // updated after the event is built, or the movement is lost.
    Vec2 last{};
};

State& state() {
    static State s;
    return s;
}

// Calls `fn` on each live, enabled component of `o` that is an H. The list is
// copied first: a handler may add or remove components.
template <class H, class Fn>
void each(SceneObject* o, Fn fn) {
    if (!o) return;
    std::vector<Ref<Component>> list;
    for (const auto& c : o->components())
        if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.get();
        // An earlier handler in this same loop may have removed or disabled this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<H*>(c));
    }
}

Component* findDragHandler(SceneObject* from) {
    // Starts at the pressed object itself, so its own handler wins over a parent's unless
    // acceptsDrag refuses. A null start finds nothing.
    for (SceneObject* o = from; o; o = o->parent())
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<IDragHandler*>(c.get());
            if (h && c->isActiveAndEnabled() && h->acceptsDrag()) return c.get();
        }
    return nullptr;
}

IDragHandler* asDrag(const Ref<Component>& c) {
    Component* p = c.get();
    // Callers ask again before each callback, because the one before may have disabled or removed
    // the handler.
    return p && p->isActiveAndEnabled() ? dynamic_cast<IDragHandler*>(p) : nullptr;
}

PointerEventData eventAt(const State& s, Vec2 pos, int button) {
    PointerEventData e;
    e.position = pos;
    e.pressPosition = s.pressPosition;
    e.delta = pos - s.last;
    e.worldPosition = PointerRouter::screenToWorld(pos);
    e.button = button;
    e.pressed = s.pressed.get();
    return e;
}

void setHovered(State& s, SceneObject* now) {
    // Moving within one object sends nothing; a real change tells the old object first, then the
    // new one.
    if (s.hovered.get() == now) return;
    each<IPointerHandler>(s.hovered.get(), [](IPointerHandler& h) { h.onPointerHover(false); });
    s.hovered = now;
    each<IPointerHandler>(now, [](IPointerHandler& h) { h.onPointerHover(true); });
}

void onDown(State& s, Vec2 pos, int button) {
    SceneObject* target = PointerRouter::pick(pos);
    // Hover ends when the press begins, so the pressed object hears onPointerHover(false) before
    // onPointerDown.
    setHovered(s, nullptr);
    s.held = true;
    s.pressed = target;
    s.over = target;
    s.pressPosition = pos;
    // Set before eventAt is called, so a press carries a delta of zero.
    s.last = pos;
    s.travelled = 0;
    s.dragging = false;
    s.dragHandler = findDragHandler(target);
    const PointerEventData e = eventAt(s, pos, button);
    each<IPointerHandler>(target, [&](IPointerHandler& h) { h.onPointerDown(e); });
    if (IDragHandler* d = asDrag(s.dragHandler)) d->onDragPress(true, e);
}

void onMove(State& s, Vec2 pos, int button) {
    const PointerEventData e = eventAt(s, pos, button);
    if (!s.held) {
        s.last = pos;
        setHovered(s, PointerRouter::pick(pos));
        return;
    }
    s.travelled += e.delta.length();
    SceneObject* now = PointerRouter::pick(pos);
    // Either side may be null, when the pointer comes from or goes to empty space; each then does
    // nothing.
    if (now != s.over.get()) {
        each<IPointerHandler>(s.over.get(), [&](IPointerHandler& h) { h.onPointerExit(e); });
        s.over = now;
        each<IPointerHandler>(now, [&](IPointerHandler& h) { h.onPointerEnter(e); });
    }
    // The first movement that is not zero begins the drag, however small. kClickThreshold plays no
    // part here and only matters at the release.
    if (IDragHandler* d = asDrag(s.dragHandler); d && (e.delta.x != 0 || e.delta.y != 0)) {
        if (!s.dragging) {
            s.dragging = true;
            d->onBeginDrag(e);
        }
        if ((d = asDrag(s.dragHandler))) d->onDragMove(e);
    }
    s.last = pos;
}

void onUp(State& s, Vec2 pos, int button) {
    // A release at a new place is first played as a move, so exit, enter and drag callbacks reach
    // the final position. The release event itself then has a zero delta.
    if (pos.x != s.last.x || pos.y != s.last.y) onMove(s, pos, button);
    const PointerEventData e = eventAt(s, pos, button);
    Ref<SceneObject> pressed = s.pressed;
    Ref<Component> dragger = s.dragHandler;
    // A handler on the pressed object never cancels the click. One on a parent does so once
    // travelled passes kClickThreshold: at 10 the click still comes, at 12 it does not.
    const bool dragged = s.dragging;
    // A drag taken by a parent (a scroll view) is no tap on the child.
    const bool dragCancelsClick =
        dragged && dragger && dragger->gameObject() != pressed.get() && s.travelled > PointerRouter::kClickThreshold;
    // Cleared before the callbacks, so isDragging() is already false in onEndDrag, while
    // pressedObject() still answers until the click is done. The local copies keep what the
    // callbacks need.
    s.held = false;
    s.dragging = false;
    s.dragHandler = nullptr;
    s.over = nullptr;
    if (IDragHandler* d = asDrag(dragger)) {
        if (dragged) d->onEndDrag(e);
        if ((d = asDrag(dragger))) d->onDragPress(false, e);
    }
    each<IPointerHandler>(pressed.get(), [&](IPointerHandler& h) { h.onPointerUp(e); });
    // Picked after the release callbacks, which may have moved or closed what was under the
    // pointer.
    SceneObject* under = PointerRouter::pick(pos);
    if (pressed && under == pressed.get() && !dragCancelsClick)
        each<IPointerHandler>(pressed.get(), [&](IPointerHandler& h) { h.onPointerClick(e); });
    s.pressed = nullptr;
    s.last = pos;
    // Hover resumes at once, without waiting for the next move, on whatever the click left there.
    setHovered(s, PointerRouter::pick(pos));
}

} // namespace

void PointerRouter::processFrame() {
    State& s = state();
    for (const PointerInput& p : Input::frameEvents()) {
        if (p.action == PointerAction::Move) onMove(s, p.position, 0);
        else if (p.button != 0) continue;
        else if (p.action == PointerAction::Down) onDown(s, p.position, 0);
        else onUp(s, p.position, 0);
    }
}

// Forgets the press, drag and hover without sending any up, exit or end callbacks.
void PointerRouter::reset() { state() = State{}; }

SceneObject* PointerRouter::pick(Vec2 screen, bool* isUI) {
    if (isUI) *isUI = false;
    if (UIHit h = UIRaycast::hit(screen)) {
        if (isUI) *isUI = true;
        return h.object();
    }
    if (Collider2D* c = Physics2D::overlapPoint(screenToWorld(screen))) return c->gameObject();
    return nullptr;
}

Vec2 PointerRouter::screenToWorld(Vec2 screen) {
    if (Camera* cam = Camera::main()) {
        const Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    // Without a camera the screen's centre maps to (0, 0), and kDefaultPixelsPerUnit pixels to its
    // right is x = 1.
    return {(screen.x - ScreenShape::width() / 2.f) / kDefaultPixelsPerUnit,
            (screen.y - ScreenShape::height() / 2.f) / kDefaultPixelsPerUnit};
}

SceneObject* PointerRouter::pressedObject() { return state().pressed.get(); }
SceneObject* PointerRouter::hoveredObject() { return state().hovered.get(); }
bool PointerRouter::isDragging() { return state().dragging; }

} // namespace engine
