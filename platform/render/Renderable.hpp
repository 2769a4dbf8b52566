#pragma once
// Base of every drawable component: sprites, texts, particles and the UI widgets.
//
// Each frame the pipeline asks every active and enabled Renderable whose
// object's layer a camera sees (Camera::cullingMask) to collect() its draw
// items, once per such camera. Items are in world space; the helpers below
// fill in the common keys (sortingOrder, z from the world position, the
// creation sequence, the owner), which a subclass may change afterwards —
// e.g. UI widgets put their own depth into sortingOrder and set z to 0 so that
// only depth orders them inside the UI camera.
//
// Making a Renderable makes sure a back end exists (Graphics::get(): the null
// one when nobody chose), so the draw list is built in every test.
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderTypes.hpp"

namespace engine {

class Camera;

class Renderable : public Component {
public:
    Renderable();
    Renderable(const Renderable& other);
    Renderable& operator=(const Renderable&) = delete;
    ~Renderable() override;

    // Every renderable alive, in no particular order (the draw pass walks
    // this instead of searching the scene; the draw order does not depend on it).
    static const std::vector<Renderable*>& all();

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Creation order among renderables (the last tie-break of the draw order).
    uint64_t sequence() const { return sequence_; }

    // Appends this frame's items for `camera`.
    virtual void collect(DrawList& out, const Camera& camera) = 0;
    // World-space bounds of what it draws; an empty box at its position by default.
    virtual Bounds bounds() const;

    // The number of the draw pass collecting now (it grows by one a pass and
    // never goes back): what a renderable works out once for the whole pass,
    // such as a clipping panel's rectangle on the screen, is kept under it.
    static uint64_t collectPass();
    static void beginCollectPass();

    // The world box around `local` carried through `toWorld` (z: the matrix's own).
    static Bounds worldBoundsOf(const Mat4& toWorld, const Rect& local);

    // The size the pipeline last drew this renderable's text at, kept by the
    // pipeline: a text that grows or shrinks from frame to frame is drawn from
    // a picture of it made before instead of being rasterised at every size.
    struct TextDrawn {
        const std::string* text = nullptr;
        float scale = 0; // as shown, not in the pictures' steps
        int64_t frame = -1;
        int framesHeld = 0;
        // The width `measured` is laid out at in `measuredStyle` (the text
        // held, so no other text is made where it lies), by the text
        // renderer of serial `measuredBy`: measured once, not every frame.
        std::shared_ptr<const std::string> measured;
        TextStyle measuredStyle;
        uint64_t measuredBy = 0;
        float layoutWidth = 0;
    };
    TextDrawn& textDrawn() const { return textDrawn_; }

protected:
    // A quad of `sprite` (null: solid colour) over `local`, keyed for this renderable.
    DrawItem& addQuad(DrawList& out, const SpritePtr& sprite, const Rect& local, Color color) const;
    // A text block over `local`.
    DrawItem& addText(DrawList& out, const std::shared_ptr<const std::string>& text, const TextStyle& style, const Rect& local,
                      Color color) const;
    // A new item at the end of `out` with the common keys of an item of this
    // renderable (made in its place: a frame adds hundreds).
    DrawItem& addItem(DrawList& out) const;

private:
    int sortingOrder_ = 0;
    uint64_t sequence_;
    size_t registryIndex_ = 0;
    mutable TextDrawn textDrawn_;
    void enlist();
};

} // namespace engine
