#include "platform/render/Graphics.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/imgui/ImGuiLayer.hpp"
#include "platform/io/ImageCapture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/NullBackend.hpp"
#include "platform/render/Renderable.hpp"
#include "platform/render/Rounding.hpp"
#include "platform/render/ScreenShape.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/SoftwareBackend.hpp"
#include "platform/render/WindowBackend.hpp"

namespace engine {

namespace {
std::unique_ptr<Graphics> g_graphics;
// Hooks added to an engine outlive a shutdown; they only act for the
// generation that added them.
uint64_t g_generation = 0;

std::shared_ptr<RenderBackend> makeBackend(BackendKind kind, const GraphicsOptions& o) {
    if (kind == BackendKind::Window) {
        auto w = std::make_shared<WindowBackend>(o.title, o.width, o.height, o.allowAccelerated);
        if (w->ok()) return w;
        Log::error("The window could not be opened; drawing nothing");
    } else if (kind == BackendKind::Software) {
        auto s = std::make_shared<SoftwareBackend>(o.width, o.height);
        if (s->ok()) return s;
        Log::error("The drawing surface could not be made; drawing nothing");
    }
    return std::make_shared<NullBackend>(o.width, o.height);
}

// Screen rectangle (reference pixels, origin bottom-left) to output pixels.
PixelRect toOutputRect(const Rect& r, const PixelRect& vp) {
    const float sx = vp.w / float(ScreenShape::width()), sy = vp.h / float(ScreenShape::height());
    const int x0 = int(floored(vp.x + r.x * sx)), x1 = int(ceiled(vp.x + (r.x + r.w) * sx));
    const int y0 = int(floored(vp.y + (ScreenShape::height() - (r.y + r.h)) * sy)), y1 = int(ceiled(vp.y + (ScreenShape::height() - r.y) * sy));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
} // namespace

Graphics::Graphics(BackendKind kind, const GraphicsOptions& options) : options_(options) {
    backend_ = makeBackend(kind, options);
    fitScreen();
    const float scale = std::max(1.f, backend_->viewport().w / float(kReferenceWidth));
    sprites_ = std::make_unique<SpriteLibrary>(backend_, options.artDir, scale, options.sheetDir);
    text_ = std::make_unique<TextRenderer>(backend_, options.textCacheLimit);
}

Graphics::~Graphics() {
    list_.clear();
    text_.reset();
    sprites_.reset();
    backend_.reset();
}

Graphics& Graphics::init(Engine& engine, BackendKind kind, const GraphicsOptions& options) {
    shutdown();
    g_graphics.reset(new Graphics(kind, options));
    const uint64_t generation = ++g_generation;
    // A frame that ends in a change of scene is not drawn: the new scene's
    // first picture follows it, and the window keeps the old scene's last one
    // meanwhile, so the player sees the same change a frame's draw cheaper.
    engine.addPhaseHook(FramePhase::Draw, [generation, &engine] {
        if (g_graphics && g_generation == generation && g_graphics->drawPass_ && !engine.sceneChangesAtFrameEnd())
            g_graphics->renderFrame();
    });
    engine.addPhaseHook(FramePhase::Input, [generation] {
        if (g_graphics && g_generation == generation) g_graphics->pumpEvents();
    });
    if (g_graphics->kind() != BackendKind::Null) {
        ImageCapture::setReader([](int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
            if (!g_graphics || x < 0 || y < 0 || x + w > ScreenShape::width() || y + h > ScreenShape::height()) return false;
            auto frame = g_graphics->readPixels();
            if (!frame) return false;
            // Nearest sample of the reference rectangle in the output frame, rows top to bottom.
            const PixelRect vp = g_graphics->backend().viewport();
            rgba.assign(size_t(w) * h * 4, 0);
            for (int row = 0; row < h; ++row) {
                const float sy = float(y + h - row) - 0.5f; // screen y of this row's centre
                const int oy = std::clamp(int(vp.y + (ScreenShape::height() - sy) * vp.h / ScreenShape::height()), 0, frame->height() - 1);
                for (int col = 0; col < w; ++col) {
                    const int ox = std::clamp(int(vp.x + (x + col + 0.5f) * vp.w / ScreenShape::width()), 0, frame->width() - 1);
                    const uint8_t* src = &frame->pixels()[(size_t(oy) * frame->width() + ox) * 4];
                    std::copy(src, src + 4, &rgba[(size_t(row) * w + col) * 4]);
                }
            }
            return true;
        });
    }
    return *g_graphics;
}

Graphics& Graphics::init(BackendKind kind, const GraphicsOptions& options) { return init(Engine::get(), kind, options); }

void Graphics::shutdown() {
    if (!g_graphics) return;
    if (g_graphics->kind() != BackendKind::Null) ImageCapture::clearReader();
    ++g_generation;
    g_graphics.reset();
    ScreenShape::reset();
}

bool Graphics::isInitialized() { return g_graphics != nullptr; }

Graphics& Graphics::get() {
    if (!g_graphics) {
        if (Engine::exists()) return init(Engine::get(), BackendKind::Null);
        // No engine yet: a null back end that no frame drives.
        g_graphics.reset(new Graphics(BackendKind::Null, {}));
        ++g_generation;
    }
    return *g_graphics;
}

float Graphics::outputScale() const { return backend_->viewport().w / float(kReferenceWidth); }

template <class Made>
bool Graphics::forEachTextScale(std::initializer_list<float> scales, Made made) const {
    const float natural = quarterStep(outputScale());
    if (!made(natural)) return false;
    for (float scale : scales) {
        // As emit() and pictureScale() work the picture's size out: output pixels per layout unit, in quarter steps.
        const float shown = scale * backend_->viewport().w / float(ScreenShape::width());
        if (shown >= natural / 4) {
            if (!made(quarterStep(shown))) return false;
            continue;
        }
        // Below a quarter of the screen's size a shrinking text is drawn at its own: each step down to `shown`.
        const float last = quarterStep(natural / 4 - 1e-4f);
        for (float step = quarterStep(shown); step <= last; step += 0.25f)
            if (!made(step)) return false;
    }
    return true;
}

void Graphics::prepareText(const std::string& text, const TextStyle& style, Color color, std::initializer_list<float> scales,
                           bool changes) {
    if (text.empty()) return;
    text_->measure(text, style);
    if (!backend_->drawsPixels() || scales.size() == 0) return;
    forEachTextScale(scales, [&](float scale) { return text_->texture(text, style, color, scale, changes), true; });
}

bool Graphics::textSizesReady(const std::string& text, const TextStyle& style, std::initializer_list<float> scales) {
    if (text.empty() || !backend_->drawsPixels() || scales.size() == 0) return true;
    return text_->resizableReady(style.bold) && forEachTextScale(scales, [&](float scale) { return text_->unreadiedSize(text, style, scale) == 0; });
}

void Graphics::readyTextSize(const std::string& text, const TextStyle& style, std::initializer_list<float> scales) {
    if (text.empty() || !backend_->drawsPixels() || scales.size() == 0) return;
    // The font the pictures of the sizes of a panel's opening tween are set with first.
    if (!text_->resizableReady(style.bold)) return text_->readyResizable(style.bold);
    forEachTextScale(scales, [&](float scale) {
        const int size = text_->unreadiedSize(text, style, scale);
        if (size == 0) return true;
        text_->readySize(size, style.bold);
        return false;
    });
}

namespace {
// `shape` is the screen's size (ScreenShape's), looked up once for a quad's four corners.
Vec2 screenToViewport(Vec2 s, const PixelRect& vp, Vec2 shape) {
    return {vp.x + s.x * vp.w / shape.x, vp.y + (shape.y - s.y) * vp.h / shape.y};
}
Vec2 screenShape() { return {float(ScreenShape::width()), float(ScreenShape::height())}; }
} // namespace

Vec2 Graphics::screenToOutput(Vec2 s) const { return screenToViewport(s, backend_->viewport(), screenShape()); }

Vec2 Graphics::screenToWindow(Vec2 s) const { return backend_->outputToWindow(screenToOutput(s)); }

Vec2 Graphics::windowToScreen(Vec2 windowPixels) const {
    const Vec2 o = backend_->windowToOutput(windowPixels);
    const PixelRect vp = backend_->viewport();
    if (vp.w <= 0 || vp.h <= 0) return {0, 0};
    return {(o.x - vp.x) * ScreenShape::width() / float(vp.w), ScreenShape::height() - (o.y - vp.y) * ScreenShape::height() / float(vp.h)};
}

void Graphics::renderFrame() {
    list_.clear();
    if (shiftsFrame_ != Time::frameCount()) shifts_.clear();
    if (inPlaceFrame_ != Time::frameCount()) inPlace_.clear();
    // A subtree back at rest draws itself.
    inPlace_.erase(std::remove_if(inPlace_.begin(), inPlace_.end(),
                                  [](const InPlace& p) {
                                      if (!p.root) return true;
                                      const Vec3 s = p.root->transform().localScale();
                                      return s.x == p.restScale.x && s.y == p.restScale.y && s.z == p.restScale.z;
                                  }),
                   inPlace_.end());
    Renderable::beginCollectPass();
    Camera::allCameras(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    std::vector<int>& depths = depths_;
    depths.clear();
    Color clear = clearColor_;
    bool cleared = false;
    // Which renderables draw this frame, found once for every camera.
    live_.clear();
    for (Renderable* r : Renderable::all())
        if (!r->isDestroyed() && r->isActiveAndEnabled()) live_.push_back(r);
    if (views_.size() < cameras.size()) views_.resize(cameras.size());
    size_t collected = 0;
    for (size_t ci = 0; ci < cameras.size(); ++ci) {
        const Camera& cam = *cameras[ci];
        const Camera::ScreenProjection projection = cam.screenProjection();
        // An item at the same place in the collecting order as one of the
        // last frame, of this camera, which projects as it did, over the
        // same rectangle with the same matrix, lies where that one lay.
        const bool sameView = std::memcmp(&views_[ci], &projection, sizeof projection) == 0;
        views_[ci] = projection;
        depths.push_back(cam.depth());
        if (!cleared && cam.clearsBackground()) {
            clear = cam.backgroundColor();
            cleared = true;
        }
        for (const InPlace& p : inPlace_) {
            if (!p.root->activeInHierarchy() || !cam.draws(*p.root)) continue;
            DrawItem& item = list_.add(p.item);
            item.toWorld = p.root->transform().worldMatrix();
            item.camera = int(ci);
            project(item, projection);
            if (collapsed(item)) list_.items().pop_back();
        }
        for (Renderable* r : live_) {
            if (!cam.draws(*r->gameObject())) continue;
            if (!inPlace_.empty() && inPlaceOf(r->gameObject())) continue;
            const size_t first = list_.size();
            r->collect(list_, cam);
            std::vector<DrawItem>& items = list_.items();
            size_t kept = first;
            const Vec2 shift = shifts_.empty() ? Vec2{} : shiftOf(r->gameObject());
            if (projected_.size() < collected + items.size() - first) projected_.resize(collected + items.size() - first);
            for (size_t i = first; i < items.size(); ++i) {
                DrawItem& item = items[i];
                item.camera = int(ci);
                Projected& was = projected_[collected++];
                if (sameView && was.frame + 1 == framesDrawn_ && was.camera == int(ci) &&
                    std::memcmp(&was.toWorld, &item.toWorld, sizeof item.toWorld) == 0 && std::memcmp(&was.local, &item.local, sizeof item.local) == 0) {
                    std::copy(was.screen, was.screen + 4, item.screen);
                } else {
                    project(item, projection);
                    was.toWorld = item.toWorld, was.local = item.local, was.camera = int(ci);
                    std::copy(item.screen, item.screen + 4, was.screen);
                }
                was.frame = framesDrawn_;
                // Scaled to nothing (a pop-up's original, which its copies
                // grow from) it covers no pixel: it is left out.
                if (collapsed(item)) continue;
                item.shift = shift;
                if (kept != i) items[kept] = std::move(item);
                ++kept;
            }
            items.erase(items.begin() + std::ptrdiff_t(kept), items.end());
        }
    }
    list_.sort(depths);

    backend_->beginFrame(clear);
    const PixelRect vp = backend_->viewport();
    std::optional<PixelRect> currentClip;
    bool clipSet = false;
    Vec2 shift{};
    for (size_t k = 0; k < list_.size(); ++k) {
        DrawItem& item = list_.sorted(k);
        if (item.shift.x != shift.x || item.shift.y != shift.y) {
            shift = item.shift;
            backend_->setShift(int(shift.x), int(shift.y));
        }
        const PixelRect want = outputClip(item, vp);
        if (!clipSet || !currentClip || !(*currentClip == want)) {
            backend_->setClip(want);
            currentClip = want;
            clipSet = true;
        }
        emit(item, vp, want);
    }
    backend_->setClip(std::nullopt);
    if (shift.x != 0 || shift.y != 0) backend_->setShift(0, 0);
    backend_->endFrame();
    ++framesDrawn_;
    // Sets asked for ahead come in a share a frame, once the frame is drawn.
    sprites_->step();
}

PixelRect Graphics::outputClip(const DrawItem& item, const PixelRect& vp) {
    return item.clip ? intersect(toOutputRect(*item.clip, vp), vp) : vp;
}

bool Graphics::showsWithRoot(const SceneObject* o, const SceneObject* root) {
    for (; o && o != root; o = o->parent())
        if (!o->activeSelf()) return false;
    return o == root;
}

void Graphics::collectItems(const std::vector<Ref<Renderable>>& renderables, const SceneObject& root, DrawList& out) {
    out.clear();
    Renderable::beginCollectPass();
    Camera::allCameras(cameras_);
    depths_.clear();
    for (size_t ci = 0; ci < cameras_.size(); ++ci) {
        const Camera& cam = *cameras_[ci];
        depths_.push_back(cam.depth());
        if (!cam.draws(root)) continue;
        const Camera::ScreenProjection projection = cam.screenProjection();
        for (const Ref<Renderable>& ref : renderables) {
            Renderable* r = ref.get();
            if (!r || r->isDestroyed() || !r->enabled() || !showsWithRoot(r->gameObject(), &root) || !cam.draws(*r->gameObject()))
                continue;
            const size_t first = out.size();
            r->collect(out, cam);
            std::vector<DrawItem>& items = out.items();
            size_t kept = first;
            for (size_t i = first; i < items.size(); ++i) {
                DrawItem& item = items[i];
                item.camera = int(ci);
                project(item, projection);
                if (collapsed(item)) continue;
                if (kept != i) items[kept] = std::move(item);
                ++kept;
            }
            items.erase(items.begin() + std::ptrdiff_t(kept), items.end());
        }
    }
    out.sort(depths_);
}

bool Graphics::recordPictureQuads(DrawList& items) {
    if (!backend_->beginPictureQuads()) return false;
    const PixelRect vp = backend_->viewport();
    for (DrawItem& item : items.items()) {
        const PixelRect clip = outputClip(item, vp);
        backend_->setClip(clip);
        emit(item, vp, clip, true);
    }
    backend_->setClip(std::nullopt);
    backend_->endPictureQuads();
    return true;
}

void Graphics::drawInPlaceOf(const SceneObject& root, const DrawItem& item, Vec3 restScale, const std::vector<Ref<SceneObject>>* apart) {
    if (inPlaceFrame_ != Time::frameCount()) inPlace_.clear(), inPlaceFrame_ = Time::frameCount();
    for (InPlace& p : inPlace_)
        if (p.root.get() == &root) return void((p.item = item, p.restScale = restScale, p.apart = apart));
    inPlace_.push_back({Ref<SceneObject>(const_cast<SceneObject*>(&root)), item, restScale, apart});
}

const DrawItem* Graphics::inPlaceOf(const SceneObject* object) const {
    for (const InPlace& p : inPlace_) {
        for (const SceneObject* o = object; o; o = o->parent()) {
            if (p.apart && std::any_of(p.apart->begin(), p.apart->end(), [o](const Ref<SceneObject>& a) { return a.get() == o; })) break;
            if (o == p.root.get()) return &p.item;
        }
    }
    return nullptr;
}

// A scale a rounding error past a step (a text at rest at 1.0000012, from
// its corners' projection) takes that step's picture, not the next one shrunk.
float Graphics::quarterStep(float scale) { return std::clamp(ceiled(scale * 4 - 1e-3f) / 4, 0.25f, 8.f); }

float Graphics::pictureScale(const DrawItem& item, float shown, float scale) {
    Renderable* owner = item.owner.get();
    if (!owner) return scale;
    Renderable::TextDrawn& drawn = owner->textDrawn();
    const bool sameText = drawn.text == item.text.get() && drawn.frame == framesDrawn_ - 1;
    // A text shown anew counts as settled: it is rasterised at its size at
    // once. One that grows slowly (a word swelling over a second) moves
    // however long it stays within one step of the picture sizes.
    const bool still = std::fabs(drawn.scale - shown) <= 1e-4f * shown;
    drawn.framesHeld = !sameText ? kTextSettleFrames : still ? drawn.framesHeld + 1 : 0;
    drawn.text = item.text.get();
    drawn.scale = shown;
    drawn.frame = framesDrawn_;
    return drawn.framesHeld >= kTextSettleFrames ? scale : movingPicture(item, shown, scale);
}

float Graphics::layoutWidthOf(const DrawItem& item) {
    Renderable* owner = item.owner.get();
    if (!owner) return text_->measure(*item.text, item.style).width;
    Renderable::TextDrawn& drawn = owner->textDrawn();
    if (drawn.measured != item.text || drawn.measuredBy != text_->serial() || !(drawn.measuredStyle == item.style)) {
        drawn.measured = item.text;
        drawn.measuredStyle = item.style;
        drawn.measuredBy = text_->serial();
        drawn.layoutWidth = text_->measure(*item.text, item.style).width;
    }
    return drawn.layoutWidth;
}

float Graphics::movingPicture(const DrawItem& item, float shown, float scale) const {
    // Growing or shrinking (a pop, a pulse): its picture at the screen's own
    // size, stretched smoothly by the back end, stands in from a quarter of
    // that size to twice it, unless the picture at this size is made already.
    const float natural = quarterStep(outputScale());
    if (scale == natural || scale < natural / 4) return scale;
    const std::string& text = *item.text;
    if (text_->hasTexture(text, item.style, item.color, scale)) return scale;
    // Past twice that (a level of the 3D map coming at the camera) the
    // pictures double in size: each is stretched to twice its size at most.
    float step = natural;
    while (step * 2 < shown && step < 8) step *= 2;
    step = quarterStep(step);
    return step;
}

void Graphics::project(DrawItem& item, const Camera::ScreenProjection& projection) {
    const Rect& l = item.local;
    const Vec3 corners[4] = {{l.x, l.y, 0}, {l.x + l.w, l.y, 0}, {l.x + l.w, l.y + l.h, 0}, {l.x, l.y + l.h, 0}};
    for (int k = 0; k < 4; ++k) {
        const Vec3 s = projection.toScreen(item.toWorld.transformPoint(corners[k]));
        item.screen[k] = {s.x, s.y};
    }
}

bool Graphics::collapsed(const DrawItem& item) {
    const Vec2* s = item.screen;
    const Vec2 a = s[2] - s[0], b = s[3] - s[1];
    return a.x * b.y - a.y * b.x == 0;
}

bool Graphics::spritePart(DrawItem& item, TextureId& tex, Rect& part) {
    // Looked up only when of another back end: the item's own sprite is not copied.
    if (!sprites_->resolvesToItself(item.sprite)) item.sprite = sprites_->resolve(item.sprite);
    const Sprite& sprite = *item.sprite;
    if (sprite.texture()) tex = sprite.texture()->id();
    if (backend_->drawsPixels() && tex == 0) return false; // a texture that failed to upload
    if (item.region.w > 0 && item.region.h > 0 && sprite.pixelWidth() > 0 && sprite.pixelHeight() > 0)
        part = {item.region.x / sprite.pixelWidth(), item.region.y / sprite.pixelHeight(),
                item.region.w / sprite.pixelWidth(), item.region.h / sprite.pixelHeight()};
    return true;
}

void Graphics::positions(const DrawItem& item, const PixelRect& vp, QuadVertex v[4]) {
    const Vec2 shape = screenShape();
    for (int k = 0; k < 4; ++k) v[k].position = screenToViewport(item.screen[k], vp, shape);
    if (item.shift.x == 0 && item.shift.y == 0) return;
    // An edge half a pixel off the grid where it stands rounds one way
    // there; the sum, rounded to a coarser step past a power of two, might
    // round the other: it keeps the way it rounds where it stands.
    // (Halves round away from zero, so an edge that crosses it may too.)
    auto shifted = [](float at, float by) {
        const float to = at + by;
        if (to - by == at && (at >= 0) == (to >= 0)) return to;
        const float whole = rounded(at) + by;
        return rounded(to) == whole ? to : whole;
    };
    for (int k = 0; k < 4; ++k) v[k].position = {shifted(v[k].position.x, item.shift.x), shifted(v[k].position.y, item.shift.y)};
}

void Graphics::drawShifted(const SceneObject& root, Vec2 outputPixels) {
    if (shiftsFrame_ != Time::frameCount()) shifts_.clear(), shiftsFrame_ = Time::frameCount();
    if (outputPixels.x == 0 && outputPixels.y == 0) return;
    shifts_.emplace_back(&root, Vec2{rounded(outputPixels.x), rounded(outputPixels.y)});
}

Vec2 Graphics::shiftOf(const SceneObject* object) const {
    for (const SceneObject* o = object; o; o = o->parent())
        for (const auto& [root, by] : shifts_)
            if (o == root) return by;
    return {};
}

void Graphics::paint(const DrawItem& item, const Rect& part, Color color, QuadVertex v[4]) {
    float u0 = part.x, v0 = part.y, u1 = part.x + part.w, v1 = part.y + part.h;
    if (item.flipX) std::swap(u0, u1);
    if (item.flipY) std::swap(v0, v1);
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int k = 0; k < 4; ++k) {
        v[k].uv = uv[k];
        v[k].color = color;
    }
}

long long Graphics::preparePicture(DrawItem item, const Camera& camera, long long most) {
    if (item.kind != DrawKind::Quad || !item.sprite || !backend_->drawsPixels()) return 0;
    project(item, camera.screenProjection());
    TextureId tex = 0;
    Rect part{0, 0, 1, 1};
    if (!spritePart(item, tex, part) || tex == 0) return 0;
    QuadVertex v[4];
    positions(item, backend_->viewport(), v);
    paint(item, part, item.color, v);
    return backend_->preparePicture(tex, v, most);
}

void Graphics::emit(DrawItem& item, const PixelRect& vp, const PixelRect& clip, bool atRest) {
    QuadVertex v[4];
    positions(item, vp, v);
    // A quad wholly outside its clip (most of a long scrolled list or map)
    // shows nothing: the back end never sees it. A text's picture is still
    // made, as when it shows, so scrolling it into view makes none.
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
        y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
    }
    const bool outside = clip.w <= 0 || clip.h <= 0 || x1 + 1 < float(clip.x) || x0 - 1 > float(clip.x + clip.w) ||
                         y1 + 1 < float(clip.y) || y0 - 1 > float(clip.y + clip.h);
    TextureId tex = 0;
    Rect part{0, 0, 1, 1};
    Color color = item.color;
    const bool pixels = backend_->drawsPixels();
    if (item.kind == DrawKind::Quad) {
        if (item.sprite && !spritePart(item, tex, part)) return;
    } else {
        if (!item.text || item.text->empty()) return;
        if (pixels) {
            const float layoutWidth = layoutWidthOf(item);
            const Vec2 edge = v[1].position - v[0].position;
            // Rasterise at the size the text really shows, in quarter steps so a
            // text that is being scaled does not fill the cache with near copies.
            const float shown = layoutWidth > 0 ? edge.length() / layoutWidth : 1;
            const float scale = quarterStep(shown);
            auto texture = text_->texture(*item.text, item.style, item.color, atRest ? scale : pictureScale(item, shown, scale), item.textChanges);
            if (!texture || texture->id() == 0) return;
            tex = texture->id();
        }
        color = {1, 1, 1, item.color.a};
    }
    if (outside) return;
    paint(item, part, color, v);
    backend_->drawQuad(tex, v);
}

std::optional<Image> Graphics::readPixels() const { return backend_->readPixels(); }

bool Graphics::saveScreenshot(const std::string& path) const {
    auto frame = readPixels();
    if (!frame) {
        Log::error("No screenshot: the " + std::string(kind() == BackendKind::Null ? "null back end draws nothing" : "frame could not be read"));
        return false;
    }
    std::string error;
    if (!Screenshot::save(*frame, path, &error)) {
        Log::error("No screenshot: " + error);
        return false;
    }
    return true;
}

int Graphics::addEventListener(EventListener listener) {
    // Ids are never reused, not even by a later graphics front.
    static int next = 1;
    const int id = next++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Graphics::removeEventListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }), listeners_.end());
}

bool Graphics::hasEventListener(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
}

void Graphics::fitScreen() {
    if (options_.fitShape) ScreenShape::fitTo(backend_->outputWidth(), backend_->outputHeight());
}

void Graphics::pumpEvents() {
    // A resize or full screen seen now is laid out before this frame's updates.
    struct Refit {
        Graphics& g;
        ~Refit() { g.fitScreen(); }
    } refit{*this};
    // Without a window the queue is up only when something pushes into it.
    if (kind() != BackendKind::Window && !SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quitRequested_ = true;
        ImGuiLayer::get().processEvent(e);
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) backend_->toggleFullscreen();
        const auto listeners = listeners_;
        for (auto& [id, l] : listeners) l(e);
    }
}

} // namespace engine
