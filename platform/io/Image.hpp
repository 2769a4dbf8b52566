#pragma once
// A decoded picture in memory: 8-bit RGBA, rows top to bottom, no padding.
//
// This is the one pixel format the image codec, the web downloads and screen
// read-back agree on; the renderer turns it into textures.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    // A width x height image filled with one colour.
    Image(int width, int height, uint32_t rgba = 0);

    // Copies `height` rows of `width` RGBA pixels from `pixels`, whose rows
    // are `strideBytes` apart (0 = tightly packed). Nothing for sizes <= 0 or
    // a null buffer.
    static std::optional<Image> fromRGBA(int width, int height, const uint8_t* pixels, size_t strideBytes = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // 0xRRGGBBAA of one pixel (coordinates must be inside).
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgba);
    // The same picture without alpha: 3 bytes a pixel.
    std::vector<uint8_t> toRGB24() const;

    // Pictures larger than this many pixels are refused by every decoder
    // (a small download can claim a huge size).
    static constexpr int64_t kMaxPixels = int64_t(8192) * 8192;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
