// Packed sprite sheets: the pictures read back from a sheet are the pictures
// the SVG files rasterise to, and a sheet that no longer fits its art (or is
// missing or broken) is said in the log and the art rasterised instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdint>
#include <vector>
#include <memory>

#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/core/HeapReserve.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteSheetIndex.hpp"
#include "platform/render/SpriteSheetReader.hpp"
#include "platform/render/SpriteSheetWriter.hpp"
#include "platform/render/SvgRaster.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kArt = fs::path(GAME_CONTENT_DIR) / "art";

// A set "mix" of shipped art (gradients, soft edges) and a plain rectangle of
// an odd size, packed into a sheet folder beside it.
class SpriteSheetTest : public ::testing::Test {
public:
    SpriteSheetTest() { makeSet(); }
    ~SpriteSheetTest() override { Graphics::shutdown(); }

    void makeSet() {
        fs::remove_all(sheets());
        fs::remove_all(set());
        fs::create_directories(set());
        for (const char* f : {"pieces/candy_red.svg", "pieces/bomb_blue.svg", "board/tile_light.svg", "walls/wall_1.svg"})
            fs::copy_file(kArt / f, set() / fs::path(f).filename());
        write("odd.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="7"><rect width="13" height="7" fill="#3080c0" opacity="0.5"/></svg>)");
    }

    fs::path art() const { return folder.path() / "art"; }
    fs::path set() const { return art() / "mix"; }
    fs::path sheets() const { return folder.path() / "sheets"; }
    void write(const std::string& file, const std::string& text) { std::ofstream(set() / file) << text; }
    void pack(float scale = 1) {
        std::string error;
        ASSERT_TRUE(SpriteSheetWriter::write(set(), scale, sheets(), &error)) << error;
    }
    SpriteLibrary& library(BackendKind kind = BackendKind::Software) {
        GraphicsOptions o;
        o.artDir = art().string();
        o.sheetDir = sheets().string();
        return Graphics::init(h.engine(), kind, o).sprites();
    }

    testing_support::TempDataFolder folder;
    testing_support::Harness h;
};

// A sheet read at once while the heap reserve is kept and the heap's top is
// not yet written (a window open, a busy scene): the read waits for the
// reserve within the call and still hands every sprite over.
TEST_F(SpriteSheetTest, ASheetReadAtOnceWhileTheHeapsTopIsUnwrittenHoldsEverySprite) {
    pack();
    HeapReserve::start(4 << 20);
    if (!HeapReserve::started()) GTEST_SKIP() << "the heap here is not the system's own";
    std::vector<std::unique_ptr<uint8_t[]>> kept;
    while (HeapReserve::unwritten() == 0 && kept.size() < 64) kept.push_back(std::make_unique<uint8_t[]>(256 << 10));
    ASSERT_GT(HeapReserve::unwritten(), 0u) << "the heap did not grow";
    const auto files = SpriteSheetIndex::artFiles(set());
    std::string why;
    const auto sheet = SpriteSheetReader::read(sheets(), "mix", files, 1, true, &why);
    ASSERT_TRUE(sheet) << why;
    EXPECT_EQ(sheet->size(), files.size());
}

TEST_F(SpriteSheetTest, TheSheetHoldsExactlyTheRasterisedPicturesAndTheirDrawnSizes) {
    pack();
    const auto files = SpriteSheetIndex::artFiles(set());
    std::string why;
    const auto sheet = SpriteSheetReader::read(sheets(), "mix", files, 1, true, &why);
    ASSERT_TRUE(sheet) << why;
    ASSERT_EQ(sheet->size(), files.size());
    for (const fs::path& f : files) {
        const SheetSprite& s = sheet->at(f.stem().string());
        const auto picture = SvgRaster::render(f.string(), 1);
        const auto size = SvgRaster::size(f.string());
        ASSERT_TRUE(picture && size);
        EXPECT_EQ(s.drawnWidth, size->width) << f;
        EXPECT_EQ(s.drawnHeight, size->height) << f;
        EXPECT_EQ(s.pixels.width(), picture->width()) << f;
        EXPECT_TRUE(s.pixels.pixels() == picture->pixels()) << f << ": the pixels differ";
    }

    // The library takes the set from the sheet, with pixels and with sizes only.
    for (BackendKind kind : {BackendKind::Software, BackendKind::Null}) {
        h.log().clear();
        SpriteLibrary& lib = library(kind);
        EXPECT_EQ(lib.get("mix", "odd")->pixelWidth(), 13);
        EXPECT_EQ(lib.get("mix", "candy_red")->pixelHeight(), 48);
        EXPECT_EQ(lib.names("mix").size(), files.size());
        EXPECT_FALSE(h.log().contains("sprite sheet")) << "read from the sheet, nothing to say";
    }
}

TEST_F(SpriteSheetTest, ASheetThatDoesNotFitItsArtIsSaidAndTheArtRasterised) {
    struct Case {
        const char* what;
        std::function<void(SpriteSheetTest&)> change;
        const char* said;
    };
    const Case cases[] = {
        {"no sheet was made", [](SpriteSheetTest& t) { fs::remove_all(t.sheets()); }, "is missing"},
        {"an SVG file changed", [](SpriteSheetTest& t) { t.write("odd.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="9"><rect width="13" height="9" fill="red"/></svg>)"); }, "'odd.svg' changed"},
        {"an SVG file was added", [](SpriteSheetTest& t) { fs::copy_file(kArt / "walls/wall_2.svg", t.set() / "wall_2.svg"); }, "is stale"},
        {"an SVG file was removed", [](SpriteSheetTest& t) { fs::remove(t.set() / "wall_1.svg"); }, "is stale"},
        {"an SVG file was renamed", [](SpriteSheetTest& t) { fs::rename(t.set() / "wall_1.svg", t.set() / "wall_9.svg"); }, "'wall_9.svg' is not in it"},
        {"the sheet was drawn at another scale", [](SpriteSheetTest& t) { t.pack(2); }, "drawn at scale 2"},
        {"the index is garbage", [](SpriteSheetTest& t) { std::ofstream(t.sheets() / "mix.sheet") << "sprite 1 2 3"; }, "is unreadable"},
        {"the index points outside the picture", [](SpriteSheetTest& t) {
             std::ofstream(t.sheets() / "mix.sheet", std::ios::app) << "sprite 4 4 5000 0 4 4 0000000000000000 far\n"; }, "lies outside the sheet"},
        {"the picture is gone", [](SpriteSheetTest& t) { fs::remove(t.sheets() / "mix.png"); }, "is missing"},
        {"the picture is not a picture", [](SpriteSheetTest& t) { std::ofstream(t.sheets() / "mix.png") << "not a png"; }, "is unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeSet();
        pack();
        c.change(*this);
        h.log().clear();
        SpriteLibrary& lib = library();
        const auto files = SpriteSheetIndex::artFiles(set());
        for (const fs::path& f : files) {
            SpritePtr s = lib.get("mix", f.stem().string());
            EXPECT_FALSE(s->isPlaceholder()) << f;
            EXPECT_EQ(s->pixelWidth(), SvgRaster::size(f.string())->width) << f;
        }
        EXPECT_EQ(lib.names("mix").size(), files.size());
        EXPECT_TRUE(h.log().contains(LogLevel::Plain, "The sprite sheet of the set 'mix' is")) << "said in the log";
        EXPECT_TRUE(h.log().contains(c.said));
        EXPECT_TRUE(h.log().contains("its SVG files are rasterised instead"));
        EXPECT_EQ(h.log().count("The sprite sheet of the set 'mix'"), 1) << "once per set";
    }
}

// Read a share at a time, a sheet gives the sprites it gives read at once,
// whatever the share; a sheet that does not fit its art is refused the same way.
TEST_F(SpriteSheetTest, ASheetReadAShareAtATimeGivesTheSpritesReadAtOnce) {
    pack();
    const auto files = SpriteSheetIndex::artFiles(set());
    std::string why;
    const auto once = SpriteSheetReader::read(sheets(), "mix", files, 1, true, &why);
    ASSERT_TRUE(once) << why;
    for (long long share : {1LL, 700LL, 5000LL, 1LL << 40}) {
        SCOPED_TRACE(share);
        SpriteSheetLoad load(sheets(), "mix", files, 1, true);
        int steps = 0;
        for (long long left = share; !load.step(left); left = share) ASSERT_LT(++steps, 100000);
        ASSERT_TRUE(load.sprites()) << load.why();
        ASSERT_EQ(load.sprites()->size(), once->size());
        for (const auto& [name, sprite] : *once) {
            const SheetSprite& s = load.sprites()->at(name);
            EXPECT_EQ(s.drawnWidth, sprite.drawnWidth) << name;
            EXPECT_TRUE(s.pixels.pixels() == sprite.pixels.pixels()) << name << ": the pixels differ";
        }
        if (share < 5000) {
            EXPECT_GT(steps, 3) << "a small share takes many steps";
        }
    }
    write("odd.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="9"><rect width="13" height="9" fill="red"/></svg>)");
    SpriteSheetLoad stale(sheets(), "mix", SpriteSheetIndex::artFiles(set()), 1, true);
    for (long long left = 700; !stale.step(left); left = 700) {}
    EXPECT_FALSE(stale.sprites());
    EXPECT_NE(stale.why().find("'odd.svg' changed"), std::string::npos) << stale.why();
}

// A set asked for ahead is loaded over the frames after, a share each, and
// is then what a get() of it would have loaded; a get() before it is in
// loads the rest at once; a set whose sheet cannot be read is left to its
// first use, which says so and rasterises the art.
TEST_F(SpriteSheetTest, ASetPreloadedOverFramesIsTheSetAGetLoads) {
    // Enough art for many shares.
    for (const auto& entry : fs::directory_iterator(kArt / "pieces")) fs::copy_file(entry.path(), set() / ("p_" + entry.path().filename().string()));
    pack();
    const auto files = SpriteSheetIndex::artFiles(set());
    SpriteLibrary& lib = library();
    lib.preload("mix");
    ASSERT_TRUE(lib.preloading());
    lib.step();
    EXPECT_EQ(lib.loadedSetCount(), 0) << "the frame that asks does not load";
    int frames = 1;
    while (lib.preloading() && frames < 1000) lib.step(), ++frames;
    EXPECT_GT(frames, 8) << "loaded a share a frame";
    EXPECT_EQ(lib.loadedSetCount(), 1);
    for (const fs::path& f : files) {
        SpritePtr s = lib.get("mix", f.stem().string());
        EXPECT_FALSE(s->isPlaceholder()) << f;
        EXPECT_EQ(s->pixelWidth(), SvgRaster::size(f.string())->width) << f;
    }

    // Asked for again, or for a set that is not there: nothing to do.
    lib.preload("mix");
    lib.preload("no_such_set");
    EXPECT_FALSE(lib.preloading());

    // Wanted halfway: the rest at once.
    SpriteLibrary& again = library();
    again.preload("mix");
    again.step();
    again.step();
    again.step();
    ASSERT_TRUE(again.preloading());
    EXPECT_EQ(again.names("mix").size(), files.size());
    EXPECT_FALSE(again.preloading());
    EXPECT_FALSE(again.get("mix", "odd")->isPlaceholder());

    // A broken sheet: said once, at the first use.
    std::ofstream(sheets() / "mix.png") << "not a png";
    h.log().clear();
    SpriteLibrary& broken = library();
    broken.preload("mix");
    for (int i = 0; i < 5; ++i) broken.step();
    EXPECT_FALSE(broken.preloading());
    EXPECT_FALSE(h.log().contains("sprite sheet")) << "nothing said before the set is used";
    EXPECT_FALSE(broken.get("mix", "odd")->isPlaceholder());
    EXPECT_EQ(h.log().count("The sprite sheet of the set 'mix' is unreadable"), 1);
    h.log().clear();
}

TEST_F(SpriteSheetTest, ABrokenSvgFileFailsThePackingAndLeavesNoSheet) {
    write("broken.svg", "<svg this is not");
    std::string error;
    EXPECT_FALSE(SpriteSheetWriter::write(set(), 1, sheets(), &error));
    EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(sheets() / "mix.sheet"));
}

// A picture the rasteriser cannot hold is refused with a reason, never drawn from a surface with no pixels.
TEST_F(SpriteSheetTest, AnSvgTooLargeOrWithoutASizeIsRefusedWithItsReason) {
    struct Case {
        const char* file;
        const char* svg;
        float scale;
        const char* said;
    };
    const Case cases[] = {
        {"long.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40000" height="1"/>)", 1, "the SVG is too large"},
        {"scaled.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="1"/>)", 100, "the SVG is too large"},
        {"huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" height="9000"/>)", 1, "the SVG is too large"},
        {"sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 1, "the SVG has no size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.svg);
        std::string error;
        EXPECT_FALSE(SvgRaster::render((set() / c.file).string(), c.scale, &error));
        EXPECT_EQ(error, c.said);
    }
}

} // namespace
