/*
 * Draws a folder's SVG files at one scale, packs the pictures into a single sheet and writes that
 * sheet as a PNG with an index beside it. write() keeps two lists in step, the pictures and the
 * index entries, so one number names a sprite in both; pack() fills in each entry's place by that
 * number. Everything is drawn and encoded in memory before the output folder is touched, so a
 * broken SVG leaves the earlier files as they were.
 */
#include "platform/render/SpriteSheetWriter.hpp"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <optional>
#include <vector>

#include "platform/io/Image.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/render/SpriteSheetIndex.hpp"
#include "platform/render/SvgRaster.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kGap = 1;

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Rows of sprites, tallest first, each row as high as its first sprite.
// Returns the sheet's size.
std::pair<int, int> pack(const std::vector<Image>& pictures, std::vector<SpriteSheetEntry>& entries) {
    int width = SpriteSheetWriter::kSheetWidth;
    for (const Image& p : pictures) width = std::max(width, p.width());
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so sprites of equal height keep their input order and the same input packs the same
    // way. Only the order list is sorted; pictures and entries stay put.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pictures[a].height() > pictures[b].height(); });
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const Image& p = pictures[i];
        // The gap is already in x, but none is needed at the right edge: after a sprite 600 wide x
        // is 601, so one of 423 still fits a sheet of 1024 and one of 424 starts a new row.
        if (x > 0 && x + p.width() > width) {
            y += rowHeight + kGap;
            x = 0;
            rowHeight = 0;
        }
        entries[i].x = x;
        entries[i].y = y;
        entries[i].width = p.width();
        entries[i].height = p.height();
        x += p.width() + kGap;
        rowHeight = std::max(rowHeight, p.height());
    }
    return {width, y + rowHeight};
}

bool writeAside(const fs::path& target, const std::string& bytes, std::string* error) {
    const fs::path temp = target.string() + ".part";
    {
        // The stream is closed at the end of this block, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) return fail(error, "cannot write " + temp.string());
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail(error, "cannot write " + target.string());
    }
    return true;
}

} // namespace

bool SpriteSheetWriter::write(const fs::path& setDir, float scale, const fs::path& outDir, std::string* error) {
    const std::string set = setDir.filename().string();
    const std::vector<fs::path> files = SpriteSheetIndex::artFiles(setDir);
    if (files.empty()) return fail(error, "the set '" + set + "' has no SVG files");
    SpriteSheetIndex index;
    index.scale = scale;
    std::vector<Image> pictures;
    for (const fs::path& f : files) {
        std::string why;
        auto size = SvgRaster::size(f.string(), &why);
        auto picture = size ? SvgRaster::render(f.string(), scale, &why) : std::nullopt;
        auto fingerprint = SpriteSheetIndex::fileFingerprint(f);
        // A failed fingerprint gives no reason of its own, so an empty `why` is reported as
        // unreadable.
        if (!picture || !fingerprint) return fail(error, f.string() + ": " + (why.empty() ? "unreadable" : why));
        SpriteSheetEntry e;
        e.name = f.stem().string();
        e.drawnWidth = size->width;
        e.drawnHeight = size->height;
        e.fingerprint = *fingerprint;
        index.entries.push_back(std::move(e));
        pictures.push_back(std::move(*picture));
    }
    const auto [width, height] = pack(pictures, index.entries);
    // Widened before multiplying, so the product cannot overflow an int before it is compared.
    if (int64_t(width) * height > Image::kMaxPixels) return fail(error, "the sheet of the set '" + set + "' is too large");
    Image sheet(width, height);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Image& p = pictures[i];
        const size_t rowBytes = size_t(p.width()) * 4;
        for (int row = 0; row < p.height(); ++row)
            std::copy_n(&p.pixels()[size_t(row) * rowBytes], rowBytes,
                        &sheet.pixels()[(size_t(index.entries[i].y + row) * width + index.entries[i].x) * 4]);
    }
    std::string why;
    const std::vector<uint8_t> png = ImageCodec::encodePng(sheet, &why);
    if (png.empty()) return fail(error, "the sheet of the set '" + set + "': " + why);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    // The old index goes first: it must never describe the new picture.
    fs::remove(outDir / SpriteSheetIndex::indexFile(set), ec);
    // The && keeps the order: the index is written only once the new picture is in place.
    return writeAside(outDir / SpriteSheetIndex::pictureFile(set), std::string(png.begin(), png.end()), error) &&
           writeAside(outDir / SpriteSheetIndex::indexFile(set), index.format(), error);
}

} // namespace engine
