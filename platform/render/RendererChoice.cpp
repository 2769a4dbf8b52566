/*
 * Picks the SDL renderer for a window by trying candidates in order: the driver named in the
 * environment, an accelerated one if allowed and a GPU device exists, then software. An
 * accelerated OpenGL renderer is kept only after its device string has been checked; a rasteriser
 * means tearing down renderer and window and starting again in software. The caller's window
 * pointer is updated along the way and can end up null.
 */
#include "platform/render/RendererChoice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The device string of the OpenGL context that the renderer made current.
std::string glDevice() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time through SDL, so nothing here links against OpenGL; a failed lookup or
    // a null answer becomes an empty string.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string driverName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "unknown";
}

// Makes a window like `old` (title, size, position, flags less OpenGL's) and destroys `old`.
SDL_Window* remakeWindow(SDL_Window* old) {
    // Copied into a string because SDL's pointer belongs to the window destroyed below.
    const std::string title = SDL_GetWindowTitle(old);
    int x = 0, y = 0, w = 0, h = 0, minW = 0, minH = 0;
    SDL_GetWindowPosition(old, &x, &y);
    SDL_GetWindowSize(old, &w, &h);
    SDL_GetWindowMinimumSize(old, &minW, &minH);
    // The mask is a list of flags to keep; the others, the OpenGL one among them, are dropped.
    const Uint32 flags = SDL_GetWindowFlags(old) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_DestroyWindow(old);
    SDL_Window* made = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (made) SDL_SetWindowMinimumSize(made, minW, minH);
    return made;
}

RendererChoice software(SDL_Window* window, const std::string& why) {
    // The window's own surface (X11 shared memory), not a GL texture under it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererChoice c;
    c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    c.description = "software, drawing into the window's surface" + why;
    return c;
}

// A GPU shows as a render node (or at least a card) under /dev/dri. Without
// one any OpenGL is a rasteriser, and asking it would load it: a hundred
// megabytes of driver for nothing.
bool hasGpuDevice() {
    std::error_code ec;
    // With the error code, a missing or unreadable directory gives an empty loop instead of an
    // exception, and the answer is false.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

} // namespace

// Matches by substring in lower case, so version details around the name do not matter: "llvmpipe
// (LLVM, 256 bits)" is a match.
bool isSoftwareRasterizer(const std::string& glRenderer) {
    const std::string s = lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
        if (s.find(name) != std::string::npos) return true;
    return false;
}

RendererChoice chooseRenderer(SDL_Window*& window, bool allowAccelerated) {
    RendererChoice c;
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    // An empty variable counts as unset.
    if (asked && *asked) {
        if (lower(asked) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        // Second try without vsync, for a driver that cannot offer it. If this fails too, the
        // software fallback below still runs.
        if (!c.renderer) c.renderer = SDL_CreateRenderer(window, -1, 0);
        if (c.renderer) {
            c.accelerated = driverName(c.renderer) != "software";
            c.description = driverName(c.renderer) + ", as SDL_RENDER_DRIVER asks";
        }
    } else if (allowAccelerated && !hasGpuDevice()) {
        c = software(window, " (no GPU here)");
    } else if (allowAccelerated) {
        c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (c.renderer) {
            const std::string driver = driverName(c.renderer);
            // The prefix also matches "opengles2". Other drivers leave the device empty and are
            // accepted without the rasteriser test.
            const std::string device = driver.rfind("opengl", 0) == 0 ? glDevice() : "";
            if (!device.empty() && isSoftwareRasterizer(device)) {
                // The renderer goes before its window, because it still refers to it.
                SDL_DestroyRenderer(c.renderer);
                window = remakeWindow(window);
                c = window ? software(window, " (the only OpenGL here is " + device + ", a software rasteriser)") : RendererChoice{};
            } else {
                c.accelerated = true;
                c.description = driver + (device.empty() ? "" : " on " + device);
            }
        }
    }
    // Reached with no renderer when acceleration is not allowed or an attempt failed. The window
    // test covers a remake that failed, which leaves nothing to draw into.
    if (!c.renderer && window) c = software(window, "");
    if (c.renderer)
        Log::info("Renderer: " + c.description);
    else
        Log::error(std::string("Could not create a renderer for the window: ") + SDL_GetError());
    return c;
}

} // namespace engine
