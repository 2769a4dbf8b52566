// A faded picture of one colour stretched over the whole screen (a dialog's
// veil) with an opaque panel moving over it: every frame drawn where it
// changed is the frame drawing every quad gives, and the veil is blended as
// its colour, without a copy of it at its size.
#include "RenderFixture.hpp"

#include "platform/render/SdlRendererBackend.hpp"

using namespace engine;
using namespace render_test;
using testing_support::RenderSession;

namespace {

TEST_F(RenderFixture, AVeilUnderAMovingOpaquePanelIsDrawnAsDrawingEveryQuadDrawsIt) {
    auto& backend = dynamic_cast<SdlRendererBackend&>(Graphics::get().backend());
    place("under", halves(kRed, kGreen, false, 480), {0, 0, 0})->setSortingOrder(0);
    // A pale picture of one colour stretched past the screen's edges, faded and tinted dark.
    SpriteRenderer* veil = place("veil", solid(0xFFF4E4FFu), {0, 0, 0});
    veil->gameObject()->transform().setLocalScale({30, 50, 1});
    veil->setColor(Color(0.08f, 0.02f, 0.12f, 0.7f));
    veil->setSortingOrder(1);
    veil->gameObject()->setActive(false);
    // The panel at its own size, opaque, over the veil and over part of what it dims.
    SpriteRenderer* panel = place("panel", solid(kWhite, 300, 200), {0, 1.5f, 0});
    panel->setSortingOrder(2);
    panel->gameObject()->setActive(false);
    h.step(3);

    int frames = 0, mismatches = 0;
    int64_t madeByFrames = 0, afterPlain = backend.texturesCreated();
    bool check = false;
    h.engine().addPhaseHook(FramePhase::Draw, [&] {
        if (!check) return;
        madeByFrames += backend.texturesCreated() - afterPlain;
        const Image drawn = *Graphics::get().readPixels();
        backend.setPartialRedraw(false);
        Graphics::get().renderFrame();
        backend.setPartialRedraw(true);
        afterPlain = backend.texturesCreated();
        ++frames;
        mismatches += Graphics::get().readPixels()->pixels() == drawn.pixels() ? 0 : 1;
    });
    check = true;
    veil->gameObject()->setActive(true);
    panel->gameObject()->setActive(true);
    for (int i = 0; i < 30; ++i) {
        panel->gameObject()->transform().setPosition({0, 1.5f - 0.05f * float(i + 1), 0});
        h.step();
    }
    check = false;
    EXPECT_EQ(mismatches, 0) << "frames that differ from drawing every quad, of " << frames;
    EXPECT_EQ(madeByFrames, 0) << "pictures made for the veil and the panel";
    // The veil's colour tinted (20, 4, 27) at alpha 179, over red: 20 * 179 / 255 + 255 * 76 / 255 = 90 of red.
    EXPECT_TRUE(RenderSession::isNear(at(50, 400), 0x5A0212FFu, 1)) << "the red half dimmed beside the panel: " << RenderSession::hex(at(50, 400));
    expectColour(240, 400, kWhite, 0);
}

} // namespace
