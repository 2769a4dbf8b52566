#include "platform/render/SdlRendererBackend.hpp"

#include "platform/core/HeapReserve.hpp"

#include <SDL.h>
#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/core/Log.hpp"
#include "platform/render/MovedQuads.hpp"
#include "platform/render/PixelBlend.hpp"
#include "platform/render/Rounding.hpp"

namespace engine {

namespace {
inline Uint8 to8(float v) { return static_cast<Uint8>(roundedToLong(clamp01(v) * 255.f)); }
// Of copies made of pictures' parts, kept by key (.tex, .w, .h) with the
// pixels they hold counted: those of one texture let go, and the least
// lately used let go until `size` more fit the budget.
template <class Copies>
void forgetCopies(Copies& copies, long long& pixels, SDL_Texture* tex) {
    for (auto it = copies.begin(); it != copies.end();)
        if (it->first.tex == tex) {
            pixels -= (long long)it->first.w * it->first.h;
            it = copies.erase(it);
        } else {
            ++it;
        }
}
template <class Copies>
void roomForCopy(Copies& copies, long long& pixels, long long size, long long budget) {
    while (!copies.empty() && pixels + size > budget) {
        auto oldest = std::min_element(copies.begin(), copies.end(), [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        pixels -= (long long)oldest->first.w * oldest->first.h;
        copies.erase(oldest);
    }
}
uint8_t* pixelAt(SDL_Surface* s, int x, int y) { return static_cast<uint8_t*>(s->pixels) + static_cast<long>(y) * s->pitch + x * s->format->BytesPerPixel; }

// The bounds of a picture's pixels that are not clear (nothing when all are).
PixelRect inkedBounds(const Image& image) {
    const int w = image.width(), h = image.height();
    const uint8_t* px = image.pixels().data();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = px + size_t(y) * size_t(w) * 4 + 3;
        int first = 0, last = w - 1;
        while (first < w && row[size_t(first) * 4] == 0) ++first;
        if (first == w) continue;
        while (row[size_t(last) * 4] == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    return x1 < 0 ? PixelRect{0, 0, 0, 0} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// An RGBA picture in `format` into rows `pitch` bytes apart: the output's
// order (its red and blue bytes swapped) four pixels at a time, as SDL's
// conversion gives it; any other through SDL.
// (w x h pixels from rows `fromPitch` bytes apart.)
void convertRows(const uint8_t* from, int fromPitch, int w, int h, uint32_t format, uint8_t* to, int pitch) {
    if (format == SDL_PIXELFORMAT_RGBA32) {
        for (int y = 0; y < h; ++y) std::memcpy(to + size_t(y) * size_t(pitch), from + size_t(y) * size_t(fromPitch), size_t(w) * 4);
        return;
    }
    if (format != SDL_PIXELFORMAT_ARGB8888 || SDL_BYTEORDER != SDL_LIL_ENDIAN) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, from, fromPitch, format, to, pitch);
        return;
    }
    const __m128i keep = _mm_set1_epi32(int(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = from + size_t(y) * size_t(fromPitch);
        uint8_t* out = to + size_t(y) * size_t(pitch);
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x * 4));
            const __m128i swapped = _mm_or_si128(_mm_and_si128(v, keep),
                                                 _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), swapped);
        }
        for (; x < w; ++x) out[x * 4] = in[x * 4 + 2], out[x * 4 + 1] = in[x * 4 + 1], out[x * 4 + 2] = in[x * 4], out[x * 4 + 3] = in[x * 4 + 3];
    }
}

// Of a pixel over black that covers a / 255 of what lies under it, at
// [a][its colour over black]: its own colour (none for a = 0).
std::vector<uint8_t> unmixTable() {
    std::vector<uint8_t> table(256 * 256);
    for (int a = 1; a < 256; ++a)
        for (int c = 0; c < 256; ++c) table[size_t(a) * 256 + size_t(c)] = uint8_t(std::min(255, (c * 255 + a / 2) / a));
    return table;
}

void convertPicture(const Image& image, uint32_t format, uint8_t* to, int pitch) {
    convertRows(image.pixels().data(), image.width() * 4, image.width(), image.height(), format, to, pitch);
}

// Whether every pixel's alpha is 255, sixteen bytes at a time.
bool allOpaque(const Image& image) {
    const uint8_t* px = image.pixels().data();
    const size_t n = image.pixels().size();
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & 0x8888) != 0x8888) return false;
    }
    for (i += 3; i < n; i += 4)
        if (px[i] != 255) return false;
    return true;
}
} // namespace

SdlRendererBackend::~SdlRendererBackend() { destroyTextures(); }

void SdlRendererBackend::destroyTextures() {
    overClear_.clear();
    overClearPixels_ = 0;
    tinted_.clear();
    tintedPixels_ = 0;
    seenTints_ = {};
    dropStaticLayer();
    dropPictureQuads();
    dropPrescaled(0);
    dropSpares();
    pictures_.clear();
    partLooks_.clear();
    inked_.clear();
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchW_ = scratchH_ = 0;
    for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
    textures_.clear();
    frame_.clear();
    last_.clear();
    lastAges_.clear();
    lastInLayer_.clear();
    layerAtLast_ = false;
}

TextureId SdlRendererBackend::uploadTexture(const Image& image) {
    if (!renderer_) return 0;
    const uint32_t format = pictureFormat();
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, pictureAccess(), image.width(), image.height());
    if (!tex) {
        Log::error(std::string("Could not create a texture: ") + SDL_GetError());
        return 0;
    }
    // A streaming picture is written where it lies, converted on the way
    // (no copy of it to convert into first: a text's picture is made in the
    // frame that first shows it).
    void* into = nullptr;
    int pitch = 0;
    if (pictureAccess() == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(tex, nullptr, &into, &pitch) == 0) {
        convertPicture(image, format, static_cast<uint8_t*>(into), pitch);
        SDL_UnlockTexture(tex);
    } else if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(tex, nullptr, image.pixels().data(), image.width() * 4);
    } else {
        std::vector<uint8_t> converted(image.pixels().size());
        convertPicture(image, format, converted.data(), image.width() * 4);
        SDL_UpdateTexture(tex, nullptr, converted.data(), image.width() * 4);
    }
    const bool opaque = allOpaque(image);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = tex;
    if (opaque) opaque_.insert(id);
    else if ((long long)image.width() * image.height() <= kInkedPixels) inked_[id] = Inked{tex, inkedBounds(image)};
    return id;
}


uint32_t SdlRendererBackend::pictureFormat() const {
    // SDL's software blits are fastest between pictures whose colours lie in
    // the same order: the output's, with an alpha channel.
    if (outputFormat_ == SDL_PIXELFORMAT_RGB888 || outputFormat_ == SDL_PIXELFORMAT_ARGB8888) return SDL_PIXELFORMAT_ARGB8888;
    return SDL_PIXELFORMAT_RGBA32;
}

int SdlRendererBackend::pictureAccess() const { return outputFormat_ != 0 ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC; }

void SdlRendererBackend::releaseTexture(TextureId id) {
    // A quad of this frame may still use it: it goes once the frame is drawn.
    if (recording_) {
        releaseAfterFrame_.push_back(id);
        return;
    }
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // The last frame's quads of it are recorded anew should it come back.
    for (RecordedQuad& q : last_)
        if (q.texture == id) q.reusable = false;
    dropPrescaled(id);
    opaque_.erase(id);
    inked_.erase(id);
    pictures_.erase(id);
    std::erase_if(partLooks_, [id](const auto& part) { return part.first.id == id; });
    forgetCopiesOf(it->second);
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

namespace {

bool sameColour(const QuadVertex c[4]) {
    for (int i = 1; i < 4; ++i)
        if (!(c[i].color == c[0].color)) return false;
    return true;
}

// Corners BL, BR, TR, TL of an unrotated rectangle (in output pixels, y down).
bool axisAligned(const QuadVertex c[4]) {
    return c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y && c[0].position.x == c[3].position.x &&
           c[1].position.x == c[2].position.x;
}

// Edges snap to whole pixels, the same way for both sides of a shared edge,
// so neighbours neither overlap nor leave a gap.
SDL_FRect snappedRect(const QuadVertex c[4]) {
    const float x0 = std::min(c[0].position.x, c[1].position.x), x1 = std::max(c[0].position.x, c[1].position.x);
    const float y0 = std::min(c[0].position.y, c[3].position.y), y1 = std::max(c[0].position.y, c[3].position.y);
    const float rx0 = rounded(x0), rx1 = rounded(x1), ry0 = rounded(y0), ry1 = rounded(y1);
    return {rx0, ry0, rx1 - rx0, ry1 - ry0};
}

// The same for a rectangle given by any two opposite corners.
SDL_FRect snappedBox(const QuadVertex c[4]) {
    const float x0 = std::min(c[0].position.x, c[2].position.x), x1 = std::max(c[0].position.x, c[2].position.x);
    const float y0 = std::min(c[0].position.y, c[2].position.y), y1 = std::max(c[0].position.y, c[2].position.y);
    const float rx0 = rounded(x0), rx1 = rounded(x1), ry0 = rounded(y0), ry1 = rounded(y1);
    return {rx0, ry0, rx1 - rx0, ry1 - ry0};
}

// The part of a w x h texture the corners' coordinates cover.
SDL_Rect texelRect(const QuadVertex c[4], int tw, int th) {
    float u0 = c[0].uv.x, u1 = u0, v0 = c[0].uv.y, v1 = v0;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, c[i].uv.x), u1 = std::max(u1, c[i].uv.x);
        v0 = std::min(v0, c[i].uv.y), v1 = std::max(v1, c[i].uv.y);
    }
    const int x = int(roundedToLong(u0 * tw)), y = int(roundedToLong(v0 * th));
    return {x, y, int(roundedToLong(u1 * tw)) - x, int(roundedToLong(v1 * th)) - y};
}

// A quad turned onto an upright rectangle: its picture's corner at the
// rectangle's top-left (left or right, top or bottom of the picture) says how
// it lies, as 1..4.
int turnOf(const QuadVertex c[4]) {
    int topLeft = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i].position.x + c[i].position.y < c[topLeft].position.x + c[topLeft].position.y) topLeft = i;
    const int opposite = (topLeft + 2) % 4;
    const bool right = c[topLeft].uv.x > c[opposite].uv.x, bottom = c[topLeft].uv.y > c[opposite].uv.y;
    return 1 + (right ? 1 : 0) + (bottom ? 2 : 0);
}

const uint32_t kWhite = 0xFFFFFFFFu;

long long pixelsIn(const PixelRect& r) { return r.w > 0 && r.h > 0 ? (long long)r.w * r.h : 0; }

// The rectangle around all of `rects` (empty for none).
PixelRect boundsOf(const std::vector<PixelRect>& rects) {
    if (rects.empty()) return {};
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const PixelRect& a : rects)
        x0 = std::min(x0, a.x), y0 = std::min(y0, a.y), x1 = std::max(x1, a.x + a.w), y1 = std::max(y1, a.y + a.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether every pixel of a row has alpha (its top byte) 255, four at a time.
bool rowOpaque(const uint32_t* row, int w) {
    __m128i all = _mm_set1_epi32(-1);
    int x = 0;
    for (; x + 4 <= w; x += 4) all = _mm_and_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), all);
    uint32_t alpha = lanes[0] & lanes[1] & lanes[2] & lanes[3];
    for (; x < w; ++x) alpha &= row[x];
    return (alpha >> 24) == 0xFF;
}

} // namespace

void SdlRendererBackend::beginFrame(Color clear) {
    frame_.clear();
    clear_ = clear;
    clip_.reset();
    shiftX_ = shiftY_ = 0;
    // The size quads are recorded against (whether one lies wholly on it).
    const int wasW = outW_, wasH = outH_;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    if (outW_ != wasW || outH_ != wasH) ++recordEpoch_;
    lastCursor_ = 0;
    lastIndexed_ = false;
    quadsReused_ = 0;
    // Room to stretch pictures the output's size into, made once for it
    // (not while a panel grows).
    const size_t screen = size_t(std::max(outW_, 0)) * size_t(std::max(outH_, 0));
    if (stretched_.size() < screen) stretched_.resize(screen);
    if (rowColours_.size() < size_t(std::max(outH_, 0))) rowColours_.resize(size_t(outH_));
    if (held_.size() < 2 * screen) {
        held_.resize(2 * screen);
        heldStretches_.reserve(kHeldStretches);
        stretchedParts_.reserve(kStretchedParts);
    }
    recording_ = true;
}

void SdlRendererBackend::setClip(const std::optional<PixelRect>& clip) { clip_ = clip; }

namespace {
// Every field of two records alike (the records of one quad made twice).
bool sameRecord(const RecordedQuad& a, const RecordedQuad& b) {
    auto rects = [](const RecordedQuad& q) { return std::array{q.clip, q.bounds, q.drawn, q.box, q.copyFrom, q.covered}; };
    auto flags = [](const RecordedQuad& q) {
        return std::array{q.clipped, q.upright, q.copyKnown, q.cutsExactly, q.prescaled, q.turned, q.rasterised, q.solid, q.rows, q.covers, q.reusable};
    };
    return a == b && a.key() == b.key() && a.sizeShown == b.sizeShown && a.shownCut == b.shownCut && std::memcmp(a.corners, b.corners, sizeof a.corners) == 0 && rects(a) == rects(b) && flags(a) == flags(b) &&
           a.shiftX == b.shiftX && a.shiftY == b.shiftY && a.snapped.x == b.snapped.x && a.snapped.y == b.snapped.y && a.snapped.w == b.snapped.w &&
           a.snapped.h == b.snapped.h && a.copyFlip == b.copyFlip && a.solidPixel == b.solidPixel && a.epoch == b.epoch;
}
} // namespace

