// The service settings: content/settings/services.json.
#include "FuzzSupport.hpp"
#include "platform/services/ServiceSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::vector<std::string> errors;
    // The errors are not checked, and the lookup runs even after a bad parse, so the returned
    // settings must stay usable.
    const engine::ServiceSettings s = engine::ServiceSettings::parse(fuzz::text(data, size), "fuzz.json", errors);
    (void)s.achievementId("achievement_pass_level_10");
    return 0;
}
