/*
 * Fills one row from the data its page has set and opens the app's store page when the install
 * button is pressed. The page may call initItem() before start() has run, so both look up the
 * row's parts first.
 */
#include "services/promo/ListItem.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/UrlPolicy.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"

namespace game::promo {

void ListItem::findParts() {
    // A row is a copy of its template: its own children, found by name.
    if (!icon) icon = gameObject()->findChild("Icon");
    // A part that is already set is kept, which makes repeated calls harmless.
    if (!appLabel) appLabel = gameObject()->findChild("Name");
    if (!installbutton) installbutton = gameObject()->findChild("Install");
}

void ListItem::start() {
    findParts();
    if (installbutton)
        if (auto* b = installbutton->getComponent<engine::Button>()) {
            // The listener holds a checked reference, so a press after the row is destroyed does
            // nothing.
            engine::Ref<ListItem> self(this);
            b->onClick().addListener([self] {
                if (ListItem* row = self.get()) row->installButtonClick();
            });
        }
    initItem();
}

void ListItem::initItem() {
    findParts();
    if (icon)
        if (auto* s = icon->getComponent<engine::UISprite>()) s->setSprite(iconSprite);
    if (appLabel)
        if (auto* l = appLabel->getComponent<engine::Label>()) l->setText(appname);
}

void ListItem::installButtonClick() {
    engine::Log::info("package name:" + packagename);
    openMarket(packagename);
}

bool ListItem::openMarket(const std::string& package) {
    return engine::Services::store().openUrl(engine::UrlPolicy::kStorePrefix + package);
}

} // namespace game::promo
