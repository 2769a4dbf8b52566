// The draw list that the null back end still builds: what logic tests can read.
#include <gtest/gtest.h>

#include <functional>

#include "harness/Harness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/NullBackend.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        SceneObject* c = h.engine().create("Main Camera");
        c->setTag("MainCamera");
        c->transform().setPosition({0, 0, -10});
        c->addComponent<Camera>();
    }
    SpriteRenderer* sprite(const std::string& name, Vec3 at, int order = 0) {
        SceneObject* o = h.engine().create(name);
        o->transform().setPosition(at);
        auto* s = o->addComponent<SpriteRenderer>("pieces", "candy_blue");
        s->setSortingOrder(order);
        return s;
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (auto& item : Graphics::get().lastDrawList().items()) names.push_back(item.owner->gameObject()->name());
        return names;
    }
    testing_support::Harness h;
};

TEST_F(DrawListTest, TheNullBackEndSortsWhatItWouldDraw) {
    // Board depths relative to the board object (cell size s = 4): a front panel
    // -(5+s), pieces 0, walls s+2, back panels +(5+s), the default tile +(10+s).
    sprite("tile", {0, 0, 14});
    sprite("front panel", {0, 0, -9});
    sprite("piece", {0, 0, 0});
    sprite("back panel", {0, 0, 9});
    sprite("wall", {0, 0, 6});
    sprite("hud", {0, 0, 50}, 5);
    h.step();
    EXPECT_EQ(Graphics::get().kind(), BackendKind::Null);
    EXPECT_EQ(order(), (std::vector<std::string>{"tile", "back panel", "wall", "piece", "front panel", "hud"}));
    EXPECT_EQ(static_cast<NullBackend&>(Graphics::get().backend()).quadCount(), 6);
    EXPECT_EQ(Graphics::get().lastDrawList().indexOfObject("piece"), 3);
}

TEST_F(DrawListTest, OrdersOfEitherSignAndEqualDepthsKeepTheirRules) {
    // Lower sorting orders first, negative ones before zero; within one
    // order the larger z first; -0 and +0 are one depth, so those two keep
    // their creation order, as do two at the same place.
    sprite("minus zero", {0, 0, -0.f}, 2);
    sprite("plus zero", {0, 0, 0.f}, 2);
    sprite("far", {0, 0, 5}, -3);
    sprite("near", {0, 0, -5}, -3);
    sprite("same a", {0, 0, 1});
    sprite("same b", {0, 0, 1});
    sprite("behind", {0, 0, 7});
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"far", "near", "behind", "same a", "same b", "minus zero", "plus zero"}));
}

TEST_F(DrawListTest, ARendererScaledToNothingIsLeftOutUntilItGrows) {
    SpriteRenderer* gone = sprite("gone", {0, 0, 0});
    SpriteRenderer* flat = sprite("flat", {1, 0, 0});
    sprite("shown", {-1, 0, 0});
    gone->transform().setLocalScale({0, 0, 1});
    flat->transform().setLocalScale({0, 1, 1});
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(static_cast<NullBackend&>(Graphics::get().backend()).quadCount(), 1);
    gone->transform().setLocalScale({0.01f, 0.01f, 1});
    flat->transform().setLocalScale({1, 1, 1});
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"gone", "flat", "shown"}));
}

// A frame collects the same items as the last in the same order, but one
// changes its place in the order (a piece lifted in front, a panel sent
// back, one that moves behind another): the list is sorted anew each time.
TEST_F(DrawListTest, AnOrderThatChangesFromFrameToFrameIsSortedAnew) {
    SpriteRenderer* a = sprite("a", {0, 0, 3});
    SpriteRenderer* b = sprite("b", {0, 0, 2});
    sprite("c", {0, 0, 1});
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"}));
    h.step(); // the same order again
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "c"}));
    a->gameObject()->transform().setPosition({0, 0, 0}); // a in front
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "a"}));
    b->setSortingOrder(1); // b on top of all
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"c", "a", "b"}));
    a->gameObject()->setActive(false); // one item fewer
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"c", "b"}));
    a->gameObject()->setActive(true);
    a->gameObject()->transform().setPosition({0, 0, 5}); // back behind c
    h.step();
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(DrawListTest, ItemsCarryTheirScreenRectangle) {
    sprite("piece", {1, -1, 0});
    h.step();
    const DrawItem* item = Graphics::get().lastDrawList().findByObject("piece");
    ASSERT_NE(item, nullptr);
    const Rect r = item->screenBounds();
    EXPECT_NEAR(r.x, 340 - 24, 1e-3);
    EXPECT_NEAR(r.y, 300 - 24, 1e-3);
    EXPECT_NEAR(r.w, 48, 1e-3);
    EXPECT_EQ(item->camera, 0);
}

