#pragma once
// What the window and the software back end share: an SDL_Renderer that
// draws textured, coloured quads with SDL_RenderGeometry.
#include <unordered_map>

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

protected:
    TextureId uploadTexture(const Image& image) override;
    // Reads the renderer's current target (before a present).
    std::optional<Image> readTarget() const;
    void destroyTextures();

    SDL_Renderer* renderer_ = nullptr;

private:
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextId_ = 1;
};

} // namespace engine
