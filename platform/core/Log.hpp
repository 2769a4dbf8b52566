#pragma once
// The game's log: plain, warning and error lines.
//
// Lines go to stderr ("[warning] ..." / "[error] ..." prefixes for the two
// louder channels). Tests install a LogCapture to read the exact texts back.
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Plain, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    static void write(LogLevel level, const std::string& text);

    // When false, lines are not echoed to stderr (captures still see them).
    static void setEcho(bool echo);

    // One function that sees every line as it is written (after the lock is
    // released, so it may itself log); null removes it. Tests use it to fail
    // at the line that shows a fault, while the stack still says who wrote it.
    using Observer = void (*)(const LogLine& line);
    static void setObserver(Observer observer);
};

// Collects every line written while it is alive. Captures nest; the newest
// one and every older one all receive the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line of the level contains the text.
    bool contains(const std::string& text) const;
    bool contains(LogLevel level, const std::string& text) const;
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace engine
