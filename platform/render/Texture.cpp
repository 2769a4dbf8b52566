#include "platform/render/Texture.hpp"

#include "platform/render/RenderBackend.hpp"

namespace engine {

Texture::~Texture() {
    if (id_ == 0) return;
    if (auto owner = owner_.lock()) owner->releaseTexture(id_);
}

bool Texture::belongsTo(const RenderBackend* backend) const {
    auto owner = owner_.lock();
    return owner && owner.get() == backend;
}

} // namespace engine
