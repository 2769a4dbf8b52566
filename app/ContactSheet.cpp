/*
 * Plays each level's opening without drawing, draws a single frame of it, and collects the
 * shrunken frames in one PNG. writeContactSheet steps the engine itself, level by level, so it
 * takes over the running scene. For each grid place, paste averages the frame down or fill darkens
 * the tile, and number then stamps the level number on top.
 */
#include "app/ContactSheet.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "level/LevelFile.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/render/Graphics.hpp"

namespace app {

namespace {

constexpr int kShrink = 4;          // a tile is the frame at a quarter of its size
constexpr int kColumns = 10;
constexpr int kGap = 4;
constexpr int kIntroFrames = 150;   // the board has slid in and the goals are shown
constexpr uint32_t kBackground = 0x1A1326FF;

// Digits of 3 x 5 dots, a row a string.
const char* const kDigits[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}};

void fill(engine::Image& img, int x0, int y0, int w, int h, uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, rgba);
}

// A digit takes 4 dots across, 3 drawn and 1 as a gap, at 3 pixels a dot: "100" gets a box 39 x 21
// pixels. n must not be negative, because each character indexes kDigits as a digit.
void number(engine::Image& img, int x0, int y0, int n) {
    const std::string text = std::to_string(n);
    const int dot = 3;
    fill(img, x0, y0, int(text.size()) * 4 * dot + dot, 7 * dot, 0x000000C0);
    for (size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (kDigits[text[i] - '0'][r][c] == '#')
                    fill(img, x0 + dot + int(i) * 4 * dot + c * dot, y0 + dot + r * dot, dot, dot, 0xFFFFFFFF);
}

// The frame's average over kShrink x kShrink blocks, at (x0, y0) of the sheet.
void paste(engine::Image& sheet, const engine::Image& frame, int x0, int y0) {
    // Integer division drops leftover edge pixels: a frame 482 wide gives 120 columns and ignores
    // the last 2 pixels.
    for (int y = 0; y < frame.height() / kShrink; ++y)
        for (int x = 0; x < frame.width() / kShrink; ++x) {
            unsigned sum[3] = {};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx) {
                    const uint32_t p = frame.pixel(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += (p >> 24) & 0xFF, sum[1] += (p >> 16) & 0xFF, sum[2] += (p >> 8) & 0xFF;
                }
            const unsigned n = kShrink * kShrink;
            sheet.setPixel(x0 + x, y0 + y, (sum[0] / n) << 24 | (sum[1] / n) << 16 | (sum[2] / n) << 8 | 0xFF);
        }
}

} // namespace

bool writeContactSheet(engine::Engine& engine, engine::Graphics& gfx, const std::string& path, int first, int last) {
    const int tileW = gfx.backend().outputWidth() / kShrink, tileH = gfx.backend().outputHeight() / kShrink;
    // Rounds up so that a part-filled row gets its place: 11 levels take (11 + 9) / 10 = 2 rows.
    const int count = last - first + 1, rows = (count + kColumns - 1) / kColumns;
    if (tileW <= 0 || tileH <= 0 || count <= 0) {
        std::fprintf(stderr, "candy_grove: the contact sheet needs --headless drawing\n");
        return false;
    }
    // One gap extra closes the right and bottom edges. A 480 x 800 output gives 120 x 200 tiles,
    // so 100 levels need 1244 x 2044 pixels.
    engine::Image sheet(kColumns * (tileW + kGap) + kGap, rows * (tileH + kGap) + kGap, kBackground);
    int shown = 0;
    for (int n = first; n <= last; ++n) {
        // The place follows from the number, not from how many levels loaded: with first = 1,
        // level 12 sits in column 1, row 1, at (128, 208).
        const int i = n - first, x0 = kGap + (i % kColumns) * (tileW + kGap), y0 = kGap + (i / kColumns) * (tileH + kGap);
        const std::string file = content::levelFilePath(n);
        // The order matters: the scene is loaded only once its file is known to exist and to
        // parse.
        if (std::filesystem::exists(file) && game::readLevelFile(file).level && engine.loadSceneNow(std::to_string(n))) {
            // The 150 intro steps cover 2.5 s of play without drawing. Drawing must be back on
            // before the extra step, which produces the frame that readPixels fetches.
            gfx.setDrawPassEnabled(false);
            for (int f = 0; f < kIntroFrames; ++f) engine.step(1.0 / 60.0);
            gfx.setDrawPassEnabled(true);
            engine.step(1.0 / 60.0);
            if (auto frame = gfx.readPixels()) {
                paste(sheet, *frame, x0, y0);
                ++shown;
            }
        } else {
            fill(sheet, x0, y0, tileW, tileH, 0x0B0812FF);
        }
        number(sheet, x0 + 2, y0 + 2, n);
    }
    std::string error;
    const std::vector<uint8_t> png = engine::ImageCodec::encodePng(sheet, &error);
    std::ofstream out(path, std::ios::binary);
    // An empty result means the encoding failed, and `error` then has the reason.
    if (png.empty() || !out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()))) {
        std::fprintf(stderr, "candy_grove: cannot write the contact sheet '%s' %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("Contact sheet of %d levels saved to %s\n", shown, path.c_str());
    return true;
}

} // namespace app
