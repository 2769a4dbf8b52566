/*
 * Fills a panel with one row per friend, cloned from a template. When the player is signed in,
 * start() and re-enabling make the service load its friends and log the outcome; the rows come
 * from OnFriendListLoaded(), whose caller must have filled `friends` first.
 * OnFriendListLoadedTest() makes numbered rows without any service and keeps its own target in
 * num.
 */
#include "services/social/GoogleFriendsList.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/UISprite.hpp"

namespace game {

namespace {
void setLabel(engine::SceneObject* row, const std::string& child, const std::string& text) {
    if (engine::SceneObject* o = row->findChild(child))
        if (auto* l = o->getComponent<engine::Label>()) l->setText(text);
}

// The row's "Icon" shows the friend's picture; without one (or with an empty
// one, a download that brought nothing) the icon is hidden.
bool showPicture(engine::SceneObject* row, const std::shared_ptr<const engine::Image>& picture) {
    const bool has = picture && !picture->empty();
    engine::SceneObject* icon = row->findChild("Icon");
    if (!icon) return has;
    icon->setActive(has);
    if (auto* sprite = icon->getComponent<engine::UISprite>(); sprite && has)
        sprite->setSprite(engine::Graphics::get().sprites().fromImage(*picture, engine::kDefaultPixelsPerUnit, "friend"));
    return has;
}
} // namespace

GoogleFriendsList::GoogleFriendsList() {
    registerMethod("OnFriendListLoadedTest", std::function<void()>([this] { OnFriendListLoadedTest(); }));
}

void GoogleFriendsList::start() { loadQuietly(); }
// Before start() has run, enabling asks for nothing, since start() makes that first request
// itself.
void GoogleFriendsList::onEnable() {
    if (hasStarted()) loadQuietly();
}

// Asks for the friends and only logs the answer; the panel fills the rows.
void GoogleFriendsList::loadQuietly() {
    auto& services = engine::Services::gameServices();
    if (!services.isAuthenticated()) return;
    // The callback captures nothing and uses only static state, so it reads no member of this
    // object when the answer comes.
    loadSub_ = services.loadFriends([](bool ok) {
        engine::Log::info(std::string("Friends loaded OK: ") + (ok ? "True" : "False"));
        for (const engine::PlayerProfile& f : engine::Services::gameServices().friends())
            if (logFriendNames) engine::Log::info(f.userName + " is a friend");
    });
}

// Null when the template or the parent is not set; both callers then stop adding rows. The clone
// is switched on because the template is kept hidden.
engine::SceneObject* GoogleFriendsList::addRow() {
    if (!friendPre || !friendsParent) return nullptr;
    engine::SceneObject* row = engine::Engine::get().instantiate(friendPre.get(), friendsParent.get());
    row->setActive(true);
    return row;
}

void GoogleFriendsList::OnFriendListLoaded() {
    if (friendNumber) friendNumber->setText(std::to_string(friends.size()) + " friends");
    // Goes from the last child down, so a child that leaves the list does not shift those still to
    // be visited. The template may be a child of the same parent and must survive, as addRow()
    // clones it.
    if (friendsParent)
        for (int i = friendsParent->childCount() - 1; i >= 0; --i)
            if (engine::SceneObject* old = friendsParent->child(i); old != friendPre.get()) engine::Engine::get().destroy(old);
    int k = 1;
    for (const engine::PlayerProfile& f : friends) {
        if (logFriendNames) engine::Log::info(f.userName + " is a friend");
        engine::SceneObject* row = addRow();
        if (!row) break;
        setLabel(row, "name", f.userName);
        setLabel(row, "Number", std::to_string(k++));
        const bool pictured = showPicture(row, f.picture);
        if (logFriendNames) engine::Log::info(std::string("hasIconImage: ") + (pictured ? "Yes" : "No"));
    }
    if (friendsParent)
        if (auto* grid = friendsParent->getComponent<engine::Grid>()) grid->requestReposition();
}

// Tops the rows up to num, then raises num: from an empty parent the first call makes 3 rows at y
// = 0, -100 and -200, and the next adds a fourth at -300. The template is left out of the count.
void GoogleFriendsList::OnFriendListLoadedTest() {
    if (friendNumber) friendNumber->setText(std::to_string(num) + " friends");
    if (!friendsParent) return;
    auto rows = [&] {
        int n = 0;
        for (int c = 0; c < friendsParent->childCount(); ++c)
            if (friendsParent->child(c) != friendPre.get()) ++n;
        return n;
    };
    while (rows() < num) {
        const int i = rows();
        engine::SceneObject* row = addRow();
        if (!row) return;
        row->transform().setLocalPosition({0, -100.0f * float(i), 0});
        row->transform().setLocalScale({1, 1, 1});
        setLabel(row, "Number", std::to_string(i + 1));
    }
    num += 1;
}

} // namespace game
