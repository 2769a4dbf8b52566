/*
 * Keeps one process-wide reader callback and turns what it delivers into an Image. The request is
 * checked before the reader runs and the buffer's length after it.
 */
#include "platform/io/ImageCapture.hpp"

namespace engine {
namespace {
ImageCapture::Reader& reader() {
    // Built on first use, so it exists even when setReader is called during static initialisation.
    static ImageCapture::Reader r;
    return r;
}
} // namespace

void ImageCapture::setReader(Reader r) { reader() = std::move(r); }
void ImageCapture::clearReader() { reader() = nullptr; }
bool ImageCapture::hasReader() { return static_cast<bool>(reader()); }

std::optional<Image> ImageCapture::read(int x, int y, int width, int height) {
    if (!reader() || width <= 0 || height <= 0 || int64_t(width) * height > Image::kMaxPixels) return std::nullopt;
    std::vector<uint8_t> buffer;
    if (!reader()(x, y, width, height, buffer)) return std::nullopt;
    // fromRGBA gets only a pointer and cannot see the buffer's length, so a short buffer must be
    // stopped here or the copy would read past its end.
    if (buffer.size() != size_t(width) * size_t(height) * 4) return std::nullopt;
    return Image::fromRGBA(width, height, buffer.data());
}

} // namespace engine
