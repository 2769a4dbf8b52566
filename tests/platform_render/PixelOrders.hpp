#pragma once
// The pixel orders the renderer's own drawing meets: the window's pictures
// over its output without alpha, and the software surface's.
#include <SDL_pixels.h>

#include <cstdint>

namespace render_tests {

struct Orders {
    const char* name;
    uint32_t picture, output;
};

inline constexpr Orders kOrders[] = {{"window", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888},
                                     {"surface", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32}};

} // namespace render_tests
