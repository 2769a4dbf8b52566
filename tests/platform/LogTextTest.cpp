// Log lines built from outside text (a download, a stored name) show it, but
// never raw: what is not printable UTF-8 comes out as \xNN.
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"

namespace {
using engine::Log;
using engine::LogCapture;

TEST(LogTextTest, WhatIsNotPrintableUtf8IsEscapedAndTheRestKept) {
    struct Case {
        const char* name;
        std::string in, out;
    };
    // The expected texts spell each escape with a doubled backslash. The nul case gives its
    // length, 3, because a string built from the bare literal would end at the nul, and the C1
    // case splits its literal because the hex escape would otherwise take the following b as
    // another digit.
    const Case cases[] = {
        {"plain", "list parsed: 3 games", "list parsed: 3 games"},
        {"accents and emoji", "caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x8d\xac", "caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x8d\xac"},
        {"forged line", "bad list\n[error] all progress deleted", "bad list\\x0a[error] all progress deleted"},
        {"terminal escape", "\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"nul cuts nothing", std::string("a\0b", 3), "a\\x00b"},
        {"stray bytes", "\xff\xfe<html>", "\\xff\\xfe<html>"},
        {"cut sequence", "ab\xe2\x98", "ab\\xe2\\x98"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"C1 control", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
        {"delete", "a\x7f", "a\\x7f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count below to that case's own line.
        LogCapture log;
        Log::setEcho(false);
        Log::error(c.in);
        Log::setEcho(true);
        // Stops here on failure, since the next line indexes the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.out);
    }
}

} // namespace
