// Renderer bounds (the board fits objects into cells by them) and the sprite library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "harness/Harness.hpp"
#include "harness/PlaceholderGuard.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

using namespace engine;

namespace {

// Checks the world sizes that renderers report, and how sprites are found, shared, refused or
// replaced by placeholders. Both fixtures own a Harness, whose engine and graphics the tests reach
// through h and Graphics::get(). The bounds tests build objects, change a transform or a text and
// then ask for bounds() again. The library tests go through lib(), and two of them call
// Graphics::init midway to put another back end in place, so what they read afterwards belongs to
// the new one.
class BoundsTest : public ::testing::Test {
protected:
    SpriteRenderer* sprite(const std::string& set, const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = h.engine().create(name, parent);
        return o->addComponent<SpriteRenderer>(set, name);
    }
    testing_support::Harness h; // null back end: sizes only
};

// The scale is 100 pixels a unit, so 48 px give 0.48 and 52 px give 0.52.
TEST_F(BoundsTest, AtScaleOneTheBoundsAreTheArtSizeInWorldUnits) {
    SpriteRenderer* candy = sprite("pieces", "candy_red");  // 48 x 48 px
    SpriteRenderer* tile = sprite("board", "tile_light");   // 52 x 52 px
    EXPECT_NEAR(candy->bounds().size.x, 0.48f, 1e-5);
    EXPECT_NEAR(candy->bounds().size.y, 0.48f, 1e-5);
    EXPECT_NEAR(tile->bounds().size.x, 0.52f, 1e-5);
    EXPECT_EQ(Graphics::get().kind(), BackendKind::Null) << "sizes need no pixels";
}

// The parent's scale acts on the child's offset as well as its size: x is 1 + 0.5 * 2 = 2. The
// sides are 0.48 * 2 * 1 = 0.96 and 0.48 * 2 * 0.5 = 0.48.
TEST_F(BoundsTest, BoundsFollowPositionScaleParentAndRotation) {
    SceneObject* parent = h.engine().create("parent");
    parent->transform().setPosition({1, 2, 3});
    parent->transform().setLocalScale({2, 2, 1});
    SpriteRenderer* candy = sprite("pieces", "candy_red", parent);
    candy->transform().setLocalPosition({0.5f, 0, 0});
    candy->transform().setLocalScale({1, 0.5f, 1});
    Bounds b = candy->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    EXPECT_NEAR(b.center.y, 2, 1e-5);
    EXPECT_NEAR(b.center.z, 3, 1e-5);
    EXPECT_NEAR(b.size.x, 0.96f, 1e-5);
    EXPECT_NEAR(b.size.y, 0.48f, 1e-5);
    candy->transform().setLocalEulerAngles({0, 0, 90});
    // b is a copy taken before the turn, so the bounds must be fetched again.
    b = candy->bounds();
    EXPECT_NEAR(b.size.x, 0.48f, 1e-4) << "a quarter turn swaps the sides";
    EXPECT_NEAR(b.size.y, 0.96f, 1e-4);
}

// A name without a file and a renderer without a name both measure as a 48 px picture, so layout
// code gets a usable size instead of zero.
TEST_F(BoundsTest, AMissingSpriteStillHasTheNominalPlaceholderSize) {
    testing_support::PlaceholdersExpected placeholders; // the placeholder is what this test is about
    SpriteRenderer* s = sprite("pieces", "not_there");
    EXPECT_TRUE(s->sprite()->isPlaceholder());
    EXPECT_NEAR(s->bounds().size.x, 0.48f, 1e-5);
    SpriteRenderer* none = h.engine().create("empty")->addComponent<SpriteRenderer>();
    EXPECT_NEAR(none->bounds().size.y, 0.48f, 1e-5) << "no sprite set at all";
}

TEST_F(BoundsTest, TextBoundsGrowWithTheTextAndSitByTheAnchor) {
    SceneObject* o = h.engine().create("label");
    auto* t = o->addComponent<TextMesh>("12", 30);
    const float shortWidth = t->bounds().size.x;
    t->setText("12345678");
    // Four times the characters should be near four times the width; 2.5 leaves room for glyphs of
    // unequal width.
    EXPECT_GT(t->bounds().size.x, shortWidth * 2.5f);
    EXPECT_NEAR(t->bounds().center.x, 0, 1e-5) << "middle centre";
    // The anchor names the corner of the text that lies on the object's origin, so LowerLeft puts
    // min() at 0 and UpperRight puts max() there.
    t->setAnchor(TextAnchor::LowerLeft);
    EXPECT_NEAR(t->bounds().min().x, 0, 1e-5);
    EXPECT_NEAR(t->bounds().min().y, 0, 1e-5);
    t->setAnchor(TextAnchor::UpperRight);
    EXPECT_NEAR(t->bounds().max().x, 0, 1e-5);
    EXPECT_NEAR(t->bounds().max().y, 0, 1e-5);
}

class SpriteLibraryTest : public ::testing::Test {
protected:
    testing_support::Harness h;
    // Asks Graphics anew at each call: a reference kept across Graphics::init could belong to the
    // set-up before it.
    SpriteLibrary& lib() { return Graphics::get().sprites(); }
};

TEST_F(SpriteLibraryTest, ASetIsEveryFileOfItsFolder) {
    const auto names = lib().names("pieces");
    EXPECT_NE(std::find(names.begin(), names.end(), "candy_red"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "colour_bomb"), names.end());
    EXPECT_TRUE(lib().has("pieces", "candy_blue"));
    EXPECT_FALSE(lib().has("pieces", "candy_nope"));
    EXPECT_TRUE(lib().hasSet("board"));
    EXPECT_FALSE(lib().hasSet("no_such_set"));
    EXPECT_EQ(lib().get("pieces", "candy_red"), lib().get("pieces", "candy_red")) << "loaded once, shared";
}

// Some of these paths would lead back to a real set, as pieces/../board does to board, so the form
// of the name decides and not whether the folder exists. get() still returns a sprite, never null.
TEST_F(SpriteLibraryTest, SetNamesThatLeaveTheArtFolderAreRefused) {
    testing_support::PlaceholdersExpected placeholders; // the placeholder is what this test is about
    for (const char* bad : {"../art/pieces", "..", "pieces/../board", "/etc", ""}) {
        EXPECT_FALSE(lib().hasSet(bad)) << bad;
        EXPECT_TRUE(lib().get(bad, "candy_red")->isPlaceholder()) << bad;
    }
}

TEST_F(SpriteLibraryTest, RuntimeSpritesComeFromPixelsAndRefuseBadBuffers) {
    testing_support::PlaceholdersExpected placeholders; // the placeholder is what this test is about
    std::vector<uint8_t> px(8 * 4 * 4, 255);
    // The last argument is pixels a unit: 8 / 40 = 0.2 wide and 4 / 40 = 0.1 high. The buffer
    // holds 8 * 4 * 4 = 128 bytes, four a pixel.
    SpritePtr s = lib().fromRgba(8, 4, px.data(), px.size(), 40);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_NEAR(s->worldSize().x, 0.2f, 1e-6);
    EXPECT_NEAR(s->worldSize().y, 0.1f, 1e-6);
    EXPECT_TRUE(lib().fromRgba(8, 4, px.data(), px.size() - 1)->isPlaceholder()) << "short buffer";
    EXPECT_TRUE(lib().fromRgba(0, 4, px.data(), px.size())->isPlaceholder());
    EXPECT_TRUE(lib().fromRgba(8, 4, nullptr, px.size())->isPlaceholder());
    // The claimed size is 40,000,000,000 bytes, more than 32 bits can count, so the check against
    // the 128 bytes held must not wrap.
    EXPECT_TRUE(lib().fromRgba(100000, 100000, px.data(), px.size())->isPlaceholder()) << "claims more than it holds";
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "do not match its size"));
}

