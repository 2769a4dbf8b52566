/*
 * Fills the page's list by copying a template row under the content object for each item, and
 * empties it again. The running item count places the next row, so rows stand in the order of the
 * AddItem calls and start from the top again after ClearList.
 */
#include "services/promo/MoreAppsScrollController.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ContentFitter.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"

namespace game::promo {

engine::SceneObject* ItemView::icon() const { return gameObject()->findChild("Icon"); }
engine::SceneObject* ItemView::appName() const { return gameObject()->findChild("Name"); }
engine::SceneObject* ItemView::btn() const { return gameObject()->findChild("Button"); }

void MoreAppsScrollController::AddItem(const ItemContainer& item) {
    if (!_itemPrefab || !_fitter) return;
    engine::SceneObject* row = engine::Engine::get().instantiate(_itemPrefab.get(), _fitter.get());
    row->setActive(true);
    // Rows are placed by their middles, half a row below their top edge: with a rowHeight of 112
    // the first sits at -56 and the second at -168.
    row->transform().setLocalPosition({0, -rowHeight * (float(_itemCount) + 0.5f), 0});
    row->transform().setLocalScale({1, 1, 1});
    if (auto* view = row->getComponent<ItemView>()) {
        if (engine::SceneObject* b = view->btn())
            if (auto* button = b->getComponent<engine::Button>(); button && item.btnAction)
                button->onClick().addListener(item.btnAction);
        if (engine::SceneObject* n = view->appName())
            if (auto* label = n->getComponent<engine::Label>()) label->setText(item.appName);
        if (engine::SceneObject* i = view->icon())
            if (auto* sprite = i->getComponent<engine::UISprite>()) sprite->setSprite(item.sprite);
    }
    ++_itemCount;
    if (auto* fitter = _fitter->getComponent<engine::ContentFitter>()) fitter->fit();
}

void MoreAppsScrollController::ClearList() {
    _itemCount = 0;
    if (!_fitter) return;
    // Runs from the last child to the first, because detaching a child shifts the indices of those
    // after it.
    for (int i = _fitter->childCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = _fitter->child(i);
        // Gone at once from the list; destroyed at the end of the frame.
        child->setActive(false);
        // Detached now, since destruction comes later: rows added in the same frame would
        // otherwise share the content object with the old ones.
        child->setParent(nullptr);
        engine::Engine::get().destroy(child);
    }
}

} // namespace game::promo
