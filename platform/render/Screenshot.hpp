#pragma once
// Writing a picture to disk as PNG or JPEG (chosen by the file's extension).
#include <string>

#include "platform/io/Image.hpp"

namespace engine {

class Screenshot {
public:
    enum class Format { Unknown, Png, Jpeg };
    // ".png" is PNG; ".jpg" and ".jpeg" (any case) are JPEG.
    static Format formatFor(const std::string& path);
    // False (with `error`) for an unknown extension, an empty picture or a failed write.
    static bool save(const Image& image, const std::string& path, std::string* error = nullptr, int jpegQuality = 90);
};

} // namespace engine
