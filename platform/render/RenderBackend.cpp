/*
 * Fits the screen's shape into the output and hands out shared textures. Both texture makers count
 * the request, get an id from the back end's own hook and give the texture a weak pointer back to
 * the back end.
 */
#include "platform/render/RenderBackend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenShape.hpp"

namespace engine {

PixelRect RenderBackend::viewport() const {
    // The largest rectangle of the screen's shape that fits, centred.
    const int ow = outputWidth(), oh = outputHeight();
    if (ow <= 0 || oh <= 0) return {0, 0, 0, 0};
    const int sw = ScreenShape::width(), sh = ScreenShape::height();
    // The smaller ratio keeps both sides inside: a 480 x 800 screen on 1000 x 1000 scales by 1.25
    // to 600 x 1000 at x = 200.
    const double scale = std::min(double(ow) / sw, double(oh) / sh);
    const int w = std::max(1, int(std::lround(sw * scale)));
    const int h = std::max(1, int(std::lround(sh * scale)));
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}

std::shared_ptr<Texture> RenderBackend::createTexture(const Image& image) {
    ++texturesCreated_;
    const TextureId id = image.empty() ? 0 : uploadTexture(image);
    return std::make_shared<Texture>(weak_from_this(), id, image.width(), image.height());
}

std::shared_ptr<Texture> RenderBackend::createBlankTexture(int w, int h) {
    ++texturesCreated_;
    return std::make_shared<Texture>(weak_from_this(), makeBlankTexture(w, h), w, h);
}

} // namespace engine
