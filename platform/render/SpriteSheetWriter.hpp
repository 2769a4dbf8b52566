#pragma once
// Rasterises a sprite set's SVG files into one packed sheet and its index
// (see SpriteSheetIndex.hpp). The build does this for every set of the art
// folder, so the game reads pictures instead of drawing vector art at start.
#include <filesystem>
#include <string>

namespace engine {

class SpriteSheetWriter {
public:
    // Every "*.svg" of `setDir` drawn at `scale`, packed with a one-pixel gap,
    // written as "<set>.png" and "<set>.sheet" into `outDir` (created when
    // missing; each file is written aside and renamed into place, the index
    // last). The set is named after its folder. False with `error` when a
    // file cannot be drawn or written; nothing is left half written.
    static bool write(const std::filesystem::path& setDir, float scale, const std::filesystem::path& outDir,
                      std::string* error = nullptr);

    // Widest sheet the packer lays rows across (a wider sprite widens it).
    static constexpr int kSheetWidth = 1024;
};

} // namespace engine
