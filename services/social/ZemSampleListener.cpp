/*
 * Receives the hub's results and stores those the game needs. Friend and score rows are copied
 * into GameData, while picture addresses go to FacebookMainWrapper for download, and the finished
 * pictures come back through the convertUrlToTexture2d events and are kept on this object.
 * Subscribing and unsubscribing both expand the event table, so they cover the same handlers.
 * start keeps a single instance across scene changes.
 */
#include "services/social/ZemSampleListener.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "services/social/FacebookMainCallback.hpp"
#include "services/social/FacebookMainWrapper.hpp"
#include "state/GameData.hpp"

namespace game {

void ZemSampleListener::start() {
    int listeners = 0;
    for (ZemSampleListener* l : engine::Engine::get().findObjectsOfType<ZemSampleListener>(true))
        if (!l->isDestroyed()) ++listeners;
    // A copy removes itself; of two that start in one frame the first stays.
    if (listeners > 1 && instance && instance.get() != this) {
        // The whole object is destroyed, not just this component, and the return leaves instance
        // pointing at the one that stays.
        engine::Engine::get().destroy(gameObject());
        return;
    }
    instance = this;
    engine::Engine::get().dontDestroyOnLoad(gameObject());
}

void ZemSampleListener::onEnable() {
#define GAME_SOCIAL_SUB_N(event, sample)
// The key is this object plus the handler's name as text, so two listeners never remove each
// other's callbacks. The lambda takes any argument list, which lets one macro fit every payload in
// the table.
#define GAME_SOCIAL_SUB_E(event, sample) \
    FacebookMainCallback::event.subscribe(this, #sample, [this](auto&&... a) { sample(a...); });
// E and O subscribe alike; they differ only in the header, where E gets an empty body and O a
// declaration.
#define GAME_SOCIAL_SUB_O(event, sample) GAME_SOCIAL_SUB_E(event, sample)
#define GAME_SOCIAL_SUB(hub, listener, handler, event, sample, params, args) GAME_SOCIAL_SUB_##listener(event, sample)
    GAME_SOCIAL_EVENTS(GAME_SOCIAL_SUB)
#undef GAME_SOCIAL_SUB
#undef GAME_SOCIAL_SUB_N
#undef GAME_SOCIAL_SUB_E
#undef GAME_SOCIAL_SUB_O
}

void ZemSampleListener::onDisable() {
#define GAME_SOCIAL_UNSUB_N(event, sample)
// The name is made from the same table column as in onEnable, so it matches. One call removes one
// callback, so each enable needs its own disable.
#define GAME_SOCIAL_UNSUB_E(event, sample) FacebookMainCallback::event.unsubscribe(this, #sample);
#define GAME_SOCIAL_UNSUB_O(event, sample) GAME_SOCIAL_UNSUB_E(event, sample)
#define GAME_SOCIAL_UNSUB(hub, listener, handler, event, sample, params, args) GAME_SOCIAL_UNSUB_##listener(event, sample)
    GAME_SOCIAL_EVENTS(GAME_SOCIAL_UNSUB)
#undef GAME_SOCIAL_UNSUB
#undef GAME_SOCIAL_UNSUB_N
#undef GAME_SOCIAL_UNSUB_E
#undef GAME_SOCIAL_UNSUB_O
}

void ZemSampleListener::onDestroy() {
    // Only the current holder clears the reference; a removed copy must not take it from the
    // listener that stays.
    if (instance.rawUnchecked() == this) instance.reset();
}

void ZemSampleListener::getFriendsProfilePicsSuccessSample(GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS urls,
                                                           GAME_SOCIAL_STRINGS names) {
    if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) wrapper->convertUrlToTexture2d(urls);
    // The lists of one result are parallel: a shorter names list leaves
    // those friends without a name rather than reading past it.
    GameData::friends_id.assign(ids.size(), {});
    // The two lists may differ in length: 3 ids with 2 names store 3 ids and 2 names, so a reader
    // must check the index against friends_name too. With more names than ids the extra names stay
    // empty.
    GameData::friends_name.assign(names.size(), {});
    for (size_t i = 0; i < ids.size(); ++i) {
        GameData::friends_id[i] = ids[i];
        if (i < names.size()) GameData::friends_name[i] = names[i];
    }
}

void ZemSampleListener::getMyProfilePictureSuccessSample(const std::string& id, const std::string& url,
                                                         const std::string& name) {
    if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) wrapper->convertUrlToTexture2d(url);
}

void ZemSampleListener::getAllAppScoreSuccessSample(GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS names,
                                                    const std::vector<int>& scores) {
    // Only complete rows count: a score without its name and id is dropped.
    const size_t n = std::min({ids.size(), names.size(), scores.size()});
    // With 4 ids, 3 names and 5 scores n is 3, and all three lists get rows 0 to 2. They stay
    // equally long, so one index is valid in each.
    GameData::friends_score.assign(scores.begin(), scores.begin() + long(n));
    GameData::friends_name_score_rank.assign(names.begin(), names.begin() + long(n));
    GameData::friends_id_score_rank.assign(ids.begin(), ids.begin() + long(n));
}

void ZemSampleListener::getAllAppAchievementsSuccessSample(GAME_SOCIAL_STRINGS url, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS,
                                                           GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS,
                                                           GAME_SOCIAL_STRINGS, GAME_SOCIAL_STRINGS) {
    if (!url.empty()) engine::Log::info("SampleListener " + url[0]);
}

void ZemSampleListener::convertUrlToTexture2dSuccessSample(const std::vector<SocialPicture>& textures) {
    // Replaces the earlier pictures as a whole. Failed downloads stay in the list as null, so each
    // entry must be tested before use.
    friends_img = textures;
}

void ZemSampleListener::convertUrlToTexture2dSuccessSampleMy(const SocialPicture& texture) { MyProfilePic = texture; }

// Clears the hub's events as well as the instances, so no callback bound to an old listener
// remains subscribed.
void ZemSampleListener::resetStatics() {
    instance.reset();
    FacebookMainWrapper::instance.reset();
    FacebookMainWrapper::initComplete.clear();
    FacebookMainCallback::resetStatics();
}

} // namespace game
