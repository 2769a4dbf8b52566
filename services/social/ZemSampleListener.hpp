#pragma once
// The one subscriber of the social hub: it keeps the friend lists and score
// lists in GameData, asks the wrapper for the friends' and the player's
// pictures and keeps them. One per process (ZemSampleListener::instance);
// it subscribes while enabled (47 handlers: every event but the invitable
// friends') and unsubscribes when disabled.
#include <vector>

#include "platform/core/Component.hpp"
#include "services/social/SocialEventTable.hpp"

namespace game {

class ZemSampleListener : public engine::Component {
public:
    static inline engine::Ref<ZemSampleListener> instance;

    SocialPicture MyProfilePic;
    std::vector<SocialPicture> friends_img;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

#define GAME_SOCIAL_SAMPLE_N(sample, params)
#define GAME_SOCIAL_SAMPLE_E(sample, params) \
    void sample params {}
#define GAME_SOCIAL_SAMPLE_O(sample, params) void sample params;
#define GAME_SOCIAL_SAMPLE(hub, listener, handler, event, sample, params, args) GAME_SOCIAL_SAMPLE_##listener(sample, params)
    GAME_SOCIAL_EVENTS(GAME_SOCIAL_SAMPLE)
#undef GAME_SOCIAL_SAMPLE
#undef GAME_SOCIAL_SAMPLE_N
#undef GAME_SOCIAL_SAMPLE_E
#undef GAME_SOCIAL_SAMPLE_O

    // The social statics (instances, events, friend data) as at process start.
    static void resetStatics();
};

} // namespace game
