#pragma once
// Shows a downloaded social picture on a row's picture widget; a missing
// picture (or one with no pixels) leaves the widget as the template drew it.
#include "services/social/SocialEvent.hpp"

namespace engine {
class SceneObject;
}

namespace game {

// True when the picture was shown on `widget`'s UISprite.
bool showSocialPicture(engine::SceneObject* widget, const SocialPicture& picture);

} // namespace game
