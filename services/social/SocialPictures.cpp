/*
 * Turns a picture into a sprite for a widget; each missing piece ends the call with false before
 * the widget is changed, so the template's own picture stays.
 */
#include "services/social/SocialPictures.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/UISprite.hpp"

namespace game {

bool showSocialPicture(engine::SceneObject* widget, const SocialPicture& picture) {
    if (!widget || !picture || picture->empty()) return false;
    auto* sprite = widget->getComponent<engine::UISprite>();
    if (!sprite) return false;
    sprite->setSprite(engine::Graphics::get().sprites().fromImage(*picture, engine::kDefaultPixelsPerUnit, "friend"));
    return true;
}

} // namespace game
