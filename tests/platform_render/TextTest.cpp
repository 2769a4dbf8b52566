// Text measuring, wrapping and the texture cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/PixelBlend.hpp"

using namespace engine;

namespace {

class TextTest : public ::testing::Test {
protected:
    TextRenderer& text() { return Graphics::get().text(); }
    testing_support::Harness h;
};

TEST_F(TextTest, MeasuresGrowWithLengthSizeBoldAndLines) {
    ASSERT_TRUE(text().hasFonts()) << "DejaVu Sans comes with fonts-dejavu-core";
    const Vec2 one = text().measureText("Score", 24);
    EXPECT_GT(one.x, 40);
    EXPECT_LT(one.x, 120);
    EXPECT_GT(one.y, 24);
    EXPECT_GT(text().measureText("Score: 12345", 24).x, one.x);
    EXPECT_GT(text().measureText("Score", 48).x, one.x * 1.8f);
    EXPECT_GT(text().measureText("Score", 24, true).x, one.x);
    const Vec2 two = text().measureText("Score\nScore", 24);
    EXPECT_NEAR(two.x, one.x, 0.5f);
    EXPECT_NEAR(two.y, one.y * 2, 0.5f);
    EXPECT_EQ(text().measureText("", 24).x, 0);
}

struct WrapCase {
    const char* what;
    const char* text;
    float widthInEms; // wrap width in units of the font size; 0 = none
    std::vector<std::string> lines;
};

class TextWrap : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, BreaksWhereTheLineWouldPassTheWidth) {
    const WrapCase c = GetParam();
    TextStyle s;
    s.fontSize = 20;
    s.wrapWidth = c.widthInEms * s.fontSize;
    const auto lines = text().wrapLines(c.text, s);
    EXPECT_EQ(lines, c.lines);
    for (auto& l : lines) {
        if (s.wrapWidth > 0 && l.size() > 1) {
            EXPECT_LE(text().lineWidth(l, s.fontSize), s.wrapWidth) << l;
        }
    }
}

// The lines kept with a text's measures are those of wrapping it in that
// very style, asked once or again, also after the same text in another style.
TEST_P(TextWrap, KeptLinesAreThoseOfTheirOwnStyle) {
    const WrapCase c = GetParam();
    TextStyle s;
    s.fontSize = 20;
    s.wrapWidth = c.widthInEms * s.fontSize;
    TextStyle narrow = s;
    narrow.wrapWidth = s.fontSize * 2.5f;
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(text().lines(c.text, s), c.lines) << "pass " << pass;
        EXPECT_EQ(text().lines(c.text, narrow), text().wrapLines(c.text, narrow)) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wrapping, TextWrap,
    ::testing::Values(WrapCase{"no_width_only_newlines", "one two\nthree", 0, {"one two", "three"}},
                      WrapCase{"fits", "one two", 20, {"one two"}},
                      WrapCase{"breaks_between_words", "one two three four", 4.5f, {"one two", "three", "four"}},
                      WrapCase{"keeps_empty_lines", "a\n\nb", 10, {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TextTest, AWordWiderThanTheLineBreaksBetweenWholeCharacters) {
    for (const std::string word : {"abcdefghijklmnopqrstuvwxyz", "éééééééééééé", "★★★★★★★★"}) {
        TextStyle s;
        s.fontSize = 20;
        s.wrapWidth = 45;
        const auto lines = text().wrapLines(word, s);
        ASSERT_GT(lines.size(), 1u) << word;
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            EXPECT_LE(text().lineWidth(lines[i], 20), 45.f) << lines[i];
            // Every piece is valid UTF-8 on its own: it never starts with a continuation byte.
            ASSERT_FALSE(lines[i].empty());
            EXPECT_NE(static_cast<unsigned char>(lines[i][0]) & 0xC0, 0x80) << "line " << i << " of " << word;
        }
        EXPECT_EQ(joined, word);
    }
}

TEST_F(TextTest, RasterisedTextIsColouredAndSizedLikeItsMeasure) {
    TextStyle s;
    s.fontSize = 30;
    auto img = text().rasterize("Hi", s, Color(1, 0, 0), 2);
    ASSERT_TRUE(img);
    const TextMetrics m = text().measure("Hi", s);
    EXPECT_EQ(img->width(), int(std::ceil(m.width * 2)));
    EXPECT_EQ(img->height(), int(std::ceil(m.height * 2)));
    int opaque = 0;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) {
            const uint32_t p = img->pixel(x, y);
            if ((p & 0xFF) == 0xFF) {
                ++opaque;
                EXPECT_EQ(p, 0xFF0000FFu);
            }
        }
    EXPECT_GT(opaque, 50);
}

// Read system calls the process has made so far.
long readCalls() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        long value = 0;
        io >> value;
        if (key == "syscr:") return value;
    }
    return -1;
}

