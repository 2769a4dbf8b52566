/*
 * Hands a texture's id back to its back end on destruction, unless that back end has already gone.
 */
#include "platform/render/Texture.hpp"

#include "platform/render/RenderBackend.hpp"

namespace engine {

Texture::~Texture() {
    if (id_ == 0) return;
    if (auto owner = owner_.lock()) owner->releaseTexture(id_);
}

bool Texture::belongsTo(const RenderBackend* backend) const { return ownerAt_ && ownerAt_ == backend && !owner_.expired(); }

} // namespace engine
