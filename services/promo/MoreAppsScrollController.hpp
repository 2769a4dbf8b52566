#pragma once
// The more-apps page's scrolling list: one item per app, made from a
// template and stacked under the content object, whose ContentFitter sizes
// it to the items so the page's ScrollView can scroll them.
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Sprite.hpp"

namespace game::promo {

// What one item shows and does.
struct ItemContainer {
    engine::SpritePtr sprite;
    std::string appName;
    std::function<void()> btnAction;
};

// On an item's template: its children "Icon" (a UISprite), "Name" (a Label)
// and "Button" (a Button).
class ItemView : public engine::Cloneable<ItemView> {
public:
    engine::SceneObject* icon() const;
    engine::SceneObject* appName() const;
    engine::SceneObject* btn() const;
};

class MoreAppsScrollController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _itemPrefab; // hidden, outside the content object
    engine::Ref<engine::SceneObject> _fitter;     // the content object
    float rowHeight = 112;                        // from one item's top to the next one's

    void AddItem(const ItemContainer& item);
    void ClearList();
    int ItemCount() const { return _itemCount; }

private:
    int _itemCount = 0;
};

} // namespace game::promo
