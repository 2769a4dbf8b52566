#pragma once
// What the window and the software back end share: an SDL_Renderer that
// draws textured, coloured quads.
//
// A frame's quads are recorded and drawn at endFrame(). The leading run of
// quads that the last frame drew the same way (background, board tiles,
// whatever stands still) is drawn once into a cached layer; later frames that
// begin with the same run copy that layer and draw only what follows it. The
// pixels are those of drawing everything: the layer is made by the same draws
// into a texture of the output's own format and copied without blending.
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRendererBackend : public RenderBackend {
public:
    ~SdlRendererBackend() override;

    void beginFrame(Color clear) override;
    void setClip(const std::optional<PixelRect>& clip) override;
    void drawQuad(TextureId texture, const QuadVertex corners[4]) override;
    void releaseTexture(TextureId id) override;
    std::optional<Image> readPixels() const override;
    int textureCount() const { return static_cast<int>(textures_.size()); }
    // Quads the last frame took from the cached layer instead of drawing them.
    size_t cachedQuadCount() const { return cachedUsed_; }
    // Off: every frame draws every quad (no layer texture is kept).
    void setLayerCache(bool on) { layerCacheOn_ = on; }

protected:
    TextureId uploadTexture(const Image& image) override;
    // Reads the renderer's current target (before a present).
    std::optional<Image> readTarget() const;
    void destroyTextures();
    // Draws the recorded frame (subclasses call it from endFrame()).
    void drawRecordedFrame();
    // The pixel format of what the renderer draws into (for the cached layer).
    virtual uint32_t outputFormat() const = 0;

    SDL_Renderer* renderer_ = nullptr;

private:
    struct Command {
        TextureId texture;
        QuadVertex corners[4];
        PixelRect clip;
        bool clipped;
        bool operator==(const Command& o) const;
    };
    void paintClear(Color clear);
    void drawNow(const Command& c);
    void applyClip(const Command* c);
    bool buildLayer(size_t count, int w, int h);
    void dropLayer();

    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextId_ = 1;

    std::vector<Command> frame_, last_, cached_;
    std::vector<TextureId> releaseAfterFrame_;
    std::optional<PixelRect> clip_;
    Color clear_, lastClear_, cachedClear_;
    bool recording_ = false;
    bool layerCacheOn_ = true;
    SDL_Texture* layer_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    size_t cachedUsed_ = 0;
    // The SDL clip in force while drawing (to skip repeated calls).
    bool sdlClipKnown_ = false, sdlClipped_ = false;
    PixelRect sdlClip_;
};

} // namespace engine
