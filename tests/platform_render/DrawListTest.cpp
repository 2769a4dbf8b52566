// The draw list that the null back end still builds: what logic tests can read.
#include <gtest/gtest.h>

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
