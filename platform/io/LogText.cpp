/*
 * Walks the text byte by byte, so UTF-8 bytes of 0x80 and above pass through unchanged; the limit
 * counts input bytes, and 200 quotes therefore give 800 characters.
 */
#include "platform/io/LogText.hpp"

#include <cstdio>

namespace engine {

std::string quotedForLog(std::string_view text) {
    constexpr std::size_t kMaxShown = 200;
    std::string out = "\"";
    std::size_t shown = 0;
    for (char c : text) {
        if (shown++ == kMaxShown) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace engine
