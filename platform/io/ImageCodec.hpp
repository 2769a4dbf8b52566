#pragma once
// Decoding and encoding pictures (PNG and JPEG, through SDL2_image).
//
// decode() accepts PNG and JPEG only, recognised by their signatures, and
// reads the size from the header before decoding, so a broken file or one
// claiming more than Image::kMaxPixels is refused with an error text instead
// of being handed to the decoder. Safe to call from any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

class ImageCodec {
public:
    static ImageFormat sniff(const uint8_t* data, size_t size);
    // The picture, or nothing with `error` set. A header claiming more than
    // `maxPixels` is refused before anything is decoded (callers that expect
    // small pictures pass a smaller bound).
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                       int64_t maxPixels = Image::kMaxPixels);
    static std::optional<Image> decode(const uint8_t* data, size_t size, std::string* error = nullptr,
                                       int64_t maxPixels = Image::kMaxPixels);
    // Empty on failure (with `error` set).
    static std::vector<uint8_t> encodePng(const Image& image, std::string* error = nullptr);
    // quality 1..100; alpha is dropped.
    static std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90, std::string* error = nullptr);
};

} // namespace engine
