// Packs every sprite set of the art folder into a sheet and its index:
//   spritesheet ART_DIR OUT_DIR [SCALE]
// One set is one sub-folder of ART_DIR holding SVG files. Exits non-zero
// (naming the file) when a picture cannot be drawn or a sheet written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/SpriteSheetIndex.hpp"
#include "platform/render/SpriteSheetWriter.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: spritesheet ART_DIR OUT_DIR [SCALE]\n");
        return 2;
    }
    const fs::path art = argv[1], out = argv[2];
    const float scale = argc == 4 ? std::strtof(argv[3], nullptr) : 1.f;
    if (!(scale > 0)) {
        std::fprintf(stderr, "spritesheet: the scale must be positive\n");
        return 2;
    }
    std::vector<fs::path> sets;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(art, ec))
        if (e.is_directory(ec) && !engine::SpriteSheetIndex::artFiles(e.path()).empty()) sets.push_back(e.path());
    if (ec || sets.empty()) {
        std::fprintf(stderr, "spritesheet: no sprite sets in %s\n", art.c_str());
        return 1;
    }
    for (const fs::path& set : sets) {
        std::string error;
        if (!engine::SpriteSheetWriter::write(set, scale, out, &error)) {
            std::fprintf(stderr, "spritesheet: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
