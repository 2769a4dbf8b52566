#pragma once
// Reads a set's packed sheet (see SpriteSheetIndex.hpp) back into one picture
// per sprite, after checking that the sheet still fits the set's art.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"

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

} // namespace engine
