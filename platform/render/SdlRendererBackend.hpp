#pragma once
// What the window and the software back end share: an SDL_Renderer that
// draws textured, coloured quads.
//
// A frame's quads are recorded and drawn at endFrame(). The surface keeps the
// last frame's pixels, so only the areas where this frame differs from the
// last are drawn again (see RecordedQuad.hpp): a frame that stands still
// draws nothing, a falling piece only its own trail. The pixels are those of
// drawing the whole frame.
//
// The quads of a frame that stayed as they were for a few frames (the
// background, the board's tiles, the pieces at rest, the HUD's frame) are
// drawn once into a picture of the output, the static layer: a changed area
// then copies its part of that picture and draws only the other quads. A
// quad is held in it only where no quad drawn over the layer comes before it
// and touches it, so that drawing the others over the layer gives the
// frame's pixels. The layer has the output's own pixel format, and its quads
// are drawn into it as into the output (the renderer's own blend where it
// can, SDL where it cannot), so its pixels are those of drawing its quads
// directly. Once made (from many quads, or a few that cover much of the
// output), it takes each quad that has stayed as it is since: drawn over it,
// where none it holds comes after and touches it, else drawn again with them
// where it lies. A quad it holds that changes or goes (a piece that leaves
// or starts to fall) leaves it: the layer is drawn again only where that
// quad lay, or, where that is half the output or more, made again.
//
// Where quads drawn over the layer come before ones it holds and meet them
// in a few small parts of the output (new pieces falling in under the top
// bar's shaded rim, which shows them, and the bar's boxes and labels over
// it), those it holds stay in it: in those parts the changed areas are
// drawn again whole, every quad in order from the last one that hides all
// of it, and under the opaque body of one it holds (the bar's) a quad
// drawn over the layer before it is not drawn at all. Where they meet too
// many, or in too much of the output (the board sliding in under the whole
// bar), the layer lets go of those it holds there, as above.
//
// A turned quad is drawn without SDL's triangle path: by quarter turns from a
// turned copy of its picture (made once, kept while used), by any other
// angle found row by row (QuadRaster.hpp) and blended straight into the
// output (or, where the output cannot be written, into a scratch picture
// that is then blended like any other copy).
//
// In software, a picture copied unscaled is blended into the output by the
// renderer itself, four pixels at a time, with the pixels of
// SDL's own blit (PixelBlend.hpp); pictures are kept where their pixels can
// be read for it. A scaled one is stretched by the renderer too, with the
// pixels of SDL's linear stretch (PixelScale.hpp): into a copy at its drawn
// size, or, at a size of one frame (a piece growing), into a scratch picture
// blended at once. A large part all of one colour (a veil), or whose rows
// are each of one colour (a dialog's middle), is blended as those colours,
// row by row, with neither a stretch nor a copy.
#include <array>
#include <climits>
#include <compare>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/MovedQuads.hpp"
#include "platform/render/PixelScale.hpp"
#include "platform/render/QuadRaster.hpp"
#include "platform/render/RecordedQuad.hpp"
#include "platform/render/RenderBackend.hpp"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRendererBackend : public RenderBackend {
public:
    ~SdlRendererBackend() override;

    void beginFrame(Color clear) override;
    void setClip(const std::optional<PixelRect>& clip) override;
    void setShift(int dx, int dy) override { shiftX_ = dx, shiftY_ = dy; }
    void drawQuad(TextureId texture, const QuadVertex corners[4]) override;
    // A scaled picture the renderer stretches itself, copied at its drawn
    // size into the room the copies have left (none the frames use goes for
    // it); one larger than `most` pixels rows of about `most` a call, into a
    // picture of its own that becomes the copy once its last row is in.
    long long preparePicture(TextureId texture, const QuadVertex corners[4], long long most) override;
    void releaseTexture(TextureId id) override;
    bool writeTextureRows(TextureId id, int y0, int rows, const uint8_t* rgba, int pitch) override;
    bool makePictureRoom() override;
    bool beginPictureQuads() override;
    void endPictureQuads() override;
    bool pictureRows(const PixelRect& bounds, int y0, int y1, uint8_t* rgba, int pitch) override;
    void dropPictureQuads() override;
    void knowOpaqueCore(TextureId id, const PixelRect& core) override;
    std::optional<Image> readPixels() const override;
    // Quads drawn in the last frame (all of them, or those in its changed areas).
    size_t quadsDrawn() const { return quadsDrawn_; }
    // Output pixels that the quads drawn into the static layer in the last frame cover.
    long long layerPixelsDrawn() const { return layerPixelsDrawn_; }
    // Output pixels the quads drawn in the last frame covered, each in the area it was drawn in.
    long long pixelsDrawn() const { return pixelsDrawn_; }
    // Off: every frame is drawn whole, without the static layer, small
    // scaled pictures with SDL's own scaled copy and every picture blended
    // where it lies, clear margins and all (the plain way to draw).
    void setPartialRedraw(bool on) {
        if (on != partialOn_) ++recordEpoch_;
        partialOn_ = on;
    }
    // Quads the static layer held in the last frame but for one drawn over
    // it that came before them and met them (the layer let them go for it).
    size_t quadsLetGo() const { return quadsLetGo_; }
    // Off: a quad the layer holds that one drawn over it comes before and
    // meets always leaves it (no part of the output is drawn whole for it).
    void setMixedParts(bool on) {
        if (on != mixedOn_) ++recordEpoch_;
        mixedOn_ = on;
    }
    // Quads of the last frame recorded that were taken as the last frame
    // recorded them (off: every quad recorded anew).
    size_t quadsReused() const { return quadsReused_; }
    void setReuseRecorded(bool on) { reuseOn_ = on; }
    // Each quad taken so recorded anew as well, and the two records compared:
    // how many differed in anything (none should).
    void setCheckReuse(bool on) { checkReuse_ = on; }
    size_t reuseMismatches() const { return reuseMismatches_; }

