// What the software surface shows for known scenes.
#include "RenderFixture.hpp"
#include "harness/PlaceholderGuard.hpp"

#include "platform/render/TextMesh.hpp"

using namespace engine;
using namespace render_test;
using testing_support::RenderSession;

namespace {

// Builds small scenes through the fixture, steps the engine one or more frames, then reads pixels
// back from the software surface. The reference screen is 480 x 800 with y up and 100 pixels to a
// unit, so the world origin lands on (240, 400). Colours are packed as 0xRRGGBBAA. Scene changes
// show only after the next step, so a test sets everything up before stepping. Three tests open a
// second surface of another size, kept alive in a local while its pixels are read.
class PixelTest : public RenderFixture {};

TEST_F(PixelTest, ASpriteFillsItsRectangleAtScaleOneAndNothingElse) {
    // 20 x 20 pixels at the origin: screen x 230..250, y 390..410.
    place("red", solid(kRed), {0, 0, 0});
    h.step();
    // Samples sit a pixel or so inside the edges, then two pixels outside, so a wrong size or a
    // shift of a few pixels fails without testing the edge pixels themselves.
    expectColour(240, 400, kRed);
    expectColour(231, 391, kRed);
    expectColour(249, 409, kRed);
    expectColour(228, 400, kBlack);
    expectColour(240, 412, kBlack);
}

TEST_F(PixelTest, NeighbouringTilesLeaveNoSeamAtAnyOffset) {
    // A board's cells abut exactly; a lost pixel column would show the background between them.
    for (float offset : {0.f, 0.0013f, 0.0049f, 0.0071f}) {
        SceneObject* row = h.engine().create("row");
        for (int i = 0; i < 4; ++i) {
            SceneObject* t = h.engine().create("tile", row);
            // Tiles 52 pixels wide stand 0.52 units apart, so the row spans screen x 136 to 344 at
            // offset 0. The scan from 140 to 339 stays inside it even at the largest shift, 0.71
            // pixels, so a sample that isn't red is a seam, not the row's end.
            t->transform().setLocalPosition({(i - 1.5f) * 0.52f + offset, 0, 0});
            t->addComponent<SpriteRenderer>(solid(kRed, 52, 52));
        }
        h.step();
        int gaps = 0;
        for (int x = 240 - 100; x < 240 + 100; ++x) gaps += at(float(x) + 0.5f, 400) == kRed ? 0 : 1;
        EXPECT_EQ(gaps, 0) << "offset " << offset;
        // The row must go before the next offset; otherwise its tiles would lie behind the new
        // ones and hide a gap.
        h.engine().destroy(row);
        h.step();
    }
}

TEST_F(PixelTest, WorldPositionMovesTheSpriteOnScreenWithYUp) {
    place("red", solid(kRed), {1, 2, 0}); // 100 px a unit: screen (340, 600)
    h.step();
    expectColour(340, 600, kRed);
    expectColour(240, 400, kBlack);
}

TEST_F(PixelTest, TheRedCandyArtIsRedAtItsCentre) {
    SceneObject* o = h.engine().create("candy");
    o->addComponent<SpriteRenderer>("pieces", "candy_red");
    h.step();
    const uint32_t c = at(240, 400);
    EXPECT_GT(int(c >> 24), 180) << RenderSession::hex(c);
    EXPECT_LT(int((c >> 16) & 0xFF), 140) << RenderSession::hex(c);
    // The magenta placeholder (red 255, green 0) would pass both colour checks above, so only the
    // missing warning shows that the real art was found.
    EXPECT_FALSE(h.log().contains(LogLevel::Warning, "placeholder"));
}

// A is red and B is blue, both at the origin, so one pixel tells which was drawn last. The cases
// rank sorting order first, then z (smaller in front), then creation (later on top): order 1 at z
// 5 covers order 0 at z -5.
struct OrderCase {
    const char* what;
    int orderA, orderB;
    float zA, zB;
    bool createBFirst;
    bool aOnTop;
};

class DrawOrderPixels : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderPixels, TheOverlapShowsTheItemThatSortsLast) {
    const OrderCase c = GetParam();
    SpriteRenderer* b = nullptr;
    // Creation order is the last tie-break, so B is made before or after A as the case asks, and
    // the sorting orders are set only once both exist.
    if (c.createBFirst) b = place("B", solid(kBlue), {0, 0, c.zB});
    SpriteRenderer* a = place("A", solid(kRed), {0, 0, c.zA});
    if (!c.createBFirst) b = place("B", solid(kBlue), {0, 0, c.zB});
    a->setSortingOrder(c.orderA);
    b->setSortingOrder(c.orderB);
    h.step();
    expectColour(240, 400, c.aOnTop ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(Keys, DrawOrderPixels,
                         ::testing::Values(OrderCase{"higher sorting order covers, though created first", 2, 1, 0, 0, false, true},
                                           OrderCase{"sorting order beats z", 1, 0, 5, -5, false, true},
                                           OrderCase{"smaller z in front at equal order", 0, 0, -1, 1, false, true},
                                           OrderCase{"larger z behind even when created last", 0, 0, 3, 1, true, false},
                                           OrderCase{"equal keys: the later created on top", 0, 0, 0, 0, true, true},
                                           OrderCase{"equal keys: the earlier created below", 0, 0, 0, 0, false, false}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // The test framework accepts only letters, digits and underscores in
                             // a parameter name, so the case's sentence is converted. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(PixelTest, HalfAlphaBlendsOverWhatIsBehind) {
    place("blue", solid(kBlue), {0, 0, 1});
    place("red", solid(kRed), {0, 0, 0})->setAlpha(0.5f);
    h.step();
    // Half of red 255 over half of blue 255 gives about 128 in both channels; the tolerance of 6
    // leaves room for rounding.
    expectColour(240, 400, 0x800080FFu, 6);
}

TEST_F(PixelTest, ColourTintsTheSprite) {
    place("white", solid(kWhite), {0, 0, 0})->setColor(Color(0, 1, 0));
    h.step();
    expectColour(240, 400, kGreen);
}

TEST_F(PixelTest, FlipXSwapsLeftAndRight) {
    place("plain", halves(kRed, kGreen), {-1, 0, 0});
    place("flipped", halves(kRed, kGreen), {1, 0, 0})->setFlipX(true);
    h.step();
    expectColour(130, 400, kRed);   // plain: left of its centre (140)
    expectColour(150, 400, kGreen); // plain: right
    expectColour(330, 400, kGreen); // flipped: left of its centre (340)
    expectColour(350, 400, kRed);
}

TEST_F(PixelTest, FlipYSwapsTopAndBottom) {
    // Image rows run top to bottom: the first half (red) is the top.
    place("plain", halves(kRed, kGreen, true), {-1, 0, 0});
    place("flipped", halves(kRed, kGreen, true), {1, 0, 0})->setFlipY(true);
    h.step();
    // Screen y runs up, so 410 is above the centre at 400 and shows the image's first rows.
    expectColour(140, 410, kRed);
    expectColour(140, 390, kGreen);
    expectColour(340, 410, kGreen);
    expectColour(340, 390, kRed);
}

TEST_F(PixelTest, UiCameraItemsDrawOverWorldItemsWhateverTheirKeys) {
    SceneObject* uiCamObj = h.engine().create("UI Camera");
    auto* ui = uiCamObj->addComponent<Camera>();
    ui->setDepth(1);
    ui->setCullingMask(Layers::mask(Layers::UI));
    ui->setClearsBackground(false);
    // Within a single camera, this z of -50 and order of 100 would put the red sprite in front.
    // Blue can win only because the camera of greater depth draws later.
    SpriteRenderer* world = place("world", solid(kRed), {0, 0, -50});
    world->setSortingOrder(100);
    SpriteRenderer* widget = place("widget", solid(kBlue), {0, 0, 50});
    widget->gameObject()->setLayer(Layers::UI);
    widget->setSortingOrder(-100);
    h.step();
    expectColour(240, 400, kBlue);
    // Each camera draws only its own layers: one item each.
    EXPECT_EQ(Graphics::get().lastDrawList().size(), 2u);
}

TEST_F(PixelTest, ALowerCameraClearsTheFrameAndAHigherOneDoesNotWipeIt) {
    camera->setBackgroundColor(Color(0, 0, 1));
    SceneObject* second = h.engine().create("Overlay Camera");
    auto* cam2 = second->addComponent<Camera>();
    cam2->setDepth(5);
    // An empty mask leaves this camera nothing to draw, so red at the sampled corner could come
    // only from its clear.
    cam2->setCullingMask(0);
    cam2->setClearsBackground(true);
    cam2->setBackgroundColor(Color(1, 0, 0));
    h.step();
    expectColour(10, 10, kBlue);
}

TEST_F(PixelTest, AClipRectangleHidesWhatLiesOutsideIt) {
    class Clipped : public Renderable {
    public:
        SpritePtr sprite;
        // The quad covers screen x 140 to 340 and y 300 to 500. The clip is given in screen
        // pixels, not world units, and is set on the item addQuad returns.
        void collect(DrawList& out, const Camera&) override {
            DrawItem& d = addQuad(out, sprite, {-1, -1, 2, 2}, Color::white());
            d.clip = Rect{240, 400, 100, 100}; // the upper right quarter of the quad
        }
    };
    SceneObject* o = h.engine().create("clipped");
    o->addComponent<Clipped>()->sprite = solid(kRed);
    h.step();
    expectColour(290, 450, kRed);
    expectColour(190, 450, kBlack);
    expectColour(290, 350, kBlack);
}

TEST_F(PixelTest, HiddenAndDisabledRenderersDrawNothing) {
    SpriteRenderer* hidden = place("hidden", solid(kRed), {-1, 0, 0});
    hidden->gameObject()->setActive(false);
    SpriteRenderer* disabled = place("disabled", solid(kRed), {1, 0, 0});
    disabled->setEnabled(false);
    h.step();
    expectColour(140, 400, kBlack);
    expectColour(340, 400, kBlack);
    // An empty list shows that neither renderer submitted an item, which black pixels alone
    // wouldn't prove.
    EXPECT_EQ(Graphics::get().lastDrawList().size(), 0u);
}

TEST_F(PixelTest, AMissingSpriteShowsAMagentaPlaceholderAndWarnsOnce) {
    testing_support::PlaceholdersExpected placeholders; // the placeholder is what this test is about
    SceneObject* a = h.engine().create("a");
    a->addComponent<SpriteRenderer>("pieces", "no_such_candy");
    SceneObject* b = h.engine().create("b");
    b->transform().setPosition({1, 0, 0});
    b->addComponent<SpriteRenderer>("pieces", "no_such_candy");
    SceneObject* c = h.engine().create("c");
    c->transform().setPosition({-1, 0, 0});
    c->addComponent<SpriteRenderer>("no_such_set", "x");
    // Several frames, and two objects sharing one missing sprite, give a repeated warning the
    // chance to appear; the counts below must still be one for each missing name.
    h.step(3);
    expectColour(240, 400, 0xFF00FFFFu);
    expectColour(340, 400, 0xFF00FFFFu);
    expectColour(140, 400, 0xFF00FFFFu);
    EXPECT_EQ(h.log().count("no_such_candy"), 1);
    EXPECT_EQ(h.log().count("no_such_set"), 1);
}

TEST_F(PixelTest, TextMeshDrawsLightPixelsInsideItsBoundsOnly) {
    SceneObject* o = h.engine().create("label");
    auto* t = o->addComponent<TextMesh>("HELLO", 40);
    t->setBold(true);
    h.step();
    const Bounds b = t->bounds();
    const Vec3 lo = camera->worldToScreenPoint(b.min()), hi = camera->worldToScreenPoint(b.max());
    int lit = 0, litOutside = 0;
    for (int y = 300; y < 500; y += 2)
        for (int x = 100; x < 380; x += 2) {
            const bool bright = ((at(float(x), float(y)) >> 24) & 0xFF) > 128;
            // The bounds were converted to screen coordinates, the same space at() reads, so they
            // compare directly with the sampled x and y.
            const bool inside = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
            (inside ? lit : litOutside) += bright ? 1 : 0;
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(PixelTest, ALargerSurfaceShowsTheSamePictureAtItsScale) {
    RenderSession big(h, BackendKind::Software, [] {
        GraphicsOptions o;
        o.width = 960;
        o.height = 1600;
        return o;
    }());
    place("red", solid(kRed), {0, 0, 0});
    h.step();
    EXPECT_EQ(big.frame().width(), 960);
    // These are reference screen coordinates although the frame is 960 wide: the sprite still ends
    // at x 250, so 249 is red and 251 is background.
    EXPECT_TRUE(RenderSession::isNear(big.pixel(249, 409), kRed)) << RenderSession::hex(big.pixel(249, 409));
    EXPECT_TRUE(RenderSession::isNear(big.pixel(251, 400), kBlack));
}

TEST_F(PixelTest, AWiderSurfaceLetterboxesTheReferenceScreen) {
    RenderSession wide(h, BackendKind::Software, [] {
        GraphicsOptions o;
        o.width = 680; // 100 px bars left and right
        o.height = 800;
        return o;
    }());
    camera->setBackgroundColor(Color(0, 0, 1));
    h.step();
    const Image& f = wide.frame();
    EXPECT_TRUE(RenderSession::isNear(f.pixel(50, 400), kBlack)) << "bar";
    EXPECT_TRUE(RenderSession::isNear(f.pixel(150, 400), kBlue)) << "screen";
    EXPECT_TRUE(RenderSession::isNear(f.pixel(630, 400), kBlack)) << "bar";
    // The 480 pixel screen fits at scale 1 and starts after the 100 pixel bar. Window y runs down
    // and screen y up, so the window's top row maps to 800.
    const Vec2 s = Graphics::get().windowToScreen({100, 0});
    EXPECT_NEAR(s.x, 0, 1e-3);
    EXPECT_NEAR(s.y, 800, 1e-3);
}

TEST_F(PixelTest, TheClearColourAndTheBarsAreExactWhereAMovedSpriteLeaves) {
    // The clear is written straight into the output where a frame redraws
    // only what changed: it must be the camera's colour to the bit and leave
    // the letterbox bars black, in the whole first frame and in the later
    // frames that clear where the sprite was.
    RenderSession wide(h, BackendKind::Software, [] {
        GraphicsOptions o;
        o.width = 680; // 100 px bars left and right
        o.height = 800;
        return o;
    }());
    camera->setBackgroundColor(Color(51 / 255.f, 153 / 255.f, 102 / 255.f));
    constexpr uint32_t kClear = 0x339966FFu;
    SpriteRenderer* red = place("red", solid(kRed, 40, 40), {-2.2f, 0, 0}); // over the left bar's edge
    for (int frame = 0; frame < 4; ++frame) {
        h.step();
        const Image& f = wide.frame();
        // Here pixels are read in output coordinates, where the world origin is at x 340. The
        // centre moves through 120, 170, 220 and 270, and the sprite reaches 20 pixels to either
        // side.
        const float x = 340 + 100 * (-2.2f + 0.5f * float(frame)); // the sprite's centre in the wide frame
        EXPECT_EQ(f.pixel(int(x), 400), kRed) << "frame " << frame;
        for (int sx : {5, 99, 580, 675}) EXPECT_EQ(f.pixel(sx, 400), kBlack) << "bar at " << sx << ", frame " << frame;
        EXPECT_EQ(f.pixel(400, 100), kClear) << "frame " << frame;
        if (frame > 0) {
            // Where the sprite stood a frame ago, now bare.
            const int was = int(x - 50);
            // A step of 50 pixels exceeds the sprite's width of 40, so its old centre is
            // uncovered: in frame 1 the sprite spans 150 to 190 and the sample is at 120.
            EXPECT_EQ(f.pixel(was < 100 ? 100 : was, 400), kClear) << "frame " << frame;
        }
        // Moved after the checks, so the next step has to clear the old place and draw the new
        // one.
        red->gameObject()->transform().setPosition({-2.2f + 0.5f * float(frame + 1), 0, 0});
    }
}

} // namespace
