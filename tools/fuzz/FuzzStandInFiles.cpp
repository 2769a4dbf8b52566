// The service stand-ins' own files in the data folder: game_services.json
// and notifications.json, read at start.
#include "FuzzSupport.hpp"
#include "platform/services/DesktopGameServices.hpp"
#include "platform/services/DesktopNotifications.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string input = fuzz::text(data, size);
    const auto& folder = fuzz::scratch();
    // Both stores get the same bytes, and each file is written before its object is built, because
    // the constructor's start is what reads it.
    fuzz::writeFile(folder / engine::DesktopGameServices::kStoreName, input);
    {
        engine::DesktopGameServices services(folder, nullptr);
        services.showAchievementsUI();
    }
    fuzz::writeFile(folder / engine::DesktopNotifications::kStoreName, input);
    {
        // The constant time keeps a run repeatable: the same input gives the same result whenever
        // it is played.
        engine::DesktopNotifications notifications(folder, nullptr, [] { return 1.7e9; });
        (void)notifications.scheduledIds();
    }
    return 0;
}
