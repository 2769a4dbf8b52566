/*
 * Renders frames into an SDL surface in memory and hands them out as images. The renderer is bound
 * to that surface and is lent to the GUI layer for the backend's lifetime. endFrame() draws the
 * recorded scene before the GUI, so readPixels() gets the finished frame when called after it.
 */
#include "platform/render/SoftwareBackend.hpp"

#include <SDL.h>

#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/imgui/ImGuiLayer.hpp"

namespace engine {

SoftwareBackend::SoftwareBackend(int width, int height) : width_(width > 0 ? width : kReferenceWidth), height_(height > 0 ? height : kReferenceHeight) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::error(std::string("Could not create the drawing surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::error(std::string("Could not create the software renderer: ") + SDL_GetError());
    else ImGuiLayer::get().lendRenderer(renderer_);
    if (renderer_) setOutputFormat(surface_->format->format);
}

SoftwareBackend::~SoftwareBackend() {
    // Teardown runs in reverse: the loan ends while the renderer still exists, textures go before
    // the renderer that owns them, and the surface goes last because the renderer draws into its
    // memory.
    ImGuiLayer::get().takeBackRenderer(renderer_);
    destroyTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareBackend::endFrame() {
    drawRecordedFrame();
    // A headless immediate-mode GUI draws over the scene and is part of the frame.
    if (ImGuiLayer::get().headless() && !ImGuiLayer::guiComponents().empty()) {
        ImGuiLayer::get().renderFrame();
        frameOverdrawn();
    }
}

std::optional<Image> SoftwareBackend::readPixels() const {
    if (!surface_) return std::nullopt;
    // The surface is the frame; copying it avoids the renderer's clip state.
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    // The pitch is passed because a surface row may be longer than width * 4 bytes.
    auto img = Image::fromRGBA(surface_->w, surface_->h, static_cast<const uint8_t*>(surface_->pixels), size_t(surface_->pitch));
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return img;
}

} // namespace engine
