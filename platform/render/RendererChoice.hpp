#pragma once
// Which SDL renderer a window gets.
//
// An OpenGL renderer is only worth having on a real GPU: where the only
// OpenGL is a software rasteriser (llvmpipe, softpipe, swrast: virtual
// displays, machines without a GPU driver) it costs several times what SDL's
// own software renderer does, in time and in memory. So the window first tries
// the accelerated renderer, asks the driver what it is, and falls back to the
// software renderer drawing straight into the window's native surface when
// the "GPU" is a rasteriser. A machine with no GPU device at all (/dev/dri)
// goes straight to the software renderer: probing would load the rasteriser
// and keep its memory. The choice is logged ("Renderer: ...").
//
// A renderer named in SDL_RENDER_DRIVER is taken as asked, without the probe.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

struct RendererChoice {
    SDL_Renderer* renderer = nullptr;
    bool accelerated = false;
    std::string description; // for the log: the driver and, for OpenGL, the device
};

// Whether a GL_RENDERER string names a software rasteriser.
bool isSoftwareRasterizer(const std::string& glRenderer);

// A renderer for `*window`; the window may be made anew (the software
// renderer cannot draw into a window that an OpenGL context once owned), so
// `*window` can change. Null renderer (and an error log) when none works.
RendererChoice chooseRenderer(SDL_Window*& window, bool allowAccelerated);

} // namespace engine
