/*
 * Parses JSON text only after checking its size and nesting depth. The depth check is a separate
 * pass that builds no values, so deeply nested text is refused before the real parser creates a
 * tree from it. Failures come back as an empty optional with the reason in error.
 */
#include "platform/io/JsonText.hpp"

#include <algorithm>

namespace engine {

namespace {

// Counts the nesting as the parser meets it and stops the parse once the limit
// is passed, so no value is built and nothing recurses.
class DepthCounter {
public:
    explicit DepthCounter(int limit) : limit_(limit) {}
    int deepest() const { return deepest_; }

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(nlohmann::json::number_integer_t) { return true; }
    bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
    bool number_float(nlohmann::json::number_float_t, const nlohmann::json::string_t&) { return true; }
    bool string(nlohmann::json::string_t&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool key(nlohmann::json::string_t&) { return true; }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    bool open() {
        // The deepest level is kept apart from the current one, which falls again on close:
        // [[1],[2]] ends at depth 0 with a deepest of 2. Returning false ends the parse.
        deepest_ = std::max(deepest_, ++depth_);
        return deepest_ <= limit_;
    }
    bool close() {
        --depth_;
        return true;
    }

    int limit_;
    int depth_ = 0;
    int deepest_ = 0;
};

} // namespace

int jsonNestingDepth(std::string_view text, int limit) {
    DepthCounter counter(limit);
    // The result is ignored on purpose: broken text just gives the depth reached so far, and the
    // real parse reports the syntax error. Stopping early means the answer is at most limit + 1.
    nlohmann::json::sax_parse(text.begin(), text.end(), &counter);
    return counter.deepest();
}

bool jsonTextWithinLimits(std::string_view text, std::string& error, int maxDepth) {
    // The size goes first, so oversized text is not even scanned for depth.
    if (text.size() > JsonLimits::kMaxBytes) {
        error = "larger than " + std::to_string(JsonLimits::kMaxBytes / (1024 * 1024)) + " MB";
        return false;
    }
    if (jsonNestingDepth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    return true;
}

std::optional<nlohmann::json> parseJsonTextWithinLimits(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error, int maxDepth) {
    if (!jsonTextWithinLimits(text, error, maxDepth)) return std::nullopt;
    return parseJsonTextWithinLimits(text, error);
}

} // namespace engine