// A font at a size of its own is opened for the first text at that size
// and loads each glyph as it is first set: from the font files' bytes, read
// once, with no read of a file in the frame that does it.
TEST_F(TextTest, ANewSizeAndItsGlyphsReadNoFile) {
    ASSERT_TRUE(text().hasFonts());
    const long before = readCalls(), still = readCalls();
    ASSERT_GE(before, 0) << "no read count for this process";
    const long itself = still - before; // what asking costs
    TextStyle s;
    for (int size : {37, 53}) {
        s.fontSize = size;
        for (bool bold : {false, true}) {
            s.bold = bold;
            EXPECT_GT(text().measure("Quartz glyphs 0123", s).width, 0);
            EXPECT_TRUE(text().rasterize("jumping wax", s, Color(1, 1, 1), 1.5f));
        }
    }
    EXPECT_EQ(readCalls() - still, itself);
}

// A font's widths do not grow in step with its size, so a text shown larger
// than its layout (a taller screen, a label scaled up) may set wider than its
// canvas: it keeps the blank margins it has at its own size, grown with the
// scale, rather than losing its first and last letters at the canvas's edges.
TEST_F(TextTest, RasterisedTextKeepsItsEdgesAtEveryScale) {
    struct Case {
        const char* text;
        int fontSize;
        bool bold;
    };
    const Case cases[] = {{"Come back every day for more prizes!", 18, true},
                          {"Come back every day for more prizes!", 18, false},
                          {"Win level 10", 24, true},
                          {"Quitting costs a heart", 20, true}};
    struct Ink {
        int width, left, right;
    };
    auto ink = [this](const Case& c, float scale) {
        TextStyle s;
        s.fontSize = c.fontSize;
        s.bold = c.bold;
        auto img = text().rasterize(c.text, s, Color(1, 1, 1), scale);
        Ink out{0, 0, -1};
        if (!img) return out;
        out.width = img->width();
        out.left = img->width();
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x)
                if ((img->pixel(x, y) & 0xFF) != 0) out.left = std::min(out.left, x), out.right = std::max(out.right, x);
        return out;
    };
    for (const Case& c : cases) {
        const Ink own = ink(c, 1);
        ASSERT_LE(own.left, own.right) << c.text << ": nothing was drawn";
        const int ownRightMargin = own.width - 1 - own.right;
        for (const float scale : {1.25f, 1.5f, 1.75f, 2.25f}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale));
            const Ink big = ink(c, scale);
            ASSERT_LE(big.left, big.right) << "nothing was drawn";
            EXPECT_GE(big.left, int(own.left * scale) - 1) << "the first letter is cut";
            EXPECT_GE(big.width - 1 - big.right, int(ownRightMargin * scale) - 1) << "the last letter is cut";
            // Set smaller only as far as it must: it still fills most of its canvas.
            EXPECT_GT(big.right - big.left + 1, big.width * 0.9f);
        }
    }
}

// An outline or a shadow lies under the text: the text's own fully covered
// pixels keep its colour whatever the effect's alpha, the effect shows its
// colour where only it covers (a shadow no more opaque than its alpha), and
// an effect at alpha 0 leaves the plain picture, to the byte.
TEST_F(TextTest, EffectsLieUnderTheTextAtTheirOwnAlpha) {
    const Color textColour(1, 0.8f, 0.2f), effectColour(0, 0, 1);
    TextStyle plain;
    plain.fontSize = 30;
    for (TextEffect effect : {TextEffect::Outline, TextEffect::Shadow})
        for (float alpha : {1.f, 0.5f, 0.f}) {
            TextStyle s = plain;
            s.effect = effect;
            s.effectSize = 3;
            s.effectColor = Color(effectColour.r, effectColour.g, effectColour.b, alpha);
            auto img = text().rasterize("Hi 8", s, textColour);
            ASSERT_TRUE(img);
            const std::string what = std::string(effect == TextEffect::Outline ? "outline" : "shadow") + " at alpha " +
                                     std::to_string(alpha);
            if (alpha == 0) {
                // The same as without the effect, moved by the room the effect keeps around it.
                auto bare = text().rasterize("Hi 8", plain, textColour);
                ASSERT_TRUE(bare);
                int differ = 0;
                for (int y = 0; y < bare->height(); ++y)
                    for (int x = 0; x < bare->width(); ++x)
                        differ += img->pixel(x + 3, y + 3) != bare->pixel(x, y);
                EXPECT_EQ(differ, 0) << what;
                continue;
            }
            int textPixels = 0, effectPixels = 0;
            for (int y = 0; y < img->height(); ++y)
                for (int x = 0; x < img->width(); ++x) {
                    const uint32_t p = img->pixel(x, y);
                    if (p == 0xFFCC33FFu) ++textPixels;
                    if ((p & 0xFFFFFF00u) == 0x0000FF00u) {
                        ++effectPixels;
                        // One shadow is laid once; an outline's eight copies overlap and add up.
                        if (effect == TextEffect::Shadow) {
                            EXPECT_LE(int(p & 0xFF), int(std::lround(alpha * 255))) << what;
                        }
                    }
                }
            EXPECT_GT(textPixels, 50) << what;
            EXPECT_GT(effectPixels, 50) << what;
        }
}

