/*
 * Writes and reads the text index of a sprite sheet, and supplies the art file list and the byte
 * hash by which a sheet is matched to its art. format() and parse() mirror each other, so a change
 * to the line layout has to be made in both, with kVersion raised to turn older indexes away.
 */
#include "platform/render/SpriteSheetIndex.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "platform/io/FileBytes.hpp"

namespace engine {

namespace {
constexpr const char* kHeader = "candy-grove sprite sheet ";

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
} // namespace

uint64_t SpriteSheetIndex::fingerprint(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    // Read as unsigned: a byte from 0x80 up would otherwise be sign-extended where char is signed,
    // and change the upper bits of h too.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::filesystem::path> SpriteSheetIndex::artFiles(const std::filesystem::path& setDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(setDir, ec)) return files;
    for (auto& e : std::filesystem::directory_iterator(setDir, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".svg") files.push_back(e.path());
    // A directory is listed in no particular order.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> SpriteSheetIndex::readFile(const std::filesystem::path& file) {
    return readFileBytes(file);
}

std::optional<uint64_t> SpriteSheetIndex::fileFingerprint(const std::filesystem::path& file) {
    auto bytes = readFile(file);
    if (!bytes) return std::nullopt;
    return fingerprint(*bytes);
}

std::string SpriteSheetIndex::format() const {
    std::ostringstream out;
    out << kHeader << kVersion << "\nscale " << scale << "\n";
    // Sixteen hex digits and the closing zero.
    char fp[17];
    for (const SpriteSheetEntry& e : entries) {
        std::snprintf(fp, sizeof fp, "%016" PRIx64, e.fingerprint);
        out << "sprite " << e.drawnWidth << ' ' << e.drawnHeight << ' ' << e.x << ' ' << e.y << ' ' << e.width << ' '
            << e.height << ' ' << fp << ' ' << e.name << "\n";
    }
    return out.str();
}

std::optional<SpriteSheetIndex> SpriteSheetIndex::parse(const std::string& text, std::string* error, int sheetWidth,
                                                        int sheetHeight) {
    std::istringstream in(text);
    std::string line;
    // The match is exact, so a trailing space or carriage return is refused as well.
    if (!std::getline(in, line) || line != kHeader + std::to_string(kVersion)) {
        setError(error, "not a sprite sheet index of version " + std::to_string(kVersion));
        return std::nullopt;
    }
    SpriteSheetIndex index;
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales.
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "scale %f", &index.scale) != 1 || !(index.scale > 0)) {
        setError(error, "the index has no scale");
        return std::nullopt;
    }
    // Blank lines are skipped but still counted, so the number in the error is the line's place in
    // the text.
    for (int number = 3; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        SpriteSheetEntry e;
        int nameAt = 0;
        // %n is not counted in the result, hence 7 for eight targets; nameAt stays 0 if matching
        // stops before it. The name is then taken by position, so it may hold spaces.
        if (std::sscanf(line.c_str(), "sprite %d %d %d %d %d %d %16" SCNx64 " %n", &e.drawnWidth, &e.drawnHeight, &e.x,
                        &e.y, &e.width, &e.height, &e.fingerprint, &nameAt) != 7 ||
            nameAt <= 0 || size_t(nameAt) >= line.size()) {
            setError(error, "line " + std::to_string(number) + " is not a sprite");
            return std::nullopt;
        }
        e.name = line.substr(size_t(nameAt));
        const bool sizes = e.drawnWidth > 0 && e.drawnHeight > 0 && e.width > 0 && e.height > 0 && e.x >= 0 && e.y >= 0;
        // Summed in 64 bits, since x + width could overflow an int. In a sheet 100 wide, x 60 with
        // width 40 fits and width 41 does not.
        const bool inside = sheetWidth < 0 || (int64_t(e.x) + e.width <= sheetWidth && int64_t(e.y) + e.height <= sheetHeight);
        if (!sizes || !inside) {
            setError(error, "the sprite '" + e.name + "' lies outside the sheet");
            return std::nullopt;
        }
        index.entries.push_back(std::move(e));
    }
    return index;
}

} // namespace engine
