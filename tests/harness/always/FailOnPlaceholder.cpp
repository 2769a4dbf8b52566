// Linked into every test program (an object library, so nothing has to call
// it): a placeholder sprite's log line fails the running test where it is
// written.
#include <gtest/gtest.h>

#include "harness/PlaceholderGuard.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace {

void failOnPlaceholder(const engine::LogLine& line) {
    if (testing_support::PlaceholdersExpected::active()) return;
    if (line.text.find(engine::SpriteLibrary::kPlaceholderNote) == std::string::npos) return;
    ADD_FAILURE() << "a placeholder is drawn: " << line.text;
}

[[maybe_unused]] const bool installed = [] {
    engine::Log::setObserver(&failOnPlaceholder);
    return true;
}();

} // namespace
