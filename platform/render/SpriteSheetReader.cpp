/*
 * Loads a packed sheet in stages and checks it against the art before giving out sprites.
 * SpriteSheetLoad::step() drives the stages: the files are read, the picture's rows decoded, the
 * index parsed against the picture's size, then one sprite cut per art file, with the pixel budget
 * deciding where a step stops. Without pixels the picture is left out and the sizes come from the
 * index alone. A mismatch goes through refuse(), which ends the load without sprites.
 * SpriteSheetReader::read() runs the same load to its end in one call.
 */
#include "platform/render/SpriteSheetReader.hpp"

#include "platform/core/HeapReserve.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>

#include "platform/io/ImageCodec.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A stream prints 1 as "1", where std::to_string would give "1.000000" in the log.
std::string scaleText(float scale) {
    std::ostringstream out;
    out << scale;
    return out.str();
}

// What cutting out a sprite costs, in pixels decoded (a pixel decoded costs
// about as much as 64 copied): its art file is read for its fingerprint.
constexpr long long kSpriteCost = 256;

// The bytes of the pixels a PNG's header says it holds (four a pixel), or 0
// where the bytes do not start as a PNG does or the size is past any sheet's
// (the reader refuses those).
size_t pngPixelBytes(const uint8_t* data, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Width and height are the first fields of the IHDR chunk, at bytes 16 and 20, so 24 bytes are
    // enough to read both.
    if (size < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), data) || !std::equal(data + 12, data + 16, "IHDR")) return 0;
    auto big = [data](size_t at) { return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | uint32_t(data[at + 3]); };
    const uint32_t w = big(16), h = big(20);
    // A 1000 x 500 picture gives 2,000,000 bytes. The cap on each side also keeps the product at 1
    // GiB or less.
    return w <= 16384 && h <= 16384 ? size_t(w) * size_t(h) * 4 : 0;
}
} // namespace

std::optional<std::map<std::string, SheetSprite>> SpriteSheetReader::read(const fs::path& sheetDir, const std::string& set,
                                                                          const std::vector<fs::path>& artFiles, float scale, bool pixels,
                                                                          std::string* why) {
    SpriteSheetLoad load(sheetDir, set, artFiles, scale, pixels);
    load.finish();
    if (!load.sprites() && why) *why = load.why();
    return std::move(load.sprites());
}

SpriteSheetLoad::SpriteSheetLoad(fs::path sheetDir, std::string set, std::vector<fs::path> artFiles, float scale, bool pixels)
    : sheetDir_(std::move(sheetDir)), set_(std::move(set)), artFiles_(std::move(artFiles)), scale_(scale), pixels_(pixels) {}

// Jumps to Done from whichever stage is running, so step() answers true and sprites() is empty,
// even if some sprites were cut already.
void SpriteSheetLoad::refuse(const std::string& why) {
    why_ = why;
    sprites_.reset();
    sheet_.reset();
    bytes_.reset();
    stage_ = Stage::Done;
}

// One call can pass through several stages while budget is left. The budget may end below zero,
// because a row or a sprite is never split.
bool SpriteSheetLoad::step(long long& pixels) {
    if (stage_ == Stage::Start) start();
    if (stage_ == Stage::Open) open();
    while (stage_ == Stage::Rows && pixels > 0) {
        // Whole rows, at least one a step.
        const int rows = int(std::clamp<long long>(pixels / rows_.width(), 1, rows_.height()));
        std::string error;
        if (!rows_.read(rows, &error)) {
            refuse("unreadable: " + (sheetDir_ / SpriteSheetIndex::pictureFile(set_)).string() + ": " + error);
            break;
        }
        pixels -= (long long)rows * rows_.width();
        if (rows_.done()) {
            sheet_ = rows_.take();
            // The encoded file is no longer needed once its rows are decoded.
            bytes_.reset();
            stage_ = Stage::Index;
        }
    }
    // Not charged to the budget, so it runs in the same step as the last row.
    if (stage_ == Stage::Index) checkIndex();
    while (stage_ == Stage::Sprites && pixels > 0 && nextFile_ < artFiles_.size()) pixels -= cut(artFiles_[nextFile_++]);
    // Also reached at once for an empty file list, which ends with an empty map rather than a
    // refusal.
    if (stage_ == Stage::Sprites && nextFile_ == artFiles_.size()) {
        sheet_.reset();
        stage_ = Stage::Done;
    }
    return stage_ == Stage::Done;
}

