#include "content/scenes/PromoPanels.hpp"

#include <utility>

#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ContentFitter.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/promo/CrossPromoController.hpp"
#include "services/promo/ItemLoader.hpp"
#include "services/promo/ListItem.hpp"
#include "services/promo/MoreApp.hpp"
#include "services/promo/MoreAppsHandler.hpp"
#include "services/promo/MoreAppsScrollController.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

const Look kDark{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Look kGold{Color::rgb8(255, 226, 120), Color::rgb8(150, 60, 20), 2, true};

constexpr int kPageDepth = 40;
constexpr Vec2 kViewSize{400, 560};
constexpr float kRowHeight = 112;

// One app's row (hidden, a template): its frame, the icon, the app's name and
// the store button, carrying the page's row component.
template <class RowComponent>
SceneObject* buildRowTemplate(SceneObject* parent, const std::string& name, const std::string& button, const std::string& caption) {
    SceneObject* row = node(name, parent);
    row->addComponent<RowComponent>();
    frame("Frame", row, "panel_inner", {0, 0}, {380, 100}, 4);
    UISprite* icon = sprite("Icon", row, "ui", "f", {-132, 0}, {80, 80}, 5);
    icon->setSprite(nullptr);
    // The name's box keeps a few pixels from the icon and from the button, so a
    // long downloaded name shrinks between them instead of running under either.
    label("Name", row, "", 24, {-10, 0}, {150, 60}, 5, kDark);
    hud::button(button, row, "ui", "button_green", {126, 0}, {110, 56}, nullptr, {}, caption, 5);
    row->setActive(false);
    return row;
}

// Apps shown until a downloaded list is there: the maker's other games,
// with the icons the shipped page draws them by.
void addOwnItems(SceneObject* page) {
    auto* loader = page->addComponent<game::promo::ItemLoader>();
    for (const auto& [title, pkg] : {std::pair{"Gift Hunt", "com.example.gifthunt"}, std::pair{"Pet Parade", "com.example.petparade"},
                                     std::pair{"Star Garden", "com.example.stargarden"}})
        loader->AndroidApps.push_back({"moreapps", std::string(title) + "," + pkg, title, pkg});
}

// The page of the games shipped with this one (sprite set "moreapps"): it
// waits below the screen and slides up over the more-apps page.
SceneObject* buildShippedAppsPage(SceneObject* uiRoot) {
    SceneObject* page = layer(kShippedAppsPage, uiRoot, kPageDepth + 5);
    SceneObject* dim = veil("Veil", page, 0.55f, 0)->gameObject();
    frame("Frame", page, "dialog_frame", {0, -10}, {450, 700}, 1);
    frame("Ribbon", page, "ribbon", {0, 330}, {320, 70}, 2);
    label("Title", page, "Our Games", 30, {0, 334}, {280, 44}, 3, kGold);
    SceneObject* list = node("List", page, {0, 230});
    auto* grid = list->addComponent<Grid>();
    grid->arrangement = GridArrangement::Vertical;
    grid->cellWidth = 380;
    grid->cellHeight = kRowHeight;
    auto* shipped = page->addComponent<game::promo::MoreApp>();
    shipped->loadpath = "moreapps";
    shipped->itemPrefab = buildRowTemplate<game::promo::ListItem>(page, "Row", "Install", "Install");
    shipped->listview = list;
    shipped->veil = dim;
    button("Close", page, "ui", "button_close", {196, 314}, {54, 54}, page, "closeMoreAppPanel", {}, 4);
    page->transform().setLocalPosition(shipped->closePos);
    page->setActive(false);
    return page;
}

} // namespace

SceneObject* buildMoreAppsPanel(SceneObject* uiRoot) {
    SceneObject* page = layer("MorePanel", uiRoot, kPageDepth);
    veil("Veil", page, 0.55f, 0);
    frame("Frame", page, "dialog_frame", {0, -10}, {450, 700}, 1);
    frame("Ribbon", page, "ribbon", {0, 330}, {320, 70}, 2);
    label("Title", page, "More Games", 30, {0, 334}, {280, 44}, 3, kGold);
    button("Close", page, "ui", "button_close", {196, 314}, {54, 54}, nullptr, {}, {}, 4);

    SceneObject* view = node("View", page, {0, -20});
    auto* clip = view->addComponent<Panel>(kViewSize, true);
    clip->setDepth(kPageDepth + 1); // a panel of its own draws by its depth: above the page's frame
    view->addComponent<ScrollView>();
    SceneObject* content = node("Content", view, {0, kViewSize.y / 2});
    auto* list = content->addComponent<Panel>(Vec2{kViewSize.x, 0}, false);
    list->setDepth(kPageDepth + 1);
    list->setPivot({0.5f, 1}); // grows down from the view's top as items come
    content->addComponent<ContentFitter>()->fitWidth = false;

    // The page's controller stays active while the page is hidden: it fills
    // the list and shows the menu's button once there is something to show.
    SceneObject* ctl = node(kMoreAppsController, uiRoot);
    auto* scroll = ctl->addComponent<game::promo::MoreAppsScrollController>();
    scroll->_itemPrefab = buildRowTemplate<game::promo::ItemView>(page, "Item", "Button", "Get");
    scroll->_fitter = content;
    scroll->rowHeight = kRowHeight;
    addOwnItems(ctl);
    auto* handler = ctl->addComponent<game::promo::MoreAppsHandler>();
    handler->_moreAppsPanel = page;
    handler->configFileUrl = Services::settings().moreAppsListUrl;
    handler->imageHost = Services::settings().imageHost;
    front::addPopClips(page, "morePanel", "closeMorePanel", 0.3f, 0.2f, true);
    // The games shipped with this one, one tap away from the downloaded list.
    SceneObject* shipped = buildShippedAppsPage(uiRoot);
    button("OurGames", page, "ui", "button_blue", {0, -318}, {200, 60}, shipped, "showMoreAppPanel", "Our Games", 4);
    return page;
}

void buildCrossPromo() {
    UIRoot* root = UIRoot::create("Promo Root", 60);
    SceneObject* top = root->gameObject();
    SceneObject* window = layer("PromoWindow", top, 0);
    veil("Veil", window, 0.6f, 0);
    frame("Frame", window, "dialog_frame", {0, 0}, {440, 620}, 1);
    frame("Ribbon", window, "ribbon", {0, 290}, {320, 70}, 2);
    label("Title", window, "Try this game!", 28, {0, 294}, {280, 44}, 3, kGold);
    UISprite* picture = sprite("Picture", window, "ui", "f", {0, 40}, {380, 380}, 3);
    picture->setSprite(nullptr);
    Button* play = button("Play", window, "ui", "button_green", {-90, -230}, {160, 70}, nullptr, {}, "Play", 3);
    Button* ok = button("Ok", window, "ui", "button_blue", {90, -230}, {160, 70}, nullptr, {}, "Get it", 3);
    window->setActive(false);

    auto* ctl = top->addComponent<game::promo::CrossPromoController>();
    button("Close", window, "ui", "button_close", {190, 280}, {54, 54}, top, "HidePromoWindow", {}, 4);
    ctl->PromoWindow = window;
    ctl->PromoImage = picture->gameObject();
    ctl->PlayBtn = play->gameObject();
    ctl->OkBtn = ok->gameObject();
    ctl->DescriptorUrl = Services::settings().crossPromoListUrl;
    ctl->imageHost = Services::settings().imageHost;
}

} // namespace content
