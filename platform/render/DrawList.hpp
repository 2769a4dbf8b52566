#pragma once
// The per-frame list of draw items.
//
// Renderables append items in world space (Renderable::collect); the pipeline
// stamps each with its camera, projects it to the screen and sorts the list
// back to front:
//   1. camera depth (lower first; equal depths keep camera creation order),
//   2. sortingOrder (lower first),
//   3. z (larger z first: smaller z is in front and drawn later),
//   4. sequence: the renderable's creation order, then the item's own order.
// Tests read the sorted list of the last frame from Graphics::lastDrawList().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

class Renderable;

enum class DrawKind { Quad, Text };

struct DrawItem {
    DrawKind kind = DrawKind::Quad;

    // Quad: the sprite (null draws a solid colour) and the part of it to use,
    // in the sprite's reference pixels from its top-left corner (w == 0: all).
    SpritePtr sprite;
    Rect region{};

    // Text: laid out by TextRenderer with `style`; the picture is stretched
    // over `local`, so `local` should be measure() * units per text pixel.
    // Shared with the renderable that shows it, so a frame copies no text.
    std::shared_ptr<const std::string> text;
    TextStyle style;
    // A text that keeps changing (a count): its pictures are kept apart from
    // the others', so a score counting up does not push them all out.
    bool textChanges = false;

    // The item's rectangle in the renderable's local space, and that space's
    // matrix to world space (rotation and scale included).
    Rect local{};
    Mat4 toWorld;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    // Screen space (reference pixels, origin bottom-left); nothing: unclipped.
    std::optional<Rect> clip;

    int sortingOrder = 0;
    float z = 0;
    uint64_t sequence = 0;
    int subOrder = 0;

    Ref<Renderable> owner;

    // Filled in by the pipeline.
    int camera = -1;     // index into the frame's camera list (depth order)
    Vec2 screen[4]{};    // corners BL, BR, TR, TL in screen coordinates
    Vec2 shift{};        // whole output pixels it is drawn away from there (Graphics::drawShifted)
    Rect screenBounds() const;
};

class DrawList {
public:
    // The items, in the sorted order once sorted.
    std::vector<DrawItem>& items() {
        moveIntoOrder();
        return items_;
    }
    const std::vector<DrawItem>& items() const {
        moveIntoOrder();
        return items_;
    }
    DrawItem& add(DrawItem item);
    // A default item at the end, to be filled in where it lies.
    DrawItem& add() {
        moveIntoOrder();
        return items_.emplace_back();
    }
    void clear() { items_.clear(), ordered_ = false; }
    size_t size() const { return items_.size(); }
    void sort(const std::vector<int>& cameraDepths);
    // The k-th item in the sorted order: the draw pass reads them so, and
    // the items move into that order only when someone asks for the list.
    DrawItem& sorted(size_t k) { return ordered_ ? items_[lastOrder_[k]] : items_[k]; }

    // Test helpers: the first item whose owner object has that name, its index
    // in the sorted list (-1 when none).
    const DrawItem* findByObject(const std::string& objectName) const;
    int indexOfObject(const std::string& objectName) const;

private:
    void moveIntoOrder() const {
        if (ordered_) moveIntoOrderNow();
    }
    void moveIntoOrderNow() const;
    mutable std::vector<DrawItem> items_;
    mutable bool ordered_ = false; // sorted (lastOrder_) but not moved into that order yet
    // Reused by sort(): the order is worked out on keys, then the items move once.
    struct SortKey {
        uint64_t camera, order, sequence, sub;
    };
    std::vector<SortKey> keys_;
    std::vector<uint32_t> lastOrder_; // the items' indices in the last sort's order
    mutable std::vector<DrawItem> sorted_;
};

} // namespace engine
