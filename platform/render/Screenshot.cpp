/*
 * Saves an image through SDL_image, with the format taken from the file name. The name and the
 * picture are checked before SDL is touched, and each failure goes through one helper that fills
 * in the optional error text and returns false.
 */
#include "platform/render/Screenshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

Screenshot::Format Screenshot::formatFor(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png") return Format::Png;
    if (ext == ".jpg" || ext == ".jpeg") return Format::Jpeg;
    return Format::Unknown;
}

bool Screenshot::save(const Image& image, const std::string& path, std::string* error, int jpegQuality) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const Format format = formatFor(path);
    if (format == Format::Unknown) return fail("the file name '" + path + "' ends in neither .png, .jpg nor .jpeg");
    if (image.empty()) return fail("there is no picture to save");
    // The surface borrows the image's pixels without copying them, so the image must stay alive
    // until it is freed. The const_cast is only to satisfy SDL's signature, as saving just reads.
    // Rows are tightly packed, four bytes a pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels().data()), image.width(), image.height(), 32,
                                                        image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return fail(SDL_GetError());
    const int rc = format == Format::Png ? IMG_SavePNG(s, path.c_str()) : IMG_SaveJPG(s, path.c_str(), std::clamp(jpegQuality, 1, 100));
    // Freed before the result is checked, so a failed write does not leak the surface; the pixels
    // stay with the image.
    SDL_FreeSurface(s);
    if (rc != 0) return fail(std::string("could not write '") + path + "': " + IMG_GetError());
    return true;
}

} // namespace engine
