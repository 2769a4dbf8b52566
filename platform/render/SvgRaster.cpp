/*
 * Opens an SVG file with librsvg, works out its drawn size and, on request, draws it with Cairo
 * into an RGBA image. size() and render() share open() and drawnSize(), each opening the file
 * anew, so nothing is kept between calls. render() checks the pixel count before it asks for a
 * surface, then copies the pixels out and turns them to straight alpha. A failure yields an empty
 * result, with the reason in `error` where one was given.
 */
#include "platform/render/SvgRaster.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// The handle is a GObject, so it is released by dropping its reference.
struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

HandlePtr open(const std::string& path, std::string* error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        if (error) *error = err && err->message ? err->message : "unreadable SVG";
        if (err) g_error_free(err);
        return nullptr;
    }
    return HandlePtr(h);
}

std::optional<std::pair<double, double>> drawnSize(RsvgHandle* h, std::string* error) {
    double w = 0, h2 = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &h2) && w > 0 && h2 > 0) return std::make_pair(w, h2);
    // No width and height, only a view box: take the view box in pixels.
    gboolean hasW, hasH, hasVb;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    if (hasVb && vb.width > 0 && vb.height > 0) return std::make_pair(vb.width, vb.height);
    if (error) *error = "the SVG has no size";
    return std::nullopt;
}

} // namespace

std::optional<SvgSize> SvgRaster::size(const std::string& path, std::string* error) {
    auto h = open(path, error);
    if (!h) return std::nullopt;
    auto s = drawnSize(h.get(), error);
    if (!s) return std::nullopt;
    // Rounded and at least 1, so 0.3 by 48.5 gives 1 by 49.
    return SvgSize{std::max(1, int(std::lround(s->first))), std::max(1, int(std::lround(s->second)))};
}

std::optional<Image> SvgRaster::render(const std::string& path, float scale, std::string* error) {
    auto h = open(path, error);
    if (!h) return std::nullopt;
    auto s = drawnSize(h.get(), error);
    if (!s) return std::nullopt;
    // Written so that a NaN scale also falls back to 1.
    if (!(scale > 0)) scale = 1;
    // Scales the size before rounding it: a width of 10.4 at 2.5 gives 26, where the rounded 10
    // from size() would give 25.
    const int w = std::max(1, int(std::lround(s->first * scale)));
    const int ht = std::max(1, int(std::lround(s->second * scale)));
    if (int64_t(w) * ht > Image::kMaxPixels) {
        if (error) *error = "the SVG is too large";
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, ht);
    // Cairo refuses a side over 32767 pixels even when the whole is small; its surface then has no pixels.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "the SVG is too large";
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(w), double(ht)};
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(h.get(), cr, &viewport, &err);
    cairo_destroy(cr);
    // Cairo's pending drawing must reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    if (!ok) {
        if (error) *error = err && err->message ? err->message : "the SVG could not be drawn";
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo keeps premultiplied native-endian ARGB; textures want straight RGBA bytes.
    Image out(w, ht);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto& px = out.pixels();
    for (int y = 0; y < ht; ++y) {
        // A row may be longer than w * 4 bytes, so each one is found through the stride.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Dividing by alpha undoes the premultiplying, with a / 2 rounding to nearest: 64 at
            // alpha 128 becomes (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and 255
            // needs no change.
            if (a > 0 && a < 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            uint8_t* d = &px[(size_t(y) * w + x) * 4];
            d[0] = uint8_t(r);
            d[1] = uint8_t(g);
            d[2] = uint8_t(b);
            d[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

} // namespace engine