void SpriteSheetLoad::start() {
    const fs::path indexPath = sheetDir_ / SpriteSheetIndex::indexFile(set_);
    indexText_ = SpriteSheetIndex::readFile(indexPath);
    if (!indexText_) return refuse("missing: there is no " + indexPath.string());
    stage_ = Stage::Index;
    // Sizes only: the stage is already Index, so the picture file is not touched.
    if (!pixels_) return;
    const fs::path picturePath = sheetDir_ / SpriteSheetIndex::pictureFile(set_);
    bytes_ = SpriteSheetIndex::readFile(picturePath);
    if (!bytes_) return refuse("missing: there is no " + picturePath.string());
    stage_ = Stage::Open;
}

// While the heap is not ready the stage stays at Open, and the next step() tries again.
void SpriteSheetLoad::open() {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes_->data());
    // The sheet's pixels go into memory written ahead: a large sheet's first
    // writes would cost a page fault each in the frame that reads it.
    if (!HeapReserve::readyFor(pngPixelBytes(data, bytes_->size()))) return;
    const fs::path picturePath = sheetDir_ / SpriteSheetIndex::pictureFile(set_);
    if (rows_.open(data, bytes_->size())) {
        stage_ = Stage::Rows;
        return;
    }
    // Not a picture read row by row: decoded at once.
    std::string error;
    sheet_ = ImageCodec::decode(data, bytes_->size(), &error);
    bytes_.reset();
    if (!sheet_) refuse("unreadable: " + picturePath.string() + ": " + error);
}

void SpriteSheetLoad::checkIndex() {
    std::string error;
    const fs::path indexPath = sheetDir_ / SpriteSheetIndex::indexFile(set_);
    // With a picture, its size bounds each rectangle, and cut() relies on that when it points into
    // the pixels; -1 turns the check off when there is no picture.
    index_ = SpriteSheetIndex::parse(*indexText_, &error, sheet_ ? sheet_->width() : -1, sheet_ ? sheet_->height() : -1);
    if (!index_) return refuse("unreadable: " + indexPath.string() + ": " + error);
    // The tolerance allows for rounding from the scale's trip through text. Without pixels the
    // scale does not matter, as drawn sizes are in reference pixels.
    if (pixels_ && std::fabs(index_->scale - scale_) > 1e-4f)
        return refuse("stale: drawn at scale " + scaleText(index_->scale) + ", the window draws at " + scaleText(scale_));
    // Equal counts, together with cut() finding an entry for each differently named file, leave no
    // room for extra sprites in the sheet.
    if (index_->entries.size() != artFiles_.size())
        return refuse("stale: it has " + std::to_string(index_->entries.size()) + " sprites, the set " + std::to_string(artFiles_.size()) +
                      " SVG files");
    sprites_.emplace();
    stage_ = Stage::Sprites;
}

long long SpriteSheetLoad::cut(const fs::path& file) {
    const std::string name = file.stem().string();
    const SpriteSheetEntry* entry = nullptr;
    for (const SpriteSheetEntry& e : index_->entries)
        if (e.name == name) entry = &e;
    // The comma runs refuse() first and then returns a cost of 0; the stage is Done by then, so
    // the loop in step() stops.
    if (!entry) return refuse("stale: '" + file.filename().string() + "' is not in it"), 0;
    // An art file that cannot be read gives no fingerprint, which compares unequal, so it is
    // refused as changed too.
    if (SpriteSheetIndex::fileFingerprint(file) != entry->fingerprint)
        return refuse("stale: '" + file.filename().string() + "' changed since it was made"), 0;
    SheetSprite s;
    s.drawnWidth = entry->drawnWidth;
    s.drawnHeight = entry->drawnHeight;
    if (sheet_) {
        // Four bytes a pixel: in a sheet 100 wide, a sprite at x 10, y 2 starts at byte (2 * 100 +
        // 10) * 4 = 840. The stride passed below is the whole sheet's row, not the sprite's.
        const uint8_t* corner = &sheet_->pixels()[(size_t(entry->y) * sheet_->width() + entry->x) * 4];
        if (auto picture = Image::fromRGBA(entry->width, entry->height, corner, size_t(sheet_->width()) * 4)) s.pixels = std::move(*picture);
    }
    sprites_->emplace(name, std::move(s));
    // A 48 x 48 sprite costs 256 + 2304 / 64 = 292.
    return kSpriteCost + (long long)entry->width * entry->height / 64;
}

} // namespace engine
