// The editor's and the contact sheet's options, and the contact sheet itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/CommandLine.hpp"
#include "app/ContactSheet.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/render/Graphics.hpp"

// Checks how the command line reads --edit and --contact-sheet, then the picture that
// writeContactSheet makes. Parsing is judged by its result alone: a value for good arguments, none
// for bad ones. The sheet test registers two level scenes, draws them with the software backend,
// decodes the written PNG and samples a pixel in each tile. Graphics has to be running before the
// sheet is written.
TEST(EditorOptions, EditAndContactSheetAreRead) {
    std::string error;
    auto c = app::CommandLine::parse({"--edit", "76"}, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->editLevel, 76);
    EXPECT_FALSE(c->headless);
    c = app::CommandLine::parse({"--contact-sheet", "all.png"}, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->contactSheet, "all.png");
    EXPECT_EQ(c->backend(), engine::BackendKind::Software) << "the sheet is drawn headless";
    // 0 and 101 are refused as level numbers where 76 was taken; the last two lists lack the value
    // their option needs.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--edit", "0"}, {"--edit", "101"}, {"--edit"}, {"--contact-sheet"}})
        EXPECT_FALSE(app::CommandLine::parse(bad, &error)) << bad[0];
}

TEST(ContactSheet, EachLevelsStartSitsInItsPlaceOfTheGrid) {
    testing_support::Harness h;
    testing_support::TempDataFolder data;
    testing_support::TempPrefs prefs(data.path());
    engine::Graphics& gfx = engine::Graphics::init(h.engine(), engine::BackendKind::Software);
    content::registerLevelScenes(h.engine(), 1, 2);
    const auto path = data.path() / "sheet.png";
    ASSERT_TRUE(app::writeContactSheet(h.engine(), gfx, path.string(), 1, 2));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this line from being read as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto sheet = engine::ImageCodec::decode(bytes);
    ASSERT_TRUE(sheet);
    const int tileW = engine::kReferenceWidth / 4, tileH = engine::kReferenceHeight / 4;
    // Ten tiles with 4 pixels before each and 4 after the last: the row keeps its full width
    // though only two levels are drawn.
    EXPECT_EQ(sheet->width(), 10 * (tileW + 4) + 4) << "ten levels a row";
    EXPECT_EQ(sheet->height(), tileH + 8);
    // Both tiles show a level (not the sheet's background) at their centres.
    for (int i = 0; i < 2; ++i) {
        // Tile i starts at x = 4 + i * (tileW + 4), so the second starts at tileW + 8; half a tile
        // more reaches its centre.
        const uint32_t p = sheet->pixel(4 + i * (tileW + 4) + tileW / 2, 4 + tileH / 2);
        EXPECT_NE(p, 0x1A1326FFu) << "level " << i + 1;
        EXPECT_NE(p, 0x0B0812FFu) << "level " << i + 1;
    }
    engine::Graphics::shutdown();
}
