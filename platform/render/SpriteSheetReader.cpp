#include "platform/render/SpriteSheetReader.hpp"

#include <cmath>
#include <sstream>

#include "platform/io/ImageCodec.hpp"
#include "platform/render/SpriteSheetIndex.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::nullopt_t refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
}

std::string scaleText(float scale) {
    std::ostringstream out;
    out << scale;
    return out.str();
}
} // namespace

std::optional<std::map<std::string, SheetSprite>> SpriteSheetReader::read(const fs::path& sheetDir, const std::string& set,
                                                                          const std::vector<fs::path>& artFiles,
                                                                          float scale, bool pixels, std::string* why) {
    const fs::path indexPath = sheetDir / SpriteSheetIndex::indexFile(set);
    const auto indexText = SpriteSheetIndex::readFile(indexPath);
    if (!indexText) return refuse(why, "missing: there is no " + indexPath.string());
    std::optional<Image> sheet;
    if (pixels) {
        const fs::path picturePath = sheetDir / SpriteSheetIndex::pictureFile(set);
        const auto bytes = SpriteSheetIndex::readFile(picturePath);
        if (!bytes) return refuse(why, "missing: there is no " + picturePath.string());
        std::string error;
        sheet = ImageCodec::decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &error);
        if (!sheet) return refuse(why, "unreadable: " + picturePath.string() + ": " + error);
    }
    std::string error;
    const auto index = SpriteSheetIndex::parse(*indexText, &error, sheet ? sheet->width() : -1, sheet ? sheet->height() : -1);
    if (!index) return refuse(why, "unreadable: " + indexPath.string() + ": " + error);
    if (pixels && std::fabs(index->scale - scale) > 1e-4f)
        return refuse(why, "stale: drawn at scale " + scaleText(index->scale) + ", the window draws at " + scaleText(scale));
    if (index->entries.size() != artFiles.size())
        return refuse(why, "stale: it has " + std::to_string(index->entries.size()) + " sprites, the set " +
                               std::to_string(artFiles.size()) + " SVG files");

    std::map<std::string, SheetSprite> sprites;
    for (const fs::path& file : artFiles) {
        const std::string name = file.stem().string();
        const SpriteSheetEntry* entry = nullptr;
        for (const SpriteSheetEntry& e : index->entries)
            if (e.name == name) entry = &e;
        if (!entry) return refuse(why, "stale: '" + file.filename().string() + "' is not in it");
        if (SpriteSheetIndex::fileFingerprint(file) != entry->fingerprint)
            return refuse(why, "stale: '" + file.filename().string() + "' changed since it was made");
        SheetSprite s;
        s.drawnWidth = entry->drawnWidth;
        s.drawnHeight = entry->drawnHeight;
        if (sheet) {
            const uint8_t* corner = &sheet->pixels()[(size_t(entry->y) * sheet->width() + entry->x) * 4];
            if (auto picture = Image::fromRGBA(entry->width, entry->height, corner, size_t(sheet->width()) * 4))
                s.pixels = std::move(*picture);
        }
        sprites.emplace(name, std::move(s));
    }
    return sprites;
}

} // namespace engine