TEST_F(SpriteLibraryTest, ABrokenSvgGetsThePlaceholderAndOneWarning) {
    testing_support::PlaceholdersExpected placeholders; // the placeholder is what this test is about
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("render_art_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "set");
    { std::ofstream(dir / "set" / "good.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="30"><rect width="10" height="30" fill="red"/></svg>)"; }
    { std::ofstream(dir / "set" / "bad.svg") << "<svg this is not"; }
    // The streams above are temporaries that close at the end of their statements, so both files
    // are complete before the library looks for them.
    GraphicsOptions o;
    o.artDir = dir.string();
    Graphics::init(h.engine(), BackendKind::Software, o);
    EXPECT_EQ(lib().get("set", "good")->pixelHeight(), 30);
    EXPECT_TRUE(lib().get("set", "bad")->isPlaceholder());
    // Asking a second time must not log again, which the count of 1 below proves.
    lib().get("set", "bad");
    EXPECT_EQ(h.log().count("'bad'"), 1);
    // Graphics goes down before the folder it draws its art from is removed.
    Graphics::shutdown();
    std::filesystem::remove_all(dir);
}

// The renderer gets its sprite under the null back end and keeps it while the software one takes
// over. The sprite is read through r->sprite() after the switch, and its texture must belong to
// the new back end with an id other than 0.
TEST_F(SpriteLibraryTest, ASpriteHeldAcrossAReinitIsMappedToTheNewBackEnd) {
    SceneObject* o = h.engine().create("candy");
    auto* r = o->addComponent<SpriteRenderer>(lib().get("pieces", "candy_red"));
    Graphics::init(h.engine(), BackendKind::Software);
    SpritePtr now = r->sprite();
    ASSERT_TRUE(now->texture());
    EXPECT_TRUE(now->texture()->belongsTo(&Graphics::get().backend()));
    EXPECT_NE(now->texture()->id(), 0u);
}

} // namespace
