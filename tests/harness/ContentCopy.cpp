/*
 * Runs the game against a private copy of five content folders by pointing CANDY_GROVE_CONTENT at
 * it, and puts the variable back at the end.
 */
#include "harness/ContentCopy.hpp"

#include <cstdlib>

#include "platform/io/AppPaths.hpp"
#include "platform/l10n/Localization.hpp"

namespace testing_support {

namespace fs = std::filesystem;

ContentCopy::ContentCopy(fs::path copy) : copy_(std::move(copy)) {
    // Asked for before the variable is set below, which makes the copy the content folder.
    const fs::path shipped = engine::AppPaths::contentDir();
    fs::create_directories(copy_);
    for (const char* part : {"levels", "l10n", "settings", "data", "art"})
        fs::copy(shipped / part, copy_ / part, fs::copy_options::recursive);
    const char* previous = std::getenv("CANDY_GROVE_CONTENT");
    // Kept as a string because setenv may invalidate the pointer getenv gave.
    previous_ = previous ? previous : "";
    setenv("CANDY_GROVE_CONTENT", copy_.c_str(), 1);
    // Texts already read came from the shipped table.
    engine::Localization::reset();
}

ContentCopy::~ContentCopy() {
    if (previous_.empty())
        unsetenv("CANDY_GROVE_CONTENT");
    else
        setenv("CANDY_GROVE_CONTENT", previous_.c_str(), 1);
    engine::Localization::reset();
}

} // namespace testing_support
