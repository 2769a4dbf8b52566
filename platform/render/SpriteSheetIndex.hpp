#pragma once
// The index of a packed sprite sheet: which sprite of a set sits where in the
// sheet's picture, the size its art is drawn at, and a fingerprint of the SVG
// file it was rasterised from (so a sheet older than its art is noticed).
//
// A set <set> has two files in the sheet folder: "<set>.png" (every sprite at
// the index's scale, packed) and "<set>.sheet", a text file:
//
//   candy-grove sprite sheet 1
//   scale 1
//   sprite <drawn w> <drawn h> <x> <y> <w> <h> <fingerprint, 16 hex digits> <name>
//   ...
//
// The name runs to the end of its line; sprites are listed by name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SpriteSheetEntry {
    std::string name;
    int drawnWidth = 0, drawnHeight = 0; // reference pixels
    int x = 0, y = 0, width = 0, height = 0; // the rectangle in the sheet's picture
    uint64_t fingerprint = 0;
};

struct SpriteSheetIndex {
    static constexpr int kVersion = 1;
    float scale = 1;
    std::vector<SpriteSheetEntry> entries;

    std::string format() const;
    // Nothing (with `error`) for a text that is not an index of this version
    // or whose rectangles leave a sheet of `sheetWidth` x `sheetHeight`
    // (negative: not checked).
    static std::optional<SpriteSheetIndex> parse(const std::string& text, std::string* error = nullptr,
                                                 int sheetWidth = -1, int sheetHeight = -1);

    // The fingerprint of a file's bytes (64-bit FNV-1a).
    static uint64_t fingerprint(const std::string& bytes);
    // The same of a file's bytes; nothing when it cannot be read.
    static std::optional<uint64_t> fileFingerprint(const std::filesystem::path& file);
    // A whole file; nothing when it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& file);

    // The "*.svg" files of a set's folder, sorted: one sprite each, named
    // after the file without ".svg" (empty for a missing folder).
    static std::vector<std::filesystem::path> artFiles(const std::filesystem::path& setDir);

    static std::string pictureFile(const std::string& set) { return set + ".png"; }
    static std::string indexFile(const std::string& set) { return set + ".sheet"; }
};

} // namespace engine
