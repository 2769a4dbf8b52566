#include "platform/render/SdlRendererBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace engine {

namespace {
Uint8 to8(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.f)); }
} // namespace

SdlRendererBackend::~SdlRendererBackend() { destroyTextures(); }

void SdlRendererBackend::destroyTextures() {
    dropLayer();
    for (auto& [id, tex] : textures_) SDL_DestroyTexture(tex);
    textures_.clear();
    frame_.clear();
    last_.clear();
}

TextureId SdlRendererBackend::uploadTexture(const Image& image) {
    if (!renderer_) return 0;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    if (!tex) {
        Log::error(std::string("Could not create a texture: ") + SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(tex, nullptr, image.pixels().data(), image.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = tex;
    return id;
}

void SdlRendererBackend::releaseTexture(TextureId id) {
    // A quad of this frame may still use it: it goes once the frame is drawn.
    if (recording_) {
        releaseAfterFrame_.push_back(id);
        return;
    }
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

bool SdlRendererBackend::Command::operator==(const Command& o) const {
    if (texture != o.texture || clipped != o.clipped || (clipped && !(clip == o.clip))) return false;
    for (int i = 0; i < 4; ++i) {
        const QuadVertex &a = corners[i], &b = o.corners[i];
        if (a.position.x != b.position.x || a.position.y != b.position.y || a.uv.x != b.uv.x || a.uv.y != b.uv.y || !(a.color == b.color))
            return false;
    }
    return true;
}

void SdlRendererBackend::beginFrame(Color clear) {
    frame_.clear();
    clear_ = clear;
    clip_.reset();
    recording_ = true;
}

void SdlRendererBackend::setClip(const std::optional<PixelRect>& clip) { clip_ = clip; }

void SdlRendererBackend::drawQuad(TextureId texture, const QuadVertex c[4]) {
    if (!renderer_ || !recording_) return;
    Command& cmd = frame_.emplace_back();
    cmd.texture = texture;
    for (int i = 0; i < 4; ++i) cmd.corners[i] = c[i];
    cmd.clipped = clip_.has_value();
    cmd.clip = clip_.value_or(PixelRect{});
}

void SdlRendererBackend::paintClear(Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    sdlClipKnown_ = true;
    sdlClipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Outside the reference screen (the letterbox bars) stays black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const PixelRect vp = viewport();
    const SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    SDL_SetRenderDrawColor(renderer_, to8(clear.r), to8(clear.g), to8(clear.b), 255);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRendererBackend::applyClip(const Command* c) {
    const bool clipped = c && c->clipped;
    if (sdlClipKnown_ && clipped == sdlClipped_ && (!clipped || c->clip == sdlClip_)) return;
    sdlClipKnown_ = true;
    sdlClipped_ = clipped;
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    sdlClip_ = c->clip;
    // SDL reads an empty clip rectangle as "no clip"; a clip that shows
    // nothing must still hide everything.
    SDL_Rect r{c->clip.x, c->clip.y, std::max(c->clip.w, 0), std::max(c->clip.h, 0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRendererBackend::dropLayer() {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    cached_.clear();
}

bool SdlRendererBackend::buildLayer(size_t count, int w, int h) {
    if (!layer_ || layerW_ != w || layerH_ != h) {
        dropLayer();
        layer_ = SDL_CreateTexture(renderer_, outputFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer_) return false;
        layerW_ = w;
        layerH_ = h;
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
        dropLayer();
        return false;
    }
    sdlClipKnown_ = false;
    paintClear(clear_);
    for (size_t i = 0; i < count; ++i) drawNow(frame_[i]);
    SDL_SetRenderTarget(renderer_, nullptr);
    sdlClipKnown_ = false;
    cached_.assign(frame_.begin(), frame_.begin() + std::ptrdiff_t(count));
    cachedClear_ = clear_;
    return true;
}

void SdlRendererBackend::drawRecordedFrame() {
    if (!renderer_ || !recording_) return;
    // Below this many leading quads a layer saves less than it costs to keep.
    constexpr size_t kMinLayer = 2;
    auto commonRun = [](const std::vector<Command>& a, const std::vector<Command>& b) {
        size_t n = 0;
        while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
        return n;
    };
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    cachedUsed_ = 0;
    if (layerCacheOn_ && w > 0 && h > 0) {
        const bool layerFits = layer_ && layerW_ == w && layerH_ == h && !cached_.empty() && cachedClear_ == clear_ &&
                               commonRun(frame_, cached_) == cached_.size();
        // What stood still since the last frame: worth a (new, longer) layer.
        const size_t still = lastClear_ == clear_ ? commonRun(frame_, last_) : 0;
        if (layerFits && still < cached_.size() + 16) {
            cachedUsed_ = cached_.size();
        } else if (still >= kMinLayer && buildLayer(still, w, h)) {
            cachedUsed_ = still;
        } else if (!layerFits) {
            cached_.clear();
        } else {
            cachedUsed_ = cached_.size();
        }
    }
    sdlClipKnown_ = false;
    if (cachedUsed_ > 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        sdlClipKnown_ = true;
        sdlClipped_ = false;
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    } else {
        paintClear(clear_);
    }
    for (size_t i = cachedUsed_; i < frame_.size(); ++i) drawNow(frame_[i]);
    applyClip(nullptr);
    recording_ = false;
    std::swap(last_, frame_);
    lastClear_ = clear_;
    for (TextureId id : releaseAfterFrame_) releaseTexture(id);
    releaseAfterFrame_.clear();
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

} // namespace

void SdlRendererBackend::drawNow(const Command& cmd) {
    applyClip(&cmd);
    const TextureId texture = cmd.texture;
    const QuadVertex* c = cmd.corners;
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
    if (axisAligned(c) && sameColour(c)) {
        const float x0 = std::min(c[0].position.x, c[1].position.x), x1 = std::max(c[0].position.x, c[1].position.x);
        const float y0 = std::min(c[0].position.y, c[3].position.y), y1 = std::max(c[0].position.y, c[3].position.y);
        // Edges snap to whole pixels, the same way for both sides of a shared
        // edge, so neighbours neither overlap nor leave a gap.
        const float rx0 = std::round(x0), rx1 = std::round(x1), ry0 = std::round(y0), ry1 = std::round(y1);
        const SDL_FRect dst{rx0, ry0, rx1 - rx0, ry1 - ry0};
        if (dst.w <= 0 || dst.h <= 0) return;
        const Color col = c[0].color;
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, to8(col.r), to8(col.g), to8(col.b), to8(col.a));
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // The texture corner that lands on the left / top of the rectangle.
        const bool leftIsBL = c[0].position.x <= c[1].position.x;
        const bool topIsTL = c[3].position.y <= c[0].position.y;
        const float uLeft = leftIsBL ? c[0].uv.x : c[1].uv.x, uRight = leftIsBL ? c[1].uv.x : c[0].uv.x;
        const float vTop = topIsTL ? c[3].uv.y : c[0].uv.y, vBottom = topIsTL ? c[0].uv.y : c[3].uv.y;
        int flip = SDL_FLIP_NONE;
        if (uLeft > uRight) flip |= SDL_FLIP_HORIZONTAL;
        if (vTop > vBottom) flip |= SDL_FLIP_VERTICAL;
        const float su0 = std::min(uLeft, uRight), su1 = std::max(uLeft, uRight);
        const float sv0 = std::min(vTop, vBottom), sv1 = std::max(vTop, vBottom);
        SDL_Rect src{int(std::lround(su0 * tw)), int(std::lround(sv0 * th)), int(std::lround((su1 - su0) * tw)), int(std::lround((sv1 - sv0) * th))};
        if (src.w <= 0 || src.h <= 0) return;
        SDL_SetTextureColorMod(tex, to8(col.r), to8(col.g), to8(col.b));
        SDL_SetTextureAlphaMod(tex, to8(col.a));
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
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
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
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
