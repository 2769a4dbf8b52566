#pragma once
// The drawing front: picks a back end, owns the sprite library and the text
// renderer, and draws every frame.
//
//   Graphics::init(BackendKind::Software);        // before or after scenes are built
//   engine::Graphics::get().sprites().get("pieces", "candy_red");
//
// init() adds the draw pass to the engine's FramePhase::Draw (and, for the
// window, an event pump to FramePhase::Input). A frame: every camera (by
// depth) collects the renderables it sees, the items are projected, sorted
// (see DrawList.hpp) and handed to the back end. With the null back end the
// list is still built, so logic tests can inspect lastDrawList().
//
// get() without init() starts the null back end on the running engine, so
// layout code (text measuring, sprite sizes) works in any test. shutdown()
// releases everything; the engine's hooks then do nothing. Re-init is allowed.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/io/AppPaths.hpp"
#include "platform/io/Image.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/SpriteLibrary.hpp"
#include "platform/render/TextRenderer.hpp"

union SDL_Event;

namespace engine {

class Camera;
class Engine;
class Renderable;

struct GraphicsOptions {
    // Software: the surface size. Window: the first window size (resizable).
    int width = kReferenceWidth;
    int height = kReferenceHeight;
    std::string title = "Candy Grove";
    std::string artDir = AppPaths::contentPath("art").string();
    // Where the build's packed sprite sheets are ("" reads none).
    std::string sheetDir = AppPaths::contentPath("sheets").string();
    bool allowAccelerated = true; // window: try an accelerated renderer first
    size_t textCacheLimit = 256;
    // The screen takes the output's shape (ScreenShape) in place of the
    // 480 x 800 reference, and follows it when the window changes.
    bool fitShape = false;
};

class Graphics {
public:
    // Replaces an earlier back end. Window and Software fall back to Null
    // (logged) when SDL cannot give them; kind() tells what was chosen.
    static Graphics& init(Engine& engine, BackendKind kind, const GraphicsOptions& options = {});
    static Graphics& init(BackendKind kind, const GraphicsOptions& options = {});
    static void shutdown();
    static bool isInitialized();
    static Graphics& get();

    BackendKind kind() const { return backend_->kind(); }
    RenderBackend& backend() { return *backend_; }
    SpriteLibrary& sprites() { return *sprites_; }
    TextRenderer& text() { return *text_; }
    const GraphicsOptions& options() const { return options_; }

    // The draw pass (the engine runs it in FramePhase::Draw); tests may call it directly.
    void renderFrame();
    // Whether the engine's frames run the draw pass (on by default). Runs that
    // only play (level checks, bots) turn it off and on for the frames they save.
    void setDrawPassEnabled(bool on) { drawPass_ = on; }
    bool drawPassEnabled() const { return drawPass_; }
    const DrawList& lastDrawList() const { return list_; }
    int64_t framesDrawn() const { return framesDrawn_; }
    // Background when no camera clears; the frame is cleared to it first anyway.
    void setClearColor(Color c) { clearColor_ = c; }

    // Window pixels (origin top-left) to screen coordinates, through the letterbox.
    Vec2 windowToScreen(Vec2 windowPixels) const;
    Vec2 screenToOutput(Vec2 screen) const;
    // Screen coordinates to window pixels, as an event from this window would carry them.
    Vec2 screenToWindow(Vec2 screen) const;
    // The SDL id of the window (what its events name), 0 without a window.
    uint32_t windowId() const { return backend_->windowId(); }
    // Output pixels per reference pixel.
    float outputScale() const;
    // Makes ahead the pictures of a text (as a label hands it to the draw)
    // that will show at each of `scales` (its scale in screen units; the
    // first is the size its first frame shows it at): the one its first frame
    // is drawn from, the screen's own size, which a text growing or shrinking
    // is drawn from, and, for a scale below a quarter of that, the sizes a
    // text shrinking to it passes, which it is drawn from at its own size.
    // With no scales, only its measure. Nothing is drawn.
    void prepareText(const std::string& text, const TextStyle& style, Color color, std::initializer_list<float> scales, bool changes);
    // Whether a font is readied (TextRenderer::readySize()) at each size the
    // pictures prepareText() makes for these are rasterised at, and the font
    // of sizes of their own (TextRenderer::readyResizable()); if not, the
    // other readies the first that is not.
    bool textSizesReady(const std::string& text, const TextStyle& style, std::initializer_list<float> scales);
    void readyTextSize(const std::string& text, const TextStyle& style, std::initializer_list<float> scales);

    // Makes ahead the copy the back end draws a sprite's item (as collected
    // through `camera`, not yet drawn) from at the size it shows at, as the
    // first frame that draws it would: for a panel built hidden, so that the
    // frame it opens in stretches none of its pictures. The pixels made (0
    // for a picture drawn as it is, or one made already). Nothing is drawn.
    // A large copy may be made about `most` pixels a call, continued by the
    // next call for the same item (RenderBackend::preparePicture()).
    long long preparePicture(DrawItem item, const Camera& camera, long long most = LLONG_MAX);

    // This frame's draws show everything under `root` (its own renderables
    // too) moved by whole output pixels from where it stands, as the subtree
    // would look that far away: one sliding as one (the board coming in)
    // kept at its place and drawn shifted snaps every edge as it does there,
    // so no picture on it changes size from frame to frame. The items'
    // clips stay where they are (meant for a subtree without a clipping
    // panel of its own). A frame that wants it asks again.
    void drawShifted(const SceneObject& root, Vec2 outputPixels);

    // Whether `object` shows whenever `root` does: every object from it up to `root` is shown (`root` itself may not be).
    static bool showsWithRoot(const SceneObject* object, const SceneObject* root);

