#pragma once
// A PNG picture decoded a few rows at a time, so that a large one (a sprite
// sheet) can be read over several frames. It gives the bytes
// ImageCodec::decode() gives. Only 8-bit RGBA pictures without interlacing
// (the ones the build writes) are read so; open() refuses any other, and the
// caller decodes those at once.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/io/Image.hpp"

namespace engine {

class PngRows {
public:
    PngRows();
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Reads the header of the PNG in `data`, which must stay as it is until
    // the last row is read. False, with `error` set, when it is not a PNG,
    // claims more than `maxPixels`, is broken, or is not 8-bit RGBA read row by row.
    bool open(const uint8_t* data, size_t size, std::string* error = nullptr, int64_t maxPixels = Image::kMaxPixels);
    int width() const;
    int height() const;
    // Up to `rows` more rows; false, with `error` set, when the stream is broken.
    bool read(int rows, std::string* error = nullptr);
    bool done() const;
    // The picture, once done (empty before).
    Image take();

    struct State; // the decoder's own, kept between reads

private:
    std::unique_ptr<State> s_;
};

} // namespace engine
