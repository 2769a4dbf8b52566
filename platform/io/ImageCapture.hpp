#pragma once
// Screen read-back.
//
// The renderer installs a reader that copies a rectangle of the last drawn
// frame into an RGBA buffer (rows top to bottom, width * 4 bytes each). Game
// code asks read() after drawing (an end-of-frame wait) and gets an Image; with
// no reader installed, or a reader that fails or hands back the wrong amount of
// pixels, read() gives nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/io/Image.hpp"

namespace engine {

class ImageCapture {
public:
    using Reader = std::function<bool(int x, int y, int width, int height, std::vector<uint8_t>& rgba)>;

    static void setReader(Reader reader);
    static void clearReader();
    static bool hasReader();
    static std::optional<Image> read(int x, int y, int width, int height);
};

} // namespace engine
