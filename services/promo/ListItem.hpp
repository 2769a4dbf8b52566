#pragma once
// One row of the shipped more-apps page (MoreApp): the app's icon, its title
// and an install button that opens the app's store page. The row's template
// carries the children "Icon" (a UISprite), "Name" (a Label) and "Install"
// (a Button); the page fills iconSprite, appname and packagename.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Sprite.hpp"

namespace game::promo {

class ListItem : public engine::Cloneable<ListItem> {
public:
    engine::Ref<engine::SceneObject> icon;
    engine::Ref<engine::SceneObject> appLabel;
    engine::Ref<engine::SceneObject> installbutton;
    engine::SpritePtr iconSprite;
    std::string appname;
    std::string packagename;

    void start() override;
    // Shows iconSprite and appname.
    void initItem();
    void installButtonClick();
    // Opens the package's store page through the checked store links; a
    // package id that is not one opens nothing.
    bool openMarket(const std::string& package);

private:
    void findParts();
};

} // namespace game::promo
