#pragma once
// The coins-for-a-video logic the watch-video panel and the map share: play
// whichever rewarded video is ready, call `pay` only for one watched to its
// end (or an earned mobile-ads reward), once per show however often the
// service reports its end, and load the next video; `ended` (optional) is
// told after every show's end, paid or not, once the next video is asked for.
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "services/ads/VideoAdShowListener.hpp"

namespace game {

class RewardedVideoOffer {
public:
    RewardedVideoOffer(engine::Component& owner, VideoAdShowListener& listener, std::function<void()> pay,
                       std::function<void()> ended = {})
        : owner_(owner), listener_(listener), pay_(std::move(pay)), ended_(std::move(ended)) {}

    // Video-ads placement first, else the mobile-ads rewarded ad, else nothing.
    void play();
    void onRewardAdClosed();
    void onShowComplete(engine::VideoAdsCompletion state);
    void onShowFailure(const std::string& placement, engine::VideoAdsShowError error, const std::string& message);
    // Drops the close handler (when the owner goes).
    void release();

private:
    void reloadVideo();
    engine::Component& owner_;
    VideoAdShowListener& listener_;
    std::function<void()> pay_, ended_;
    int rewardKey_ = 0;
    bool videoShowing_ = false; // a video-ads show this offer started has not ended yet
};

} // namespace game
