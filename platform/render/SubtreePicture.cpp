/*
 * Draws a subtree, with its root at its rest scale, into one texture over many calls, then offers
 * that texture as a single quad to draw in the subtree's place. step() is a small state machine:
 * begin() measures what is drawn, then later calls make the texture, record the quads and fill
 * bands of rows until sprite_ is set. The looks saved by begin() are compared with a fresh
 * collection before the quads are recorded, before each band and before each drawing; a difference
 * throws the work away. The file-wide recordedBy says whose quads the back end holds.
 */
#include "platform/render/SubtreePicture.hpp"

#include "platform/core/HeapReserve.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Renderable.hpp"
#include "platform/render/Rounding.hpp"

namespace engine {

namespace {

// The root's local scale set to its rest for a while, then put back.
struct AtRest {
    Transform& t;
    Vec3 was;
    AtRest(SceneObject& root, Vec3 rest) : t(root.transform()), was(t.localScale()) {
        if (!(was == rest)) t.setLocalScale(rest);
    }
    ~AtRest() {
        if (!(t.localScale() == was)) t.setLocalScale(was);
    }
};

// The picture whose quads the back end holds (made once, drawn band by band), if any.
const SubtreePicture* recordedBy = nullptr;

bool sameRect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

} // namespace

SubtreePicture::SubtreePicture(SceneObject& root, Vec3 restScale, std::vector<SceneObject*> apart) : root_(&root), rest_(restScale) {
    for (SceneObject* o : apart)
        if (o) apart_.emplace_back(o);
}

SubtreePicture::~SubtreePicture() {
    // A later picture at the same address would otherwise pass for the one whose quads are held.
    if (recordedBy == this) recordedBy = nullptr;
}

// Clears failed_ as well, so a picture that gave up is tried again by the next step().
void SubtreePicture::invalidate() {
    if (recordedBy == this) recordedBy = nullptr;
    started_ = failed_ = false;
    texture_.reset();
    sprite_.reset();
    band_ = {};
    runs_ = {};
}

void SubtreePicture::collectAtRest(DrawList& out) {
    SceneObject* root = root_.get();
    out.clear();
    if (!root) return;
    AtRest rest(*root, rest_);
    Graphics::get().collectItems(renderables_, *root, out);
}

void SubtreePicture::looksOf(const DrawList& items, std::vector<Look>& out) {
    out.clear();
    for (const DrawItem& item : items.items()) {
        // The text is copied and a missing one becomes an empty string, as in unchanged(). The
        // sprite is kept as a bare address, only to be compared.
        Look l{item.kind, item.sprite.get(), item.region, item.text ? *item.text : std::string(),
               item.style, item.color, {}, item.flipX, item.flipY, item.clip};
        std::copy(item.screen, item.screen + 4, l.screen);
        out.push_back(std::move(l));
    }
}

// Compares item by item at the same index, floats exactly, so two unlike items that swap places,
// or a shift by a fraction of a pixel, count as a change.
bool SubtreePicture::unchanged(const DrawList& items) const {
    if (items.size() != looks_.size()) return false;
    for (size_t i = 0; i < looks_.size(); ++i) {
        const DrawItem& item = items.items()[i];
        const Look& l = looks_[i];
        if (item.kind != l.kind || item.sprite.get() != l.sprite || item.flipX != l.flipX || item.flipY != l.flipY) return false;
        if (item.region.x != l.region.x || item.region.y != l.region.y || item.region.w != l.region.w || item.region.h != l.region.h)
            return false;
        if (!(item.color == l.color) || !sameRect(item.clip, l.clip) || !(item.style == l.style)) return false;
        if ((item.text ? *item.text : std::string()) != l.textCopy) return false;
        for (int k = 0; k < 4; ++k)
            if (item.screen[k].x != l.screen[k].x || item.screen[k].y != l.screen[k].y) return false;
    }
    return true;
}

void SubtreePicture::begin() {
    SceneObject* root = root_.get();
    Graphics& g = Graphics::get();
    renderables_.clear();
    for (Renderable* r : root->getComponentsInChildren<Renderable>(true)) {
        bool drawnApart = false;
        // Walks up from the renderable's object to just below the root, so an object in apart_
        // takes all its descendants out too.
        for (const SceneObject* o = r->gameObject(); o && o != root && !drawnApart; o = o->parent())
            drawnApart = std::any_of(apart_.begin(), apart_.end(), [o](const Ref<SceneObject>& a) { return a.get() == o; });
        if (!drawnApart) renderables_.emplace_back(r);
    }
    collectAtRest(items_);
    looksOf(items_, looks_);
    const PixelRect vp = g.backend().viewport();
    // Every output pixel an item can touch, within its clip and the screen.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawItem& item : items_.items()) {
        float ix0 = 1e9f, iy0 = 1e9f, ix1 = -1e9f, iy1 = -1e9f;
        for (const Vec2& s : item.screen) {
            const Vec2 o = g.screenToOutput(s);
            ix0 = std::min(ix0, o.x), ix1 = std::max(ix1, o.x), iy0 = std::min(iy0, o.y), iy1 = std::max(iy1, o.y);
        }
        if (item.clip) {
            // Screen y grows upward and output y downward, so the clip's upper edge, y + h, gives
            // the smaller output y.
            const Vec2 a = g.screenToOutput({item.clip->x, item.clip->y + item.clip->h});
            const Vec2 b = g.screenToOutput({item.clip->x + item.clip->w, item.clip->y});
            ix0 = std::max(ix0, a.x), iy0 = std::max(iy0, a.y), ix1 = std::min(ix1, b.x), iy1 = std::min(iy1, b.y);
        }
        if (ix1 <= ix0 || iy1 <= iy0) continue;
        x0 = std::min(x0, ix0), y0 = std::min(y0, iy0), x1 = std::max(x1, ix1), y1 = std::max(y1, iy1);
    }
    // One pixel of margin on each side, cut to the viewport: x from 10.4 to 50.2 becomes 9 to 52,
    // 43 pixels wide. With nothing visible the starting values remain, the right edge lies left of
    // the left one and the attempt fails.
    const int bx0 = std::max(vp.x, int(std::floor(x0)) - 1), by0 = std::max(vp.y, int(std::floor(y0)) - 1);
    const int bx1 = std::min(vp.x + vp.w, int(std::ceil(x1)) + 1), by1 = std::min(vp.y + vp.h, int(std::ceil(y1)) + 1);
    if (items_.size() == 0 || bx1 <= bx0 || by1 <= by0) {
        failed_ = true;
        return;
    }
    bounds_ = {bx0, by0, bx1 - bx0, by1 - by0};
    first_ = items_.items().front();
    // The bounds in the root's own space: where its matrix at rest carries
    // them onto those output pixels (it is neither turned nor skewed).
    const Camera* camera = nullptr;
    for (Camera* c : Camera::allCameras())
        if (c->draws(*root)) camera = camera ? camera : c;
    if (!camera) {
        failed_ = true;
        return;
    }
    Mat4 atRest;
    {
        AtRest rest(*root, rest_);
        atRest = root->transform().worldMatrix();
    }
    const Camera::ScreenProjection projection = camera->screenProjection();
    auto output = [&](Vec3 local) {
        const Vec3 s = projection.toScreen(atRest.transformPoint(local));
        return g.screenToOutput({s.x, s.y});
    };
    // Three probe points give the mapping: the origin and one unit along each axis. ax and ay are
    // then output pixels per local unit, negative where the axis runs the other way.
    const Vec2 o = output({0, 0, 0}), ox = output({1, 0, 0}), oy = output({0, 1, 0});
    const float ax = ox.x - o.x, ay = oy.y - o.y;
    if (std::fabs(ax) < 1e-6f || std::fabs(ay) < 1e-6f || std::fabs(ox.y - o.y) > 1e-3f || std::fabs(oy.x - o.x) > 1e-3f) {
        failed_ = true;
        return;
    }
    // Solves output = o + a * local for both edges. With o at (100, 300), ax 2, ay -2 and bounds
    // of 40 by 60 at (80, 200), x gives -10 and 10, y gives 50 and 20, so local_ is {-10, 20, 20,
    // 30}; min and fabs undo the flip.
    const float lx0 = (float(bounds_.x) - o.x) / ax, lx1 = (float(bounds_.x + bounds_.w) - o.x) / ax;
    const float ly0 = (float(bounds_.y) - o.y) / ay, ly1 = (float(bounds_.y + bounds_.h) - o.y) / ay;
    local_ = {std::min(lx0, lx1), std::min(ly0, ly1), std::fabs(lx1 - lx0), std::fabs(ly1 - ly0)};
    nextRow_ = bounds_.y;
    runs_.clear();
    started_ = true;
}

