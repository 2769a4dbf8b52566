#pragma once
// The map's social page (the front panel slot "Social"): the login offer,
// the friends ranked by score and listed with their pictures, the share
// button and the logout dialog, on the holder "SocialPanel" with their
// components. Built hidden.
namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject* buildSocialPanel(engine::SceneObject* uiRoot);

} // namespace content