const RecordedQuad* SdlRendererBackend::recordedBefore(TextureId texture, const QuadVertex c[4]) {
    auto alike = [&](const RecordedQuad& q) {
        return q.reusable && q.epoch == recordEpoch_ && q.texture == texture && q.shiftX == shiftX_ && q.shiftY == shiftY_ &&
               q.clipped == clip_.has_value() && (!clip_ || q.clip == *clip_) && std::memcmp(q.corners, c, sizeof q.corners) == 0;
    };
    // Mostly the quad that stood where the last one found stood next.
    const size_t at = lastCursor_++;
    if (at < last_.size() && alike(last_[at])) return &last_[at];
    if (last_.empty()) return nullptr;
    // Else any of the last frame's quads alike (all of them give one record): found by key.
    if (!lastIndexed_) {
        lastIndexed_ = true;
        size_t size = 16;
        lastShift_ = 60;
        while (size < 2 * last_.size()) size *= 2, --lastShift_;
        lastSlots_.assign(size, 0);
        for (size_t i = 0; i < last_.size(); ++i) {
            size_t h = size_t((last_[i].key() * 0x9E3779B97F4A7C15ull) >> lastShift_);
            while (lastSlots_[h] != 0) h = (h + 1) & (size - 1);
            lastSlots_[h] = uint32_t(i + 1);
        }
    }
    const uint64_t key = RecordedQuad::keyOf(texture, c);
    const size_t mask = lastSlots_.size() - 1;
    for (size_t h = size_t((key * 0x9E3779B97F4A7C15ull) >> lastShift_); lastSlots_[h] != 0; h = (h + 1) & mask) {
        const size_t i = lastSlots_[h] - 1;
        if (last_[i].key() == key && alike(last_[i])) {
            lastCursor_ = i + 1;
            return &last_[i];
        }
    }
    return nullptr;
}

void SdlRendererBackend::drawQuad(TextureId texture, const QuadVertex c[4]) {
    if (!renderer_ || !recording_) return;
    // A quad the last frame recorded alike is recorded as it was: what the
    // recording finds follows from the quad alone, or it is not reused.
    if (const RecordedQuad* was = reuseOn_ ? recordedBefore(texture, c) : nullptr) {
        ++quadsReused_;
        frame_.push_back(*was);
        if (was->sizeShown)
            noteSize({texture, was->copyFrom.x, was->copyFrom.y, was->copyFrom.w, was->copyFrom.h, was->box.w, was->box.h}, was->shownCut);
        if (checkReuse_) {
            RecordedQuad fresh(texture, c, clip_);
            fresh.shiftX = shiftX_, fresh.shiftY = shiftY_, fresh.epoch = recordEpoch_;
            lookAt(fresh);
            if (!sameRecord(fresh, *was)) ++reuseMismatches_;
        }
        return;
    }
    RecordedQuad& q = frame_.emplace_back(texture, c, clip_);
    q.shiftX = shiftX_, q.shiftY = shiftY_, q.epoch = recordEpoch_;
    lookAt(q);
}

void SdlRendererBackend::lookAt(RecordedQuad& q) {
    const TextureId texture = q.texture;
    const QuadVertex* c = q.corners;
    if (!axisAligned(c)) {
        if (texture != 0 && !textures_.count(texture)) {
            q.reusable = false;
            return;
        }
        if (!rasterisable(c)) return;
        // Either way every pixel is the quad's alone: any area may cut it.
        q.turned = texture != 0 && turnedUpright(c);
        q.rasterised = !q.turned;
        q.cutsExactly = true;
        return;
    }
    if (!sameColour(c)) return;
    // Drawn as a rectangle copy or fill: only its snapped rectangle.
    const SDL_FRect box = snappedRect(c);
    q.upright = true;
    q.box = {int(box.x), int(box.y), int(box.w), int(box.h)};
    q.snapped = {box.x, box.y, box.w, box.h};
    q.drawn = q.clipped ? intersection(q.box, q.clip) : q.box;
    // A large quad drawn at full alpha without a see-through pixel (a
    // dialog's face) hides what lies under it (not when drawing the plain way).
    auto hides = [&q](const SDL_FRect& box) {
        if (box.w * box.h < kPrescaleMinPixels || to8(q.corners[0].color.a) != 255) return;
        q.covers = true;
        q.covered = {int(box.x), int(box.y), int(box.w), int(box.h)};
        if (q.clipped) q.covered = intersection(q.covered, q.clip);
    };
    if (texture == 0) {
        q.cutsExactly = true;
        if (partialOn_) hides(box);
        return;
    }
    auto it = textures_.find(texture);
    if (it == textures_.end()) {
        q.reusable = false;
        return;
    }
    CopyRects r;
    if (!copyRects(it->second, c, box, r)) return;
    q.copyKnown = true;
    q.copyFrom = {r.src.x, r.src.y, r.src.w, r.src.h};
    q.copyFlip = r.flip;
    if (r.flip != SDL_FLIP_NONE) return;
    const bool scaled = r.src.w != int(r.dst.w) || r.src.h != int(r.dst.h);
    const PixelRect drawn{int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)};
    const PixelRect room = q.clipped ? intersection(q.clip, {0, 0, outW_, outH_}) : PixelRect{0, 0, outW_, outH_};
    const bool whole = intersection(drawn, room) == drawn && stretchable(it->second, r.src);
    bool lookedAt = false;
    if (r.dst.w * r.dst.h >= kPrescaleMinPixels && partialOn_) {
        lookedAt = partLooks_.count(PartKey{texture, r.src.x, r.src.y, r.src.w, r.src.h}) > 0;
        // Looked at for the first time, it is drawn as it would not be later.
        if (!lookedAt) q.reusable = false;
        const PartLook& look = partLook(texture, it->second, r.src);
        if (look.opaque) hides(r.dst);
        else if (look.core.w > 0) hides(opaqueCore(look.core, r));
        // A large picture of one colour (a veil over the screen) is that
        // colour blended where it lies, cut by any area; drawn the plain way,
        // it keeps the copy at its size (so the two ways check each other).
        if (scaled && look.colour) {
            q.solid = true;
            q.solidPixel = *look.colour;
            q.cutsExactly = true;
            return;
        }
        // One whose rows are each of one colour (a dialog's middle and its
        // top and bottom edges, at any size while it grows in or slides in
        // past the screen's edge) is each row's colour, as the whole part
        // stretched gives it, blended where it lies: no stretch, no copy,
        // cut by any area. (A large one is drawn from its whole stretch
        // either way, cut off or not.)
        if (scaled && look.rows && stretchable(it->second, r.src)) {
            q.rows = true;
            q.cutsExactly = true;
            return;
        }
    }
    // Scaled pictures are copied from a copy made at their drawn size, which
    // any area may cut, once they showed at that size in an earlier frame
    // (pieces fitted into cells, a background, a panel at rest); those in a
    // tween, at a new size each frame (a piece or a panel growing), are
    // stretched where they are drawn. A large one the renderer cannot stretch
    // itself, or not wholly (cut by the screen's edge or a clip, as a veil
    // larger than the screen is), keeps its copy at once: SDL's scaled copy
    // of it costs as much. So does one in the frame it first shows in, which
    // makes its pictures anyway.
    bool large = r.dst.w * r.dst.h >= kPrescaleMinPixels && !(lookedAt && whole);
    if (scaled && !large && partialOn_) {
        const ScaledSize size{texture, r.src.x, r.src.y, r.src.w, r.src.h, int(r.dst.w), int(r.dst.h)};
        // Edges snapping to whole pixels make a moving piece a pixel wider or
        // narrower now and then: a board sliding in turns all its tiles to
        // the other size in one frame, a size they had a few frames before.
        // One the renderer stretches whole counts only a size of the last
        // frames: a panel popping in again a while later takes each of its
        // sizes for one frame, as the first time. (One cut off, which SDL
        // stretches, keeps a copy at any size it had before; and its size
        // counts for one whole, so a piece coming wholly over the screen's
        // edge keeps the copy it was drawn from there.)
        auto seen = [&size](const std::vector<ScaledSize>& sizes) { return std::binary_search(sizes.begin(), sizes.end(), size); };
        noteSize(size, !whole);
        q.sizeShown = true, q.shownCut = !whole;
        // Where the output can be written, one cut off at a size of its own
        // is stretched only where it shows (stretchShown()): SDL's scaled
        // copy would stretch all of it (a row of tiles coming in under the
        // screen's top edge, 80K instructions a tile).
        large = (whole ? seen(stretchSeen_) || seen(stretchOlder_) : seen(scaledSeen_) || directOutput(outW_, outH_)) || prescaled_.count(size);
        // Which way it is drawn follows from the sizes it showed at before:
        // at a size of the last frame (remembered now for the next) it is
        // drawn from its copy at that size.
        q.reusable = q.reusable && large;
    }
    q.prescaled = scaled && large;
    q.cutsExactly = !scaled || q.prescaled;
}

long long SdlRendererBackend::preparePicture(TextureId texture, const QuadVertex c[4], long long most) {
    if (!renderer_ || recording_ || !partialOn_ || texture == 0 || !axisAligned(c) || !sameColour(c)) return 0;
    auto it = textures_.find(texture);
    if (it == textures_.end()) return 0;
    CopyRects r;
    if (!copyRects(it->second, c, r) || r.flip != SDL_FLIP_NONE) return 0;
    const int w = int(r.dst.w), h = int(r.dst.h);
    if (w <= 0 || h <= 0 || (r.src.w == w && r.src.h == h) || !stretchable(it->second, r.src)) return 0;
    const ScaledSize key{texture, r.src.x, r.src.y, r.src.w, r.src.h, w, h};
    if (prescaled_.count(key)) {
        // (Made meanwhile by a frame that drew it.)
        if (inParts_ && inParts_->size == key) dropInParts(0);
        return 0;
    }
    // A large picture of one colour (a veil), or of rows of one colour each, is blended as those colours, from no copy.
    if (float(w) * float(h) >= kPrescaleMinPixels) {
        const PartLook& look = partLook(texture, it->second, r.src);
        if (look.colour || look.rows) return 0;
    }
    if ((long long)w * h > std::max(most, kInPartsMinPixels) && pictureAccess() == SDL_TEXTUREACCESS_STREAMING)
        return prepareInParts(key, it->second, most);
    if (prescaledPixels_ + (long long)w * h > kPrescaleBudgetPixels) return 0;
    if (!prescaledCopy(texture, it->second, r.src, w, h)) return 0;
    if (auto made = prescaled_.find(key); made != prescaled_.end()) made->second.ahead = true;
    return (long long)w * h;
}

long long SdlRendererBackend::prepareInParts(const ScaledSize& size, SDL_Texture* source, long long most) {
    const int w = size.drawnW, h = size.drawnH;
    const long long pixels = (long long)w * h;
    long long made = 0;
    if (!inParts_ || !(inParts_->size == size)) {
        // Another one begun before is not gone on with: it is let go.
        dropInParts(0);
        if (prescaledPixels_ + pixels > kPrescaleBudgetPixels) return 0;
        SDL_Texture* sized = takeSpare(w, h);
        if (!sized) {
            sized = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!sized) return 0;
            // SDL clears a new picture first: about a third of stretching it.
            made = pixels / 3;
        }
        countTextureMade();
        SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
        inParts_ = MadeInParts{size, sized, 0};
        prescaledPixels_ += pixels;
    }
    MadeInParts& part = *inParts_;
    const int rows = int(std::clamp<long long>((most - made) / w, 1, h - part.rows));
    const SDL_Rect into{0, part.rows, w, rows};
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(part.texture, &into, &to, &toPitch) != 0) return dropInParts(0), made;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) {
        SDL_UnlockTexture(part.texture);
        return dropInParts(0), made;
    }
    const uint32_t* in = static_cast<const uint32_t*>(from) + static_cast<long>(size.y) * (fromPitch / 4) + size.x;
    stretch_.stretchPart(in, fromPitch / 4, size.w, size.h, w, h, 0, part.rows, w, rows, static_cast<uint32_t*>(to), toPitch / 4);
    SDL_UnlockTexture(source);
    SDL_UnlockTexture(part.texture);
    part.rows += rows;
    made += (long long)rows * w;
    // Not done, it takes the whole share: the next call goes on with it.
    if (part.rows < h) return std::max(made, most);
    prescaled_.emplace(size, Prescaled{part.texture, ++useClock_, frameCount_, true, true});
    inParts_.reset();
    return made;
}

void SdlRendererBackend::dropInParts(TextureId source) {
    if (!inParts_ || (source != 0 && inParts_->size.source != source)) return;
    keepSpare(inParts_->texture);
    prescaledPixels_ -= (long long)inParts_->size.drawnW * inParts_->size.drawnH;
    inParts_.reset();
}

TextureId SdlRendererBackend::makeBlankTexture(int w, int h) {
    if (!renderer_ || pictureAccess() != SDL_TEXTUREACCESS_STREAMING || w <= 0 || h <= 0) return 0;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!tex) return 0;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = tex;
    return id;
}

bool SdlRendererBackend::writeTextureRows(TextureId id, int y0, int rows, const uint8_t* rgba, int pitch) {
    auto it = textures_.find(id);
    int w = 0, h = 0;
    if (it == textures_.end() || SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h) != 0 || y0 < 0 || rows <= 0 || y0 + rows > h) return false;
    const SDL_Rect r{0, y0, w, rows};
    void* into = nullptr;
    int intoPitch = 0;
    if (SDL_LockTexture(it->second, &r, &into, &intoPitch) != 0) return false;
    convertRows(rgba, pitch, w, rows, pictureFormat(), static_cast<uint8_t*>(into), intoPitch);
    SDL_UnlockTexture(it->second);
    return true;
}

