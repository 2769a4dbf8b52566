/*
 * Builds a list of app rows from the names of a sprite set and slides the page holding it in and
 * out. The rows are made once, by start() or by the first showMoreAppPanel(), whichever comes
 * first. Opening and closing share one tween target, the page object, so each cancels the other's
 * slide before starting its own.
 */
#include "services/promo/MoreApp.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Grid.hpp"
#include "services/promo/ListItem.hpp"

namespace game::promo {

namespace {
constexpr float kSlideSeconds = 0.5f;
} // namespace

MoreApp::MoreApp() {
    registerMethod("showMoreAppPanel", [this] { showMoreAppPanel(); });
    registerMethod("closeMoreAppPanel", [this] { closeMoreAppPanel(); });
}

void MoreApp::awake() { Instance = this; }

void MoreApp::onDestroy() {
    if (Instance.rawUnchecked() == this) Instance.reset();
}

void MoreApp::start() { buildRows(); }

void MoreApp::buildRows() {
    // built_ is set only once both references are there, so a call made too early leaves the work
    // to a later one.
    if (built_ || !itemPrefab || !listview) return;
    built_ = true;
    engine::SpriteLibrary& library = engine::Graphics::get().sprites();
    for (const std::string& name : library.names(loadpath)) {
        // The first separator divides the name: "Pet Parade,com.example.petparade" gives the title
        // and the package, and any later comma stays in the package part. A name with either part
        // empty is skipped.
        const size_t split = name.find(splitchar);
        if (split == std::string::npos || split == 0 || split + 1 == name.size()) {
            engine::Log::warning("MoreApp: sprite \"" + name + "\" is not named title" + splitchar + "package; left out");
            continue;
        }
        engine::SpritePtr sprite = library.get(loadpath, name);
        sprites.push_back(sprite);
        engine::SceneObject* row = engine::Engine::get().instantiate(itemPrefab.get(), listview.get());
        row->setActive(true);
        row->transform().setLocalScale({1, 1, 1});
        auto* item = row->getComponent<ListItem>();
        if (!item) continue;
        item->iconSprite = sprite;
        item->appname = name.substr(0, split);
        item->packagename = name.substr(split + 1);
        row->setName(item->appname);
        // Filled at once, so the row shows its data without waiting for its own start().
        item->initItem();
        items.emplace_back(item);
    }
    if (auto* grid = listview->getComponent<engine::Grid>()) grid->reposition();
}

void MoreApp::showMoreAppPanel() {
    buildRows();
    engine::SceneObject* page = gameObject();
    // Reopening during the slide out must also drop that tween's completion, which would otherwise
    // hide the page just shown.
    engine::Tween::cancelAll(page);
    page->setActive(true);
    if (engine::SceneObject* v = veil.get()) v->setActive(true);
    engine::Tween::moveTo(page, engine::TweenArgs().position(showPos).time(kSlideSeconds).isLocal(true));
}

void MoreApp::closeMoreAppPanel() {
    engine::SceneObject* page = gameObject();
    // Escape reaches this on any press, so a page already hidden must not start another slide.
    if (!page->activeSelf()) return;
    engine::Tween::cancelAll(page);
    if (engine::SceneObject* v = veil.get()) v->setActive(false);
    engine::Ref<engine::SceneObject> self(page);
    engine::Tween::moveTo(page, engine::TweenArgs().position(closePos).time(kSlideSeconds).isLocal(true).oncomplete([self] {
        // The page is hidden only when the slide ends, and the reference is checked because the
        // page may be gone by then.
        if (engine::SceneObject* p = self.get()) p->setActive(false);
    }));
}

bool MoreApp::isOpen() const { return gameObject()->activeInHierarchy(); }

void MoreApp::update() {
    if (engine::Input::getKeyDown(engine::Key::Escape)) closeMoreAppPanel();
}

} // namespace game::promo
