/*
 * Maps the video-ad enums to fixed text. The overloads return string literals, so the pointers
 * stay valid for the whole run and must not be freed. The text alone does not tell the enums
 * apart: InternalError reads the same for initialising, loading and showing, so a log line has to
 * say which step failed.
 */
#include "platform/services/VideoAds.hpp"

namespace engine {

const char* name(VideoAdsInitError e) {
    switch (e) {
    case VideoAdsInitError::InternalError: return "InternalError";
    case VideoAdsInitError::InvalidArgument: return "InvalidArgument";
    case VideoAdsInitError::AdBlockerDetected: return "AdBlockerDetected";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

const char* name(VideoAdsLoadError e) {
    switch (e) {
    case VideoAdsLoadError::InitializeFailed: return "InitializeFailed";
    case VideoAdsLoadError::InternalError: return "InternalError";
    case VideoAdsLoadError::InvalidArgument: return "InvalidArgument";
    case VideoAdsLoadError::NoFill: return "NoFill";
    case VideoAdsLoadError::Timeout: return "Timeout";
    }
    return "Unknown";
}

const char* name(VideoAdsShowError e) {
    switch (e) {
    case VideoAdsShowError::NotInitialized: return "NotInitialized";
    case VideoAdsShowError::NotReady: return "NotReady";
    case VideoAdsShowError::PlayerError: return "PlayerError";
    case VideoAdsShowError::InvalidArgument: return "InvalidArgument";
    case VideoAdsShowError::NoConnection: return "NoConnection";
    case VideoAdsShowError::AlreadyShowing: return "AlreadyShowing";
    case VideoAdsShowError::InternalError: return "InternalError";
    }
    return "Unknown";
}

const char* name(VideoAdsCompletion c) {
    switch (c) {
    case VideoAdsCompletion::Completed: return "Completed";
    case VideoAdsCompletion::Skipped: return "Skipped";
    case VideoAdsCompletion::Unknown: return "Unknown";
    }
    // Same text as a real Unknown completion, so the two look alike in a log.
    return "Unknown";
}

} // namespace engine