protected:
    TextureId uploadTexture(const Image& image) override;
    TextureId makeBlankTexture(int w, int h) override;
    // Reads the renderer's current target (before a present).
    std::optional<Image> readTarget() const;
    void destroyTextures();
    // Draws the recorded frame (subclasses call it from endFrame()).
    void drawRecordedFrame();
    // The areas the last drawRecordedFrame() drew: the only pixels that changed.
    const std::vector<PixelRect>& drawnAreas() const { return areas_; }
    // Something else drew over the frame (the immediate-mode panels): the next is drawn whole.
    void frameOverdrawn() { keptFrame_ = false; }
    // The SDL pixel format of what the renderer draws into; with one given,
    // frames keep a static layer (see above).
    void setOutputFormat(uint32_t format) { outputFormat_ = format; }
    // The static layer's picture made now, at the output's size (with the
    // output), so that the frame that first draws a layer does not make it.
    void prepareStaticLayer();

    // What the renderer draws into when no texture is its target, for the
    // renderer's own blend (PixelBlend.hpp); nothing when it cannot be written.
    virtual SDL_Surface* outputSurface() { return nullptr; }

    SDL_Renderer* renderer_ = nullptr;

private:
    struct CopyRects {
        SDL_Rect src;
        SDL_FRect dst;
        int flip;
    };
    // Where an unrotated quad of one colour copies from and to; false when it shows nothing.
    static bool copyRects(SDL_Texture* tex, const QuadVertex c[4], CopyRects& out);
    // The same to the rectangle it snapped to (snappedRect() of its corners).
    static bool copyRects(SDL_Texture* tex, const QuadVertex c[4], const SDL_FRect& snapped, CopyRects& out);
    // A copy of part of a texture at the size it is drawn (made once, kept while
    // used); with `turn` (1..4) the quad's picture turned onto its w x h rectangle.
    SDL_Texture* prescaledCopy(TextureId id, SDL_Texture* source, const SDL_Rect& src, int w, int h, int turn = 0,
                               const QuadVertex* corners = nullptr);
    // The texture's pixels for the quads drawn pixel by pixel (read back once, kept while it lives).
    const RasterPicture* pictureOf(TextureId id, SDL_Texture* tex);
    void drawTurned(const RecordedQuad& q, SDL_Texture* tex);
    void drawRasterised(const RecordedQuad& q, SDL_Texture* tex, const PixelRect* area);
    void dropPrescaled(TextureId source);
    // An unscaled, unflipped copy (without blending when nothing shows through).
    void copyUnscaled(TextureId id, SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, Color col);
    // The same blended (or, covering what lies under it, copied) straight
    // into the output, only within `ink` (in the texture's pixels) when
    // given; false when SDL must draw it.
    bool blendDirect(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, uint32_t tint, bool cover = false, const PixelRect* ink = nullptr);
    // A quad's colour as the renderer's blend takes it (PixelBlend.hpp).
    uint32_t tintOf(Color col) const;
    // An untinted picture drawn where this frame drew nothing yet, over the
    // clear colour: copied from a copy of itself blended over that colour
    // once (the board's tiles as the board slides in); false when it cannot be.
    bool copyOverClear(TextureId id, SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, const PixelRect& shown);
    // A copy made of a picture's part: blended over a colour (the clear
    // colour as the output holds it) or tinted (the tint), `with`.
    struct CopyKey {
        SDL_Texture* tex;
        int x, y, w, h;
        uint32_t with;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const {
            size_t h = std::hash<const void*>()(k.tex);
            for (uint32_t v : {uint32_t(k.x), uint32_t(k.y), uint32_t(k.w), uint32_t(k.h), k.with}) h = h * 1000003u ^ v;
            return h;
        }
    };
    // Every copy made of a picture's pixels (over the clear colour, tinted) let go: its texture goes or changes.
    void forgetCopiesOf(SDL_Texture* tex);
    void forgetOverClear(SDL_Texture* tex);
    // Of a picture part blended with a tint many times (the pieces fading
    // away ring by ring, each ring at one size and alpha), the part tinted
    // once, blended from then on as blendPremultiplied() blends it; made the
    // second time one is asked for within kTintedSeenFrames (the first is
    // blended tinted as it is), kept while used. Nothing where it is not made.
    const uint32_t* tintedCopy(SDL_Texture* tex, const SDL_Rect& from, uint32_t tint, const uint32_t* pixels, int pitch);
    struct Tinted {
        std::vector<uint32_t> pixels;
        uint64_t lastUse;
    };
    std::unordered_map<CopyKey, Tinted, CopyKeyHash> tinted_;
    long long tintedPixels_ = 0;
    // The last parts asked for that had no tinted copy, with the frame each was asked for in.
    struct SeenTint {
        CopyKey key;
        uint64_t frame;
    };
    static constexpr size_t kSeenTints = 32;
    std::array<SeenTint, kSeenTints> seenTints_{};
    size_t nextSeenTint_ = 0;
    static constexpr uint64_t kTintedSeenFrames = 30;
    static constexpr long long kTintedMinPixels = 16 * 16, kTintedPixels = 128 * 128, kTintedBudgetPixels = 480 * 800 / 2;
    // Which output pixels this frame's quads drew (while fresh_).
    void startFresh(int rows, int width);
    void markDrawn(const PixelRect& r);
    bool undrawn(const PixelRect& r) const;
    SDL_Surface* directOutput(int w, int h);
    // The pictures' colours lie in this surface's order, alpha on top: the renderer's blend can write it.
    bool blendable(const SDL_Surface* s) const;
    // Pictures can be read (streaming) where the output is drawn in software.
    int pictureAccess() const;
    void paintClear(const PixelRect& area);
    void drawNow(const RecordedQuad& q, const PixelRect* area);
    void setSdlClip(const std::optional<PixelRect>& clip);
    // What the recording finds of a quad: how it is drawn and what it touches.
    void lookAt(RecordedQuad& q);
    // A quad of the last frame recorded as this one would be now, if any.
    const RecordedQuad* recordedBefore(TextureId texture, const QuadVertex c[4]);
    size_t lastCursor_ = 0; // where the next quad is looked for first
    // The last frame's quads by key (an open table, 1 + index; made when first wanted in a frame).
    std::vector<uint32_t> lastSlots_;
    unsigned lastShift_ = 60;
    bool lastIndexed_ = false;
    // Grows whenever what a recording finds may change for the same quad.
    uint32_t recordEpoch_ = 0;
    size_t quadsReused_ = 0, reuseMismatches_ = 0;
    bool checkReuse_ = false, reuseOn_ = true;
    // How many of this frame's quads the static layer holds (marked in
    // inLayer_), after it has taken those that stayed and let go of those
    // that changed, drawn again where they lie.
    size_t staticQuads(int w, int h);
    // How long each of this frame's quads has stood as it is (ages_, in frames, at most 255).
    void ageQuads();
    // The layer drawn again to hold repairQuads_: the quads of this frame
    // in directs_ drawn over it whole, then each of repairAreas_ drawn again
    // (the whole of it with `whole`).
    void redrawLayer(int w, int h, bool whole);
    // In place of redrawLayer(w, h, whole): the output's pixels copied into
    // the layer where they are those of the quads it holds (the last frame
    // showed them there and no other quad lies there), and the layer drawn
    // again only elsewhere; false (nothing done) where that would cost more
    // or the output's pixels cannot be read.
    bool layerFromOutput(int w, int h, bool whole);
    // The pixels drawing the quads the layer holds (repairQuads_) in `areas`
    // covers, counted only until they reach `enough`.
    long long layerCost(const std::vector<PixelRect>& areas, long long enough = LLONG_MAX) const;
    std::vector<PixelRect> fromOutput_; // kept: no allocation a frame
    bool outputKept_ = false; // this frame's output holds the last frame, as drawn
    static bool coversMuch(const RecordedQuad& q, int w, int h);
    // Rectangles in the output, with a coarse grid of the cells they touch
    // (a row of 64 a word) that answers most misses at once.
    struct RectSet {
        std::vector<PixelRect> rects;
        std::vector<uint64_t> rows;
        int cell = 8;
        PixelRect room;
        void reset(int w, int h);
        // False when it shows nothing (and is not kept).
        bool add(const PixelRect& r);
        // Those added before the first `count` only.
        void keepFirst(size_t count);
        bool touches(const PixelRect& r) const;

    private:
        uint64_t bits(const PixelRect& r) const;
    };
    // A picture of the output that the renderer draws into itself: a
    // streaming texture, which SDL copies into the output, and its pixels.
    struct OutputPicture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr; // the texture's own pixels, as a surface
    };
    // An output-sized picture (made when missing); false when it cannot be.
    bool outputSized(OutputPicture& picture, int w, int h);
    void dropPicture(OutputPicture& picture);
    void dropStaticLayer();
    // Quads drawn from here to endDrawingInto() land in `picture` in place of
    // the output: blended by the renderer where it can, and where SDL must
    // draw (a fill, a scaled or flipped copy, a triangle), SDL draws into a
    // target holding the same pixels around the quad, read back after it.
    void drawInto(OutputPicture& picture);
    // The target SDL draws into a picture through (intoTarget_), w x h; false when it cannot be.
    bool madeIntoTarget(int w, int h);
    void endDrawingInto();
    // Before SDL draws the current quad: into the picture being drawn, if any.
    void sdlDraws();
    // After each quad drawn into a picture: SDL's pixels read back.
    void quadDrawnInto();
    // The pixel format of the pictures (textures and their copies).
    uint32_t pictureFormat() const;
    // What a texture's part holds, found once: its one colour (a dialog's
    // veil stretched over the screen), if it has one, whether each of its
    // rows is of one colour (a panel's middle, shaded top to bottom), and
    // whether every pixel is opaque. Nothing of these when it cannot be read.
    struct PartLook {
        std::optional<uint32_t> colour;
        bool rows = false;
        bool opaque = false;
        // Of one not opaque throughout (a panel's edge, its rim shaded off),
        // the widest band of whole rows or whole columns that is (in the
        // part's pixels; empty when none).
        PixelRect core;
    };
    PixelRect opaqueBand(const uint32_t* pixels, int pitch, int w, int h);
    std::vector<uint32_t> columnAlpha_; // kept: a part's columns, looked at once
    // Where a quad copied so draws only opaque pixels: the part of r.dst whose stretch reads `core` alone.
    static SDL_FRect opaqueCore(const PixelRect& core, const CopyRects& r);
    // A w x h stretch (pitch w) over the output: the pixels in `core` (opaque) copied, the others blended.
    static void blendAroundCore(uint32_t* out, int outPitch, const uint32_t* in, int w, int h, const SDL_FRect& core, bool outputAlpha);
    const PartLook& partLook(TextureId id, SDL_Texture* tex, const SDL_Rect& src);
    // The first of the quads among from..to that hide much of `area` under
    // their opaque pixels (hidden_: the one that hides the most, those after
    // it, and those just before it worth drawing from, a panel's pieces),
    // where drawing the quads before it only around those pixels (around_)
    // gives the same frame; `to` when they hide too little to be worth it.
    size_t hidingQuad(const PixelRect& area, size_t from, size_t to);
    std::vector<PixelRect> hidden_, around_; // kept: no allocation a frame
    static constexpr size_t kHidingQuads = 16, kHidingReach = 8;
    // This frame's quads from..to that touch `area` outside hidden_, in
    // order, each cut by the parts of around_ it touches (drawBase() drew those).
    void drawAround(size_t from, size_t to, const PixelRect& area);
    // What a changed area starts from: its part of the static layer, or the clear colour.
    void drawBase(const PixelRect& area, bool layered);
    // This frame's quads from..to that touch `area`, cut by it (all of them,
    // uncut, with `all`), but those the static layer holds (with `layerToo`, those as well).
    void drawQuads(size_t from, size_t to, const PixelRect& area, bool all, bool layerToo = false);
    // Quads that moved together by whole pixels (MovedQuads.hpp), with the
    // part of the output their last pixels are moved to, which the changed
    // areas then leave out; found while the last frame is kept.
    void findMoved(int w, int h);
    // Their last pixels moved to their new place in the output.
    void moveLastPixels();
    MovedQuads moved_;
    std::vector<PixelRect> movedKept_; // the changed areas before the moved part was cut out (kept: no allocation a frame)
    static constexpr size_t kMovedAreas = 64;
    // A quad of one colour blended straight into the output; false when it cannot be.
    bool drawSolid(const RecordedQuad& q, const SDL_Rect& dst);
    // A stretched part whose rows are each of one colour, each row blended
    // straight into the output as the colour the stretch gives it; false when it cannot be.
    bool drawRows(const RecordedQuad& q, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst);
    std::vector<uint32_t> rowColours_; // kept (the output's height): no allocation a frame
    struct PartKey {
        TextureId id;
        int x, y, w, h;
        bool operator==(const PartKey&) const = default;
    };
    struct PartKeyHash {
        size_t operator()(const PartKey& k) const {
            size_t h = std::hash<TextureId>()(k.id);
            for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    std::unordered_map<PartKey, PartLook, PartKeyHash> partLooks_;
    static constexpr size_t kPartLooksLimit = 1024;
    static constexpr long long kMinHiddenPixels = 64 * 64;

    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::unordered_set<TextureId> opaque_; // every pixel fully opaque
    // Of a small picture with clear pixels (a label's text), the bounds of
    // those that are not, found as it is made: an untinted copy blends only those.
    struct Inked {
        SDL_Texture* texture;
        PixelRect bounds;
    };
    std::unordered_map<TextureId, Inked> inked_;
    static constexpr long long kInkedPixels = 256 * 256;
    struct HeldPicture {
        std::vector<uint32_t> pixels;
        RasterPicture picture;
    };
    std::unordered_map<TextureId, HeldPicture> pictures_;
    SDL_Texture* scratch_ = nullptr; // streaming, at least scratchW_ x scratchH_
    std::vector<uint32_t> rowPixels_; // a turned quad's row, drawn straight into the output
    bool fresh_ = false, markedNow_ = false;
    std::vector<uint64_t> drawn_; // a bit a pixel, drawnWords_ a row
    int drawnWords_ = 0, drawnRows_ = 0, drawnWidth_ = 0;
    struct OverClear {
        TextureId source;
        std::vector<uint32_t> pixels;
        uint64_t lastUse;
    };
    std::unordered_map<CopyKey, OverClear, CopyKeyHash> overClear_;
    long long overClearPixels_ = 0;
    static constexpr long long kOverClearPixels = 128 * 128;
    static constexpr long long kOverClearBudgetPixels = 480 * 800;
    int scratchW_ = 0, scratchH_ = 0;
    int outW_ = 0, outH_ = 0;        // this frame's output size
    SDL_Surface* direct_ = nullptr;  // while a frame's areas are drawn: the output, written directly
    TextureId nextId_ = 1;

    std::vector<RecordedQuad> frame_, last_;
    // A picture's quads (beginPictureQuads()), and its rows drawn over black
    // and over white: where they differ, the quads let that much through.
    std::vector<RecordedQuad> pictureQuads_;
    OutputPicture overBlack_, overWhite_;
    std::vector<uint8_t> unmix_; // kept once made (64K): a pixel's colour from its alpha and its colour over black
    size_t pictureMarks_[2] = {0, 0}; // the sizes remembered before its quads were recorded
    std::vector<PixelRect> areas_; // this frame's changed areas (kept: no allocation a frame)
    uint32_t outputFormat_ = 0;
    OutputPicture layer_;                // the static layer, output-sized
    std::vector<RecordedQuad> layerQuads_; // the quads it holds, in order
    // Kept, as the lists below: no allocation a frame.
    std::vector<RecordedQuad> repairQuads_;
    std::vector<PixelRect> repairAreas_;
    static constexpr size_t kRepairAreas = 256;
    // Of this frame's quads (and the last's): held in the layer (1 held
    // before, 2 taken now), how many frames each has stood as it is; which
    // of the last frame's are in this one, where each of this frame's stands
    // in the last, where each of the layer's stands in this one (where the
    // last frame was not drawn with it: layerAtLast_ false), those drawn
    // over the layer whole as it takes them.
    std::vector<uint8_t> inLayer_, lastInLayer_, lastFound_, ages_, lastAges_, layerWas_;
    std::vector<int> lastAt_, layerAt_;
    std::vector<size_t> directs_, hiding_; // (and those the layer holds that hide what lies under them)
    std::vector<size_t> near_; // those it holds near the areas it is drawn again in
    RectSet over_; // what the quads drawn over the layer so far cover
    // Where those drawn over the layer meet quads it holds that come after
    // them (disjoint, each holding whole any quad an area may not cut):
    // each changed area is drawn again there with every quad in order.
    // The quads held that meet them are held only while these stay few
    // and small.
    std::vector<PixelRect> mixed_, mixedTry_, mixedAround_, pieces_; // kept: no allocation a frame
    std::vector<size_t> uncut_;              // this frame's quads an area may not cut
    std::vector<size_t> overAt_;             // the quad of each of over_.rects
    // Those the layer holds that hide what lies under them (in order): a
    // quad drawn over the layer before one of them is drawn only around it,
    // where it may be cut, and where they meet is no mixed part.
    std::vector<size_t> heldCovers_;
    static constexpr size_t kPieces = 256;
    static constexpr size_t kMixedParts = 32, kMixedMeetings = 8;
    static constexpr long long kMixedPixelsDivisor = 32; // of the output, at most
    bool mixedOn_ = true;
    size_t quadsLetGo_ = 0;
    // Whether a quad that wants to stay in the layer (or join it) but meets
    // some drawn over it before it may, with the parts where they meet
    // taken into mixed_.
    bool holdOverOthers(size_t quad, const PixelRect& output);
    // The parts of `area` where quad `i`, drawn over the layer, shows: around
    // the opaque bodies of those the layer holds after it (false: all of it).
    bool shownAround(size_t i, const PixelRect& area);
    // The part of a changed area where it meets one of mixed_, drawn with every quad in order.
    void drawMixed(const PixelRect& part);
    size_t firstFree_ = 0; // the first quad of this frame the layer does not hold
    bool layerAtLast_ = false; // the layer holds the last frame's quads marked in lastInLayer_
    static constexpr uint8_t kSteadyFrames = 2;
    // While drawInto(): the picture drawn into, the part of it SDL may draw
    // in for the current quad, the part held in SDL's target while open (the
    // whole picture when the blend cannot write it).
    SDL_Surface* into_ = nullptr;
    SDL_Texture* intoTarget_ = nullptr; // output-sized, SDL's target
    PixelRect sdlPart_, openPart_;
    bool sdlOpen_ = false, sdlWhole_ = false;
    void openSdl(const PixelRect& part);
    void closeSdl();
    int layerW_ = 0, layerH_ = 0;
    Color layerClear_;
    static constexpr size_t kMinLayerQuads = 8;
    std::vector<TextureId> releaseAfterFrame_;
    std::optional<PixelRect> clip_;
    int shiftX_ = 0, shiftY_ = 0; // of the quads recorded now
    Color clear_, lastClear_;
    bool recording_ = false;
    bool partialOn_ = true;
    // The surface holds the last frame as drawn (of this size).
    bool keptFrame_ = false;
    int keptW_ = 0, keptH_ = 0;
    size_t quadsDrawn_ = 0;
    long long layerPixelsDrawn_ = 0;
    long long pixelsDrawn_ = 0;
    // The SDL clip in force (to skip repeated calls).
    bool sdlClipKnown_ = false;
    std::optional<PixelRect> sdlClip_, wantedClip_;

    static constexpr float kPrescaleMinPixels = 96 * 96;
    static constexpr long long kReadableCopyPixels = 128 * 128;
    static constexpr long long kPrescaleBudgetPixels = 4 * 480 * 800;
    // A picture's part (x, y, w, h) drawn at a size, upright (turn 0) or turned
    // (1 + which corners of the part land where, see turnOf()).
    struct ScaledSize {
        TextureId source;
        int x, y, w, h, drawnW, drawnH, turn = 0;
        auto operator<=>(const ScaledSize&) const = default;
    };
    struct ScaledSizeHash {
        size_t operator()(const ScaledSize& s) const {
            size_t h = std::hash<TextureId>()(s.source);
            for (int v : {s.x, s.y, s.w, s.h, s.drawnW, s.drawnH, s.turn}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    struct Prescaled {
        SDL_Texture* texture;
        uint64_t lastUse;
        uint64_t frame;        // drawn first in this frame
        bool readable = false; // or read back already (see prescaledCopy())
        bool ahead = false;    // made ahead (preparePicture()) and not drawn yet: the last to go for room
    };
    using PrescaledMap = std::unordered_map<ScaledSize, Prescaled, ScaledSizeHash>;
    PrescaledMap prescaled_;
    long long prescaledPixels_ = 0; // (with the room a copy made in parts holds)
    // A copy made ahead in parts (preparePicture()): its picture, the rows
    // stretched into it so far; it joins the copies with its last row.
    struct MadeInParts {
        ScaledSize size;
        SDL_Texture* texture;
        int rows;
    };
    std::optional<MadeInParts> inParts_;
    static constexpr long long kInPartsMinPixels = 128 * 128; // a smaller one is made whole
    long long prepareInParts(const ScaledSize& size, SDL_Texture* source, long long most);
    // The copy made in parts let go (of that source's picture; 0: whichever).
    void dropInParts(TextureId source);
    PrescaledMap::iterator forgetPrescaled(PrescaledMap::iterator it);
    // Copies let go (their picture released with a scene, or gone for room),
    // a few kept for a copy of the same size made later (the same dialog
    // shown again), which then needs no new picture cleared first.
    void keepSpare(SDL_Texture* texture);
    SDL_Texture* takeSpare(int w, int h);
    void dropSpares();
    std::vector<SDL_Texture*> spares_;
    long long sparePixels_ = 0;
    static constexpr size_t kSpares = 16;
    static constexpr long long kSparePixels = 480 * 800;
    // Small scaled quads of this frame, and (sorted) the sizes they showed at
    // in earlier frames; of those the renderer stretches whole, the sizes of
    // the last frames (and of those before them).
    std::vector<ScaledSize> scaledNow_, scaledSeen_, stretchNow_, stretchSeen_, stretchOlder_, scaledMerge_;
    static constexpr size_t kScaledSeenLimit = 2048;
    static constexpr uint64_t kScaledSeenFrames = 30;
    void rememberScaledSizes();
    // A small scaled quad's size shown in this frame (and whether cut off).
    void noteSize(const ScaledSize& size, bool cut) {
        stretchNow_.push_back(size);
        if (cut) scaledNow_.push_back(size);
    }
    uint64_t useClock_ = 0;
    uint64_t frameCount_ = 0;
    // After a frame that drew little: copies at their drawn size, about
    // kAheadPixels a frame, for quads the static layer holds that are drawn
    // from one and have none yet (a bar's icons, stretched into the layer as
    // it was made), so that a later repair of the layer there (a dialog's
    // veil coming over them) stretches none of them.
    void layerCopiesAhead();
    size_t aheadFrom_ = 0; // the next of the last frame's quads to look at
    bool aheadDone_ = true; // every one looked at since the layer last changed
    static constexpr long long kAheadPixels = 8192;
    // The same pixels in a picture the renderer can read (replacing `sized`); nothing when it cannot be made.
    SDL_Texture* readableCopy(SDL_Texture* sized, int w, int h);
    // Whether the renderer can stretch this part of the texture as SDL's linear scaled copy does (PixelScale.hpp).
    static bool stretchable(SDL_Texture* tex, const SDL_Rect& src);
    // The part stretched to w x h into a picture the renderer can read; nothing when it cannot be.
    // (`ready`: those pixels, w x h, stretched already.)
    SDL_Texture* stretchedCopy(SDL_Texture* source, const SDL_Rect& src, int w, int h, const uint32_t* ready = nullptr);
    // The part of `dst` the direct output shows: inside it and the clip asked for.
    PixelRect directShown(const SDL_Rect& dst) const;
    // The part stretched onto `dst` and blended straight into the output;
    // false when SDL must draw it (a part of it clipped away).
    bool stretchDirect(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color col);
    // A picture drawn from its copy at the drawn size, with no copy made
    // yet, where an area or a clip shows half of it or less (the layer
    // drawn again around a label that changed), or a part of it at a size
    // it did not show at in the last frame (a panel grown past the screen's
    // edge): only that part stretched, blended as the copy would be; false
    // when it is not so.
    bool stretchShown(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color col);
    // A scaled picture cut by its clip or the output's edge: the part of its
    // whole stretch that shows (SDL's scaled copy of a cut-off part samples
    // its own way), in either way of drawing; false when it is not cut.
    bool stretchCut(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color col);
    // The `shown` part of the picture's stretch onto `dst`, blended as its copy at that size would be.
    bool stretchPartDirect(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, const PixelRect& shown, Color col);
    LinearStretch stretch_;
    // The parts stretched so in this frame and the last (kept: no allocation a frame).
    std::vector<ScaledSize> cutNow_, cutLast_;
    static constexpr size_t kCutStretches = 64;
    std::vector<uint32_t> stretched_; // kept (the output's size): no allocation a frame
    // The large parts stretched onto the output in the last frame that
    // stretched any, one after another in held_ (from `at`).
    struct HeldStretch {
        ScaledSize size;
        size_t at;
    };
    static constexpr size_t kHeldStretches = 8;
    std::vector<uint32_t> held_;
    std::vector<HeldStretch> heldStretches_;
    size_t heldUsed_ = 0;
    uint64_t heldFrame_ = ~uint64_t(0);
    // The smaller parts stretched onto the output in this frame, one after
    // another in stretched_ (from `at`).
    static constexpr size_t kStretchedParts = 64;
    std::vector<HeldStretch> stretchedParts_;
    size_t stretchedUsed_ = 0;
    uint64_t stretchedFrame_ = ~uint64_t(0);
};

} // namespace engine
