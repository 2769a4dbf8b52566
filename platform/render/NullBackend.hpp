#pragma once
// Draws nothing: for logic tests. Textures are sizes only; the pipeline still
// builds and sorts the draw list, so tests can read what would have been drawn.
#include "platform/render/RenderBackend.hpp"

namespace engine {

class NullBackend : public RenderBackend {
public:
    NullBackend(int width = kReferenceWidth, int height = kReferenceHeight) : width_(width), height_(height) {}
    BackendKind kind() const override { return BackendKind::Null; }
    bool drawsPixels() const override { return false; }
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void beginFrame(Color) override { quads_ = 0; }
    void setClip(const std::optional<PixelRect>&) override {}
    void drawQuad(TextureId, const QuadVertex*) override { ++quads_; }
    void endFrame() override {}
    void releaseTexture(TextureId) override {}
    // Quads handed over in the last frame.
    int quadCount() const { return quads_; }

protected:
    TextureId uploadTexture(const Image&) override { return 0; }

private:
    int width_, height_;
    int quads_ = 0;
};

} // namespace engine