bool SdlRendererBackend::makePictureRoom() {
    int w = 0, h = 0;
    if (!renderer_ || outputFormat_ == 0 || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    // One picture a call: each is cleared as it is made, into memory written
    // ahead in the frames before (a screen-sized picture's first writes would
    // cost a millisecond of page faults in its frame).
    const size_t bytes = size_t(w) * size_t(h) * 4;
    for (OutputPicture* picture : {&overBlack_, &overWhite_})
        if (!picture->texture) return !HeapReserve::readyFor(bytes) || outputSized(*picture, w, h);
    if (unmix_.empty()) {
        unmix_ = unmixTable();
        return true;
    }
    // And the target SDL draws a picture's quads in where the blend cannot.
    if (intoTarget_) return false;
    return !HeapReserve::readyFor(bytes) || madeIntoTarget(w, h);
}

bool SdlRendererBackend::madeIntoTarget(int w, int h) {
    intoTarget_ = SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!intoTarget_) return false;
    countTextureMade();
    SDL_SetTextureBlendMode(intoTarget_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRendererBackend::knowOpaqueCore(TextureId id, const PixelRect& core) {
    auto it = textures_.find(id);
    int w = 0, h = 0;
    if (it == textures_.end() || SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h) != 0) return;
    if (partLooks_.size() >= kPartLooksLimit) partLooks_.clear(), ++recordEpoch_;
    PartLook& look = partLooks_[PartKey{id, 0, 0, w, h}];
    look = {};
    look.opaque = core == PixelRect{0, 0, w, h};
    if (!look.opaque) look.core = core;
}

bool SdlRendererBackend::beginPictureQuads() {
    if (!renderer_ || recording_ || outputFormat_ == 0) return false;
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    frame_.clear();
    clip_.reset();
    shiftX_ = shiftY_ = 0;
    pictureMarks_[0] = stretchNow_.size(), pictureMarks_[1] = scaledNow_.size();
    recording_ = true;
    return true;
}

void SdlRendererBackend::endPictureQuads() {
    if (!recording_) return;
    recording_ = false;
    pictureQuads_.assign(frame_.begin(), frame_.end());
    frame_.clear();
    clip_.reset();
    // Sizes the picture's quads show at are not sizes the frames showed.
    stretchNow_.resize(std::min(stretchNow_.size(), pictureMarks_[0]));
    scaledNow_.resize(std::min(scaledNow_.size(), pictureMarks_[1]));
}

bool SdlRendererBackend::pictureRows(const PixelRect& bounds, int y0, int y1, uint8_t* rgba, int pitch) {
    int w = 0, h = 0;
    if (!renderer_ || recording_ || outputFormat_ == 0 || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    const PixelRect band = intersection({bounds.x, y0, bounds.w, y1 - y0}, intersection(bounds, {0, 0, w, h}));
    if (band.w <= 0 || band.h <= 0) return true;
    if (!outputSized(overBlack_, w, h) || !outputSized(overWhite_, w, h)) return false;
    if (unmix_.empty()) unmix_ = unmixTable();
    outW_ = w, outH_ = h;
    for (OutputPicture* picture : {&overBlack_, &overWhite_}) {
        drawInto(*picture);
        if (sdlWhole_) {
            // SDL would draw all of it: not worth a picture.
            endDrawingInto();
            return false;
        }
        const uint8_t v = picture == &overBlack_ ? 0 : 255;
        const SDL_Rect r{band.x, band.y, band.w, band.h};
        SDL_FillRect(into_, &r, SDL_MapRGBA(into_->format, v, v, v, 255));
        for (const RecordedQuad& q : pictureQuads_)
            if (overlaps(q.bounds, band)) {
                drawNow(q, &band);
                quadDrawnInto();
            }
        endDrawingInto();
    }
    setSdlClip(std::nullopt);
    SDL_RenderFlush(renderer_);
    // Over black a pixel is its colour times what the quads cover (a); over
    // white that plus what they let through (1 - a), which gives a, and the
    // colour is what lies over black divided by it.
    // (The format's shifts held here: the bytes written could be any of them.
    // Its channels are bytes: the output is 32 bits a pixel.)
    const SDL_PixelFormat* f = overBlack_.pixels->format;
    const int rs = f->Rshift, gs = f->Gshift, bs = f->Bshift;
    for (int y = band.y; y < band.y + band.h; ++y) {
        const auto* black = reinterpret_cast<const uint32_t*>(pixelAt(overBlack_.pixels, band.x, y));
        const auto* white = reinterpret_cast<const uint32_t*>(pixelAt(overWhite_.pixels, band.x, y));
        uint8_t* out = rgba + static_cast<long>(y - y0) * pitch + (band.x - bounds.x) * 4;
        for (int x = 0; x < band.w; ++x) {
            const uint32_t b = black[x], wh = white[x];
            const uint32_t r = (b >> rs) & 0xFF, g = (b >> gs) & 0xFF, bl = (b >> bs) & 0xFF;
            uint32_t pixel = r | g << 8 | bl << 16 | 0xFF000000u; // covered wholly: the common case inside a panel
            if (b != wh) {
                const int through = (int((wh >> rs) & 0xFF) - int(r) + int((wh >> gs) & 0xFF) - int(g) + int((wh >> bs) & 0xFF) - int(bl) + 1) / 3;
                const int a = std::clamp(255 - through, 0, 255);
                const uint8_t* unmix = unmix_.data() + size_t(a) * 256;
                pixel = uint32_t(unmix[r]) | uint32_t(unmix[g]) << 8 | uint32_t(unmix[bl]) << 16 | uint32_t(a) << 24;
            }
            const uint8_t bytes[4] = {uint8_t(pixel), uint8_t(pixel >> 8), uint8_t(pixel >> 16), uint8_t(pixel >> 24)};
            std::memcpy(out + x * 4, bytes, 4);
        }
    }
    return true;
}

void SdlRendererBackend::dropPictureQuads() {
    pictureQuads_.clear();
    pictureQuads_.shrink_to_fit();
    dropPicture(overBlack_);
    dropPicture(overWhite_);
}

void SdlRendererBackend::setSdlClip(const std::optional<PixelRect>& clip) {
    wantedClip_ = clip;
    if (sdlClipKnown_ && sdlClip_ == clip) return;
    sdlClipKnown_ = true;
    sdlClip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as "no clip"; a clip that shows
    // nothing must still hide everything.
    SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

namespace {

// Filled as SDL's fill without blending fills, with that fill's pixel, but
// row by row through the cache: SDL's streaming stores stall on the short
// rows of a small area, and the pictures drawn over it next read it back at
// once.
void fillRows(SDL_Surface* into, const PixelRect& r, uint32_t pixel) {
    const PixelRect in = intersection(r, {0, 0, into->w, into->h});
    if (in.w <= 0 || in.h <= 0) return;
    if (into->format->BytesPerPixel != 4) {
        const SDL_Rect sr{in.x, in.y, in.w, in.h};
        SDL_FillRect(into, &sr, pixel);
        return;
    }
    for (int y = in.y; y < in.y + in.h; ++y) std::fill_n(reinterpret_cast<uint32_t*>(pixelAt(into, in.x, y)), size_t(in.w), pixel);
}

} // namespace

void SdlRendererBackend::paintClear(const PixelRect& area) {
    // Into a picture the blend writes, or straight into the output while a
    // frame's areas are drawn (what SDL was asked to draw before lands first).
    SDL_Surface* into = into_ && !sdlOpen_ ? into_ : nullptr;
    if (!into_ && direct_ && direct_->format->BytesPerPixel == 4) {
        SDL_RenderFlush(renderer_);
        into = direct_;
    }
    const PixelRect vp = intersection(viewport(), area);
    if (into) {
        // Outside the reference screen (the letterbox bars) stays black.
        if (!(vp == area)) fillRows(into, area, SDL_MapRGBA(into->format, 0, 0, 0, 255));
        if (vp.w > 0 && vp.h > 0) fillRows(into, vp, SDL_MapRGBA(into->format, to8(clear_.r), to8(clear_.g), to8(clear_.b), 255));
        return;
    }
    setSdlClip(std::nullopt);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (!(vp == area)) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        const SDL_Rect all{area.x, area.y, area.w, area.h};
        SDL_RenderFillRect(renderer_, &all);
    }
    if (vp.w <= 0 || vp.h <= 0) return;
    const SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    SDL_SetRenderDrawColor(renderer_, to8(clear_.r), to8(clear_.g), to8(clear_.b), 255);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRendererBackend::drawRecordedFrame() {
    if (!renderer_ || !recording_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PixelRect output{0, 0, w, h};
    outW_ = w;
    outH_ = h;
    const bool partial = partialOn_ && keptFrame_ && keptW_ == w && keptH_ == h && lastClear_ == clear_;
    outputKept_ = partial;
    std::vector<PixelRect>& areas = areas_;
    const long long all = (long long)w * h;
    long long changed = all;
    if (partial) {
        changedAreas(last_, frame_, output, areas, &lastAt_);
        holdWholeQuads(areas, frame_, output);
        // Nearly the whole screen, or most of it in many pieces (each quad is
        // drawn once for every area it touches): one plain pass is cheaper.
        changed = 0;
        for (const PixelRect& a : areas) changed += (long long)a.w * a.h;
        if (changed * 10 > all * 9 || (areas.size() > 3 && changed * 10 > all * 6)) areas.assign(1, output);
        findMoved(w, h);
    } else {
        areas.assign(1, output);
        matchInOrder(frame_, last_, lastAt_);
    }
    sdlClipKnown_ = false;
    // The layer's lists take as many quads as a frame: they grow with it, in
    // the frame that makes it grow.
    if (repairQuads_.capacity() < frame_.capacity()) repairQuads_.reserve(frame_.capacity());
    if (layerQuads_.capacity() < frame_.capacity()) layerQuads_.reserve(frame_.capacity());
    if (repairAreas_.capacity() < kRepairAreas) repairAreas_.reserve(kRepairAreas);
    if (fromOutput_.capacity() < 2 * kRepairAreas) fromOutput_.reserve(2 * kRepairAreas);
    if (cutNow_.capacity() < kCutStretches) cutNow_.reserve(kCutStretches), cutLast_.reserve(kCutStretches);
    if (rowPixels_.size() < size_t(w)) rowPixels_.resize(size_t(w));
    if (ages_.capacity() < frame_.capacity())
        for (auto* list : {&inLayer_, &lastInLayer_, &lastFound_, &ages_, &lastAges_, &layerWas_}) list->reserve(frame_.capacity());
    if (lastAt_.capacity() < frame_.capacity())
        for (auto* list : {&lastAt_, &layerAt_}) list->reserve(frame_.capacity());
    if (directs_.capacity() < frame_.capacity())
        for (auto* list : {&directs_, &hiding_, &near_, &uncut_, &overAt_, &heldCovers_}) list->reserve(frame_.capacity());
    if (pieces_.capacity() < kPieces) pieces_.reserve(kPieces);
    if (mixed_.capacity() < kMixedParts + 1) mixed_.reserve(kMixedParts + 1), mixedTry_.reserve(kMixedParts + 1), mixedAround_.reserve(4);
    if (over_.rects.capacity() < frame_.capacity()) over_.rects.reserve(frame_.capacity());
    ageQuads();
    layerPixelsDrawn_ = 0;
    size_t held = 0;
    if (partialOn_) held = staticQuads(w, h);
    else inLayer_.assign(frame_.size(), 0), firstFree_ = 0, layerAtLast_ = false, mixed_.clear(), heldCovers_.clear(), quadsLetGo_ = 0;
    quadsDrawn_ = 0;
    pixelsDrawn_ = 0;
    const bool whole = areas.size() == 1 && areas[0] == output;
    direct_ = directOutput(w, h);
    // Areas that begin as the clear colour (no static layer under them): what
    // is drawn where nothing was yet is kept track of, for copyUnscaled()
    // (not when drawing the plain way).
    startFresh(held == 0 && direct_ && partialOn_ ? h : 0, w);
    if (moved_.found() && direct_) moveLastPixels();
    else if (moved_.found()) areas.push_back(moved_.to), moved_ = {};
    for (const PixelRect& area : areas) {
        // Under a large opaque quad (a dialog's face over its veil) the layer
        // and the quads before it are drawn only around it.
        const size_t over = partialOn_ ? hidingQuad(area, firstFree_, frame_.size()) : frame_.size();
        if (over < frame_.size()) {
            for (const PixelRect& part : around_) drawBase(part, held > 0);
            drawAround(firstFree_, over, area);
        } else {
            drawBase(area, held > 0);
        }
        drawQuads(over < frame_.size() ? over : firstFree_, frame_.size(), area, whole);
        for (const PixelRect& m : mixed_) drawMixed(intersection(area, m));
    }
    if (moved_.found()) {
        // Over the pixels moved: the quads after those that moved, the static layer's too.
        drawQuads(moved_.end, frame_.size(), moved_.to, false, true);
        areas.push_back(moved_.to);
    }
    moved_ = {};
    fresh_ = false;
    direct_ = nullptr;
    setSdlClip(std::nullopt);
    recording_ = false;
    ++frameCount_;
    keptFrame_ = true;
    keptW_ = w;
    keptH_ = h;
    std::swap(last_, frame_);
    std::swap(lastAges_, ages_);
    std::swap(lastInLayer_, inLayer_);
    lastClear_ = clear_;
    if (partialOn_) rememberScaledSizes();
    std::swap(cutLast_, cutNow_);
    cutNow_.clear();
    scaledNow_.clear();
    stretchNow_.clear();
    if (partial && changed * 20 < all) layerCopiesAhead();
    for (TextureId id : releaseAfterFrame_) releaseTexture(id);
    releaseAfterFrame_.clear();
}

void SdlRendererBackend::rememberScaledSizes() {
    if (scaledSeen_.capacity() < kScaledSeenLimit)
        for (std::vector<ScaledSize>* sizes : {&scaledNow_, &scaledSeen_, &stretchNow_, &stretchSeen_, &stretchOlder_, &scaledMerge_})
            sizes->reserve(kScaledSeenLimit);
    // Those stretched whole are remembered for kScaledSeenFrames to twice that.
    if (frameCount_ % kScaledSeenFrames == 0) {
        std::swap(stretchOlder_, stretchSeen_);
        stretchSeen_.clear();
    }
    for (auto [now, seen] : {std::pair{&scaledNow_, &scaledSeen_}, std::pair{&stretchNow_, &stretchSeen_}}) {
        std::sort(now->begin(), now->end());
        now->erase(std::unique(now->begin(), now->end()), now->end());
        // Long tweens through many sizes: the oldest are forgotten all at once.
        if (seen->size() + now->size() > kScaledSeenLimit) seen->clear();
        scaledMerge_.clear();
        std::set_union(seen->begin(), seen->end(), now->begin(), now->end(), std::back_inserter(scaledMerge_));
        std::swap(*seen, scaledMerge_);
        now->clear();
    }
}

void SdlRendererBackend::dropPicture(OutputPicture& picture) {
    if (picture.pixels) SDL_FreeSurface(picture.pixels);
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    picture = {};
}

void SdlRendererBackend::prepareStaticLayer() {
    int w = 0, h = 0;
    if (!renderer_ || outputFormat_ == 0 || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (layer_.texture && layerW_ == w && layerH_ == h) return;
    dropStaticLayer();
    if (outputSized(layer_, w, h)) layerW_ = w, layerH_ = h;
}

void SdlRendererBackend::dropStaticLayer() {
    dropPicture(layer_);
    if (intoTarget_) SDL_DestroyTexture(intoTarget_);
    intoTarget_ = nullptr;
    layerQuads_.clear();
}

SDL_FRect SdlRendererBackend::opaqueCore(const PixelRect& core, const CopyRects& r) {
    // Every pixel of the stretch there reads opaque pixels alone, and the
    // stretch of opaque pixels is opaque (the weights sum to a whole).
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    LinearStretch::readingOnly(r.src.w, int(r.dst.w), core.x, core.x + core.w, x0, x1);
    LinearStretch::readingOnly(r.src.h, int(r.dst.h), core.y, core.y + core.h, y0, y1);
    return {r.dst.x + float(x0), r.dst.y + float(y0), float(x1 - x0), float(y1 - y0)};
}

bool SdlRendererBackend::coversMuch(const RecordedQuad& q, int w, int h) {
    const PixelRect b = intersection(q.bounds, {0, 0, w, h});
    return (long long)b.w * b.h * 4 >= (long long)w * h;
}

void SdlRendererBackend::RectSet::reset(int w, int h) {
    cell = std::max(8, (w + 63) / 64);
    rows.assign(size_t(std::max(h, 0) / cell + 1), 0);
    rects.clear();
    room = {0, 0, w, h};
}

uint64_t SdlRendererBackend::RectSet::bits(const PixelRect& r) const {
    const int c0 = r.x / cell, c1 = std::min((r.x + r.w - 1) / cell, 63);
    return (c1 == 63 ? ~0ull : (1ull << (c1 + 1)) - 1) & ~((1ull << c0) - 1);
}

bool SdlRendererBackend::RectSet::add(const PixelRect& shown) {
    const PixelRect r = intersection(shown, room);
    if (r.w <= 0 || r.h <= 0) return false;
    rects.push_back(r);
    const uint64_t b = bits(r);
    for (int y = r.y / cell; y <= (r.y + r.h - 1) / cell && y < int(rows.size()); ++y) rows[size_t(y)] |= b;
    return true;
}

void SdlRendererBackend::RectSet::keepFirst(size_t count) {
    if (count >= rects.size()) return;
    rects.resize(count);
    std::fill(rows.begin(), rows.end(), 0);
    for (const PixelRect& r : rects) {
        const uint64_t b = bits(r);
        for (int y = r.y / cell; y <= (r.y + r.h - 1) / cell && y < int(rows.size()); ++y) rows[size_t(y)] |= b;
    }
}

bool SdlRendererBackend::RectSet::touches(const PixelRect& shown) const {
    // None yet (a frame that stands still holds every quad in the layer): the rows need no look.
    if (rects.empty()) return false;
    const PixelRect r = intersection(shown, room);
    if (r.w <= 0 || r.h <= 0) return false;
    const uint64_t b = bits(r);
    bool near = false;
    for (int y = r.y / cell; y <= (r.y + r.h - 1) / cell && y < int(rows.size()) && !near; ++y) near = (rows[size_t(y)] & b) != 0;
    // The last added first: quads that meet mostly come one after another (a piece over its cell).
    return near && std::any_of(rects.rbegin(), rects.rend(), [&r](const PixelRect& o) { return overlaps(o, r); });
}

bool SdlRendererBackend::outputSized(OutputPicture& picture, int w, int h) {
    if (picture.texture) return true;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return false;
    countTextureMade();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // The software renderer's streaming texture is locked in place: its
    // pixels are written where they lie, and SDL copies them from there.
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* surface = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, SDL_BITSPERPIXEL(outputFormat_), pitch, outputFormat_);
        SDL_UnlockTexture(texture);
    }
    if (!surface) {
        SDL_DestroyTexture(texture);
        return false;
    }
    picture = {texture, surface};
    return true;
}

void SdlRendererBackend::drawInto(OutputPicture& picture) {
    void* pixels = nullptr;
    int pitch = 0;
    // Locking waits for SDL's queued copies from the picture.
    if (SDL_LockTexture(picture.texture, nullptr, &pixels, &pitch) == 0) {
        picture.pixels->pixels = pixels;
        picture.pixels->pitch = pitch;
        SDL_UnlockTexture(picture.texture);
    }
    into_ = picture.pixels;
    sdlOpen_ = false;
    // Without the pictures' pixel order the blend cannot write it: SDL draws
    // every quad, into a target that holds the whole picture meanwhile.
    sdlWhole_ = !blendable(into_);
    direct_ = sdlWhole_ ? nullptr : into_;
    if (sdlWhole_) openSdl({0, 0, into_->w, into_->h});
}

void SdlRendererBackend::endDrawingInto() {
    sdlWhole_ = false;
    closeSdl();
    into_ = nullptr;
    direct_ = nullptr;
}

void SdlRendererBackend::sdlDraws() {
    if (into_ && !sdlOpen_) openSdl(sdlPart_);
}

void SdlRendererBackend::quadDrawnInto() {
    if (!sdlWhole_) closeSdl();
}

void SdlRendererBackend::openSdl(const PixelRect& part) {
    if (!intoTarget_ && !madeIntoTarget(into_->w, into_->h)) return;
    openPart_ = intersection(part, {0, 0, into_->w, into_->h});
    if (openPart_.w > 0 && openPart_.h > 0) {
        const SDL_Rect r{openPart_.x, openPart_.y, openPart_.w, openPart_.h};
        SDL_UpdateTexture(intoTarget_, &r, pixelAt(into_, r.x, r.y), into_->pitch);
    }
    SDL_SetRenderTarget(renderer_, intoTarget_);
    sdlClipKnown_ = false;
    setSdlClip(wantedClip_);
    sdlOpen_ = true;
}

void SdlRendererBackend::closeSdl() {
    if (!sdlOpen_) return;
    sdlOpen_ = false;
    if (openPart_.w > 0 && openPart_.h > 0) {
        const SDL_Rect r{openPart_.x, openPart_.y, openPart_.w, openPart_.h};
        SDL_RenderReadPixels(renderer_, &r, outputFormat_, pixelAt(into_, r.x, r.y), into_->pitch);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    sdlClipKnown_ = false;
}

void SdlRendererBackend::ageQuads() {
    ages_.resize(frame_.size());
    for (size_t i = 0; i < frame_.size(); ++i) {
        const int at = lastAt_[i];
        ages_[i] = at >= 0 && size_t(at) < lastAges_.size() ? uint8_t(std::min(lastAges_[size_t(at)] + 1, 255)) : 0;
    }
}

void SdlRendererBackend::redrawLayer(int w, int h, bool whole) {
    const PixelRect output{0, 0, w, h};
    drawInto(layer_);
    auto draw = [this, &output](const RecordedQuad& q, const PixelRect* area) {
        markedNow_ = false;
        drawNow(q, area);
        quadDrawnInto();
        const PixelRect b = intersection(area ? intersection(q.bounds, *area) : q.bounds, output);
        if (fresh_ && !markedNow_) markDrawn(b);
        layerPixelsDrawn_ += (long long)b.w * b.h;
    };
    // A picture drawn where nothing was yet over the clear colour (a board's
    // tile where a piece lay) is copied from a copy of itself over that
    // colour (copyOverClear()), as in the output.
    if (whole) {
        paintClear(output);
        startFresh(direct_ ? h : 0, w);
        for (const RecordedQuad& q : repairQuads_) draw(q, nullptr);
    } else {
        // Those taken now that nothing it holds lies over are drawn first,
        // whole: an area drawn again after them holds them as well.
        for (size_t i : directs_) draw(frame_[i], nullptr);
        // Most of its quads lie away from every area: those near the
        // rectangle around them all are the only ones each area looks at.
        const PixelRect around = boundsOf(repairAreas_);
        near_.clear();
        hiding_.clear();
        for (size_t k = 0; k < repairQuads_.size(); ++k) {
            if (!overlaps(repairQuads_[k].bounds, around)) continue;
            near_.push_back(k);
            if (repairQuads_[k].covers) hiding_.push_back(k);
        }
        startFresh(direct_ ? h : 0, w);
        for (const PixelRect& area : repairAreas_) {
            // Under the last quad that hides all of it (the backdrop), what
            // lies below needs no drawing: the area starts from that quad.
            size_t from = repairQuads_.size();
            for (size_t k : hiding_)
                if (inside(repairQuads_[k].covered, area)) from = k;
            if (from == repairQuads_.size()) {
                paintClear(area);
                from = 0;
            } else if (fresh_) {
                markDrawn(area);
            }
            for (auto it = std::lower_bound(near_.begin(), near_.end(), from); it != near_.end(); ++it)
                if (overlaps(repairQuads_[*it].bounds, area)) draw(repairQuads_[*it], &area);
        }
    }
    fresh_ = false;
    endDrawingInto();
    setSdlClip(std::nullopt);
}

long long SdlRendererBackend::layerCost(const std::vector<PixelRect>& areas, long long enough) const {
    if (areas.empty()) return 0;
    // The layer's quads are many and most lie away from every area: one
    // test against the rectangle around them all turns those away.
    const PixelRect around = boundsOf(areas);
    long long pixels = 0;
    for (const RecordedQuad& q : repairQuads_) {
        if (!overlaps(q.bounds, around)) continue;
        for (const PixelRect& a : areas)
            if (overlaps(q.bounds, a)) {
                const PixelRect b = intersection(q.bounds, a);
                pixels += (long long)b.w * b.h;
            }
        if (pixels >= enough) break;
    }
    return pixels;
}

bool SdlRendererBackend::layerFromOutput(int w, int h, bool whole) {
    SDL_Surface* out = outputKept_ ? directOutput(w, h) : nullptr;
    if (!out || out->format->format != outputFormat_) return false;
    const PixelRect output{0, 0, w, h};
    // Copying the output costs about as much as drawing a quarter of it
    // (a picture blended): taken where it and what is drawn again after it
    // cost less than drawing the layer as it would be.
    long long drawn = 0;
    if (whole) {
        for (const RecordedQuad& q : repairQuads_) {
            const PixelRect b = intersection(q.bounds, output);
            drawn += (long long)b.w * b.h;
        }
    } else {
        for (size_t i : directs_) {
            const PixelRect b = intersection(frame_[i].bounds, output);
            drawn += (long long)b.w * b.h;
        }
        drawn += layerCost(repairAreas_);
    }
    const long long room = drawn - (long long)w * h / 4;
    if (room <= 0) return false;
    // Where the last frame's quads were this frame's, and each of them is
    // one the layer holds now, the output shows what the layer's quads
    // leave: elsewhere (what changed, what moved, the quads drawn over the
    // layer) the layer is drawn again.
    fromOutput_.clear();
    for (const PixelRect& a : areas_) addArea(fromOutput_, a);
    if (moved_.found()) addArea(fromOutput_, moved_.to);
    for (size_t i = 0; i < frame_.size() && fromOutput_.size() <= kRepairAreas; ++i)
        if (!inLayer_[i]) addArea(fromOutput_, intersection(frame_[i].bounds, output));
    if (fromOutput_.size() > kRepairAreas) return false;
    holdWholeQuads(fromOutput_, repairQuads_, output);
    if (layerCost(fromOutput_, room) >= room) return false;
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    drawInto(layer_);
    const size_t bytes = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(pixelAt(into_, 0, y), pixelAt(out, 0, y), bytes);
    endDrawingInto();
    std::swap(repairAreas_, fromOutput_);
    directs_.clear();
    redrawLayer(w, h, false);
    return true;
}

size_t SdlRendererBackend::staticQuads(int w, int h) {
    const size_t n = frame_.size();
    inLayer_.assign(n, 0);
    firstFree_ = 0;
    // Where the last frame had parts drawn whole, a quad it held there came after one drawn over it.
    const bool mixedLast = !mixed_.empty();
    mixed_.clear();
    heldCovers_.clear();
    quadsLetGo_ = 0;
    bool fromLast = layerAtLast_;
    layerAtLast_ = false;
    if (outputFormat_ == 0) return 0;
    if (layer_.texture && (layerW_ != w || layerH_ != h)) dropStaticLayer();
    if (!layer_.texture || !(layerClear_ == clear_)) layerQuads_.clear();
    const bool made = !layerQuads_.empty();
    const PixelRect output{0, 0, w, h};
    // Which of this frame's quads it holds, and where those it held that
    // are not in this frame lay: found from the last frame's quads (it held
    // some of them) where the last frame was drawn with it.
    repairAreas_.clear();
    bool changed = false;
    fromLast = fromLast && made && lastInLayer_.size() == last_.size();
    if (fromLast) {
        lastFound_.assign(last_.size(), 0);
        for (size_t i = 0; i < n; ++i)
            if (const int at = lastAt_[i]; at >= 0) {
                lastFound_[size_t(at)] = 1;
                inLayer_[i] = lastInLayer_[size_t(at)] ? 1 : 0;
            }
        for (size_t k = 0; k < last_.size(); ++k)
            if (lastInLayer_[k] && !lastFound_[k]) addArea(repairAreas_, intersection(last_[k].drawn, output)), changed = true;
    } else if (made) {
        matchInOrder(layerQuads_, frame_, layerAt_);
        for (size_t k = 0; k < layerQuads_.size(); ++k)
            if (const int at = layerAt_[k]; at >= 0) inLayer_[size_t(at)] = 1;
            else addArea(repairAreas_, intersection(layerQuads_[k].drawn, output)), changed = true;
    }
    // A layer is made of many quads that stayed, or of a few that cover
    // much of the output (a map's scenery), which cost more, drawn again in
    // every changed area, than many small ones.
    size_t steady = 0;
    bool large = false;
    for (size_t i = 0; i < n; ++i)
        if (!inLayer_[i] && ages_[i] >= kSteadyFrames) ++steady, large = large || coversMuch(frame_[i], w, h);
    const bool grow = made ? steady > 0 : steady >= kMinLayerQuads || large;
    if (!made && !grow) return 0;
    // In order: a quad stays in the layer, or joins it, only where none of
    // those drawn over the layer before it touches it, or where those that
    // do meet it in a few small parts (mixed_). Where one cannot be held so
    // (a board sliding in under the whole top bar), none is: the layer then
    // lets go of them all, as before it drew any part whole.
    uncut_.clear();
    for (size_t i = 0; i < n; ++i)
        if (!frame_[i].cutsExactly) uncut_.push_back(i);
    over_.reset(w, h);
    overAt_.clear();
    heldCovers_.clear();
    size_t held = 0;
    bool mixing = mixedOn_;
    if (mixing) layerWas_.assign(inLayer_.begin(), inLayer_.end());
    // As the choice stood before the first quad held so: where it is taken back, the quads from there are chosen again.
    struct Mark {
        size_t at, rects, covers, held;
        bool changed;
    } mark{n, 0, 0, 0, false};
    for (size_t i = 0; i < n; ++i) {
        const PixelRect& drawn = frame_[i].drawn;
        const bool was = inLayer_[i] != 0, wanted = was || (grow && ages_[i] >= kSteadyFrames);
        const bool met = wanted && over_.touches(drawn);
        if (met && mixing && mark.at == n) mark = {i, over_.rects.size(), heldCovers_.size(), held, changed};
        if (wanted && (!met || (mixing && holdOverOthers(i, output)))) {
            inLayer_[i] = was ? 1 : 2;
            ++held;
            changed = changed || !was;
            if (frame_[i].covers) heldCovers_.push_back(i);
            continue;
        }
        if (met && mixing) {
            mixing = false;
            mixed_.clear();
            if (mark.at < i) {
                for (size_t k = mark.at; k <= i; ++k) inLayer_[k] = layerWas_[k];
                over_.keepFirst(mark.rects);
                overAt_.resize(mark.rects);
                heldCovers_.resize(mark.covers);
                held = mark.held, changed = mark.changed;
                i = mark.at - 1;
                continue;
            }
        }
        inLayer_[i] = 0;
        if (met && was) ++quadsLetGo_;
        if (over_.add(drawn)) overAt_.push_back(i);
        if (was) addArea(repairAreas_, intersection(drawn, output)), changed = true;
    }
    while (firstFree_ < n && inLayer_[firstFree_]) ++firstFree_;
    if (!changed) return layerAtLast_ = true, held;
    aheadFrom_ = 0, aheadDone_ = false;
    if (held == 0 || !outputSized(layer_, w, h)) {
        mixed_.clear();
        heldCovers_.clear();
        layerQuads_.clear();
        std::fill(inLayer_.begin(), inLayer_.end(), 0);
        firstFree_ = 0;
        return 0;
    }
    repairQuads_.clear();
    directs_.clear();
    for (size_t i = 0; i < n; ++i) {
        if (!inLayer_[i]) continue;
        repairQuads_.push_back(frame_[i]);
        if (inLayer_[i] != 2 || !made) continue;
        // Taken now: drawn over the layer (in order, before the areas drawn
        // again), unless one it held already comes after it and touches it.
        // (In the last frame, which showed it, none it held there did but
        // in the parts drawn whole; a layer older than that may.)
        bool under = false;
        for (size_t j = i + 1; j < n && !under && (!fromLast || mixedLast); ++j) under = inLayer_[j] == 1 && overlaps(frame_[j].drawn, frame_[i].drawn);
        if (under) addArea(repairAreas_, intersection(frame_[i].drawn, output));
        else directs_.push_back(i);
    }
    holdWholeQuads(repairAreas_, repairQuads_, output);
    long long area = 0;
    for (const PixelRect& a : repairAreas_) area += (long long)a.w * a.h;
    const bool whole = !made || area * 2 > (long long)w * h || repairAreas_.size() > kRepairAreas;
    if (!layerFromOutput(w, h, whole)) redrawLayer(w, h, whole);
    std::swap(layerQuads_, repairQuads_);
    layerW_ = w;
    layerH_ = h;
    layerClear_ = clear_;
    layerAtLast_ = true;
    return held;
}

bool SdlRendererBackend::holdOverOthers(size_t quad, const PixelRect& output) {
    const RecordedQuad& held = frame_[quad];
    mixedTry_.assign(mixed_.begin(), mixed_.end());
    const long long most = pixelsIn(output) / kMixedPixelsDivisor;
    long long pixels = 0;
    for (const PixelRect& m : mixedTry_) pixels += pixelsIn(m);
    // Met by many (a board sliding in under it), it leaves the layer.
    size_t meeting = 0;
    for (size_t r = 0; r < over_.rects.size(); ++r) {
        const PixelRect& o = over_.rects[r];
        if (!overlaps(o, held.drawn)) continue;
        if (++meeting > kMixedMeetings) return false;
        pixels += pixelsIn(intersection(o, held.drawn));
        if (pixels > most) return false;
        // Under the opaque body of one held after it (this one's own, if it
        // has one), the one drawn over the layer is not drawn (shownAround()).
        const size_t k = overAt_[r];
        pieces_.assign(1, intersection(o, held.drawn));
        if (frame_[k].cutsExactly) {
            for (auto j = std::upper_bound(heldCovers_.begin(), heldCovers_.end(), k); j != heldCovers_.end() && pieces_.size() < kPieces / 4; ++j)
                cutAreas(pieces_, frame_[*j].covered);
            if (held.covers) cutAreas(pieces_, held.covered);
        }
        for (const PixelRect& p : pieces_) addArea(mixedTry_, p);
        if (mixedTry_.size() > kMixedParts) return false;
    }
    // A quad an area may not cut lies wholly in a part it meets.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i : uncut_) {
            const PixelRect b = intersection(frame_[i].bounds, output);
            for (const PixelRect& m : mixedTry_)
                if (overlaps(m, b) && !inside(m, b)) {
                    addArea(mixedTry_, b);
                    grown = true;
                    break;
                }
        }
    }
    pixels = 0;
    for (const PixelRect& m : mixedTry_) pixels += pixelsIn(m);
    if (mixedTry_.size() > kMixedParts || pixels > most) return false;
    std::swap(mixed_, mixedTry_);
    return true;
}

bool SdlRendererBackend::shownAround(size_t i, const PixelRect& area) {
    if (heldCovers_.empty() || !frame_[i].cutsExactly) return false;
    const PixelRect shown = intersection(frame_[i].bounds, area);
    auto j = std::upper_bound(heldCovers_.begin(), heldCovers_.end(), i);
    for (; j != heldCovers_.end() && !overlaps(frame_[*j].covered, shown); ++j) {}
    if (j == heldCovers_.end()) return false;
    pieces_.assign(1, shown);
    for (; j != heldCovers_.end(); ++j)
        if (overlaps(frame_[*j].covered, shown)) cutAreas(pieces_, frame_[*j].covered);
    return true;
}

void SdlRendererBackend::drawMixed(const PixelRect& part) {
    if (part.w <= 0 || part.h <= 0) return;
    // From the last quad that hides all of it, or from the clear colour.
    const size_t n = frame_.size();
    auto drawFromHiding = [this, n](const PixelRect& piece) {
        size_t from = n;
        for (size_t i = 0; i < n; ++i)
            if (frame_[i].covers && inside(frame_[i].covered, piece)) from = i;
        if (from == n) {
            paintClear(piece);
            from = 0;
        }
        drawQuads(from, n, piece, false, true);
    };
    // A part that lies partly under a quad's opaque body (a piece falling in
    // under the top bar, which hides it but for the shaded rim): that much of
    // it from that quad, the rest around it, where every quad there may be cut.
    size_t best = n;
    long long most = 0;
    for (size_t i = 0; i < n; ++i)
        if (frame_[i].covers && pixelsIn(intersection(frame_[i].covered, part)) * 4 >= pixelsIn(part))
            best = i, most = pixelsIn(intersection(frame_[i].covered, part));
    const bool cut = best < n && most < pixelsIn(part) &&
                     std::none_of(uncut_.begin(), uncut_.end(), [&](size_t i) { return overlaps(frame_[i].bounds, part); });
    if (!cut) return drawFromHiding(part);
    const PixelRect hidden = intersection(frame_[best].covered, part);
    drawQuads(best, n, hidden, false, true);
    mixedAround_.assign(1, part);
    cutAreas(mixedAround_, hidden);
    for (const PixelRect& piece : mixedAround_) drawFromHiding(piece);
}

void SdlRendererBackend::layerCopiesAhead() {
    if (aheadDone_ || lastInLayer_.size() != last_.size()) return;
    long long made = 0;
    for (; aheadFrom_ < last_.size() && made < kAheadPixels; ++aheadFrom_) {
        const RecordedQuad& q = last_[aheadFrom_];
        if (!lastInLayer_[aheadFrom_] || !q.prescaled) continue;
        auto it = textures_.find(q.texture);
        CopyRects r;
        if (it == textures_.end() || !copyRects(it->second, q.corners, r)) continue;
        const int w = int(r.dst.w), h = int(r.dst.h);
        const ScaledSize key{q.texture, r.src.x, r.src.y, r.src.w, r.src.h, w, h};
        // Into the room the copies have left only.
        if (prescaled_.count(key) || prescaledPixels_ + (long long)w * h > kPrescaleBudgetPixels) continue;
        if (!prescaledCopy(q.texture, it->second, r.src, w, h)) continue;
        prescaled_.find(key)->second.ahead = true;
        made += (long long)w * h;
    }
    aheadDone_ = aheadFrom_ >= last_.size();
}

SDL_Texture* SdlRendererBackend::prescaledCopy(TextureId id, SDL_Texture* source, const SDL_Rect& src, int w, int h, int turn,
                                               const QuadVertex* corners) {
    ++useClock_;
    const ScaledSize key{id, src.x, src.y, src.w, src.h, w, h, turn};
    if (auto it = prescaled_.find(key); it != prescaled_.end()) {
        Prescaled& kept = it->second;
        kept.lastUse = useClock_;
        kept.ahead = false;
        // A large copy shown again in a later frame stays at its size (a
        // panel at rest, a background): reading it back once, when it is
        // drawn into the output, lets the renderer's own blend draw it from
        // here on.
        if (!kept.readable && (kept.frame != frameCount_ || into_) && direct_) {
            kept.readable = true;
            if (SDL_Texture* readable = readableCopy(kept.texture, w, h)) kept.texture = readable;
        }
        return kept.texture;
    }
    // Room first: the least recently used copies go, those made ahead for a
    // panel still to open (which made them into free room) after the rest.
    while (!prescaled_.empty() && prescaledPixels_ + (long long)w * h > kPrescaleBudgetPixels) {
        auto oldest = std::min_element(prescaled_.begin(), prescaled_.end(), [](auto& a, auto& b) {
            return a.second.ahead != b.second.ahead ? b.second.ahead : a.second.lastUse < b.second.lastUse;
        });
        forgetPrescaled(oldest);
    }
    if (turn != 0) {
        const RasterPicture* picture = pictureOf(id, source);
        if (!picture) return nullptr;
        SDL_Texture* turned = SDL_CreateTexture(renderer_, pictureFormat(), pictureAccess(), w, h);
        if (!turned) return nullptr;
        countTextureMade();
        // The corners on the rectangle's own pixels, as the quad puts them.
        const float midX = (corners[0].position.x + corners[2].position.x) / 2, midY = (corners[0].position.y + corners[2].position.y) / 2;
        QuadVertex local[4];
        for (int i = 0; i < 4; ++i) {
            local[i] = corners[i];
            local[i].position = {corners[i].position.x < midX ? 0.f : float(w), corners[i].position.y < midY ? 0.f : float(h)};
        }
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        rasteriseQuad(local, *picture, {0, 0, w, h}, pixels.data(), w);
        SDL_UpdateTexture(turned, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
        prescaled_.emplace(key, Prescaled{turned, useClock_, frameCount_, true});
        prescaledPixels_ += (long long)w * h;
        return turned;
    }
    // A size a large picture showed at in the last frame it was stretched,
    // held since: its pixels are taken as they are, not stretched again.
    const uint32_t* held = nullptr;
    for (const HeldStretch& part : heldStretches_)
        if (part.size == key) held = held_.data() + part.at;
    if (SDL_Texture* stretched = stretchedCopy(source, src, w, h, held)) {
        prescaled_.emplace(key, Prescaled{stretched, useClock_, frameCount_, true});
        prescaledPixels_ += (long long)w * h;
        return stretched;
    }
    SDL_Texture* sized = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!sized) return nullptr;
    countTextureMade();
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // The scaled pixels as the scaled copy makes them, before tint and blending
    // (which the copy from it then applies, as the scaled copy would).
    SDL_SetRenderTarget(renderer_, sized);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_FRect whole{0, 0, float(w), float(h)};
    SDL_RenderCopyExF(renderer_, source, &src, &whole, 0, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    sdlClipKnown_ = false;
    setSdlClip(wantedClip_);
    SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
    // Small ones are kept where their pixels can be read at once; a large
    // one (a panel's copy, made at a new size each frame while it grows,
    // whose reading back would cost more than it saves) once it is shown
    // again, or at once when drawn into a picture that keeps it (the layer).
    const bool readable = (long long)w * h <= kReadableCopyPixels || into_;
    if (readable)
        if (SDL_Texture* copy = readableCopy(sized, w, h)) sized = copy;
    prescaled_.emplace(key, Prescaled{sized, useClock_, frameCount_, readable});
    prescaledPixels_ += (long long)w * h;
    return sized;
}

SDL_Texture* SdlRendererBackend::readableCopy(SDL_Texture* sized, int w, int h) {
    if (pictureAccess() != SDL_TEXTUREACCESS_STREAMING) return nullptr;
    SDL_Texture* kept = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!kept) return nullptr;
    // Read straight into the new picture's own pixels.
    void* pixels = nullptr;
    int pitch = 0;
    bool read = SDL_LockTexture(kept, nullptr, &pixels, &pitch) == 0;
    if (read) {
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, sized);
        read = SDL_RenderReadPixels(renderer_, nullptr, pictureFormat(), pixels, pitch) == 0;
        SDL_UnlockTexture(kept);
        SDL_SetRenderTarget(renderer_, target);
        sdlClipKnown_ = false;
        setSdlClip(wantedClip_);
    }
    if (!read) {
        SDL_DestroyTexture(kept);
        return nullptr;
    }
    countTextureMade();
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    forgetCopiesOf(sized);
    SDL_DestroyTexture(sized);
    return kept;
}

bool SdlRendererBackend::stretchable(SDL_Texture* tex, const SDL_Rect& src) {
    int access = 0, tw = 0, th = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(tex, nullptr, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    if (SDL_GetTextureScaleMode(tex, &mode) != 0 || mode != SDL_ScaleModeLinear) return false;
    return src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 && src.x + src.w <= tw && src.y + src.h <= th;
}

SDL_Texture* SdlRendererBackend::stretchedCopy(SDL_Texture* source, const SDL_Rect& src, int w, int h, const uint32_t* ready) {
    if (pictureAccess() != SDL_TEXTUREACCESS_STREAMING || !stretchable(source, src)) return nullptr;
    // Every pixel is written below: a copy let go at this size serves as well as a new one (which SDL clears first).
    SDL_Texture* sized = takeSpare(w, h);
    if (!sized) sized = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!sized) return nullptr;
    void *from = nullptr, *to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(sized, nullptr, &to, &toPitch) != 0) {
        SDL_DestroyTexture(sized);
        return nullptr;
    }
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0) {
        SDL_UnlockTexture(sized);
        SDL_DestroyTexture(sized);
        return nullptr;
    }
    countTextureMade();
    const uint32_t* in = static_cast<const uint32_t*>(from) + static_cast<long>(src.y) * (fromPitch / 4) + src.x;
    if (ready)
        for (int y = 0; y < h; ++y) std::memcpy(static_cast<uint8_t*>(to) + static_cast<long>(y) * toPitch, ready + static_cast<long>(y) * w, size_t(w) * 4);
    else stretch_.stretch(in, fromPitch / 4, src.w, src.h, static_cast<uint32_t*>(to), toPitch / 4, w, h);
    SDL_UnlockTexture(source);
    SDL_UnlockTexture(sized);
    SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
    return sized;
}

