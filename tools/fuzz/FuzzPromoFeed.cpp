// The downloaded promotion lists (adsMore.json, adsFull.json) and the icon
// names they hold.
#include "FuzzSupport.hpp"
#include "services/promo/PromoFeed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string error;
    std::vector<std::string> skipped;
    const auto feed = game::promo::parseFeed(fuzz::text(data, size), error, &skipped);
    if (!feed && error.empty()) std::abort(); // a refusal always says why
    if (feed) {
        if (feed->Items.size() > game::promo::kMaxFeedEntries || feed->AppsCount != int(feed->Items.size())) std::abort();
        for (const game::promo::AppItem& item : feed->Items)
            if (!game::promo::isSafeIconName(item.IconUrl)) std::abort(); // names a file outside its folder
    }
    return 0;
}
