#pragma once
// The one way the game turns outside text (level files, the data set, stored
// lists, settings, texts, the service stand-ins' files) into JSON.
//
// Nesting is checked on the raw text before any value is built, so a file of
// a hundred thousand nested arrays is refused instead of overflowing the
// stack in whatever walks it later (dumping, copying, comparing). Files larger
// than the size limit are refused the same way. Never throws.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
    // Deeper than any file the game writes or ships (a level file is 4 deep).
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
};

// The value, or none with `error` saying why in words ("nested deeper than
// 64 levels", the parser's own message for broken syntax).
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error,
                                            int maxDepth = JsonLimits::kMaxDepth);

// The two halves of parseJsonText(), for work done a part a frame: the size
// and nesting checks (false, with `error`, for a text parseJsonText() refuses
// for them), then the parse of a text that passed them.
bool jsonTextWithinLimits(std::string_view text, std::string& error, int maxDepth = JsonLimits::kMaxDepth);
std::optional<nlohmann::json> parseJsonTextWithinLimits(std::string_view text, std::string& error);

// The deepest nesting of arrays and objects in `text`, as the JSON parser
// reads it (brackets inside strings do not count); the parse stops once
// `limit` is passed, and at the first syntax error.
int jsonNestingDepth(std::string_view text, int limit);

} // namespace engine
