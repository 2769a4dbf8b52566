/*
 * Keeps a promotion list and its pictures as files, and turns stored pictures back into sprites. A
 * picture goes in through storedBytes, which shrinks, flattens and encodes it, and then
 * writePicture, which puts the bytes on disk; it comes out through loadPicture, which sprite
 * builds on. The object holds only paths and a size limit, so copies of it are interchangeable and
 * the state they share is the files themselves. Methods that open, write or remove a picture check
 * the icon name before a path is made from it.
 */
#include "services/promo/PromoCache.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/io/AppFiles.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/render/Graphics.hpp"
#include "services/promo/PromoDownload.hpp"
#include "services/promo/PromoFeed.hpp"

namespace game::promo {

namespace {
constexpr const char* kFolder = "promo/";
constexpr int kJpegQuality = 90;

// The picture no larger than maxSide on either side, keeping its shape: each
// pixel the average of the source pixels it covers.
engine::Image shrunk(const engine::Image& image, int maxSide) {
    const int w = image.width(), h = image.height();
    if (w <= maxSide && h <= maxSide) return image;
    // One factor for both sides keeps the shape: 1000 x 500 with a maxSide of 256 gives 0.256 and
    // so 256 x 128. The lower bound of 1 keeps a very thin picture, such as 2000 x 1, from
    // rounding to no height at all.
    const double f = double(maxSide) / std::max(w, h);
    const int nw = std::max(1, int(w * f + 0.5)), nh = std::max(1, int(h * f + 0.5));
    engine::Image out(nw, nh);
    const auto& src = image.pixels();
    auto& dst = out.pixels();
    for (int y = 0; y < nh; ++y) {
        // The source rows that output row y covers, y1 excluded. Shrinking 5 rows to 2 gives rows
        // 0 to 1 and then 2 to 4, so none is skipped or counted twice. The product is taken in 64
        // bits to keep it from overflowing, and y1 is at least y0 + 1 so that the divisor below is
        // never zero.
        const int y0 = int(int64_t(y) * h / nh), y1 = std::max(y0 + 1, int(int64_t(y + 1) * h / nh));
        for (int x = 0; x < nw; ++x) {
            const int x0 = int(int64_t(x) * w / nw), x1 = std::max(x0 + 1, int(int64_t(x + 1) * w / nw));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += src[(size_t(sy) * w + sx) * 4 + c];
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            // Adding half the divisor rounds to the nearest value instead of down: a sum of 7 over
            // 4 pixels gives 2, not 1.
            for (int c = 0; c < 4; ++c) dst[(size_t(y) * nw + x) * 4 + c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}
} // namespace

PromoCache::PromoCache(std::string listFile, std::string pictureFolder, std::string pictureSuffix, int maxSide)
    : list_(kFolder + listFile), folder_(kFolder + pictureFolder + "/"), suffix_(std::move(pictureSuffix)), maxSide_(maxSide) {}

bool PromoCache::listExists() const { return engine::AppFiles::exists(list_); }
std::optional<std::string> PromoCache::readList() const { return engine::AppFiles::readText(list_); }
bool PromoCache::writeList(const std::string& text) const { return engine::AppFiles::writeText(list_, text); }

void PromoCache::logUnreadableList() const {
    engine::Log::error("The stored promotion list " + (engine::AppPaths::dataDir() / list_).string() +
                       " cannot be read; it is left for the next download to replace");
}

std::string PromoCache::pictureName(const std::string& icon) const { return folder_ + icon + suffix_; }

std::vector<uint8_t> PromoCache::storedBytes(const engine::Image& image, std::string& error) const {
    // JPEG keeps no alpha: see-through parts are laid on white first, not left black.
    engine::Image flat = shrunk(image, maxSide_);
    std::vector<uint8_t>& px = flat.pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned a = px[i + 3];
        // Blends each colour with white by its alpha: black at alpha 128 becomes 255 * 127 / 255 =
        // 127, and a fully clear pixel becomes 255 whatever colour it held.
        for (size_t c = 0; c < 3; ++c) px[i + c] = uint8_t((px[i + c] * a + 255u * (255u - a)) / 255u);
        px[i + 3] = 255;
    }
    std::vector<uint8_t> jpeg = engine::ImageCodec::encodeJpeg(flat, kJpegQuality, &error);
    // Empty bytes are how callers recognise a failure, so a reason is supplied even when the
    // encoder gave none.
    if (jpeg.empty() && error.empty()) error = "the picture does not encode";
    return jpeg;
}

bool PromoCache::writePicture(const std::string& icon, const std::vector<uint8_t>& stored) const {
    // Empty bytes are refused here, so a failed encoding cannot replace a good stored picture with
    // an empty file.
    return isSafeIconName(icon) && !stored.empty() && engine::AppFiles::writeBytes(pictureName(icon), stored);
}

PreparePicture PromoCache::preparesStored() const {
    // A copy of this cache: the thread that runs it outlives no one's member.
    return [cache = *this](const engine::Image& image, std::string& error) { return cache.storedBytes(image, error); };
}

bool PromoCache::removePicture(const std::string& icon) const {
    return isSafeIconName(icon) && engine::AppFiles::remove(pictureName(icon));
}

std::shared_ptr<const engine::Image> PromoCache::loadPicture(const std::string& icon) const {
    if (!isSafeIconName(icon)) return nullptr;
    auto bytes = engine::AppFiles::readBytes(pictureName(icon));
    if (!bytes) return nullptr;
    std::string error;
    auto image = decodePicture(*bytes, error);
    if (!image) {
        engine::Log::warning("The stored picture " + pictureName(icon) + " cannot be read: " + error);
        return nullptr;
    }
    // Shrunk again on reading, because the file may be larger than this cache's limit; one already
    // within it passes through at its own size.
    return std::make_shared<const engine::Image>(shrunk(*image, maxSide_));
}

engine::SpritePtr PromoCache::sprite(const std::string& icon) const {
    auto image = loadPicture(icon);
    if (!image) return nullptr;
    return engine::Graphics::get().sprites().fromImage(*image, kPixelsPerUnit, icon);
}

void PromoCache::removePicturesExcept(const std::vector<std::string>& keep) const {
    // The folder name is resolved without its trailing slash. A folder that does not exist yet
    // simply means there is nothing to remove.
    auto dir = engine::AppFiles::resolve(folder_.substr(0, folder_.size() - 1));
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) return;
    // Names are gathered first and removed after the walk, so the folder does not change under its
    // iterator.
    std::vector<std::string> stale;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        const std::string file = entry.path().filename().string();
        // A file named by the suffix alone has no icon name in front of it and is passed over, as
        // are subfolders and files with another ending.
        if (!entry.is_regular_file(ec) || file.size() <= suffix_.size() || !file.ends_with(suffix_)) continue;
        const std::string icon = file.substr(0, file.size() - suffix_.size());
        // An empty `keep` removes every picture whose name passes the check; files with other
        // names stay.
        if (isSafeIconName(icon) && std::find(keep.begin(), keep.end(), icon) == keep.end()) stale.push_back(icon);
    }
    for (const std::string& icon : stale) removePicture(icon);
}

} // namespace game::promo
