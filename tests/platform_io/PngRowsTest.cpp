// A PNG read a few rows at a time is the picture ImageCodec decodes at once:
// the build's sprite sheets (when the game is built), and pictures encoded here; a broken or cut-off
// one is refused with a reason, and one it does not read row by row is
// refused at the header so that the caller decodes it at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io/ImageCodec.hpp"
#include "platform/io/PngRows.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read `rows` at a time: the picture, or nothing with the reason.
std::optional<Image> readInSteps(const std::vector<uint8_t>& bytes, int rows, std::string* error) {
    PngRows reader;
    if (!reader.open(bytes.data(), bytes.size(), error)) return std::nullopt;
    int steps = 0;
    while (!reader.done()) {
        if (!reader.read(rows, error)) return std::nullopt;
        EXPECT_LE(++steps, (reader.height() + rows - 1) / rows) << "each read takes its rows";
    }
    return reader.take();
}

TEST(PngRows, ReadInStepsIsThePictureDecodedAtOnce) {
    Image odd(37, 11);
    for (int y = 0; y < odd.height(); ++y)
        for (int x = 0; x < odd.width(); ++x) odd.setPixel(x, y, uint32_t(x * 7) << 24 | uint32_t(y * 23) << 16 | uint32_t(x * y) << 8 | uint32_t(x * 5 + y));
    std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures{{"an odd picture", ImageCodec::encodePng(odd)}};
    Image tall(5, 301);
    for (int y = 0; y < tall.height(); ++y)
        for (int x = 0; x < tall.width(); ++x) tall.setPixel(x, y, uint32_t(y) << 24 | uint32_t(x * 40) << 16 | 0x8000u | uint32_t(255 - y % 256));
    pictures.emplace_back("a tall picture", ImageCodec::encodePng(tall));
    if (GAME_ASSETS_BUILT) {
        for (const auto& entry : fs::directory_iterator(fs::path(GAME_GENERATED_DIR) / "sheets"))
            if (entry.path().extension() == ".png") pictures.emplace_back(entry.path().filename().string(), fileBytes(entry.path()));
        ASSERT_GT(pictures.size(), 7u) << "the build's sheets";
    }
    for (const auto& [name, bytes] : pictures)
        for (int rows : {1, 7, 100000}) {
            std::string error;
            const auto once = ImageCodec::decode(bytes, &error);
            ASSERT_TRUE(once) << name << ": " << error;
            const auto inSteps = readInSteps(bytes, rows, &error);
            ASSERT_TRUE(inSteps) << name << ": " << error;
            EXPECT_EQ(inSteps->width(), once->width()) << name;
            EXPECT_EQ(inSteps->height(), once->height()) << name;
            EXPECT_TRUE(inSteps->pixels() == once->pixels()) << name << ", " << rows << " rows a step: the pixels differ";
        }
}

TEST(PngRows, ABrokenOrForeignPictureIsRefusedWithAReason) {
    Image img(40, 30, 0x336699FFu);
    const std::vector<uint8_t> png = ImageCodec::encodePng(img);
    ASSERT_FALSE(png.empty());
    std::vector<uint8_t> cut(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    std::vector<uint8_t> huge = png;
    huge[16] = 0x7F; // the header claims a width of about two billion
    std::vector<uint8_t> garbled = png;
    for (size_t i = 60; i < garbled.size() - 20; ++i) garbled[i] ^= 0x5A;
    const std::vector<uint8_t> jpeg = ImageCodec::encodeJpeg(img);
    struct Case {
        const char* what;
        const std::vector<uint8_t>& bytes;
        bool opens;
    };
    const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    for (const Case& c : {Case{"cut off halfway", cut, true}, Case{"garbled", garbled, true}, Case{"claiming a huge size", huge, false},
                          Case{"a JPEG", jpeg, false}, Case{"text", text, false}}) {
        SCOPED_TRACE(c.what);
        std::string error;
        PngRows reader;
        const bool opened = reader.open(c.bytes.data(), c.bytes.size(), &error);
        EXPECT_EQ(opened, c.opens) << error;
        if (opened) {
            bool read = true;
            while (read && !reader.done()) read = reader.read(4, &error);
            EXPECT_FALSE(read) << "a broken stream is noticed";
            EXPECT_TRUE(reader.take().empty()) << "no picture from it";
        }
        EXPECT_FALSE(error.empty()) << "a reason is given";
    }
}

} // namespace
