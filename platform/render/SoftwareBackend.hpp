#pragma once
// Draws into an SDL_Surface in memory with SDL's software renderer: no window
// and no display needed. For headless runs, screenshots and pixel tests.
#include "platform/render/SdlRendererBackend.hpp"

struct SDL_Surface;

namespace engine {

class SoftwareBackend : public SdlRendererBackend {
public:
    // Check ok() afterwards: false (with an error log) when SDL refused.
    SoftwareBackend(int width = kReferenceWidth, int height = kReferenceHeight);
    ~SoftwareBackend() override;
    bool ok() const { return renderer_ != nullptr; }

    BackendKind kind() const override { return BackendKind::Software; }
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void endFrame() override;
    std::optional<Image> readPixels() const override;

protected:
    SDL_Surface* outputSurface() override { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    int width_, height_;
};

} // namespace engine
