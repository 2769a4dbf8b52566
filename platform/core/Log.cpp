#include "platform/core/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> c;
    return c;
}
bool& echoFlag() {
    static bool echo = true;
    return echo;
}
// Length of the well-formed UTF-8 sequence of a printable character at
// `i`, or 0. Control characters (C0, DEL, C1), stray or overlong bytes and
// surrogates are not printable.
std::size_t printableAt(const std::string& t, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    if (c >= 0x20 && c < 0x7f) return 1;
    std::size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (n == 0 || i + n > t.size()) return 0;
    unsigned cp = c & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = cp << 6 | (b(i + k) & 0x3f);
    }
    const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || cp < 0xa0) return 0;
    return n;
}

// Log lines carry names, errors and bodies from outside (downloads, stored
// values, files): what is not printable UTF-8 is written as \xNN, so no
// such text can forge a line, move the terminal's cursor or cut a line short
// at a NUL byte.
std::string printable(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (const std::size_t n = printableAt(text, i)) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        const auto c = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

Log::Observer& observer() {
    static Log::Observer o = nullptr;
    return o;
}
} // namespace

void Log::info(const std::string& text) { write(LogLevel::Plain, text); }
void Log::warning(const std::string& text) { write(LogLevel::Warning, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, const std::string& raw) {
    const std::string text = printable(raw);
    Observer seen = nullptr;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (echoFlag()) {
            const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
            std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
        }
        for (LogCapture* c : captures()) c->lines_.push_back({level, text});
        seen = observer();
    }
    if (seen) seen(LogLine{level, text});
}

void Log::setObserver(Observer o) {
    std::lock_guard<std::mutex> lock(logMutex());
    observer() = o;
}

void Log::setEcho(bool echo) {
    std::lock_guard<std::mutex> lock(logMutex());
    echoFlag() = echo;
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    auto& c = captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

int LogCapture::count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

} // namespace engine
