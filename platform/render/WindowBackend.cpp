#include "platform/render/WindowBackend.hpp"

#include <SDL.h>

#include "platform/core/HeapReserve.hpp"
#include "platform/core/Log.hpp"
#include "platform/imgui/ImGuiLayer.hpp"
#include "platform/render/RendererChoice.hpp"

namespace engine {

WindowBackend::WindowBackend(const std::string& title, int width, int height, bool allowAccelerated) {
    // A window's frames are shown as they come: memory first written in one
    // (a picture made, a font opened) would cost it a page fault a page.
    HeapReserve::start(kHeapReserveBytes);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Could not start the video system: ") + SDL_GetError());
        return;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width > 0 ? width : kReferenceWidth,
                               height > 0 ? height : kReferenceHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::error(std::string("Could not open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(window_, kReferenceWidth / 4, kReferenceHeight / 4);
    RendererChoice choice = chooseRenderer(window_, allowAccelerated);
    renderer_ = choice.renderer;
    accelerated_ = choice.accelerated;
    if (!renderer_) return;
    // A GPU's back buffer holds anything after a present: its frames are drawn whole.
    setPartialRedraw(!accelerated_);
    if (!accelerated_)
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            setOutputFormat(surface->format->format);
            prepareStaticLayer();
        }
    ImGuiLayer::get().attach(window_, renderer_);
    SDL_AddEventWatch(&WindowBackend::watchWindow, this);
}

WindowBackend::~WindowBackend() {
    SDL_DelEventWatch(&WindowBackend::watchWindow, this);
    ImGuiLayer::get().detach();
    destroyTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowBackend::outputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int WindowBackend::outputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void WindowBackend::endFrame() {
    if (!renderer_) return;
    drawRecordedFrame();
    // The immediate-mode panels draw over the scene and stay out of screenshots.
    const bool panels = !ImGuiLayer::guiComponents().empty();
    // An accelerated renderer's back buffer may hold anything after a present,
    // so its frame is copied for screenshots and read-back before it is shown.
    // SDL's software renderer draws into the window's own surface, which a
    // present leaves as it is: it is read when asked, not copied every frame
    // (unless panels are about to cover it).
    if (accelerated_ || panels) lastFrame_ = readTarget();
    else lastFrame_.reset();
    if (panels) {
        ImGuiLayer::get().renderFrame();
        frameOverdrawn();
    }
    if (accelerated_ || panels) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer's present sends the whole window surface to the
    // display; only the areas drawn again differ from what it shows.
    SDL_RenderFlush(renderer_);
    if (showWhole_) {
        showWhole_ = false;
        SDL_UpdateWindowSurface(window_);
        return;
    }
    presentRects_.clear();
    for (const PixelRect& a : drawnAreas()) presentRects_.push_back({a.x, a.y, a.w, a.h});
    if (!presentRects_.empty()) SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(), int(presentRects_.size()));
}

SDL_Surface* WindowBackend::outputSurface() { return window_ && !accelerated_ ? SDL_GetWindowSurface(window_) : nullptr; }

int WindowBackend::watchWindow(void* self, SDL_Event* e) {
    auto* backend = static_cast<WindowBackend*>(self);
    // What the display showed of the window may be gone (covered, hidden, resized).
    if (e->type != SDL_WINDOWEVENT || !backend->window_ || e->window.windowID != SDL_GetWindowID(backend->window_)) return 1;
    switch (e->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: backend->showWhole_ = true; break;
    // SDL makes the window's surface again, blank, even at the same size
    // (full screen left without a window manager): what was kept in it is gone.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        backend->showWhole_ = true;
        backend->frameOverdrawn();
        break;
    default: break;
    }
    return 1;
}

std::optional<Image> WindowBackend::readPixels() const {
    if (lastFrame_) return lastFrame_;
    return readTarget();
}

void WindowBackend::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace engine

namespace engine {

Vec2 WindowBackend::windowToOutput(Vec2 p) const {
    if (!window_) return p;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return p;
    return {p.x * outputWidth() / float(ww), p.y * outputHeight() / float(wh)};
}

Vec2 WindowBackend::outputToWindow(Vec2 p) const {
    if (!window_) return p;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const int ow = outputWidth(), oh = outputHeight();
    if (ow <= 0 || oh <= 0) return p;
    return {p.x * ww / float(ow), p.y * wh / float(oh)};
}

uint32_t WindowBackend::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

} // namespace engine
