#pragma once
// Text: measuring, line wrapping and rasterising with SDL2_ttf and DejaVu Sans
// (regular and bold, from /usr/share/fonts/truetype/dejavu/).
//
// Measuring works with every back end (also the null one), so layout code can
// rely on it in logic tests. Sizes are reference pixels.
//
// Measures are cached by text and style (shaping is the costly part).
// Rasterised texts are cached as textures keyed by (text, style, colour,
// raster scale), least recently used first out once the cache holds more than
// cacheLimit() entries. Alpha is not part of the key: the pipeline fades a
// cached text through its vertex colour. The texts of counts (texts that keep
// changing) are kept in a small cache of their own, so that a count making a
// picture for every number it passes pushes out only other counts' numbers.
//
// Without the font files (or SDL2_ttf) texts are measured with a fixed
// advance of 0.6 em and drawn as nothing; one error is logged.
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/io/Image.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/Texture.hpp"

namespace engine {

class RenderBackend;

struct TextMetrics {
    float width = 0;      // the widest line
    float height = 0;     // lineCount * lineHeight (with spacing)
    float lineHeight = 0;
    int lineCount = 0;
};

class TextRenderer {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextRenderer(std::shared_ptr<RenderBackend> backend, size_t cacheLimit = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width and height of a single-style text block ('\n' breaks lines).
    Vec2 measureText(const std::string& text, int fontSize, bool bold = false);
    TextMetrics measure(const std::string& text, const TextStyle& style);
    // Width of one line, no breaking.
    float lineWidth(const std::string& line, int fontSize, bool bold = false);
    // The lines as drawn: broken at '\n', and between words where a line would
    // pass style.wrapWidth (a word longer than the width is broken by
    // characters). UTF-8 safe.
    std::vector<std::string> wrapLines(const std::string& text, const TextStyle& style);
    // The same, kept with the text's measures: a text laid out before in this
    // style is not shaped again (valid until the next text is measured).
    const std::vector<std::string>& lines(const std::string& text, const TextStyle& style);

    // The text as a straight-alpha RGBA picture, `scale` output pixels per
    // reference pixel; nothing for an empty text or without fonts.
    std::optional<Image> rasterize(const std::string& text, const TextStyle& style, Color color, float scale = 1);
    // The cached texture of rasterize(); null for an empty text. A text that
    // `changes` is made into the counts' cache (one already made is found in either).
    std::shared_ptr<Texture> texture(const std::string& text, const TextStyle& style, Color color, float scale = 1,
                                     bool changes = false);

    // Which renderer this is, never the number of another made before or
    // after it: a measure kept elsewhere holds while the one who made it does.
    uint64_t serial() const { return serial_; }

    // Whether measure() has `text` in `style` measured (and would shape nothing).
    bool hasMeasured(const std::string& text, const TextStyle& style) const;
    // A font's first text at a size costs far more than its next ones: its
    // face and tables are read and its shaping set up. readySize() does that
    // alone (a text of one character shaped), so work ahead can give it a
    // frame of its own; sizeReady() tells whether it is done.
    bool sizeReady(int fontSize, bool bold) const;
    void readySize(int fontSize, bool bold);
    // The font size a text's picture at `scale` is set at first (rasterize()
    // goes a size down while a line does not fit); one readied (readySize())
    // is the font the picture is then set with.
    static int rasterSize(const TextStyle& style, float scale);
    // Of the sizes rasterize() tries for the text's picture at `scale`, the
    // first not readied (0: none), each one before it tried as rasterize()
    // does (measured with its font).
    int unreadiedSize(const std::string& text, const TextStyle& style, float scale);
    // The font a picture at a size with no font of its own is set with (one
    // a weight, set to each such size in turn) opened and shaping ahead:
    // opening it costs as much as readying a size.
    bool resizableReady(bool bold) const { return !ttfReady_ || resizable_[bold ? 1 : 0].font; }
    void readyResizable(bool bold);
    // How many sizes readySize() has readied so far.
    size_t sizesReadied() const { return readySizes_.size(); }

    // Whether texture() has that picture made (and would make none).
    bool hasTexture(const std::string& text, const TextStyle& style, Color color, float scale = 1);

    size_t cacheSize() const { return lru_.size() + countsLru_.size(); }
    // How many texts this renderer has shaped (measured anew) and made into
    // pictures so far: the work a frame did, as a test sees it.
    long long textsMade() const { return made_; }
    // Of those, the pictures made; and how many times a font was opened at a
    // size or set to one (each runs the font's hinting anew, the cost of a
    // readySize()).
    long long picturesMade() const { return pictures_; }
    long long fontsSet() const { return fontsSet_; }
    size_t cacheLimit() const { return cacheLimit_; }
    // How many pictures of counts are kept: the numbers a few counts showed last.
    static constexpr size_t kCountsCacheLimit = 32;
    void setCacheLimit(size_t limit);
    bool hasFonts() const;

private:
    struct Key {
        std::string text;
        TextStyle style;
        Color color;
        int scaleMilli;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::shared_ptr<Texture> texture;
        bool count = false; // in countsLru_
    };
    struct Measured {
        TextStyle style;
        TextMetrics metrics;
        std::vector<std::string> lines;
    };
    const Measured& measured(const std::string& text, const TextStyle& style);
    void setProbe(const std::string& text, const TextStyle& style, Color color, float scale);
    void* font(int pixelSize, bool bold); // TTF_Font*
    // The font a text drawn scaled is rasterised with: the size's own font once
    // it has one, else one font of that weight set to the size. A font opened
    // for a new size shapes its first text slowly (its tables are read anew),
    // and a text popping in and out is rasterised at a new size every few frames.
    void* rasterFont(int pixelSize, bool bold);
    struct Resizable;
    void openResizable(Resizable& r, int pixelSize, bool bold);
    void trim();
    TextMetrics measureNow(const std::vector<std::string>& lines, const TextStyle& style);

    std::shared_ptr<RenderBackend> backend_;
    size_t cacheLimit_;
    bool ttfReady_ = false;
    bool warnedNoFont_ = false;
    std::map<std::pair<int, bool>, void*> fonts_;
    std::set<std::pair<int, bool>> readySizes_;
    struct Resizable {
        void* font = nullptr; // TTF_Font*
        int size = 0;
    };
    Resizable resizable_[2]; // regular, bold
    static constexpr int kRasterUsesBeforeOwnFont = 2;
    std::map<std::pair<int, bool>, int> rasterUses_;
    std::list<Entry> lru_; // front: most recently used
    std::list<Entry> countsLru_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    // Reused for lookups, so finding a cached text copies nothing.
    Key probe_;
    // Texts are measured every frame they are drawn: shaping each once is enough.
    std::unordered_map<std::string, std::vector<Measured>> measured_;
    long long made_ = 0, pictures_ = 0, fontsSet_ = 0;
    uint64_t serial_;
};

} // namespace engine