    // --- A subtree drawn from one picture of itself (SubtreePicture.hpp)
    // The items of `renderables` (those under `root` that show whenever it
    // does, shown now or hidden) as the draw pass would collect them now,
    // each for every camera that draws `root`, projected and sorted.
    void collectItems(const std::vector<Ref<Renderable>>& renderables, const SceneObject& root, DrawList& out);
    // Hands items collected so to the back end as the quads of a picture
    // (RenderBackend::beginPictureQuads()), as a frame at rest would draw
    // them; false when it makes none. Between frames only.
    bool recordPictureQuads(DrawList& items);
    // This frame's draws show `item` (its local rectangle in `root`'s space,
    // carried by the matrix `root` has when the frame is drawn) in place of
    // everything under `root`, its own renderables too, unless `root`
    // stands at `restScale` then; those under `apart` (if given, kept by
    // the caller while it asks) are drawn as ever. A frame that wants it asks again.
    void drawInPlaceOf(const SceneObject& root, const DrawItem& item, Vec3 restScale,
                       const std::vector<Ref<SceneObject>>* apart = nullptr);

    // The last drawn frame as RGBA (output pixels); nothing for the null back end.
    std::optional<Image> readPixels() const;
    // PNG or JPEG by the file's extension (".png", ".jpg", ".jpeg"); false and
    // an error log on failure or an unknown extension.
    bool saveScreenshot(const std::string& path) const;

    // --- SDL's event queue
    // Every SDL event of the frame is offered to the immediate-mode GUI and
    // then the listeners in the Input phase: the window's own, and events
    // pushed into the queue (scripted input), on every back end once SDL's
    // event queue is up.
    using EventListener = std::function<void(const SDL_Event&)>;
    int addEventListener(EventListener listener);
    void removeEventListener(int id);
    bool hasEventListener(int id) const;
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // Polls the queued events now (the Input hook calls it).
    void pumpEvents();
    // Takes the output's shape when the options ask for it.
    void fitScreen();

    ~Graphics();

private:
    Graphics(BackendKind kind, const GraphicsOptions& options);
    // `atRest`: a text's picture is the one it settles at (a picture being made), its drawn size not kept.
    void emit(DrawItem& item, const PixelRect& viewport, const PixelRect& clip, bool atRest = false);
    // The clip the back end is given for an item.
    static PixelRect outputClip(const DrawItem& item, const PixelRect& viewport);
    // Of drawInPlaceOf(): the item drawn in place of `object`'s, if any.
    const DrawItem* inPlaceOf(const SceneObject* object) const;
    // The item's corners on the screen, through the camera's projection.
    static void project(DrawItem& item, const Camera::ScreenProjection& projection);
    // Its corners enclose no area (a renderable scaled to nothing).
    static bool collapsed(const DrawItem& item);
    // A sprite item's texture and the part of it drawn (in 0..1); false for a
    // texture that failed to upload.
    bool spritePart(DrawItem& item, TextureId& tex, Rect& part);
    // The quad the back end is given for the item: its corners in output
    // pixels, then the part of its picture and its colour at each.
    static void positions(const DrawItem& item, const PixelRect& viewport, QuadVertex v[4]);
    // The shift drawShifted() asked for `object`'s items (none: zero).
    Vec2 shiftOf(const SceneObject* object) const;
    static void paint(const DrawItem& item, const Rect& part, Color color, QuadVertex v[4]);
    static float quarterStep(float scale);
    // prepareText()'s picture scales for these, each given to `made` in
    // turn while it returns true; whether it did for all.
    template <class Made>
    bool forEachTextScale(std::initializer_list<float> scales, Made made) const;
    // The scale a text item's picture is made at (see Renderable::textDrawn):
    // it shows at `shown`, `scale` in the steps pictures are made at. A text
    // holding one size this many frames has settled.
    float pictureScale(const DrawItem& item, float shown, float scale);
    // The width the item's text is laid out at, kept with its owner while the text and style stay.
    float layoutWidthOf(const DrawItem& item);
    // The picture a growing or shrinking text is drawn from.
    float movingPicture(const DrawItem& item, float shown, float scale) const;
    static constexpr int kTextSettleFrames = 8;

    std::shared_ptr<RenderBackend> backend_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<TextRenderer> text_;
    GraphicsOptions options_;
    DrawList list_;
    // Kept from frame to frame so that drawing makes no allocation.
    std::vector<Camera*> cameras_;
    std::vector<int> depths_;
    std::vector<Renderable*> live_;
    // Each camera's projection in the last frame, and where the items
    // collected lay on the screen, in the order they were collected (an item
    // in the same place, alike, lies where it lay: it is not projected again).
    std::vector<Camera::ScreenProjection> views_;
    struct Projected {
        Mat4 toWorld;
        Rect local;
        Vec2 screen[4];
        int camera = -1;
        int64_t frame = -2; // the frame that collected it
    };
    std::vector<Projected> projected_;
    std::vector<std::pair<const SceneObject*, Vec2>> shifts_; // for the draws of frame `shiftsFrame_`
    int64_t shiftsFrame_ = -1;
    struct InPlace {
        Ref<SceneObject> root;
        DrawItem item;
        Vec3 restScale;
        const std::vector<Ref<SceneObject>>* apart;
    };
    std::vector<InPlace> inPlace_; // for the draws of frame `inPlaceFrame_`
    int64_t inPlaceFrame_ = -1;
    Color clearColor_ = Color::black();
    int64_t framesDrawn_ = 0;
    bool quitRequested_ = false;
    bool drawPass_ = true;
    std::vector<std::pair<int, EventListener>> listeners_;
};

} // namespace engine