void SdlRendererBackend::blendAroundCore(uint32_t* out, int outPitch, const uint32_t* in, int w, int h, const SDL_FRect& core, bool outputAlpha) {
    const int x0 = std::clamp(int(core.x), 0, w), x1 = std::clamp(int(core.x + core.w), x0, w);
    const int y0 = std::clamp(int(core.y), 0, h), y1 = std::clamp(int(core.y + core.h), y0, h);
    auto at = [&](int x, int y) { return std::pair{out + static_cast<long>(y) * outPitch + x, in + static_cast<long>(y) * w + x}; };
    // Above and below it, and beside it in its rows, blended; it copied.
    if (y0 > 0) blendOver(out, outPitch, in, w, w, y0);
    if (y1 < h) blendOver(at(0, y1).first, outPitch, at(0, y1).second, w, w, h - y1);
    if (y1 <= y0) return;
    if (x0 > 0) blendOver(at(0, y0).first, outPitch, at(0, y0).second, w, x0, y1 - y0);
    if (x1 < w) blendOver(at(x1, y0).first, outPitch, at(x1, y0).second, w, w - x1, y1 - y0);
    if (x1 > x0) copyOpaque(at(x0, y0).first, outPitch, at(x0, y0).second, w, x1 - x0, y1 - y0, outputAlpha);
}