// An outline is its text's glyphs laid eight times in the outline's colour,
// moved by its size each way, then the glyphs in the text's: to the byte
// the picture a straight-alpha "over" of each copy in turn makes, at any
// scale, over several lines, for an opaque outline and a translucent one.
TEST_F(TextTest, AnOutlineIsItsEightCopiesLaidInTurn) {
    struct Case {
        const char* text;
        int fontSize;
        float scale, alpha;
    };
    const Case cases[] = {{"Hi 8", 30, 1, 1}, {"Combo\n3", 34, 2, 1}, {"1", 34, 4, 1}, {"Win\nlevel 10", 22, 2.5f, 1},
                          {"88", 40, 1.5f, 0.5f}, {"Go!", 26, 4, 0.5f}};
    const Color textColour(1, 1, 1), outline = Color::rgb8(120, 40, 90);
    // The reference "over" of one pixel.
    const auto over = [](uint8_t* d, const uint8_t* s, float alpha) {
        const float sa = s[3] / 255.f * alpha;
        if (sa <= 0) return;
        const float da = d[3] / 255.f, oa = sa + da * (1 - sa);
        for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
        d[3] = uint8_t(std::lround(oa * 255));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale) + ", alpha " + std::to_string(c.alpha));
        TextStyle plain;
        plain.fontSize = c.fontSize;
        plain.bold = true;
        plain.align = TextAlign::Left;
        TextStyle outlined = plain;
        outlined.effect = TextEffect::Outline;
        outlined.effectSize = 2;
        outlined.effectColor = Color(outline.r, outline.g, outline.b, c.alpha);
        const auto img = text().rasterize(c.text, outlined, textColour, c.scale);
        // The glyphs alone, in each colour: their alphas are the glyphs' cover.
        const auto copy = text().rasterize(c.text, plain, outline, c.scale), glyphs = text().rasterize(c.text, plain, textColour, c.scale);
        ASSERT_TRUE(img && copy && glyphs);
        const int e = int(2 * c.scale);
        ASSERT_EQ(img->width(), copy->width() + 2 * e);
        std::vector<uint8_t> ref(img->pixels().size(), 0);
        const auto lay = [&](const Image& layer, int ox, int oy, float alpha) {
            for (int y = 0; y < layer.height(); ++y)
                for (int x = 0; x < layer.width(); ++x) {
                    const int tx = x + ox, ty = y + oy;
                    if (tx < 0 || ty < 0 || tx >= img->width() || ty >= img->height()) continue;
                    over(&ref[(size_t(ty) * size_t(img->width()) + size_t(tx)) * 4], &layer.pixels()[(size_t(y) * size_t(layer.width()) + size_t(x)) * 4], alpha);
                }
        };
        for (int dy = -e; dy <= e; dy += e)
            for (int dx = -e; dx <= e; dx += e)
                if (dx || dy) lay(*copy, e + dx, e + dy, c.alpha);
        lay(*glyphs, e, e, 1);
        int differ = 0;
        for (size_t i = 0; i < ref.size(); ++i) differ += ref[i] != img->pixels()[i];
        EXPECT_EQ(differ, 0);
    }
}

