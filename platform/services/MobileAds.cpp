/*
 * Forwards work given to the ads service to the engine's MainThread.
 */
#include "platform/services/MobileAds.hpp"

#include "platform/core/MainThread.hpp"

namespace engine {

void MobileAds::postToMainThread(std::function<void()> work) { MainThread::post(std::move(work)); }

} // namespace engine