// Appends one run per row to runs_, columns counted from the left of bounds_. Alphas 255 255 0 255
// 255 255 give the runs [0, 2) and [3, 6), and the second is kept; of equal runs the earlier
// stays.
void SubtreePicture::findRuns(const uint8_t* rgba, int rows) {
    const int w = bounds_.w;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(w) * 4;
        Run longest{0, 0}, run{0, 0};
        auto alpha = [row](int x) { return row[x * 4 + 3]; };
        for (int x = 0; x < w;) {
            // Four opaque ones at once (most of a panel's row).
            if (x + 4 <= w && (alpha(x) & alpha(x + 1) & alpha(x + 2) & alpha(x + 3)) == 255) {
                x += 4;
                run.to = x;
                continue;
            }
            if (alpha(x) == 255) {
                run.to = ++x;
                continue;
            }
            if (run.to - run.from > longest.to - longest.from) longest = run;
            run = {x + 1, x + 1};
            ++x;
        }
        if (run.to - run.from > longest.to - longest.from) longest = run;
        runs_.push_back(longest);
    }
}

PixelRect SubtreePicture::opaqueCore() const {
    // Each row's run as wide as the rectangle, as high as the rows about it
    // whose runs hold it: a row like the one before gives the same (a
    // panel's rows are mostly alike), so only the others are looked at.
    PixelRect best;
    const int h = int(runs_.size());
    for (int y = 0; y < h; ++y) {
        const Run r = runs_[size_t(y)];
        if (r.to <= r.from || (y > 0 && runs_[size_t(y - 1)].from == r.from && runs_[size_t(y - 1)].to == r.to)) continue;
        auto holds = [&r](const Run& o) { return o.from <= r.from && o.to >= r.to; };
        // With runs [2, 10), [4, 8), [4, 8), [0, 12), row 1 reaches up to row 0 and down through
        // row 3: 4 by 4, 16 pixels, against 8 for row 0 alone and 12 for row 3.
        int top = y, bottom = y + 1;
        while (top > 0 && holds(runs_[size_t(top - 1)])) --top;
        while (bottom < h && holds(runs_[size_t(bottom)])) ++bottom;
        if ((long long)(r.to - r.from) * (bottom - top) > (long long)best.w * best.h) best = {r.from, top, r.to - r.from, bottom - top};
    }
    return best;
}

