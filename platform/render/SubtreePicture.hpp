#pragma once
// One picture of a subtree at rest (a panel and everything on it), made
// while it is hidden, a band of rows a call, and drawn scaled in its place
// while it grows in: one stretched quad in place of its every part, each
// stretched at each size. At rest it draws itself as ever.
//
//   engine::SubtreePicture picture(*panel);          // at rest at scale one
//   while hidden and the frame has room:  picture.step(pixels);
//   each frame it grows in:               picture.drawInPlace();
//
// The picture holds what the subtree drew at rest when it was made: each
// call of drawInPlace() looks at what it would draw now (a label changed
// while it was hidden) and, where that differs, draws the subtree itself
// and lets step() make the picture again. Things outside the subtree drawn
// between its parts in the draw order are drawn under the picture.
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderBackend.hpp"

namespace engine {

class Renderable;

class SubtreePicture {
public:
    // `root`'s subtree as it shows with `root` at `restScale` (its local
    // scale at rest), but for the objects under `apart`, drawn as ever
    // under the picture (a veil laid out over the screen at any scale): they
    // must come before the rest in the draw order.
    explicit SubtreePicture(SceneObject& root, Vec3 restScale = {1, 1, 1}, std::vector<SceneObject*> apart = {});
    ~SubtreePicture();
    SubtreePicture(const SubtreePicture&) = delete;
    SubtreePicture& operator=(const SubtreePicture&) = delete;

    // A share of the making, each in a call of its own: its parts looked
    // at, a part of the room it is drawn in made (a screen-sized picture
    // cleared), the texture it goes into made, its parts' quads recorded, or
    // a band of about `pixels` of its rows drawn (twice: over black and over
    // white, which together give each pixel's colour and how much it covers)
    // and written into the texture; true while more is left, false once made
    // or where it cannot be (the null back end).
    bool step(long long pixels);
    bool ready() const { return sprite_ != nullptr; }
    // Whether making it has given up (nothing to draw, no back end for it).
    bool failed() const { return failed_; }
    // For this frame, where made and still what the subtree draws at rest:
    // the picture, at the matrix the root has when the frame is drawn, in
    // place of the subtree (unless the root is at rest by then). False, and
    // the picture made again by the next steps, where the subtree changed.
    bool drawInPlace();
    // Forgets the picture: the next steps make it again.
    void invalidate();
    SceneObject* root() const { return root_.get(); }
    // The output pixels it covers at rest (once its parts were looked at).
    const PixelRect& bounds() const { return bounds_; }

private:
    // The items the subtree draws at rest, into `out`.
    void collectAtRest(DrawList& out);
    // What of an item shows on the screen (a changed text, picture, colour or place).
    struct Look {
        DrawKind kind;
        const Sprite* sprite;
        Rect region;
        std::string textCopy;
        TextStyle style;
        Color color;
        Vec2 screen[4];
        bool flipX, flipY;
        std::optional<Rect> clip;
    };
    static void looksOf(const DrawList& items, std::vector<Look>& out);
    bool unchanged(const DrawList& items) const;
    void begin();
    // Of each of `rows` rows just made (RGBA, bounds_.w pixels a row), its longest run of opaque pixels.
    void findRuns(const uint8_t* rgba, int rows);
    // The widest rectangle the rows' runs hold (its own pixels): opaque throughout.
    PixelRect opaqueCore() const;

    Ref<SceneObject> root_;
    Vec3 rest_;
    std::vector<Ref<SceneObject>> apart_;
    std::vector<Ref<Renderable>> renderables_;
    DrawList items_;
    std::vector<Look> looks_;
    PixelRect bounds_;
    Rect local_; // bounds_ in the root's space
    DrawItem first_; // the sort keys the picture takes
    std::vector<uint8_t> band_; // the rows of a call, before they go into the texture
    int nextRow_ = 0;
    bool started_ = false, failed_ = false;
    struct Run {
        int from, to;
    };
    std::vector<Run> runs_; // of each row made so far
    std::shared_ptr<Texture> texture_;
    SpritePtr sprite_;
};

} // namespace engine
