#pragma once
// A picture that lives in a back end (an SDL texture, or nothing for the null back end).
//
// Textures are shared: sprites and the text cache hold them by shared_ptr, and
// the back-end texture is released when the last holder lets go. A texture
// outlives its back end safely: once the back end is shut down it simply
// reads as invalid() and releasing it does nothing.
#include <cstdint>
#include <memory>

namespace engine {

class RenderBackend;
using TextureId = uint32_t; // 0: no texture

class Texture {
public:
    Texture(std::weak_ptr<RenderBackend> owner, TextureId id, int width, int height)
        : owner_(std::move(owner)), ownerAt_(owner_.lock().get()), id_(id), width_(width), height_(height) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureId id() const { return id_; }
    // Pixels of the texture itself (may be more than the reference size, for crispness).
    int width() const { return width_; }
    int height() const { return height_; }
    // True while the back end that made it is alive.
    bool valid() const { return id_ != 0 && !owner_.expired(); }
    bool belongsTo(const RenderBackend* backend) const;

private:
    std::weak_ptr<RenderBackend> owner_;
    // Where the back end that made it lies (asked for many times a frame:
    // compared without taking hold of the back end).
    const RenderBackend* ownerAt_;
    TextureId id_;
    int width_, height_;
};

} // namespace engine