bool SubtreePicture::step(long long pixels) {
    if (ready() || failed_) return false;
    SceneObject* root = root_.get();
    Graphics& g = Graphics::get();
    if (!root || !g.backend().drawsPixels()) {
        failed_ = true;
        return false;
    }
    if (!started_) {
        begin();
        return !failed_;
    }
    // The room its rows are drawn in, and the texture they go into, each in a call of its own.
    if (g.backend().makePictureRoom()) return true;
    if (!texture_) {
        // While the reserve is not ready for this many bytes, nothing is made and the caller is
        // asked to come back.
        if (!HeapReserve::readyFor(size_t(bounds_.w) * size_t(bounds_.h) * 4)) return true;
        texture_ = g.backend().createBlankTexture(bounds_.w, bounds_.h);
        if (texture_->id() == 0) failed_ = true;
        return !failed_;
    }
    // Changed since its parts were looked at: it starts again.
    collectAtRest(items_);
    // Checked before every band, so all rows of a texture come from the same looks.
    if (!unchanged(items_)) {
        invalidate();
        return true;
    }
    // Its quads, in a call of their own, unless the back end holds them from the last call.
    if (recordedBy != this) {
        if (!g.recordPictureQuads(items_)) {
            failed_ = true;
            return false;
        }
        recordedBy = this;
        return true;
    }
    // At least one row, so even a budget of 0 makes progress. 100000 pixels at a width of 640 give
    // 156 rows.
    const int rows = int(std::clamp<long long>(pixels / std::max(1, bounds_.w), 1, bounds_.h));
    const int to = std::min(nextRow_ + rows, bounds_.y + bounds_.h);
    const size_t bytes = size_t(to - nextRow_) * size_t(bounds_.w) * 4;
    if (band_.size() < bytes) band_.resize(bytes);
    // pictureRows() counts rows in output pixels, the texture from its own first row, hence the
    // subtraction.
    if (!g.backend().pictureRows(bounds_, nextRow_, to, band_.data(), bounds_.w * 4) ||
        !g.backend().writeTextureRows(texture_->id(), nextRow_ - bounds_.y, to - nextRow_, band_.data(), bounds_.w * 4)) {
        g.backend().dropPictureQuads();
        recordedBy = nullptr;
        failed_ = true;
        return false;
    }
    findRuns(band_.data(), to - nextRow_);
    nextRow_ = to;
    if (nextRow_ < bounds_.y + bounds_.h) return true;
    // All its rows are in.
    g.backend().dropPictureQuads();
    recordedBy = nullptr;
    band_ = {};
    // Must come before runs_ is emptied, since opaqueCore() reads it.
    g.backend().knowOpaqueCore(texture_->id(), opaqueCore());
    runs_ = {};
    Sprite::Params p;
    p.name = root->name() + " at rest";
    p.pixelWidth = bounds_.w;
    p.pixelHeight = bounds_.h;
    p.runtime = true;
    p.texture = texture_;
    sprite_ = std::make_shared<const Sprite>(std::move(p));
    return false;
}

bool SubtreePicture::drawInPlace() {
    SceneObject* root = root_.get();
    if (!ready() || !root) return false;
    // (At rest when the frame is drawn, it draws itself: the draw pass sees to that.)
    collectAtRest(items_);
    if (!unchanged(items_)) {
        invalidate();
        return false;
    }
    DrawItem item;
    item.kind = DrawKind::Quad;
    item.sprite = sprite_;
    item.local = local_;
    // The sort keys of the first item collected, so the quad takes the place in the draw order
    // where the subtree began.
    item.sortingOrder = first_.sortingOrder;
    item.z = first_.z;
    item.sequence = first_.sequence;
    item.subOrder = first_.subOrder;
    item.owner = first_.owner;
    Graphics::get().drawInPlaceOf(*root, item, rest_, &apart_);
    return true;
}

} // namespace engine
