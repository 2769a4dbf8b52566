/*
 * Turns the argument list into a CommandLine record and answers what that record means for
 * drawing. CommandLine::parse walks the arguments, splits "--name=value" and hands each option to
 * takeOption, which stores its values or returns an error text. OptionValues links the two: it
 * shares parse's loop index and carries the inline value, so both see what has been consumed. The
 * first error ends parsing; drawsFrame and backend work from the stored fields alone.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <limits>

namespace app {

namespace {
// Reads a whole number from min to max; `why` says what is wrong in words.
template <class T>
bool number(const std::string& s, T& out, T min, T max, std::string& why) {
    const char* end = s.data() + s.size();
    T v{};
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // Overflow has to be tested first, because the next check calls any error code "not a whole
    // number". `out` is written only at the end, so a refused value leaves it as it was.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && p == end && v > max)) {
        why = "'" + s + "' is too large (at most " + std::to_string(max) + ")";
        return false;
    }
    // p must reach the end: from_chars reads 12 from "12x" and stops, which is refused here. For
    // an unsigned T "-1" lands here too, as from_chars takes no minus sign then.
    if (ec != std::errc() || p != end) {
        why = "'" + s + "' is not a whole number";
        return false;
    }
    if (v < min) {
        why = "'" + s + "' is too small (at least " + std::to_string(min) + ")";
        return false;
    }
    out = v;
    return true;
}
} // namespace

const char* CommandLine::usage() {
    return "usage: candy_grove [--headless | --no-draw] [--frames N] [--screenshot FILE] [--screenshot-every N DIR]\n"
           "                   [--script FILE] [--seed N] [--data-dir DIR] [--level N] [--edit N] [--test-scene]\n"
           "                   [--contact-sheet FILE] [--scene NAME]\n"
           "                   [--window-size W H]\n";
}

namespace {

// The value after an option: the rest of "--name=value", or the next argument.
struct OptionValues {
    const std::vector<std::string>& args;
    // Refers to parse's own loop counter, so advancing it here makes the loop skip the value just
    // taken.
    size_t& i;
    std::string inlineValue;
    bool hasInline = false;

    bool next(std::string& out) {
        // The inline value serves once and later calls read the following arguments:
        // "--window-size=800 600" yields 800, then 600.
        if (hasInline) {
            out = inlineValue;
            hasInline = false;
            return !out.empty();
        }
        // A leading dash is not refused, so "--frames -5" reaches number() and is reported as too
        // small.
        if (i + 1 >= args.size() || args[i + 1].empty()) return false;
        out = args[++i];
        return true;
    }
};

// Takes option `a` (as given: `given`) and its values into `c`; what is wrong, or nothing.
std::optional<std::string> takeOption(const std::string& a, const std::string& given, OptionValues& values, CommandLine& c) {
    auto value = [&](std::string& out) { return values.next(out); };
    std::string v, why;
    // `why` stays empty when the value itself is absent, and the message then ends without a colon
    // part.
    auto numberFail = [&](const std::string& what) { return what + (why.empty() ? "" : ": " + why); };
    constexpr int kMaxLevel = CommandLine::kMaxLevel;
    if (a == "--headless") {
        c.headless = true;
    } else if (a == "--no-draw") {
        c.noDraw = true;
        c.headless = true;
    } else if (a == "--test-scene") {
        c.testScene = true;
    } else if (a == "--scene") {
        if (!value(c.scene) || c.scene.empty()) return "--scene needs a scene name";
    } else if (a == "--help" || a == "-h") {
        c.help = true;
    } else if (a == "--frames") {
        if (!value(v) || !number(v, c.frames, 1, std::numeric_limits<int>::max(), why))
            return numberFail("--frames needs a whole number of at least 1");
    } else if (a == "--screenshot") {
        if (!value(c.screenshot)) return "--screenshot needs a file name";
    } else if (a == "--screenshot-every") {
        if (!value(v) || !number(v, c.screenshotEvery, 1, std::numeric_limits<int>::max(), why))
            return numberFail("--screenshot-every needs a whole number of at least 1 and a folder");
        if (!value(c.screenshotDir)) return "--screenshot-every needs a folder after the number";
    } else if (a == "--script") {
        if (!value(c.script)) return "--script needs a file name";
    } else if (a == "--seed") {
        // number() needs a plain integer to fill. The optional is set only on success, which keeps
        // seed 0 distinct from no seed.
        uint32_t s = 0;
        if (!value(v) || !number(v, s, 0u, std::numeric_limits<uint32_t>::max(), why))
            return numberFail("--seed needs a whole number from 0 to 4294967295");
        c.seed = s;
    } else if (a == "--data-dir") {
        if (!value(c.dataDir)) return "--data-dir needs a folder";
    } else if (a == "--window-size") {
        // The chain stops at the first failure, and v is reused for the height only after the
        // width has been stored.
        if (!value(v) || !number(v, c.windowWidth, 240, 8192, why) || !value(v) || !number(v, c.windowHeight, 240, 8192, why))
            return numberFail("--window-size needs a width and a height from 240 to 8192 pixels");
    } else if (a == "--level") {
        if (!value(v) || !number(v, c.level, 1, kMaxLevel, why))
            return numberFail("--level needs a level number from 1 to " + std::to_string(kMaxLevel));
    } else if (a == "--contact-sheet") {
        if (!value(c.contactSheet)) return "--contact-sheet needs a picture file (.png)";
        c.headless = true;
    } else if (a == "--edit") {
        if (!value(v) || !number(v, c.editLevel, 1, kMaxLevel, why))
            return numberFail("--edit needs a level number from 1 to " + std::to_string(kMaxLevel));
    } else {
        return "unknown option '" + given + "'";
    }
    return std::nullopt;
}

} // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
    CommandLine c;
    auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        OptionValues values{args, i, {}, false};
        // Only the first '=' splits, so "--script=a=b" passes "a=b" as the file name.
        if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            values.inlineValue = a.substr(eq + 1);
            a.resize(eq);
            values.hasInline = true;
        }
        // args[i] is bound before takeOption moves i, so `given` stays the option as typed.
        if (auto why = takeOption(a, args[i], values, c)) return fail(*why);
        // An inline value still waiting means the option never asked for one, as in
        // "--headless=1".
        if (values.hasInline) return fail("the option " + a + " takes no value");
    }
    // Checked after the loop so that the order of the options does not matter; unset levels are
    // -1.
    if (!c.scene.empty() && (c.level > 0 || c.editLevel > 0 || c.testScene))
        return fail("--scene opens one scene: leave out --level, --edit and --test-scene");
    return c;
}

bool CommandLine::drawsFrame(int64_t frame, int64_t totalFrames) const {
    if (!noDraw) return true;
    if (screenshotEvery > 0 && frame % screenshotEvery == 0) return true;
    return !screenshot.empty() && frame == totalFrames;
}

engine::BackendKind CommandLine::backend() const {
    if (!headless) return engine::BackendKind::Window;
    // Tested before --no-draw, since the contact sheet reads pixels back and needs a drawn
    // surface.
    if (!contactSheet.empty()) return engine::BackendKind::Software;
    if (noDraw && screenshot.empty() && screenshotEvery <= 0) return engine::BackendKind::Null;
    return engine::BackendKind::Software;
}

} // namespace app
