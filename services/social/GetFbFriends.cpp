/*
 * Lists the player's friends as rows under this object, reading names and ids from GameData and
 * pictures from ZemSampleListener at the same index. start() builds at once when ids and pictures
 * are there; otherwise a routine waits for them and then builds.
 */
#include "services/social/GetFbFriends.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/Label.hpp"
#include "services/social/SocialPictures.hpp"
#include "services/social/ZemSampleListener.hpp"
#include "state/GameData.hpp"

namespace game {

namespace {
bool picturesCame() {
    const ZemSampleListener* listener = ZemSampleListener::instance.get();
    return listener && !listener->friends_img.empty();
}
} // namespace

void GetFbFriends::start() {
    if (!GameData::friends_id.empty() && picturesCame()) InitFriendsPanel();
    else startRoutine(WaitForFriends());
}

engine::Routine GetFbFriends::WaitForFriends() {
    co_await engine::WaitUntil([] { return !GameData::friends_id.empty(); });
    // About 20 checks, 0.1 s apart; after that the rows are built even without pictures.
    for (float waited = 0; waited < kPictureWait && !picturesCame(); waited += 0.1f) co_await engine::WaitForSeconds(0.1f);
    InitFriendsPanel();
}

void GetFbFriends::InitFriendsPanel() {
    if (!FriendPrefab) return;
    const ZemSampleListener* listener = ZemSampleListener::instance.get();
    float y = 250;
    // The step is in the loop header so that continue takes it too: with the player second of
    // three, the rows stand at 250 and 50.
    for (size_t i = 0; i < GameData::friends_id.size(); ++i, y -= 100) {
        if (GameData::friends_id[i] == GameData::MyFbId) continue;
        engine::SceneObject* row = engine::Engine::get().instantiate(FriendPrefab.get(), gameObject());
        row->setActive(true);
        row->transform().setLocalPosition({0, y, 0});
        row->transform().setLocalScale({1, 1, 1});
        if (engine::SceneObject* name = row->findChild("FriendName"))
            if (auto* l = name->getComponent<engine::Label>(); l && i < GameData::friends_name.size())
                l->setText(GameData::friends_name[i]);
        if (listener && i < listener->friends_img.size())
            showSocialPicture(row->findChild("TouXiang"), listener->friends_img[i]);
    }
}

} // namespace game
