#pragma once
// The video-ads service: initialise with the account's game id, then load and
// show placements.
//
// Contract: initialize ends in onComplete or onFailed; load(placement) ends in
// onLoaded or onFailed; show(placement) reports onStart (and onClick when the
// player taps the ad) and ends in onComplete with how it ended, or in
// onFailure. A placement is used up by a show and must be loaded again.
// Callbacks run on the main thread, in order, only while the returned token is
// alive; a caller that does not care may pass empty callbacks.
#include <functional>
#include <string>

#include "platform/services/Subscription.hpp"

namespace engine {

enum class VideoAdsInitError { InternalError, InvalidArgument, AdBlockerDetected };
enum class VideoAdsLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class VideoAdsShowError { NotInitialized, NotReady, PlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError };
enum class VideoAdsCompletion { Completed, Skipped, Unknown };

// Printable names, for log lines.
const char* name(VideoAdsInitError e);
const char* name(VideoAdsLoadError e);
const char* name(VideoAdsShowError e);
const char* name(VideoAdsCompletion c);

struct VideoAdsInitCallbacks {
    std::function<void()> onComplete;
    std::function<void(VideoAdsInitError, const std::string& message)> onFailed;
};

struct VideoAdsLoadCallbacks {
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, VideoAdsLoadError, const std::string& message)> onFailed;
};

struct VideoAdsShowCallbacks {
    std::function<void(const std::string& placement, VideoAdsShowError, const std::string& message)> onFailure;
    std::function<void(const std::string& placement)> onStart;
    std::function<void(const std::string& placement)> onClick;
    std::function<void(const std::string& placement, VideoAdsCompletion)> onComplete;
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual Subscription initialize(const std::string& gameId, bool testMode, VideoAdsInitCallbacks callbacks) = 0;
    virtual Subscription load(const std::string& placement, VideoAdsLoadCallbacks callbacks) = 0;
    virtual Subscription show(const std::string& placement, VideoAdsShowCallbacks callbacks) = 0;
    virtual bool isInitialized() const = 0;
};

} // namespace engine
