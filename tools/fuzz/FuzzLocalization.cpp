// Localisation tables: content/l10n/<language>.json.
#include "FuzzSupport.hpp"
#include "platform/l10n/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    // The table has to be on disk before the lookups below, whose answers are ignored: only a
    // crash or a hang fails here.
    fuzz::writeFile(fuzz::scratch() / "en.json", fuzz::text(data, size));
    engine::Localization::reset();
    engine::Localization::setDirectory(fuzz::scratch().string());
    (void)engine::Localization::get("Level");
    (void)engine::Localization::languages();
    return 0;
}