// From frame to frame each item lies where its camera shows its corners,
// whatever moved: the camera, the item, its size, which camera collects the
// item at a place in the order (two items alike, one for each of two cameras
// that show them apart), and an item coming back after a frame away while
// its camera moved.
TEST_F(DrawListTest, ItemsLieWhereTheirCameraShowsThemWhateverMovedSinceTheLastFrame) {
    SceneObject* otherCam = h.engine().create("Other Camera");
    otherCam->transform().setPosition({2, 1, -10});
    Camera* other = otherCam->addComponent<Camera>();
    other->setDepth(1);
    other->setClearsBackground(false);
    other->setCullingMask(Layers::mask(Layers::UI));
    SpriteRenderer* seen = sprite("seen by the main camera", {1, -1, 0});
    SpriteRenderer* alike = sprite("seen by the other", {1, -1, 0});
    alike->gameObject()->setLayer(Layers::UI);
    Camera* main = Camera::main();
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"the first frame", [] {}},
        {"nothing", [] {}},
        {"the main camera moved", [&] { main->transform().setPosition({0.5f, 0, -10}); }},
        {"the item moved", [&] { seen->transform().setPosition({-1, 2, 0}); }},
        {"the item grown", [&] { seen->transform().setLocalScale({2, 2, 1}); }},
        {"the camera's view grown", [&] { main->setOrthographicSize(6); }},
        {"back where they were", [&] {
             main->setOrthographicSize(4), main->transform().setPosition({0, 0, -10});
             seen->transform().setLocalScale({1, 1, 1}), seen->transform().setPosition({1, -1, 0});
         }},
        {"the first item gone, the other collected in its place", [&] { seen->gameObject()->setActive(false); }},
        {"the other camera moved", [&] { otherCam->transform().setPosition({-2, 0, -10}); }},
        {"the first item back", [&] { seen->gameObject()->setActive(true); }},
    };
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (const auto& step : steps) {
        step.change();
        h.step();
        const std::vector<DrawItem>& items = Graphics::get().lastDrawList().items();
        EXPECT_EQ(items.size(), seen->gameObject()->activeSelf() ? 2u : 1u) << step.what;
        for (const DrawItem& item : items) {
            ASSERT_GE(item.camera, 0);
            const Camera& cam = *cameras[size_t(item.camera)];
            EXPECT_EQ(&cam, item.owner.get() == seen ? main : other) << step.what;
            const Rect& l = item.local;
            const Vec3 corners[4] = {{l.x, l.y, 0}, {l.x + l.w, l.y, 0}, {l.x + l.w, l.y + l.h, 0}, {l.x, l.y + l.h, 0}};
            for (int k = 0; k < 4; ++k) {
                const Vec3 at = cam.worldToScreenPoint(item.owner->transform().worldMatrix().transformPoint(corners[k]));
                EXPECT_EQ(item.screen[k], (Vec2{at.x, at.y})) << step.what << ", corner " << k;
            }
        }
    }
}

TEST_F(DrawListTest, ADestroyedRendererLeavesTheListAtTheEndOfItsFrame) {
    SpriteRenderer* s = sprite("piece", {0, 0, 0});
    h.step();
    EXPECT_EQ(Graphics::get().lastDrawList().size(), 1u);
    h.engine().destroy(s->gameObject());
    h.step(); // still drawn in the frame of its destruction
    h.step();
    EXPECT_EQ(Graphics::get().lastDrawList().size(), 0u);
}

TEST_F(DrawListTest, TextItemsKeepTheirTextAndStyle) {
    SceneObject* o = h.engine().create("label");
    auto* t = o->addComponent<TextMesh>("x 3", 28);
    t->setBold(true);
    h.step();
    const DrawItem* item = Graphics::get().lastDrawList().findByObject("label");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Text);
    ASSERT_TRUE(item->text);
    EXPECT_EQ(*item->text, "x 3");
    EXPECT_TRUE(item->style.bold);
    EXPECT_EQ(item->style.fontSize, 28);
}

TEST_F(DrawListTest, WithoutACameraNothingIsListed) {
    h.engine().findObjectOfType<Camera>()->gameObject()->setActive(false);
    sprite("piece", {0, 0, 0});
    h.step();
    EXPECT_EQ(Graphics::get().lastDrawList().size(), 0u);
}

} // namespace