PixelRect SdlRendererBackend::directShown(const SDL_Rect& dst) const {
    const PixelRect output{0, 0, direct_->w, direct_->h};
    return intersection({dst.x, dst.y, dst.w, dst.h}, wantedClip_ ? intersection(*wantedClip_, output) : output);
}

bool SdlRendererBackend::stretchDirect(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color col) {
    if (!direct_ || !stretchable(tex, src)) return false;
    const PixelRect whole{dst.x, dst.y, dst.w, dst.h}, shown = directShown(dst);
    if (shown.w <= 0 || shown.h <= 0) return true;
    // SDL stretches a cut-off part from a part of the picture it rounds
    // its own way: only a whole one is stretched here.
    if (!(shown == whole)) return false;
    // The large ones of the last frame that stretched any are held apart,
    // should they show at this size again (a panel come to rest) and be kept
    // at it.
    const size_t pixels = size_t(dst.w) * size_t(dst.h);
    const bool large = float(pixels) >= kPrescaleMinPixels;
    if (large && heldFrame_ != frameCount_) {
        heldFrame_ = frameCount_;
        heldStretches_.clear();
        heldUsed_ = 0;
    }
    if (stretchedFrame_ != frameCount_) {
        stretchedFrame_ = frameCount_;
        stretchedParts_.clear();
        stretchedUsed_ = 0;
    }
    // A picture's pixels never change under its id: a part stretched to the
    // same size earlier in this frame (a panel's like cards, growing in
    // together) is taken as it was stretched.
    const ScaledSize key{id, src.x, src.y, src.w, src.h, dst.w, dst.h};
    const uint32_t* stretched = nullptr;
    for (const HeldStretch& part : large ? heldStretches_ : stretchedParts_)
        if (part.size == key) stretched = (large ? held_ : stretched_).data() + part.at;
    if (!stretched) {
        const bool hold = large && heldStretches_.size() < kHeldStretches && heldUsed_ + pixels <= held_.size();
        if (!hold && stretched_.size() < pixels) return false;
        // The small ones one after another while there is room; else from the start again, forgetting those.
        if (!hold && (stretchedUsed_ + pixels > stretched_.size() || stretchedParts_.size() >= kStretchedParts)) {
            stretchedParts_.clear();
            stretchedUsed_ = 0;
        }
        uint32_t* into = hold ? held_.data() + heldUsed_ : stretched_.data() + stretchedUsed_;
        void* from = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &from, &pitch) != 0) return false;
        const uint32_t* in = static_cast<const uint32_t*>(from) + static_cast<long>(src.y) * (pitch / 4) + src.x;
        stretch_.stretch(in, pitch / 4, src.w, src.h, into, dst.w, dst.w, dst.h);
        SDL_UnlockTexture(tex);
        if (hold) {
            heldStretches_.push_back({key, heldUsed_});
            heldUsed_ += pixels;
        } else {
            stretchedParts_.push_back({key, stretchedUsed_});
            stretchedUsed_ += pixels;
        }
        stretched = into;
    }
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const int outPitch = direct_->pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(direct_->pixels) + static_cast<long>(dst.y) * outPitch + dst.x;
    const uint32_t tint = tintOf(col);
    // An opaque part stretches into opaque pixels (the weights sum to one):
    // untinted, they cover what lies under them, copied as blending would
    // leave them. (A large part was looked at when it was recorded.)
    auto looked = partLooks_.find(PartKey{id, src.x, src.y, src.w, src.h});
    const bool outputAlpha = direct_->format->Amask != 0;
    if (tint == kWhite && (opaque_.count(id) || (looked != partLooks_.end() && looked->second.opaque)))
        copyOpaque(out, outPitch, stretched, dst.w, dst.w, dst.h, outputAlpha);
    else if (tint == kWhite && looked != partLooks_.end() && looked->second.core.w > 0)
        blendAroundCore(out, outPitch, stretched, dst.w, dst.h, opaqueCore(looked->second.core, {src, SDL_FRect{0, 0, float(dst.w), float(dst.h)}, 0}),
                        outputAlpha);
    else if (tint == kWhite) blendOver(out, outPitch, stretched, dst.w, dst.w, dst.h);
    else blendTinted(out, outPitch, stretched, dst.w, dst.w, dst.h, tint, direct_->format->Amask != 0);
    return true;
}