// A text drawn scaled is set at a size it was not laid out at, by a font
// that changes size between texts until that size has a font of its own: the
// picture is the same to the byte whichever sets it, and in whatever order
// sizes come.
TEST_F(TextTest, AScaledTextIsTheSamePictureWhicheverFontSetsIt) {
    struct Case {
        const char* text;
        int fontSize;
        bool bold;
        TextEffect effect;
        float scale;
    };
    const Case cases[] = {{"Combo\n3", 48, true, TextEffect::Outline, 1.75f},
                          {"Combo\n3", 48, true, TextEffect::Outline, 0.25f},
                          {"1,234", 22, false, TextEffect::None, 1.5f},
                          {"Great!", 40, true, TextEffect::Shadow, 1.25f},
                          {"+38", 26, true, TextEffect::Outline, 2.75f}};
    auto picture = [this](const Case& c) {
        TextStyle s;
        s.fontSize = c.fontSize;
        s.bold = c.bold;
        s.effect = c.effect;
        s.effectSize = 2;
        return text().rasterize(c.text, s, Color(1, 0.89f, 0.47f), c.scale);
    };
    std::vector<std::optional<Image>> first;
    for (const Case& c : cases) first.push_back(picture(c));
    // Twice more each, in turn: the last round has every size's own font.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].text) + " at " + std::to_string(cases[i].scale) + ", round " + std::to_string(round));
            const std::optional<Image> again = picture(cases[i]);
            ASSERT_TRUE(first[i] && again);
            EXPECT_EQ(again->width(), first[i]->width());
            EXPECT_EQ(again->height(), first[i]->height());
            EXPECT_TRUE(again->pixels() == first[i]->pixels());
        }
}

// The glyphs are blended eight pixels at a time where the processor can:
// the picture is the same to the byte as blending them one by one, over
// nothing, over an outline or a shadow, opaque or see-through.
TEST_F(TextTest, ATextIsTheSamePictureBlendedEightPixelsAtATime) {
    struct Case {
        const char* text;
        int fontSize;
        TextEffect effect;
        Color effectColor;
        int effectSize;
        float scale;
    };
    const Case cases[] = {{"Combo\n3", 48, TextEffect::Outline, Color::rgb8(60, 20, 70), 2, 1},
                          {"Great!", 40, TextEffect::Outline, Color(0.2f, 0.1f, 0.3f, 0.55f), 3, 1.25f},
                          {"+60", 26, TextEffect::Shadow, Color(0, 0, 0, 0.4f), 2, 1},
                          {"1,234 Level 17", 22, TextEffect::None, Color::black(), 1, 1.5f},
                          {"Wg", 12, TextEffect::Outline, Color(1, 1, 1, 1), 1, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        TextStyle s;
        s.fontSize = c.fontSize;
        s.bold = true;
        s.effect = c.effect;
        s.effectColor = c.effectColor;
        s.effectSize = c.effectSize;
        useWideBlend(false);
        const std::optional<Image> oneByOne = text().rasterize(c.text, s, Color(1, 0.89f, 0.47f), c.scale);
        useWideBlend(true);
        const std::optional<Image> eight = text().rasterize(c.text, s, Color(1, 0.89f, 0.47f), c.scale);
        ASSERT_TRUE(oneByOne && eight);
        ASSERT_EQ(eight->width(), oneByOne->width());
        ASSERT_EQ(eight->height(), oneByOne->height());
        EXPECT_TRUE(eight->pixels() == oneByOne->pixels());
        // Not a picture of nothing: glyphs and their rim both show.
        long inked = 0;
        for (size_t i = 3; i < eight->pixels().size(); i += 4) inked += eight->pixels()[i] > 0;
        EXPECT_GT(inked, 20);
    }
}

TEST_F(TextTest, TheCacheKeepsRecentTextsWithinItsLimit) {
    testing_support::RenderSession gfx(h);
    text().setCacheLimit(3);
    TextStyle s;
    auto a = text().texture("a", s, Color::white());
    text().texture("b", s, Color::white());
    text().texture("c", s, Color::white());
    EXPECT_EQ(text().texture("a", s, Color::white()), a) << "a hit";
    text().texture("d", s, Color::white()); // pushes out b, the least recently used
    EXPECT_EQ(text().cacheSize(), 3u);
    EXPECT_EQ(text().texture("a", s, Color::white()), a);
    EXPECT_NE(text().texture("a", s, Color(1, 0, 0)), a) << "colour is part of the key";
    EXPECT_EQ(text().texture("a", s, Color(1, 1, 1, 0.3f)), a) << "alpha is not: it fades through the vertex colour";
    EXPECT_EQ(text().texture("", s, Color::white()), nullptr);
}

} // namespace
