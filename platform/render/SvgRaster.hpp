#pragma once
// Reading SVG files with librsvg.
#include <optional>
#include <string>

#include "platform/io/Image.hpp"

namespace engine {

struct SvgSize {
    int width = 0, height = 0; // the drawn size in pixels
};

class SvgRaster {
public:
    // The drawn size, or nothing (with `error`) for a missing or broken file.
    static std::optional<SvgSize> size(const std::string& path, std::string* error = nullptr);
    // The picture at its drawn size times `scale`, straight-alpha RGBA.
    static std::optional<Image> render(const std::string& path, float scale, std::string* error = nullptr);
};

} // namespace engine