bool SdlRendererBackend::stretchShown(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color col) {
    if (!direct_ || !partialOn_ || prescaled_.count(ScaledSize{id, src.x, src.y, src.w, src.h, dst.w, dst.h}) || !stretchable(tex, src)) return false;
    const PixelRect shown = directShown(dst);
    if (shown.w <= 0 || shown.h <= 0) return true;
    const long long pixels = (long long)shown.w * shown.h;
    if (pixels >= (long long)dst.w * dst.h || size_t(pixels) > stretched_.size()) return false;
    // Half of it or less, or cut at a size it did not show at in the last
    // frame (a panel growing past the screen's edge): a copy at that size
    // would be made for this frame alone.
    const ScaledSize key{id, src.x, src.y, src.w, src.h, dst.w, dst.h};
    const bool steady = std::find(cutLast_.begin(), cutLast_.end(), key) != cutLast_.end();
    if (pixels * 2 > (long long)dst.w * dst.h && steady) return false;
    if (cutNow_.size() < cutNow_.capacity()) cutNow_.push_back(key);
    return stretchPartDirect(id, tex, src, dst, shown, col);
}

bool SdlRendererBackend::stretchPartDirect(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, const PixelRect& shown, Color col) {
    const long long pixels = (long long)shown.w * shown.h;
    if (size_t(pixels) > stretched_.size()) return false;
    // Into the room this frame's small stretches leave, or, where they have
    // left too little, from the start again (forgetting them).
    if (stretchedFrame_ != frameCount_ || stretchedUsed_ + size_t(pixels) > stretched_.size()) {
        stretchedFrame_ = frameCount_;
        stretchedParts_.clear();
        stretchedUsed_ = 0;
    }
    uint32_t* into = stretched_.data() + stretchedUsed_;
    void* from = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &from, &pitch) != 0) return false;
    const uint32_t* in = static_cast<const uint32_t*>(from) + static_cast<long>(src.y) * (pitch / 4) + src.x;
    stretch_.stretchPart(in, pitch / 4, src.w, src.h, dst.w, dst.h, shown.x - dst.x, shown.y - dst.y, shown.w, shown.h, into, shown.w);
    SDL_UnlockTexture(tex);
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const int outPitch = direct_->pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(direct_->pixels) + static_cast<long>(shown.y) * outPitch + shown.x;
    // As its copy at the drawn size would be drawn (copyUnscaled()), its
    // opaque part (if it was looked at) copied.
    const uint32_t tint = tintOf(col);
    auto looked = tint == kWhite ? partLooks_.find(PartKey{id, src.x, src.y, src.w, src.h}) : partLooks_.end();
    if (tint == kWhite && opaque_.count(id)) copyOpaque(out, outPitch, into, shown.w, shown.w, shown.h, direct_->format->Amask != 0);
    else if (looked != partLooks_.end() && looked->second.core.w > 0) {
        const SDL_FRect core = opaqueCore(looked->second.core, {src, SDL_FRect{float(dst.x - shown.x), float(dst.y - shown.y), float(dst.w), float(dst.h)}, 0});
        blendAroundCore(out, outPitch, into, shown.w, shown.h, core, direct_->format->Amask != 0);
    } else if (tint == kWhite) blendOver(out, outPitch, into, shown.w, shown.w, shown.h);
    else blendTinted(out, outPitch, into, shown.w, shown.w, shown.h, tint, direct_->format->Amask != 0);
    return true;
}

bool SdlRendererBackend::stretchCut(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color col) {
    if (!direct_ || !stretchable(tex, src)) return false;
    const PixelRect whole{dst.x, dst.y, dst.w, dst.h}, shown = directShown(dst);
    if (shown.w <= 0 || shown.h <= 0) return true;
    return !(shown == whole) && stretchPartDirect(id, tex, src, dst, shown, col);
}

