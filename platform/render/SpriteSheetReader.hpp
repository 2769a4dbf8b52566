#pragma once
// Reads a set's packed sheet (see SpriteSheetIndex.hpp) back into one picture
// per sprite, after checking that the sheet still fits the set's art.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"
#include "platform/io/PngRows.hpp"
#include "platform/render/SpriteSheetIndex.hpp"

namespace engine {

struct SheetSprite {
    int drawnWidth = 0, drawnHeight = 0; // reference pixels
    Image pixels;                        // empty when no pixels were asked for
};

class SpriteSheetReader {
public:
    // The sprites of `set` by name, from "<set>.sheet" and "<set>.png" in
    // `sheetDir`. The sheet is refused, with `why` saying so in words, when
    // it is missing or unreadable, or stale: its sprites are not exactly the
    // `artFiles`, one of those files changed since, or (with `pixels`) it was
    // drawn at another scale than `scale`. Without `pixels` only the index is
    // read (the sizes).
    static std::optional<std::map<std::string, SheetSprite>> read(const std::filesystem::path& sheetDir,
                                                                  const std::string& set,
                                                                  const std::vector<std::filesystem::path>& artFiles,
                                                                  float scale, bool pixels, std::string* why);
};

// The same read a share at a time (a sheet loaded over idle frames): each
// step() decodes, or cuts into sprites, about the pixels it is given.
class SpriteSheetLoad {
public:
    SpriteSheetLoad(std::filesystem::path sheetDir, std::string set, std::vector<std::filesystem::path> artFiles, float scale, bool pixels);
    // Takes its share out of `pixels`; true once the read is over: the
    // sprites, or nothing with why() saying why.
    bool step(long long& pixels);
    // All of it now: a step may wait for the heap to hold the sheet's
    // pixels written (HeapReserve::readyFor), so steps follow until it is over.
    void finish() {
        for (long long all = LLONG_MAX; !step(all);) all = LLONG_MAX;
    }
    bool finished() const { return stage_ == Stage::Done; }
    std::optional<std::map<std::string, SheetSprite>>& sprites() { return sprites_; }
    const std::string& why() const { return why_; }

private:
    void refuse(const std::string& why);
    void start();
    void open();
    void checkIndex();
    // Cuts the file's sprite out of the sheet; what that cost, in pixels.
    long long cut(const std::filesystem::path& file);

    enum class Stage { Start, Open, Rows, Index, Sprites, Done };
    Stage stage_ = Stage::Start;
    std::filesystem::path sheetDir_;
    std::string set_;
    std::vector<std::filesystem::path> artFiles_;
    float scale_;
    bool pixels_;
    std::optional<std::string> indexText_, bytes_; // the sheet's files (the picture's while its rows are read)
    PngRows rows_;
    std::optional<Image> sheet_;
    std::optional<SpriteSheetIndex> index_;
    size_t nextFile_ = 0;
    std::optional<std::map<std::string, SheetSprite>> sprites_;
    std::string why_;
};

} // namespace engine
