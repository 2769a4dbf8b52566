/*
 * Checks which widget a screen point hits and which UI roots are in play. The table-driven part
 * builds two overlapping widgets for every row and compares the name of the object hit with the
 * one the row expects. Two single tests probe around one sprite, whose hit area must follow its
 * target flag, size, rotation and scale. The last test reads the list of roots itself, also after
 * the engine that held them has gone. The UI origin lies at screen point (240, 400).
 */
#include <gtest/gtest.h>

#include <string>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::UiInput;

// Two overlapping hittable widgets, A and B, under panels PA and PB; the
// case decides their depths, clipping and visibility.
struct Layout {
    const char* name;
    int panelA, depthA, panelB, depthB;
    bool clipB;        // PB clips to a 50 x 50 box that misses the probe point
    bool hideB;
    bool bOnSecondRoot;
    const char* expected; // "A", "B" or "" (nothing)
};

class UiRaycastCases : public ::testing::TestWithParam<Layout> {
protected:
    Harness h;
    UiInput input{h};
};

// Makes a 200 x 200 sprite centred on its parent's origin, so that A and B both cover the probe
// point unless a case moves or hides one. The target flag has to be set, as a plain sprite is not
// hit.
SceneObject* addWidget(SceneObject* parent, const std::string& name, int depth) {
    SceneObject* o = Engine::get().create(name, parent);
    auto* s = o->addComponent<UISprite>("ui", "panel_inner");
    s->setSize({200, 200});
    s->setDepth(depth);
    s->setRaycastTarget(true);
    return o;
}

TEST_P(UiRaycastCases, PicksTheTopMostHitTarget) {
    const Layout& c = GetParam();
    UIRoot* root = UIRoot::create("UI Root");
    UIRoot* second = c.bOnSecondRoot ? UIRoot::create("Second Root", 1) : root;
    SceneObject* pa = Engine::get().create("PA", root->gameObject());
    pa->addComponent<Panel>(Vec2{480, 800}, false)->setDepth(c.panelA);
    SceneObject* pb = Engine::get().create("PB", second->gameObject());
    auto* pbPanel = pb->addComponent<Panel>(Vec2{480, 800}, c.clipB);
    pbPanel->setDepth(c.panelB);
    if (c.clipB) {
        // Around (-100, -100) the 50 x 50 region covers screen x 115 to 165 and y 275 to 325, so
        // the probe at (240, 400) falls outside it.
        pbPanel->setSize({50, 50});
        pb->transform().setLocalPosition({-100, -100, 0});
    }
    addWidget(pa, "A", c.depthA);
    SceneObject* b = addWidget(pb, "B", c.depthB);
    if (c.clipB) b->transform().setLocalPosition({100, 100, 0}); // B still covers the probe point
    if (c.hideB) b->setActive(false);
    h.step();

    const UIHit hit = UIRaycast::hit({240, 400});
    // No hit turns into an empty name, which a row can expect like any other. Both sides are
    // compared as strings, not as pointers.
    const std::string got = hit ? hit.object()->name() : "";
    EXPECT_EQ(got, c.expected) << c.name;
}

// The rows rank root order first, then panel depth, widget depth and creation order. For example,
// A at panel 2, widget 0 beats B at panel 1, widget 50, yet A at 5 and 5 loses to B at 0 and 0 on
// the second root.
INSTANTIATE_TEST_SUITE_P(Order, UiRaycastCases,
    ::testing::Values(
        Layout{"higher widget depth wins", 0, 1, 0, 2, false, false, false, "B"},
        Layout{"lower widget depth loses", 0, 3, 0, 2, false, false, false, "A"},
        Layout{"panel depth beats widget depth", 2, 0, 1, 50, false, false, false, "A"},
        Layout{"equal depths: created later wins", 0, 0, 0, 0, false, false, false, "B"},
        Layout{"inactive widget is skipped", 0, 0, 0, 5, false, true, false, "A"},
        Layout{"clipped away part is not hit", 0, 0, 0, 5, true, false, false, "A"},
        Layout{"second root is above the first", 5, 5, 0, 0, false, false, true, "B"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(UiRaycast, PlainPicturesAreNotHitTargetsButBlockersAre) {
    Harness h;
    UiInput input{h};
    UIRoot* root = UIRoot::create();
    SceneObject* pic = Engine::get().create("Picture", root->gameObject());
    auto* s = pic->addComponent<UISprite>("ui", "panel_inner");
    s->setSize({100, 100});
    h.step();
    EXPECT_FALSE(UIRaycast::isOverUI({240, 400}));
    s->setRaycastTarget(true);
    // No frame is stepped after the flag changes, so the hit test has to see it at once.
    EXPECT_TRUE(UIRaycast::isOverUI({240, 400}));
    EXPECT_FALSE(UIRaycast::isOverUI({240, 460})); // outside its 100 x 100
}

TEST(UiRaycast, FollowsScaleAndRotationOfTheWidget) {
    Harness h;
    UiInput input{h};
    UIRoot* root = UIRoot::create();
    SceneObject* bar = Engine::get().create("Bar", root->gameObject());
    auto* s = bar->addComponent<UISprite>("ui", "panel_inner");
    s->setSize({200, 20});
    s->setRaycastTarget(true);
    bar->transform().setLocalEulerAngles({0, 0, 90}); // now 20 wide, 200 high
    h.step();
    // 80 above the centre is inside the turned bar, which reaches 100 up, but would miss the
    // unturned one, which reaches 10. The point 80 to the right is the reverse.
    EXPECT_TRUE(UIRaycast::isOverUI({240, 480}));
    EXPECT_FALSE(UIRaycast::isOverUI({320, 400}));
    // The scale works on the bar's own y axis before the turn, so its 20 becomes 60 across the
    // screen. The probe 25 to the right is within the new half width of 30 and beyond the old 10.
    bar->transform().setLocalScale({1, 3, 1}); // 60 wide
    EXPECT_TRUE(UIRaycast::isOverUI({265, 400}));
}

} // namespace

namespace {

// The roots that take taps and place flights: shown and enabled ones only, the
// top-most first, and none of a scene gone.
TEST(UIRootList, HoldsTheShownRootsTopMostFirst) {
    std::vector<std::string> names;
    {
        Harness h;
        UIRoot* main = UIRoot::create("Main", 0);
        UIRoot::create("Top", 2);
        UIRoot::create("Middle", 1);
        UIRoot* hidden = UIRoot::create("Hidden", 3);
        UIRoot* off = UIRoot::create("Off", 4);
        UIRoot* going = UIRoot::create("Going", 5);
        hidden->gameObject()->setActive(false);
        off->setEnabled(false);
        // The root must leave the list as soon as destroy is called, since the list is read before
        // the next frame is stepped.
        Engine::get().destroy(going->gameObject());
        for (UIRoot* r : UIRoot::all()) names.push_back(r->gameObject()->name());
        // The main root is the one made with order 0, although it comes last in a list that starts
        // with the top-most.
        EXPECT_EQ(UIRoot::main(), main);
        EXPECT_EQ(names, (std::vector<std::string>{"Top", "Middle", "Main"}));
        h.step();
        EXPECT_EQ(UIRoot::all().size(), 3u) << "the destroyed root stays gone";
    }
    // With the scene's engine gone, so are its roots.
    Harness again;
    // The list is reached through static calls, so roots of the engine destroyed with the inner
    // block must not show up under the new one.
    EXPECT_TRUE(UIRoot::all().empty());
    EXPECT_EQ(UIRoot::main(), nullptr);
}

} // namespace
