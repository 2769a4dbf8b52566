#include "platform/io/JsonText.hpp"

namespace engine {

int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& error, int maxDepth) {
    if (text.size() > JsonLimits::kMaxBytes) {
        error = "larger than " + std::to_string(JsonLimits::kMaxBytes / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    if (jsonNestingDepth(text, maxDepth) > maxDepth) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

} // namespace engine