const RasterPicture* SdlRendererBackend::pictureOf(TextureId id, SDL_Texture* tex) {
    if (auto it = pictures_.find(id); it != pictures_.end()) return &it->second.picture;
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    // A texture's pixels cannot be read as such: it is copied as it stands
    // into a target of its own format, and that is read.
    SDL_Texture* copy = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    HeldPicture held;
    held.pixels.resize(size_t(w) * size_t(h));
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(renderer_, tex, nullptr, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, pictureFormat(), held.pixels.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_DestroyTexture(copy);
    sdlClipKnown_ = false;
    setSdlClip(wantedClip_);
    if (rc != 0) {
        Log::error(std::string("Could not read a picture back: ") + SDL_GetError());
        return nullptr;
    }
    held.picture = {nullptr, w, h, w};
    countTextureMade(); // a picture made, as a copy at a drawn size is
    auto& kept = pictures_[id] = std::move(held);
    kept.picture.pixels = kept.pixels.data();
    return &kept.picture;
}

void SdlRendererBackend::drawTurned(const RecordedQuad& q, SDL_Texture* tex) {
    const SDL_FRect box = snappedBox(q.corners);
    if (box.w <= 0 || box.h <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_Rect src = texelRect(q.corners, tw, th);
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_Rect dst{int(box.x), int(box.y), int(box.w), int(box.h)};
    if (SDL_Texture* turned = prescaledCopy(q.texture, tex, src, dst.w, dst.h, turnOf(q.corners), q.corners))
        copyUnscaled(q.texture, turned, nullptr, dst, q.corners[0].color);
}

void SdlRendererBackend::drawRasterised(const RecordedQuad& q, SDL_Texture* tex, const PixelRect* area) {
    static const RasterPicture white{&kWhite, 1, 1, 1};
    const RasterPicture* picture = tex ? pictureOf(q.texture, tex) : &white;
    if (!picture) return;
    PixelRect region = intersection(q.bounds, {0, 0, outW_, outH_});
    if (area) region = intersection(region, *area);
    if (region.w <= 0 || region.h <= 0) return;
    if (direct_) {
        // Straight into the output, row by row: only the pixels the quad
        // covers are found and blended, as the copy of a scratch picture
        // holding them (and clear ones around them) would blend them.
        QuadRows rows;
        if (!rows.start(q.corners, *picture)) return;
        rows.within(region);
        if (rowPixels_.size() < size_t(region.w)) rowPixels_.resize(size_t(region.w));
        const uint32_t tint = tintOf(q.corners[0].color);
        const bool outputAlpha = direct_->format->Amask != 0;
        const int pitch = direct_->pitch / 4;
        SDL_RenderFlush(renderer_);
        for (int y = region.y; y < region.y + region.h; ++y) {
            int first = 0, last = 0;
            if (!rows.span(y, region.x, region.x + region.w, first, last)) continue;
            uint32_t* out = static_cast<uint32_t*>(direct_->pixels) + static_cast<long>(y) * pitch + first;
            // Untinted, each group of pixels read is blended at once.
            if (tint == kWhite && rows.blend(y, first, last, out)) continue;
            rows.fill(y, first, last, rowPixels_.data());
            if (tint == kWhite) blendOver(out, pitch, rowPixels_.data(), 0, last - first, 1);
            else blendTinted(out, pitch, rowPixels_.data(), 0, last - first, 1, tint, outputAlpha);
        }
        return;
    }
    if (!scratch_ || scratchW_ < region.w || scratchH_ < region.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(scratchW_, region.w);
        scratchH_ = std::max(scratchH_, region.h);
        scratch_ = SDL_CreateTexture(renderer_, pictureFormat(), SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return;
        }
        countTextureMade();
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect part{0, 0, region.w, region.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_, &part, &pixels, &pitch) != 0) return;
    rasteriseQuad(q.corners, *picture, region, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(scratch_);
    copyUnscaled(0, scratch_, &part, {region.x, region.y, region.w, region.h}, q.corners[0].color);
}

bool SdlRendererBackend::blendDirect(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, uint32_t tint, bool cover, const PixelRect* ink) {
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
    if (from.x < 0 || from.y < 0 || from.x + from.w > tw || from.y + from.h > th || from.w != dst.w || from.h != dst.h) return false;
    PixelRect shown = directShown(dst);
    // Untinted, the clear pixels around the picture's own leave the output as it was.
    if (ink) shown = intersection(shown, {dst.x - from.x + ink->x, dst.y - from.y + ink->y, ink->w, ink->h});
    if (shown.w <= 0 || shown.h <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const int outPitch = direct_->pitch / 4, inPitch = pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(direct_->pixels) + static_cast<long>(shown.y) * outPitch + shown.x;
    const uint32_t* in = static_cast<const uint32_t*>(pixels) + static_cast<long>(from.y + shown.y - dst.y) * inPitch + (from.x + shown.x - dst.x);
    const bool outputAlpha = direct_->format->Amask != 0;
    // (Drawn the plain way, the tinted blend reads the picture itself: the two ways check each other.)
    const uint32_t* tinted = !cover && tint != 0xFFFFFFFFu && partialOn_ ? tintedCopy(tex, from, tint, static_cast<const uint32_t*>(pixels), pitch) : nullptr;
    if (cover) copyOpaque(out, outPitch, in, inPitch, shown.w, shown.h, outputAlpha);
    else if (tint == 0xFFFFFFFFu) blendOver(out, outPitch, in, inPitch, shown.w, shown.h);
    else if (tinted) blendPremultiplied(out, outPitch, tinted + static_cast<long>(shown.y - dst.y) * from.w + (shown.x - dst.x), from.w, shown.w, shown.h, outputAlpha);
    else blendTinted(out, outPitch, in, inPitch, shown.w, shown.h, tint, outputAlpha);
    SDL_UnlockTexture(tex);
    return true;
}

SDL_Surface* SdlRendererBackend::directOutput(int w, int h) {
    SDL_Surface* s = outputSurface();
    if (!s || s->w != w || s->h != h || SDL_MUSTLOCK(s) || SDL_GetRenderTarget(renderer_) || !blendable(s)) return nullptr;
    return s;
}

bool SdlRendererBackend::blendable(const SDL_Surface* s) const {
    if (s->format->BytesPerPixel != 4) return false;
    // The blend needs the pictures' colours in the output's order, alpha on top.
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(pictureFormat(), &bpp, &r, &g, &b, &a);
    const SDL_PixelFormat* f = s->format;
    return a == 0xFF000000u && f->Rmask == r && f->Gmask == g && f->Bmask == b && (f->Amask == 0 || f->Amask == a);
}

void SdlRendererBackend::startFresh(int rows, int width) {
    fresh_ = rows > 0;
    if (!fresh_) return;
    drawnWords_ = (width + 63) / 64;
    drawnRows_ = rows;
    drawnWidth_ = width;
    if (drawn_.size() < size_t(rows) * size_t(drawnWords_)) drawn_.resize(size_t(rows) * size_t(drawnWords_));
    std::fill(drawn_.begin(), drawn_.begin() + std::ptrdiff_t(size_t(rows) * size_t(drawnWords_)), 0);
}

namespace {
// The bits of pixels [x0, x1) that lie in 64-bit word `k` of a row.
uint64_t wordBits(int k, int x0, int x1) {
    const int lo = std::max(x0 - k * 64, 0), hi = std::min(x1 - k * 64, 64);
    if (lo >= hi) return 0;
    const uint64_t upTo = hi == 64 ? ~0ull : (1ull << hi) - 1;
    return upTo & ~((1ull << lo) - 1);
}
} // namespace

void SdlRendererBackend::markDrawn(const PixelRect& r) {
    const PixelRect in = intersection(r, {0, 0, drawnWidth_, drawnRows_});
    if (in.w <= 0 || in.h <= 0) return;
    for (int k = in.x / 64; k <= (in.x + in.w - 1) / 64; ++k) {
        const uint64_t bits = wordBits(k, in.x, in.x + in.w);
        for (int y = in.y; y < in.y + in.h; ++y) drawn_[size_t(y) * size_t(drawnWords_) + size_t(k)] |= bits;
    }
}

bool SdlRendererBackend::undrawn(const PixelRect& r) const {
    // Only inside the reference screen is the cleared output the clear colour.
    const PixelRect vp = viewport();
    if (r.w <= 0 || r.h <= 0 || !(intersection(r, vp) == r) || !(intersection(r, {0, 0, drawnWidth_, drawnRows_}) == r)) return false;
    for (int k = r.x / 64; k <= (r.x + r.w - 1) / 64; ++k) {
        const uint64_t bits = wordBits(k, r.x, r.x + r.w);
        for (int y = r.y; y < r.y + r.h; ++y)
            if (drawn_[size_t(y) * size_t(drawnWords_) + size_t(k)] & bits) return false;
    }
    return true;
}

bool SdlRendererBackend::copyOverClear(TextureId id, SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, const PixelRect& shown) {
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
    if (from.x < 0 || from.y < 0 || from.x + from.w > tw || from.y + from.h > th || from.w != dst.w || from.h != dst.h) return false;
    if ((long long)from.w * from.h > kOverClearPixels) return false;
    if (shown.w <= 0 || shown.h <= 0) return true;
    // What was painted where nothing is drawn yet: the clear colour as the output holds it.
    SDL_RenderFlush(renderer_);
    const int outPitch = direct_->pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(direct_->pixels);
    const uint32_t clearPixel = out[static_cast<long>(shown.y) * outPitch + shown.x];
    const CopyKey key{tex, from.x, from.y, from.w, from.h, clearPixel};
    auto it = overClear_.find(key);
    if (it == overClear_.end()) {
        // The picture blended once over the clear colour: the very pixels
        // blending it there gives, copied from now on.
        roomForCopy(overClear_, overClearPixels_, (long long)from.w * from.h, kOverClearBudgetPixels);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
        OverClear made{id, std::vector<uint32_t>(size_t(from.w) * size_t(from.h), clearPixel), 0};
        blendOver(made.pixels.data(), from.w, static_cast<const uint32_t*>(pixels) + static_cast<long>(from.y) * (pitch / 4) + from.x, pitch / 4, from.w,
                  from.h);
        SDL_UnlockTexture(tex);
        overClearPixels_ += (long long)from.w * from.h;
        it = overClear_.emplace(key, std::move(made)).first;
        countTextureMade(); // a picture made, as a copy at a drawn size is
    }
    it->second.lastUse = ++useClock_;
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        std::memcpy(out + static_cast<long>(y) * outPitch + shown.x,
                    it->second.pixels.data() + size_t(y - dst.y) * size_t(from.w) + size_t(shown.x - dst.x), size_t(shown.w) * 4);
    return true;
}

void SdlRendererBackend::forgetCopiesOf(SDL_Texture* tex) {
    forgetOverClear(tex);
    forgetCopies(tinted_, tintedPixels_, tex);
    for (SeenTint& seen : seenTints_)
        if (seen.key.tex == tex) seen = {};
}

const uint32_t* SdlRendererBackend::tintedCopy(SDL_Texture* tex, const SDL_Rect& from, uint32_t tint, const uint32_t* pixels, int pitch) {
    const long long size = (long long)from.w * from.h;
    if (size < kTintedMinPixels || size > kTintedPixels) return nullptr;
    const CopyKey key{tex, from.x, from.y, from.w, from.h, tint};
    auto it = tinted_.find(key);
    if (it == tinted_.end()) {
        // The first time (or the first in a while): blended tinted as it is, and remembered.
        auto seen = std::find_if(seenTints_.begin(), seenTints_.end(), [&](const SeenTint& s) { return s.key == key; });
        if (seen == seenTints_.end() || seen->frame + kTintedSeenFrames < frameCount_) {
            seenTints_[nextSeenTint_] = {key, frameCount_};
            nextSeenTint_ = (nextSeenTint_ + 1) % kSeenTints;
            return nullptr;
        }
        *seen = {};
        roomForCopy(tinted_, tintedPixels_, size, kTintedBudgetPixels);
        Tinted made{std::vector<uint32_t>(size_t(size)), 0};
        premultiplyTinted(made.pixels.data(), from.w, pixels + static_cast<long>(from.y) * (pitch / 4) + from.x, pitch / 4, from.w, from.h, tint);
        tintedPixels_ += size;
        it = tinted_.emplace(key, std::move(made)).first;
        countTextureMade(); // a picture made, as a copy at a drawn size is
    }
    it->second.lastUse = ++useClock_;
    return it->second.pixels.data();
}

void SdlRendererBackend::forgetOverClear(SDL_Texture* tex) { forgetCopies(overClear_, overClearPixels_, tex); }

uint32_t SdlRendererBackend::tintOf(Color col) const {
    // The tint's bytes in the pictures' order (alpha on top).
    const bool redFirst = pictureFormat() == SDL_PIXELFORMAT_RGBA32;
    const Uint8 r = to8(col.r), g = to8(col.g), b = to8(col.b), a = to8(col.a);
    return uint32_t(a) << 24 | uint32_t(redFirst ? b : r) << 16 | uint32_t(g) << 8 | uint32_t(redFirst ? r : b);
}

auto SdlRendererBackend::partLook(TextureId id, SDL_Texture* tex, const SDL_Rect& src) -> const PartLook& {
    const PartKey key{id, src.x, src.y, src.w, src.h};
    if (auto it = partLooks_.find(key); it != partLooks_.end()) return it->second;
    if (partLooks_.size() >= kPartLooksLimit) partLooks_.clear(), ++recordEpoch_;
    PartLook& found = partLooks_[key];
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return found;
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th) return found;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return found;
    const uint32_t* row = static_cast<const uint32_t*>(pixels) + static_cast<long>(src.y) * (pitch / 4) + src.x;
    const uint32_t first = row[0];
    // Each ends at the first row that answers it (alpha is each pixel's top
    // byte); a part of a picture found opaque as it was made (a background
    // scrolled, cut at a new place each frame) is read for its colour alone.
    bool one = true, rows = true, opaque = true, opaqueKnown = opaque_.count(id) > 0;
    for (int y = 0; y < src.h && (rows || (opaque && !opaqueKnown)); ++y, row += pitch / 4) {
        if (rows) {
            const uint32_t lead = row[0];
            rows = std::all_of(row, row + src.w, [lead](uint32_t p) { return p == lead; });
            one = one && rows && lead == first;
        }
        if (!opaque || opaqueKnown) continue;
        opaque = rowOpaque(row, src.w);
    }
    if (!opaque && !opaqueKnown) found.core = opaqueBand(static_cast<const uint32_t*>(pixels) + static_cast<long>(src.y) * (pitch / 4) + src.x, pitch / 4, src.w, src.h);
    SDL_UnlockTexture(tex);
    if (one) found.colour = first;
    found.rows = rows;
    found.opaque = opaque;
    return found;
}

PixelRect SdlRendererBackend::opaqueBand(const uint32_t* pixels, int pitch, int w, int h) {
    // The longest run of opaque rows, and of opaque columns (each column's
    // pixels and-ed together, row by row).
    if (columnAlpha_.size() < size_t(w)) columnAlpha_.resize(size_t(w));
    std::fill(columnAlpha_.begin(), columnAlpha_.begin() + w, ~uint32_t(0));
    int run = 0, rowsFrom = 0, rowsRun = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<long>(y) * pitch;
        for (int x = 0; x < w; ++x) columnAlpha_[size_t(x)] &= row[x];
        run = rowOpaque(row, w) ? run + 1 : 0;
        if (run > rowsRun) rowsRun = run, rowsFrom = y + 1 - run;
    }
    int colsFrom = 0, colsRun = 0;
    run = 0;
    for (int x = 0; x < w; ++x) {
        run = (columnAlpha_[size_t(x)] >> 24) == 0xFF ? run + 1 : 0;
        if (run > colsRun) colsRun = run, colsFrom = x + 1 - run;
    }
    if (rowsRun == 0 && colsRun == 0) return {};
    if ((long long)rowsRun * w >= (long long)colsRun * h) return {0, rowsFrom, w, rowsRun};
    return {colsFrom, 0, colsRun, h};
}

size_t SdlRendererBackend::hidingQuad(const PixelRect& area, size_t from, size_t to) {
    // Where one the layer holds hides it in turn, the layer is drawn, and it is not: it hides nothing there.
    auto underHeld = [this](size_t i, const PixelRect& c) {
        for (auto j = std::upper_bound(heldCovers_.begin(), heldCovers_.end(), i); j != heldCovers_.end(); ++j)
            if (overlaps(frame_[*j].covered, c)) return true;
        return false;
    };
    size_t best = to;
    long long most = 0;
    PixelRect hidden{};
    for (size_t i = from; i < to; ++i) {
        if (!frame_[i].covers || inLayer_[i]) continue;
        const PixelRect c = intersection(frame_[i].covered, area);
        if ((long long)c.w * c.h > most && !underHeld(i, c)) best = i, most = (long long)c.w * c.h, hidden = c;
    }
    if (best == to || most < kMinHiddenPixels) return to;
    if (hidden_.capacity() < kHidingQuads) hidden_.reserve(kHidingQuads), around_.reserve(4 * kHidingQuads + 1);
    hidden_.assign(1, hidden);
    // Those after it are drawn whole in the area anyway: what they hide
    // counts too (a panel's other pieces).
    for (size_t i = best + 1; i < to && hidden_.size() < kHidingQuads; ++i) {
        if (!frame_[i].covers || inLayer_[i]) continue;
        const PixelRect c = intersection(frame_[i].covered, area);
        if (c.w > 0 && c.h > 0 && !underHeld(i, c)) hidden_.push_back(c), most += (long long)c.w * c.h;
    }
    // Those just before it, where what they hide outweighs what the quads
    // from them on then draw in the hidden part (drawn whole in the area too).
    size_t start = best;
    long long spent = 0;
    for (size_t i = best; i-- > from && best - i <= kHidingReach && hidden_.size() < kHidingQuads;) {
        const RecordedQuad& q = frame_[i];
        if (inLayer_[i]) continue;
        for (const PixelRect& h : hidden_) spent += pixelsIn(intersection(q.bounds, h));
        if (!q.covers) continue;
        const PixelRect c = intersection(q.covered, area);
        if (pixelsIn(c) <= spent || underHeld(i, c)) continue;
        hidden_.push_back(c), most += pixelsIn(c) - spent;
        start = i, spent = 0;
    }
    if (most * 4 < (long long)area.w * area.h) return to;
    around_.assign(1, area);
    for (const PixelRect& h : hidden_) cutAreas(around_, h);
    return start;
}

void SdlRendererBackend::drawAround(size_t from, size_t to, const PixelRect& area) {
    for (size_t i = from; i < to; ++i) {
        const RecordedQuad& q = frame_[i];
        if (inLayer_[i] || !overlaps(q.bounds, area)) continue;
        // One that an area may not cut (a picture stretched at a new size) is
        // drawn whole, once: what it leaves in the hidden part, the quads that
        // hide it cover.
        if (!q.cutsExactly) {
            if (std::any_of(around_.begin(), around_.end(), [&q](const PixelRect& part) { return overlaps(q.bounds, part); }))
                drawQuads(i, i + 1, area, false);
            continue;
        }
        for (const PixelRect& part : around_)
            if (overlaps(q.bounds, part)) drawQuads(i, i + 1, part, false);
    }
}

void SdlRendererBackend::drawBase(const PixelRect& area, bool layered) {
    if (area.w <= 0 || area.h <= 0) return;
    if (!layered) return paintClear(area);
    // Written straight into the output, each row a plain copy: SDL's copy
    // stores past the cache, and the quads then blended over the area read
    // those pixels back from memory.
    SDL_Surface* from = layer_.pixels;
    if (direct_ && from && from->format->format == direct_->format->format && inside({0, 0, from->w, from->h}, area)) {
        // What SDL was asked to draw before lands first.
        SDL_RenderFlush(renderer_);
        const size_t bytes = size_t(area.w) * 4;
        for (int y = area.y; y < area.y + area.h; ++y) std::memcpy(pixelAt(direct_, area.x, y), pixelAt(from, area.x, y), bytes);
        return;
    }
    setSdlClip(std::nullopt);
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, layer_.texture, &r, &r);
}

void SdlRendererBackend::drawQuads(size_t from, size_t to, const PixelRect& area, bool all, bool layerToo) {
    if (area.w <= 0 || area.h <= 0) return;
    for (size_t i = from; i < to; ++i) {
        const RecordedQuad& q = frame_[i];
        if ((inLayer_[i] && !layerToo) || (!all && !overlaps(q.bounds, area))) continue;
        // One wholly in a part drawn whole is drawn there, with every quad.
        if (!layerToo && !mixed_.empty() && std::any_of(mixed_.begin(), mixed_.end(), [&q](const PixelRect& m) { return inside(m, q.bounds); }))
            continue;
        // One under the opaque body of one the layer holds is drawn around it.
        if (!layerToo && !inLayer_[i] && shownAround(i, all ? PixelRect{0, 0, outW_, outH_} : area)) {
            for (const PixelRect& p : pieces_) {
                drawNow(q, &p);
                pixelsDrawn_ += pixelsIn(p);
            }
            ++quadsDrawn_;
            continue;
        }
        markedNow_ = false;
        drawNow(q, all ? nullptr : &area);
        pixelsDrawn_ += pixelsIn(intersection(q.bounds, area));
        if (fresh_ && !markedNow_) markDrawn(intersection(q.bounds, area));
        ++quadsDrawn_;
    }
}

void SdlRendererBackend::findMoved(int w, int h) {
    moved_ = {};
    if (!partialOn_ || !directOutput(w, h)) return;
    moved_ = findMovedQuads(last_, frame_, lastAt_, intersection(viewport(), {0, 0, w, h}));
    if (!moved_.found()) return;
    // Cutting gives at most three more areas for each, and the moved part
    // is one more: the lists hold that many before it (no allocation a frame).
    const size_t room = std::max(kMovedAreas, 4 * areas_.size() + 1);
    if (movedKept_.capacity() < room) movedKept_.reserve(room);
    if (areas_.capacity() < room) areas_.reserve(room);
    movedKept_.assign(areas_.begin(), areas_.end());
    cutAreas(areas_, moved_.to);
    // A quad that an area may not cut still lies whole in one (or in none).
    for (const RecordedQuad& q : frame_) {
        if (q.cutsExactly) continue;
        const PixelRect b = intersection(q.bounds, {0, 0, w, h});
        for (const PixelRect& a : areas_)
            if (overlaps(a, b) && !inside(a, b)) {
                areas_.assign(movedKept_.begin(), movedKept_.end());
                moved_ = {};
                return;
            }
    }
}

void SdlRendererBackend::moveLastPixels() {
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const PixelRect& to = moved_.to;
    const size_t bytes = size_t(to.w) * 4;
    auto row = [&](int y) { std::memmove(pixelAt(direct_, to.x, y), pixelAt(direct_, to.x - moved_.dx, y - moved_.dy), bytes); };
    // Rows moving down are moved from the bottom up, so none is overwritten before it moves.
    if (moved_.dy > 0)
        for (int y = to.y + to.h; y-- > to.y;) row(y);
    else
        for (int y = to.y; y < to.y + to.h; ++y) row(y);
    if (fresh_) markDrawn(to);
}

bool SdlRendererBackend::drawSolid(const RecordedQuad& q, const SDL_Rect& dst) {
    if (!direct_) return false;
    const PixelRect shown = directShown(dst);
    if (shown.w <= 0 || shown.h <= 0) return true;
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const int pitch = direct_->pitch / 4;
    blendColour(static_cast<uint32_t*>(direct_->pixels) + static_cast<long>(shown.y) * pitch + shown.x, pitch, shown.w, shown.h, q.solidPixel,
                tintOf(q.corners[0].color), direct_->format->Amask != 0);
    return true;
}

bool SdlRendererBackend::drawRows(const RecordedQuad& q, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!direct_) return false;
    const PixelRect shown = directShown(dst);
    if (shown.w <= 0 || shown.h <= 0) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    if (rowColours_.size() < size_t(dst.h)) rowColours_.resize(size_t(dst.h));
    stretch_.rowColours(static_cast<const uint32_t*>(pixels) + static_cast<long>(src.y) * (pitch / 4) + src.x, pitch / 4, src.h,
                        rowColours_.data(), dst.h);
    SDL_UnlockTexture(tex);
    // What SDL was asked to draw before lands first.
    SDL_RenderFlush(renderer_);
    const int outPitch = direct_->pitch / 4;
    const uint32_t tint = tintOf(q.corners[0].color);
    const bool outputAlpha = direct_->format->Amask != 0;
    uint32_t* out = static_cast<uint32_t*>(direct_->pixels) + static_cast<long>(shown.y) * outPitch + shown.x;
    // Rows of the same colour one after another (a stretched row repeated) are blended at once.
    for (int y = shown.y, end = shown.y + shown.h; y < end;) {
        const uint32_t colour = rowColours_[size_t(y - dst.y)];
        int run = 1;
        while (y + run < end && rowColours_[size_t(y + run - dst.y)] == colour) ++run;
        blendColour(out + static_cast<long>(y - shown.y) * outPitch, outPitch, shown.w, run, colour, tint, outputAlpha);
        y += run;
    }
    return true;
}

