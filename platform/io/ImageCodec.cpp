/*
 * Decodes PNG and JPEG bytes into Image and encodes Image back, using SDL_image with libjpeg for
 * JPEG headers. Decoding goes from signature to header size to pixel limit, and only then takes
 * the codec lock and decodes. Both encoders share one routine that wraps the pixels in a surface
 * and lets SDL_image write into a vector through a custom stream.
 */
#include "platform/io/ImageCodec.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <mutex>

namespace engine {
namespace {

// SDL_image loads its codec libraries on first use; one lock keeps that and
// the codecs' shared state away from concurrent callers.
std::mutex& codecMutex() {
    static std::mutex m;
    return m;
}

void ensureInit() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// libjpeg reports a broken stream through its error exit; this one jumps
// back instead of ending the process.
struct JpegErrors {
    // Must stay the first member: jpegFail receives a pointer to this base and casts it to the
    // whole struct to reach the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }
void jpegQuiet(j_common_ptr, int) {}

// The decoder's own read of the markers up to the first scan, which gives the
// frame's size without decoding a pixel.
bool jpegHeaderSize(const uint8_t* d, size_t n, int64_t& w, int64_t& h) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    // jpeg_std_error fills in every handler, so the two replacements have to be set after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegQuiet;
    // setjmp returns 0 when first called and 1 when jpegFail jumps back. It has to run before the
    // libjpeg calls below, which may fail at any point.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, d, static_cast<unsigned long>(n));
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    w = info.image_width;
    h = info.image_height;
    jpeg_destroy_decompress(&info);
    return ok;
}

// Width and height from the header, or false when the header is broken.
bool headerSize(ImageFormat f, const uint8_t* d, size_t n, int64_t& w, int64_t& h) {
    if (f == ImageFormat::Png) {
        // Signature, then the IHDR chunk: length, "IHDR", width, height.
        if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
        w = be32(d + 16);
        h = be32(d + 20);
        return true;
    }
    return jpegHeaderSize(d, n, w, h);
}

// An SDL stream that appends to a byte vector.
struct VectorStream {
    std::vector<uint8_t>* out;
    size_t pos = 0;
};

Sint64 vsSize(SDL_RWops* rw) { return Sint64(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size()); }

Sint64 vsSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    // Offsets count from the start, the current position or, for any other whence, the end of the
    // vector. Seeking past the end is allowed; the next write then fills the gap with zeros.
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->pos) : Sint64(s->out->size());
    Sint64 p = base + offset;
    if (p < 0) return -1;
    s->pos = size_t(p);
    return p;
}

// The stream is for writing only, so a read reports zero objects.
size_t vsRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t vsWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t bytes = size * num;
    // Grows only when the write passes the end, so an encoder can seek back and overwrite. With 10
    // bytes held, writing 4 at position 2 keeps the size at 10, while writing them at 10 makes it
    // 14.
    if (s->out->size() < s->pos + bytes) s->out->resize(s->pos + bytes);
    std::memcpy(s->out->data() + s->pos, data, bytes);
    s->pos += bytes;
    return num;
}

int vsClose(SDL_RWops* rw) {
    // Frees only the SDL handle; the VectorStream and its vector belong to encodeWith.
    SDL_FreeRW(rw);
    return 0;
}

SDL_Surface* surfaceOf(const Image& image) {
    // The surface borrows the image's pixels without copying them, so the image must outlive it.
    // The const_cast is there because SDL takes a non-const pointer.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()), image.width(), image.height(), 32,
                                              image.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

template <class Save>
std::vector<uint8_t> encodeWith(const Image& image, std::string* error, Save save) {
    std::vector<uint8_t> out;
    if (image.empty()) {
        setError(error, "Cannot encode an empty image");
        return out;
    }
    std::lock_guard<std::mutex> lock(codecMutex());
    ensureInit();
    SDL_Surface* surface = surfaceOf(image);
    if (!surface) {
        setError(error, std::string("Cannot wrap the image: ") + SDL_GetError());
        return out;
    }
    VectorStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = vsSize;
    rw->seek = vsSeek;
    rw->read = vsRead;
    rw->write = vsWrite;
    rw->close = vsClose;
    rw->hidden.unknown.data1 = &stream;
    int rc = save(surface, rw);
    // The save callbacks pass 0 for SDL_image's free flag, so the stream is closed once, here,
    // whether or not saving worked.
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        setError(error, std::string("Cannot encode the image: ") + IMG_GetError());
        // A failed save may already have written some bytes; clearing them keeps an empty result
        // as the sign of failure.
        out.clear();
    }
    return out;
}

} // namespace

ImageFormat ImageCodec::sniff(const uint8_t* d, size_t n) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(d, kPng, 8) == 0) return ImageFormat::Png;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<Image> ImageCodec::decode(const std::vector<uint8_t>& bytes, std::string* error, int64_t maxPixels) {
    return decode(bytes.data(), bytes.size(), error, maxPixels);
}

std::optional<Image> ImageCodec::decode(const uint8_t* data, size_t size, std::string* error, int64_t maxPixels) {
    if (!data || size == 0) {
        setError(error, "No image data");
        return std::nullopt;
    }
    ImageFormat format = sniff(data, size);
    if (format == ImageFormat::Unknown) {
        setError(error, "Not a PNG or JPEG image");
        return std::nullopt;
    }
    int64_t w = 0, h = 0;
    if (!headerSize(format, data, size, w, h) || w <= 0 || h <= 0) {
        setError(error, "Broken image header");
        return std::nullopt;
    }
    // Divided, not multiplied: a header may claim sides whose product wraps.
    const int64_t limit = std::min(maxPixels, Image::kMaxPixels);
    // With the limit at 67108864 and a width of 10000, the height may be at most 6710. The w >
    // limit test comes first, and w is already known to be positive, so the division is never by
    // zero.
    if (w > limit || h > limit / w) {
        setError(error, "Image too large: " + std::to_string(w) + " x " + std::to_string(h));
        return std::nullopt;
    }
    // Taken only after the header checks, so refused input never waits for another thread's
    // decode.
    std::lock_guard<std::mutex> lock(codecMutex());
    ensureInit();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<size_t>(size, size_t(INT32_MAX))));
    // The 1 hands the stream to SDL_image, which frees it on success and on failure.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        setError(error, std::string("Cannot decode the image: ") + IMG_GetError());
        return std::nullopt;
    }
    // The loaded surface may be palettised or have no alpha, so it is converted to the byte order
    // Image uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, std::string("Cannot convert the image: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_LockSurface(rgba);
    // The pitch may be wider than a row; fromRGBA copies row by row and drops that padding.
    auto image = Image::fromRGBA(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), size_t(rgba->pitch));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (!image) setError(error, "Cannot copy the decoded image");
    return image;
}

std::vector<uint8_t> ImageCodec::encodePng(const Image& image, std::string* error) {
    return encodeWith(image, error, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::vector<uint8_t> ImageCodec::encodeJpeg(const Image& image, int quality, std::string* error) {
    // Out-of-range qualities are pulled in rather than refused: 0 becomes 1 and 150 becomes 100.
    quality = std::clamp(quality, 1, 100);
    return encodeWith(image, error, [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality); });
}

} // namespace engine
