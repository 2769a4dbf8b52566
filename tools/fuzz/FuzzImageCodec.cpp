// Pictures from outside: downloaded icons and promotion pictures, and the
// stored copies read back (PNG and JPEG, through the size check first).
#include "FuzzSupport.hpp"
#include "platform/io/ImageCodec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    constexpr int64_t kMaxPixels = 2048 * 2048;
    std::string error;
    const auto image = engine::ImageCodec::decode(data, size, &error, kMaxPixels);
    if (!image && error.empty()) std::abort(); // a refusal always says why
    if (image && int64_t(image->width()) * image->height() > kMaxPixels) std::abort(); // past the bound
    return 0;
}