void SdlRendererBackend::copyUnscaled(TextureId id, SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst, Color col) {
    const Uint8 r = to8(col.r), g = to8(col.g), b = to8(col.b), a = to8(col.a);
    const bool plain = r == 255 && g == 255 && b == 255 && a == 255;
    // A picture without a see-through pixel, untinted and at full alpha, covers
    // what lies under it: a plain copy gives the pixels blending would, faster.
    const bool cover = plain && opaque_.count(id);
    if (fresh_ && direct_) {
        const PixelRect shown = directShown(dst);
        const bool overClear = plain && !cover && undrawn(shown);
        markDrawn(shown);
        markedNow_ = true;
        if (overClear && copyOverClear(id, tex, src, dst, shown)) return;
    }
    // (Drawn the plain way, every pixel is blended: the two ways check each other.)
    const PixelRect* ink = nullptr;
    if (plain && !cover && partialOn_)
        if (auto it = inked_.find(id); it != inked_.end() && it->second.texture == tex) ink = &it->second.bounds;
    if (direct_ && blendDirect(tex, src, dst, tintOf(col), cover, ink)) return;
    sdlDraws();
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tex, src, &dst);
    if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlRendererBackend::dropPrescaled(TextureId source) {
    dropInParts(source);
    for (std::vector<HeldStretch>* parts : {&heldStretches_, &stretchedParts_})
        std::erase_if(*parts, [source](const HeldStretch& part) { return source == 0 || part.size.source == source; });
    for (auto it = prescaled_.begin(); it != prescaled_.end();)
        if (source == 0 || it->first.source == source) it = forgetPrescaled(it);
        else ++it;
}

void SdlRendererBackend::keepSpare(SDL_Texture* texture) {
    int access = 0, w = 0, h = 0;
    Uint32 format = 0;
    const bool fits = SDL_QueryTexture(texture, &format, &access, &w, &h) == 0 && access == SDL_TEXTUREACCESS_STREAMING && format == pictureFormat();
    if (!fits || spares_.size() >= kSpares || sparePixels_ + (long long)w * h > kSparePixels) return SDL_DestroyTexture(texture);
    if (spares_.capacity() < kSpares) spares_.reserve(kSpares);
    spares_.push_back(texture);
    sparePixels_ += (long long)w * h;
}

SDL_Texture* SdlRendererBackend::takeSpare(int w, int h) {
    for (size_t i = 0; i < spares_.size(); ++i) {
        int sw = 0, sh = 0;
        if (SDL_QueryTexture(spares_[i], nullptr, nullptr, &sw, &sh) != 0 || sw != w || sh != h) continue;
        SDL_Texture* found = spares_[i];
        spares_[i] = spares_.back();
        spares_.pop_back();
        sparePixels_ -= (long long)w * h;
        return found;
    }
    return nullptr;
}

void SdlRendererBackend::dropSpares() {
    for (SDL_Texture* t : spares_) SDL_DestroyTexture(t);
    spares_.clear();
    sparePixels_ = 0;
}

auto SdlRendererBackend::forgetPrescaled(PrescaledMap::iterator it) -> PrescaledMap::iterator {
    forgetCopiesOf(it->second.texture);
    keepSpare(it->second.texture);
    prescaledPixels_ -= (long long)it->first.drawnW * it->first.drawnH;
    return prescaled_.erase(it);
}

bool SdlRendererBackend::copyRects(SDL_Texture* tex, const QuadVertex c[4], CopyRects& out) { return copyRects(tex, c, snappedRect(c), out); }

bool SdlRendererBackend::copyRects(SDL_Texture* tex, const QuadVertex c[4], const SDL_FRect& snapped, CopyRects& out) {
    out.dst = snapped;
    if (out.dst.w <= 0 || out.dst.h <= 0) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // The texture corner that lands on the left / top of the rectangle.
    const bool leftIsBL = c[0].position.x <= c[1].position.x;
    const bool topIsTL = c[3].position.y <= c[0].position.y;
    const float uLeft = leftIsBL ? c[0].uv.x : c[1].uv.x, uRight = leftIsBL ? c[1].uv.x : c[0].uv.x;
    const float vTop = topIsTL ? c[3].uv.y : c[0].uv.y, vBottom = topIsTL ? c[0].uv.y : c[3].uv.y;
    out.flip = SDL_FLIP_NONE;
    if (uLeft > uRight) out.flip |= SDL_FLIP_HORIZONTAL;
    if (vTop > vBottom) out.flip |= SDL_FLIP_VERTICAL;
    const float su0 = std::min(uLeft, uRight), su1 = std::max(uLeft, uRight);
    const float sv0 = std::min(vTop, vBottom), sv1 = std::max(vTop, vBottom);
    out.src = {int(roundedToLong(su0 * tw)), int(roundedToLong(sv0 * th)), int(roundedToLong((su1 - su0) * tw)), int(roundedToLong((sv1 - sv0) * th))};
    return out.src.w > 0 && out.src.h > 0;
}

void SdlRendererBackend::drawNow(const RecordedQuad& q, const PixelRect* area) {
    if (area) setSdlClip(q.clipped ? intersection(q.clip, *area) : *area);
    else setSdlClip(q.clipped ? std::optional<PixelRect>(q.clip) : std::nullopt);
    // What SDL may draw of the quad, should it draw into a picture.
    if (into_) sdlPart_ = wantedClip_ ? intersection(q.bounds, *wantedClip_) : q.bounds;
    const TextureId texture = q.texture;
    const QuadVertex* c = q.corners;
    SDL_Texture* tex = nullptr;
    if (texture != 0) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        tex = it->second;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Unrotated quads (nearly all of them) go through the rectangle copy: the
    // triangle path of the software renderer can drop the last column, which
    // would open seams between neighbouring board tiles.
    // (Recorded, an upright quad of one colour knows its rectangles.)
    if (q.upright) {
        const SDL_FRect dst{q.snapped.x, q.snapped.y, q.snapped.w, q.snapped.h};
        if (dst.w <= 0 || dst.h <= 0) return;
        const Color col = c[0].color;
        if (!tex) {
            sdlDraws();
            SDL_SetRenderDrawColor(renderer_, to8(col.r), to8(col.g), to8(col.b), to8(col.a));
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        CopyRects r;
        if (q.copyKnown) r = {{q.copyFrom.x, q.copyFrom.y, q.copyFrom.w, q.copyFrom.h}, dst, q.copyFlip};
        else if (!copyRects(tex, c, dst, r)) return;
        if (q.solid && drawSolid(q, {int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)})) return;
        if (q.rows && drawRows(q, tex, r.src, {int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)})) return;
        if (q.prescaled && stretchShown(texture, tex, r.src, {int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)}, col)) return;
        // (Where the output cannot be written, those are drawn from a copy at their size, which any area may cut.)
        if (q.prescaled || q.solid || q.rows) {
            if (SDL_Texture* sized = prescaledCopy(texture, tex, r.src, int(r.dst.w), int(r.dst.h))) {
                const SDL_Rect dst{int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)};
                copyUnscaled(texture, sized, nullptr, dst, col);
                return;
            }
        }
        if (r.flip == SDL_FLIP_NONE && r.src.w == int(r.dst.w) && r.src.h == int(r.dst.h)) {
            copyUnscaled(texture, tex, &r.src, {int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)}, col);
            return;
        }
        // A size it takes for a frame (a piece growing): stretched and blended by the renderer itself.
        const SDL_Rect to{int(r.dst.x), int(r.dst.y), int(r.dst.w), int(r.dst.h)};
        if (partialOn_ && r.flip == SDL_FLIP_NONE && stretchDirect(texture, tex, r.src, to, col)) return;
        // Cut off (a card at the edge of its list while the list grows), the
        // part that shows of its whole stretch, drawn the plain way too.
        if (r.flip == SDL_FLIP_NONE && stretchCut(texture, tex, r.src, to, col)) return;
        sdlDraws();
        SDL_SetTextureColorMod(tex, to8(col.r), to8(col.g), to8(col.b));
        SDL_SetTextureAlphaMod(tex, to8(col.a));
        SDL_RenderCopyExF(renderer_, tex, &r.src, &r.dst, 0, nullptr, static_cast<SDL_RendererFlip>(r.flip));
        return;
    }
    if (q.turned) return drawTurned(q, tex);
    if (q.rasterised) return drawRasterised(q, tex, area);
    sdlDraws();
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c[i].position.x, c[i].position.y};
        v[i].color = {to8(c[i].color.r), to8(c[i].color.g), to8(c[i].color.b), to8(c[i].color.a)};
        v[i].tex_coord = {c[i].uv.x, c[i].uv.y};
    }
    // One triangle a call: SDL's software renderer reads two triangles that
    // make an upright rectangle as a plain copy, which loses a quarter turn
    // (a picture turned by 90 degrees would show unturned, stretched).
    static const int first[3] = {0, 1, 2}, second[3] = {0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, first, 3);
    SDL_RenderGeometry(renderer_, tex, v, 4, second, 3);
}

std::optional<Image> SdlRendererBackend::readTarget() const {
    if (!renderer_) return std::nullopt;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    Image out(w, h);
    // The clip rectangle would limit the read-back too.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), w * 4);
    if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(renderer_, &clip);
    if (rc != 0) {
        Log::error(std::string("Could not read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}

std::optional<Image> SdlRendererBackend::readPixels() const { return readTarget(); }

} // namespace engine
