/*
 * Decodes a PNG in steps by keeping one libpng reader and its half-filled Image in a State between
 * calls. open() checks the size in the header by hand, points libpng at the caller's bytes and
 * makes the whole picture; read() then decodes the next rows straight into it, and take() moves it
 * out once done() holds. A libpng failure jumps back into the open() or read() that was running,
 * which turns it into false and a message. After any failure the open flag is false, so read()
 * refuses to go on.
 */
#include "platform/io/PngRows.hpp"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/io/ImageCodec.hpp"

namespace engine {

struct PngRows::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Borrowed from the caller, not copied: readBytes() reads through it on later read() calls
    // too.
    const uint8_t* data = nullptr;
    size_t size = 0, at = 0;
    std::string message;
    Image image;
    int width = 0, height = 0, next = 0;
    bool open = false;

    ~State() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

void readBytes(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<PngRows::State*>(png_get_io_ptr(png));
    // `at` never passes `size`, so the subtraction cannot wrap, as the sum at + n could.
    // png_error() does not return.
    if (n > s->size - s->at) png_error(png, "the picture ends early");
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
}

// libpng reports a broken stream through its error function; this one jumps
// back to the call that read it instead of ending the process.
void fail(png_structp png, png_const_charp message) {
    static_cast<PngRows::State*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void quiet(png_structp, png_const_charp) {}

} // namespace

PngRows::PngRows() = default;
PngRows::~PngRows() = default;

int PngRows::width() const { return s_ ? s_->width : 0; }
int PngRows::height() const { return s_ ? s_->height : 0; }
bool PngRows::done() const { return s_ && s_->open && s_->next == s_->height; }

bool PngRows::open(const uint8_t* data, size_t size, std::string* error, int64_t maxPixels) {
    s_ = std::make_unique<State>();
    // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width (4) and the
    // height (4), which be32() reads below.
    if (!data || ImageCodec::sniff(data, size) != ImageFormat::Png || size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        setError(error, "Not a PNG image");
        return false;
    }
    // The size from the header, refused before anything is decoded (divided,
    // not multiplied: sides whose product wraps are refused too).
    auto be32 = [&](size_t at) { return int64_t(data[at]) << 24 | int64_t(data[at + 1]) << 16 | int64_t(data[at + 2]) << 8 | data[at + 3]; };
    const int64_t w = be32(16), h = be32(20), limit = std::min(maxPixels, Image::kMaxPixels);
    // With a limit of 100 and a width of 30, 100 / 30 gives 3, so a height of 3 passes and 4 (120
    // pixels) is refused.
    if (w <= 0 || h <= 0 || w > limit || h > limit / w) {
        setError(error, "Image too large or empty: " + std::to_string(w) + " x " + std::to_string(h));
        return false;
    }
    State& s = *s_;
    s.data = data;
    s.size = size;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, fail, quiet);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.png || !s.info) {
        setError(error, "Cannot start the PNG decoder");
        return false;
    }
    if (setjmp(png_jmpbuf(s.png))) {
        setError(error, "Cannot decode the image: " + s.message);
        return false;
    }
    png_set_read_fn(s.png, &s, readBytes);
    png_read_info(s.png, s.info);
    png_read_update_info(s.png, s.info);
    if (png_get_bit_depth(s.png, s.info) != 8 || png_get_color_type(s.png, s.info) != PNG_COLOR_TYPE_RGBA ||
        png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE || png_get_rowbytes(s.png, s.info) != size_t(w) * 4) {
        setError(error, "Not an 8-bit RGBA picture read row by row");
        return false;
    }
    s.width = int(w);
    s.height = int(h);
    s.image = Image(s.width, s.height);
    s.open = true;
    return true;
}

bool PngRows::read(int rows, std::string* error) {
    if (!s_ || !s_->open) {
        setError(error, "No picture is open");
        return false;
    }
    State& s = *s_;
    // The jump target is set anew in each call, because the one from open() belongs to a function
    // that has already returned.
    if (setjmp(png_jmpbuf(s.png))) {
        s.open = false;
        setError(error, "Cannot decode the image: " + s.message);
        return false;
    }
    // `next` lives in the State, so each call goes on where the last one stopped; past the last
    // row nothing is decoded and the answer is still true.
    for (int i = 0; i < rows && s.next < s.height; ++i, ++s.next)
        png_read_row(s.png, s.image.pixels().data() + size_t(s.next) * size_t(s.width) * 4, nullptr);
    return true;
}

Image PngRows::take() {
    if (!done()) return Image();
    return std::move(s_->image);
}

} // namespace engine
