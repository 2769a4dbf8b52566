// Screenshots on disk and the screen read-back.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.hpp"
#include "platform/io/ImageCapture.hpp"
#include "platform/io/ImageCodec.hpp"

using namespace engine;
using namespace render_test;
using testing_support::RenderSession;

namespace {

// Draws squares of known colour and checks them on both ways out: saved to a file whose bytes are
// sniffed and decoded again, and read back in memory through ImageCapture. A test steps the
// harness before it saves or reads, so that there is a drawn frame to take. Files go to a
// temporary folder that the fixture makes and removes.
std::vector<uint8_t> readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class ScreenshotTest : public RenderFixture {
protected:
    ScreenshotTest() {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("render_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~ScreenshotTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

struct ShotCase {
    const char* file;
    ImageFormat format;
    // PNG is lossless and must match exactly, at 0; JPEG shifts colours, so its cases allow 40.
    int tolerance;
};

class ScreenshotFormats : public ScreenshotTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ScreenshotFormats, TheFileDecodesToTheFrame) {
    const ShotCase c = GetParam();
    // At 100 pixels per unit, x = -1 centres this square on column 240 - 100 = 140, covering 90 to
    // 190; the green one covers 290 to 390.
    place("red", solid(kRed, 100, 100), {-1, 0, 0});
    place("green", solid(kGreen, 100, 100), {1, 0, 0});
    h.step();
    const auto path = dir / c.file;
    ASSERT_TRUE(Graphics::get().saveScreenshot(path.string()));
    const auto bytes = readFile(path);
    // The format is told from the bytes, so a file merely named .jpg would fail; SHOT.JPEG covers
    // an upper-case extension.
    EXPECT_EQ(ImageCodec::sniff(bytes.data(), bytes.size()), c.format);
    std::string error;
    auto img = ImageCodec::decode(bytes, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width(), 480);
    EXPECT_EQ(img->height(), 800);
    // Output rows run top to bottom: screen (140, 400) is row 400.
    EXPECT_TRUE(RenderSession::isNear(img->pixel(140, 400), kRed, c.tolerance)) << RenderSession::hex(img->pixel(140, 400));
    EXPECT_TRUE(RenderSession::isNear(img->pixel(340, 400), kGreen, c.tolerance));
    EXPECT_TRUE(RenderSession::isNear(img->pixel(10, 10), kBlack, c.tolerance));
}

INSTANTIATE_TEST_SUITE_P(Formats, ScreenshotFormats,
                         ::testing::Values(ShotCase{"shot.png", ImageFormat::Png, 0}, ShotCase{"shot.jpg", ImageFormat::Jpeg, 40},
                                           ShotCase{"SHOT.JPEG", ImageFormat::Jpeg, 40}));

TEST_F(ScreenshotTest, BadNamesAndFoldersFailWithAnErrorAndWriteNothing) {
    h.step();
    EXPECT_FALSE(Graphics::get().saveScreenshot((dir / "shot.bmp").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.bmp"));
    EXPECT_FALSE(Graphics::get().saveScreenshot((dir / "no" / "such" / "folder.png").string()));
    EXPECT_GE(h.log().count("No screenshot"), 2);
}

TEST_F(ScreenshotTest, TheNullBackEndHasNoPixelsToSave) {
    // This second session puts the null back end behind Graphics::get() until the test ends.
    RenderSession null(h, BackendKind::Null);
    h.step();
    EXPECT_FALSE(Graphics::get().readPixels());
    EXPECT_FALSE(Graphics::get().saveScreenshot((dir / "null.png").string()));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "null back end"));
}

TEST_F(ScreenshotTest, ScreenReadBackTakesScreenRectanglesBottomUp) {
    place("red", solid(kRed, 40, 40), {0, 0, 0});       // screen 220..260 x 380..420
    place("green", solid(kGreen, 40, 40), {0, 3.8f, 0}); // near the top: y 760..800
    h.step();
    auto centre = ImageCapture::read(230, 390, 20, 20);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->pixel(10, 10), kRed);
    // Rows 770 to 790 counted from the bottom lie inside the green square; counted from the top
    // they would hold only background.
    auto top = ImageCapture::read(230, 770, 20, 20);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->pixel(0, 0), kGreen) << "row 0 is the top of the rectangle";
    auto whole = ImageCapture::read(0, 0, 480, 800);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pixel(240, 400), kRed);
    // Columns 400 to 500 pass the 480 wide screen, and the read is refused whole instead of cut to
    // fit.
    EXPECT_FALSE(ImageCapture::read(400, 0, 100, 10)) << "outside the screen";
}

TEST_F(ScreenshotTest, TheReaderGoesAwayWithTheBackEnd) {
    EXPECT_TRUE(ImageCapture::hasReader());
    Graphics::shutdown();
    EXPECT_FALSE(ImageCapture::hasReader());
}

} // namespace
