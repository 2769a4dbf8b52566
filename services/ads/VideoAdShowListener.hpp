#pragma once
// What the video-ads service reports about one show, to whoever asked for it.
#include <string>

#include "platform/services/VideoAds.hpp"

namespace game {

class VideoAdShowListener {
public:
    virtual ~VideoAdShowListener() = default;
    virtual void OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnVideoAdsShowStart(const std::string& placement) = 0;
    virtual void OnVideoAdsShowClick(const std::string& placement) = 0;
    virtual void OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) = 0;
};

} // namespace game
