/*
 * Fills, copies and reads pixel buffers of four bytes each in R, G, B, A order, with rows packed
 * tightly. Both ways of building a sized image refuse sizes that are not positive or exceed
 * kMaxPixels, so the buffer length matches width times height times 4 when they finish.
 */
#include "platform/io/Image.hpp"

#include <cstring>

namespace engine {

Image::Image(int width, int height, uint32_t rgba) {
    // A refused size leaves an empty 0 x 0 image. The product is taken in 64 bits, since 65536 x
    // 65536 would overflow an int.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels) return;
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width) * size_t(height) * 4);
    // resize() has cleared them already (a text's canvas is made this way).
    if (rgba == 0) return;
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = uint8_t(rgba >> 24);
        pixels_[i + 1] = uint8_t(rgba >> 16);
        pixels_[i + 2] = uint8_t(rgba >> 8);
        pixels_[i + 3] = uint8_t(rgba);
    }
}

std::optional<Image> Image::fromRGBA(int width, int height, const uint8_t* pixels, size_t strideBytes) {
    if (!pixels || width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels) return std::nullopt;
    const size_t row = size_t(width) * 4;
    if (strideBytes == 0) strideBytes = row;
    // A stride shorter than a row would make neighbouring source rows overlap. With width 3 a row
    // is 12 bytes, so a stride of 16 skips 4 bytes of padding after each one.
    if (strideBytes < row) return std::nullopt;
    Image img;
    img.width_ = width;
    img.height_ = height;
    img.pixels_.resize(row * size_t(height));
    for (int y = 0; y < height; ++y) std::memcpy(img.pixels_.data() + row * size_t(y), pixels + strideBytes * size_t(y), row);
    return img;
}

uint32_t Image::pixel(int x, int y) const {
    // Nothing checks the coordinates. In an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void Image::setPixel(int x, int y, uint32_t rgba) {
    uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

std::vector<uint8_t> Image::toRGB24() const {
    std::vector<uint8_t> out;
    out.reserve(size_t(width_) * size_t(height_) * 3);
    for (size_t i = 0; i < pixels_.size(); i += 4) out.insert(out.end(), pixels_.begin() + long(i), pixels_.begin() + long(i) + 3);
    return out;
}

} // namespace engine
