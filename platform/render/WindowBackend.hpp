#pragma once
// A resizable desktop window. The screen (ScreenShape, which takes the
// window's shape) is scaled to fit; F11 toggles fullscreen. The renderer is an accelerated one with
// vsync on a real GPU, SDL's software one otherwise (see RendererChoice.hpp).
#include <optional>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "platform/render/SdlRendererBackend.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

class WindowBackend : public SdlRendererBackend {
public:
    WindowBackend(const std::string& title, int width, int height, bool allowAccelerated);
    ~WindowBackend() override;
    bool ok() const { return renderer_ != nullptr; }
    bool accelerated() const { return accelerated_; }

    BackendKind kind() const override { return BackendKind::Window; }
    int outputWidth() const override;
    int outputHeight() const override;
    void endFrame() override;
    std::optional<Image> readPixels() const override;
    void toggleFullscreen() override;
    Vec2 windowToOutput(Vec2 p) const override;
    Vec2 outputToWindow(Vec2 p) const override;
    uint32_t windowId() const override;

    // The heap's top kept written ahead of use while a window is open (HeapReserve.hpp).
    static constexpr size_t kHeapReserveBytes = 4 << 20;

protected:
    // SDL's software renderer draws into the window's own surface.
    SDL_Surface* outputSurface() override;

private:
    SDL_Window* window_ = nullptr;
    bool accelerated_ = false;
    bool fullscreen_ = false;
    std::optional<Image> lastFrame_;
    std::vector<SDL_Rect> presentRects_; // kept: no allocation a frame
    bool showWhole_ = true;               // the next present sends the whole window
    static int watchWindow(void* self, SDL_Event* e);
};

} // namespace engine
