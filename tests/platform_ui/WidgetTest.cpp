/*
 * Checks labels, sprites, anchors, grids, progress bars and panels, partly by what they report and
 * partly by the draw list of the last frame. Geometry is mostly read straight from the widget,
 * while tests of drawing order and clipping step a frame first, because the draw list shows a
 * change once a frame has been drawn. Several tests judge a kept or shared result by one worked
 * out afresh: a label against a newly made label, a draw item against a walk up its parents. The
 * screen is 480 x 800, with the root's origin at (240, 400).
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace {

using namespace engine;
using testing_support::Harness;
using testing_support::UiInput;

class WidgetTest : public ::testing::Test {
protected:
    Harness h;
    UiInput input{h};
    // Creating a root needs the harness's engine, so this member has to stay below h.
    UIRoot* root = UIRoot::create();
    // Without a parent the object goes under the fixture's root, which gives it a path starting
    // with "UI Root".
    SceneObject* make(const std::string& name, SceneObject* parent = nullptr) {
        return h.engine().create(name, parent ? parent : root->gameObject());
    }
};

// Laid out ahead a share a call (a font readied at a size, the text measured
// at one size), a label's layout is the one it makes itself, and showing the
// text then shapes nothing.
TEST_F(WidgetTest, ALabelLaidOutAheadAShareAtATimeShowsItsTextShapingNothing) {
    const std::string text = "Collect all the stars on this level";
    TextRenderer& tr = Graphics::get().text();
    for (Overflow rule : {Overflow::Shrink, Overflow::Clamp, Overflow::Resize, Overflow::Wrap}) {
        const std::string what = "rule " + std::to_string(int(rule));
        // Sizes no text was measured at yet, one a rule, so each readies its fonts anew.
        const int size = 41 + 3 * int(rule);
        auto* ahead = make("Ahead")->addComponent<Label>("", size);
        ahead->setOverflow(rule);
        ahead->setSize({150, 60});
        int calls = 0;
        // The cap keeps the loop finite if layOutStep never reports that it is done.
        for (bool done = false; !done && calls < 100; ++calls) {
            const long long before = tr.textsMade();
            done = ahead->layOutStep(text);
            // The counter is read around every single call, so a call that shapes two texts fails
            // even if the total is right.
            EXPECT_LE(tr.textsMade() - before, 1) << what << ": more than a share in one call";
        }
        // Shrink has to look for a smaller size that fits the 150 x 60 box, so it is expected to
        // take at least one call more than the other rules.
        EXPECT_GE(calls, rule == Overflow::Shrink ? 4 : 3) << what << ": a font readied, measured, kept";
        const long long before = tr.textsMade();
        ahead->setText(text);
        const std::vector<std::string> lines = ahead->lines();
        // This is checked before the second label is made, as that label's own layout could raise
        // the counter.
        EXPECT_EQ(tr.textsMade(), before) << what << ": shaped again when shown";
        auto* itself = make("Itself")->addComponent<Label>(text, size);
        itself->setOverflow(rule);
        itself->setSize({150, 60});
        EXPECT_EQ(lines, itself->lines()) << what;
        EXPECT_EQ(ahead->printedFontSize(), itself->printedFontSize()) << what;
        EXPECT_EQ(ahead->printedSize(), itself->printedSize()) << what;
    }
}

TEST_F(WidgetTest, LabelOverflowRules) {
    const std::string text = "Collect all the stars on this level";
    auto* shrink = make("Shrink")->addComponent<Label>(text, 40);
    shrink->setSize({150, 60});
    shrink->setOverflow(Overflow::Shrink);
    // At size 40 the text does not fit into 150 x 60, so Shrink has to print it smaller. The
    // limits below allow half a unit over the box.
    EXPECT_LT(shrink->printedFontSize(), 40);
    EXPECT_LE(shrink->printedSize().y, 60.5f);
    EXPECT_LE(shrink->printedSize().x, 150.5f);

    auto* clamp = make("Clamp")->addComponent<Label>(text, 24);
    clamp->setSize({150, 60});
    clamp->setOverflow(Overflow::Clamp);
    EXPECT_EQ(clamp->printedFontSize(), 24);
    // Clamp keeps the font size and drops the lines that do not fit into the height of 60. The
    // count is compared with the same text wrapped at 150 with no limit on height.
    EXPECT_LT(clamp->lines().size(), Graphics::get().text().wrapLines(text, TextStyle{24, false, TextAlign::Left, 150}).size());

    auto* resize = make("Resize")->addComponent<Label>("Score", 24);
    resize->setOverflow(Overflow::Resize);
    resize->lines();
    EXPECT_EQ(resize->lines().size(), 1u);
    // Resize takes the width from the text itself, rounded up to a whole unit.
    EXPECT_NEAR(resize->width(), std::ceil(Graphics::get().text().lineWidth("Score", 24)), 1e-3);

    auto* wrap = make("Wrap")->addComponent<Label>(text, 24);
    wrap->setSize({150, 10});
    wrap->setOverflow(Overflow::Wrap);
    EXPECT_GT(wrap->lines().size(), 1u);
    // Wrap keeps the width of 150 but replaces the height of 10 with that of the wrapped text,
    // rounded up.
    EXPECT_NEAR(wrap->height(), std::ceil(wrap->printedSize().y), 1e-3);
}

// A label that goes back to a text or a size it had reads as a label made
// with that text and size: a layout kept from before is the one it needs.
TEST_F(WidgetTest, LabelShowingATextAgainReadsAsNew) {
    const std::string longText = "Collect all the stars on this level";
    struct Step {
        std::string text;
        Vec2 size;
    };
    // Both texts come back at a size they had before, with other sizes and texts in between. For
    // example, "13" is shown at 150 x 60, then at 40 x 20, and later at each of them again.
    const std::vector<Step> steps = {{"13", {150, 60}},   {longText, {150, 60}}, {"13", {40, 20}},
                                     {longText, {90, 60}}, {"13", {150, 60}},     {longText, {150, 60}},
                                     {"", {150, 60}},      {"13", {40, 20}}};
    for (Overflow rule : {Overflow::Shrink, Overflow::Clamp, Overflow::Resize, Overflow::Wrap}) {
        auto* kept = make("Kept")->addComponent<Label>("", 40);
        kept->setOverflow(rule);
        auto* other = make("Other")->addComponent<Label>("", 40);
        other->setOverflow(rule);
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            // The size is set anew at every step because Resize and Wrap change the label's own
            // size, which would otherwise carry over into the next step.
            kept->setSize(step.size);
            kept->setText(step.text);
            // A second label laid out the other way round shares what the first made.
            other->setText(steps[steps.size() - 1 - i].text);
            other->setSize(steps[steps.size() - 1 - i].size);
            other->lines();
            // A label made for this step alone is the measure. It is given the same rule, text and
            // size, so a difference can only come from what the kept label went through or from a
            // shared layout.
            auto* fresh = make("Fresh")->addComponent<Label>(step.text, 40);
            fresh->setOverflow(rule);
            fresh->setSize(step.size);
            const std::string what = "rule " + std::to_string(int(rule)) + " step " + std::to_string(i);
            EXPECT_EQ(kept->lines(), fresh->lines()) << what;
            EXPECT_EQ(kept->printedFontSize(), fresh->printedFontSize()) << what;
            EXPECT_EQ(kept->printedSize(), fresh->printedSize()) << what;
            EXPECT_EQ(kept->size(), fresh->size()) << what;
        }
    }
}

TEST_F(WidgetTest, LabelShownIntegerIsReadable) {
    auto* l = make("Moves")->addComponent<Label>("25");
    EXPECT_EQ(l->intValue(), 25);
    // The whole text has to be a number: "12a" is not read as 12, nor is "1,200" read as 1200.
    for (const char* notInt : {"1,200", "", "12a", "x"}) {
        l->setText(notInt);
        EXPECT_FALSE(l->intValue().has_value()) << notInt;
    }
    l->setText("-3");
    EXPECT_EQ(l->intValue(), -3);
}

TEST_F(WidgetTest, FilledAndSlicedSpriteGeometry) {
    auto* s = make("Bar")->addComponent<UISprite>("ui", "progress_fill");
    s->setSize({200, 20});
    s->setType(SpriteType::Filled);
    s->setFillAmount(0.25f);
    // The argument is the size of the picture, while the widget is 200 x 20. A quarter of the fill
    // is therefore 50 wide on the widget, starting at its left edge of -100, and 25 wide in the
    // picture.
    auto q = s->quads({100, 10});
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].local.x, -100);
    EXPECT_FLOAT_EQ(q[0].local.w, 50);
    EXPECT_FLOAT_EQ(q[0].region.w, 25);
    // Inverted, the quarter sits at the other end: from 100 - 50 = 50 on the widget and from 100 -
    // 25 = 75 in the picture.
    s->setInvert(true);
    q = s->quads({100, 10});
    EXPECT_FLOAT_EQ(q[0].local.x, 50);
    EXPECT_FLOAT_EQ(q[0].region.x, 75);
    // A quarter of the height of 20 is 5. In the picture rows count from the top, so the bottom
    // quarter starts at 10 - 2.5 = 7.5.
    s->setFillDirection(FillDirection::Vertical);
    s->setInvert(false);
    q = s->quads({100, 10});
    EXPECT_FLOAT_EQ(q[0].local.h, 5);
    EXPECT_FLOAT_EQ(q[0].region.y, 7.5f); // the bottom rows of the picture
    s->setFillDirection(FillDirection::Radial);
    s->setFillAmount(0.5f);
    for (const SpriteQuad& cell : s->quads({100, 10})) EXPECT_GE(cell.local.x, 0) << "half a turn covers the right half only";
    // An empty fill gives no quads at all, not one of zero width.
    s->setFillAmount(0);
    EXPECT_TRUE(s->quads({100, 10}).empty());

    s->setType(SpriteType::Sliced);
    // The borders cut the picture into three by three cells. The middle column takes what the 10
    // on either side leave: 200 - 20 = 180 on the widget and 40 - 20 = 20 in the picture.
    s->setBorder({10, 4, 10, 4});
    q = s->quads({40, 12});
    ASSERT_EQ(q.size(), 9u);
    EXPECT_FLOAT_EQ(q[0].local.w, 10); // corners keep their size
    EXPECT_FLOAT_EQ(q[1].local.w, 180);
    EXPECT_FLOAT_EQ(q[4].region.w, 20);
}

TEST_F(WidgetTest, AlphaMultipliesDownTheTree) {
    SceneObject* dialog = make("Dialog");
    dialog->addComponent<Panel>()->setAlpha(0.5f);
    SceneObject* frame = make("Frame", dialog);
    frame->addComponent<UISprite>("ui", "dialog_frame")->setAlpha(0.5f);
    auto* text = make("Text", frame)->addComponent<Label>("Hi");
    // The label is opaque itself, so the panel's 0.5 and the frame's 0.5 give 0.25. Both kinds of
    // ancestor count, a panel and a plain widget.
    EXPECT_FLOAT_EQ(text->finalAlpha(), 0.25f);
}

TEST_F(WidgetTest, AnchorsFollowTheScreenAndTheSafeArea) {
    auto* top = make("TopBar")->addComponent<UISprite>("ui", "panel_inner");
    top->setSize({100, 60});
    top->setPivot({0.5f, 1});
    WidgetAnchor a;
    a.target = AnchorTarget::SafeArea;
    // The anchor point and the pivot are both at the top centre, so the bar's top edge lies on the
    // top edge of the safe area.
    a.point = {0.5f, 1};
    a.stretchX = true;
    a.insetLeft = a.insetRight = 10;
    top->setAnchor(a);
    // Stretching overrides the width of 100 set above: 480 less 10 on each side is 460.
    EXPECT_FLOAT_EQ(top->width(), 460);
    // Half of the height of 60 below the top at 800. With the notch the top is at 760, which puts
    // the centre at 730.
    EXPECT_NEAR(input.widgetCentre("UI Root/TopBar").y, 770, 1e-3);
    ASSERT_TRUE(Screen::setSafeArea({0, 0, 480, 760})); // a notch of 40 at the top
    h.step();
    EXPECT_NEAR(input.widgetCentre("UI Root/TopBar").y, 730, 1e-3);
    // This area begins at x = 500, beyond the screen's 480, so it is refused.
    EXPECT_FALSE(Screen::setSafeArea({500, 0, 10, 10}));
}

TEST_F(WidgetTest, GridPlacesVisibleChildrenInRows) {
    SceneObject* g = make("Grid");
    auto* grid = g->addComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    for (int i = 0; i < 5; ++i) make("Cell" + std::to_string(i), g);
    // An inactive child takes up no cell, so child 2 moves into the place after child 0.
    g->child(1)->setActive(false);
    grid->reposition();
    // Indexed by child number. The entry for the hidden child 1 is a filler that the loop skips.
    const Vec3 expect[] = {{0, 0, 0}, {}, {100, 0, 0}, {0, -50, 0}, {100, -50, 0}};
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(g->child(i)->transform().localPosition(), expect[i]) << i;
    // In this arrangement maxPerLine counts down a column: child 2 is the second in the first
    // column, and child 3 starts the next one at x = 100.
    grid->arrangement = GridArrangement::Vertical;
    grid->reposition();
    EXPECT_EQ(g->child(2)->transform().localPosition(), (Vec3{0, -50, 0}));
    EXPECT_EQ(g->child(3)->transform().localPosition(), (Vec3{100, 0, 0}));
}

TEST_F(WidgetTest, ProgressBarResizesAPlainForegroundAndRejectsBadValues) {
    SceneObject* barObj = make("Blood");
    barObj->addComponent<UISprite>("ui", "progress_frame")->setSize({80, 13});
    // The sprite is left at its default type and not set to Filled, so the bar shows its value
    // through the sprite's width.
    auto* fg = make("fill", barObj)->addComponent<UISprite>("ui", "progress_fill");
    fg->setSize({80, 13});
    auto* bar = barObj->addComponent<ProgressBar>();
    bar->setForeground(fg);
    // 99 steps make 98 intervals, so 49/98 lies exactly on a step and is not moved by snapping.
    // Half of 80 gives the width of 40.
    bar->setNumberOfSteps(99);
    bar->setValue(49.f / 98.f);
    EXPECT_NEAR(fg->width(), 40, 1e-3);
    // A value that is not a number becomes 0, and 7 is held to the upper end of 1.
    bar->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->value(), 0);
    bar->setValue(7);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // The bar returns to its full 80 after having been narrower, so the full width is not taken
    // from the current one.
    EXPECT_NEAR(fg->width(), 80, 1e-3);
}

TEST_F(WidgetTest, DrawListOrdersWidgetsByDepthAndClipsPanels) {
    SceneObject* list = make("List");
    list->addComponent<Panel>(Vec2{100, 100}, true)->setDepth(2);
    auto* inside = make("Inside", list)->addComponent<UISprite>("ui", "panel_inner");
    inside->setDepth(1);
    auto* back = make("Back")->addComponent<UISprite>("ui", "panel_inner");
    // The depth of 50 is higher than the depth of 1 inside the list, yet this sprite comes first
    // in the draw list, because the list's panel depth counts before widget depth.
    back->setDepth(50);
    h.step();
    const DrawList& dl = Graphics::get().lastDrawList();
    // A missing object must fail here, since a negative index would satisfy the comparison below.
    ASSERT_GE(dl.indexOfObject("Back"), 0);
    EXPECT_LT(dl.indexOfObject("Back"), dl.indexOfObject("Inside"));
    const DrawItem* item = dl.findByObject("Inside");
    ASSERT_TRUE(item && item->clip);
    // The panel is 100 wide around x = 240, so its region starts at 190.
    EXPECT_NEAR(item->clip->x, 190, 1e-3);
    EXPECT_NEAR(item->clip->w, 100, 1e-3);
    EXPECT_FALSE(dl.findByObject("Back")->clip.has_value());
}

// A clipping panel's rectangle is worked out once a frame: moved, scaled or
// with its clip region shifted between frames, what it holds is clipped where
// it stands in each frame, inside a clipping panel above it too.
TEST_F(WidgetTest, MovingClipPanelsClipWhereTheyStandEachFrame) {
    SceneObject* outer = make("Outer");
    outer->addComponent<Panel>(Vec2{200, 200}, true);
    SceneObject* inner = make("Inner", outer);
    auto* innerPanel = inner->addComponent<Panel>(Vec2{60, 60}, true);
    // Larger than the inner region in every frame below, so the panels decide the clip and not the
    // sprite's own size.
    make("Inside", inner)->addComponent<UISprite>("ui", "panel_inner")->setSize({300, 300});
    struct Frame {
        Vec3 outerAt, innerAt;
        float outerScale;
        Vec2 innerShift;
        Rect clip; // screen: the two regions' overlap
    };
    // In the third frame the outer region spans x 170 to 370 and the inner one 320 to 380, which
    // leaves 50. In the last, the outer region ends at y = 450 and the inner one starts at 400 +
    // 60 - 15 = 445, which leaves 5.
    const Frame frames[] = {
        {{0, 0, 0}, {0, 0, 0}, 1, {0, 0}, {210, 370, 60, 60}},
        {{30, -20, 0}, {0, 0, 0}, 1, {0, 0}, {240, 350, 60, 60}},
        {{30, -20, 0}, {80, 0, 0}, 1, {0, 0}, {320, 350, 50, 60}},      // half out of the outer region
        {{30, -20, 0}, {80, 0, 0}, 1, {-40, 0}, {280, 350, 60, 60}},   // shifted back inside
        {{0, 0, 0}, {0, 120, 0}, 0.5f, {0, 0}, {225, 445, 30, 5}},     // both halved: the inner one at the outer top
    };
    for (const Frame& f : frames) {
        outer->transform().setLocalPosition(f.outerAt);
        outer->transform().setLocalScale({f.outerScale, f.outerScale, 1});
        inner->transform().setLocalPosition(f.innerAt);
        // Every value is set in every frame, zeros too, so the shift of the fourth frame does not
        // reach the fifth.
        innerPanel->setClipOffset(f.innerShift);
        h.step();
        const DrawItem* item = Graphics::get().lastDrawList().findByObject("Inside");
        ASSERT_TRUE(item && item->clip);
        EXPECT_NEAR(item->clip->x, f.clip.x, 1e-3) << "outer at " << f.outerAt.x << ", inner at " << f.innerAt.x;
        EXPECT_NEAR(item->clip->y, f.clip.y, 1e-3) << "outer at " << f.outerAt.x << ", inner at " << f.innerAt.x;
        EXPECT_NEAR(item->clip->w, f.clip.w, 1e-3) << "outer at " << f.outerAt.x << ", inner at " << f.innerAt.x;
        EXPECT_NEAR(item->clip->h, f.clip.h, 1e-3) << "outer at " << f.outerAt.x << ", inner at " << f.innerAt.x;
    }
}

// A panel found through its lookup mark: one added after the widgets under it,
// one taken away again, and one on a copied object all clip what they hold.
TEST_F(WidgetTest, PanelsAddedRemovedOrCopiedLaterClipTheirWidgets) {
    SceneObject* list = make("List");
    make("Inside", list)->addComponent<UISprite>("ui", "panel_inner");
    // This frame is drawn while no panel sits on the list, so the later ones must notice that one
    // was added.
    h.step();
    ASSERT_NE(Graphics::get().lastDrawList().findByObject("Inside"), nullptr);
    EXPECT_FALSE(Graphics::get().lastDrawList().findByObject("Inside")->clip.has_value());

    Panel* panel = list->addComponent<Panel>(Vec2{100, 100}, true);
    h.step();
    const DrawItem* clipped = Graphics::get().lastDrawList().findByObject("Inside");
    ASSERT_TRUE(clipped && clipped->clip);
    EXPECT_NEAR(clipped->clip->w, 100, 1e-3);

    SceneObject* copy = h.engine().instantiate(list, root->gameObject());
    // Draw items are looked up by object name, so the copies need names of their own to be told
    // from the originals.
    copy->setName("Copy");
    copy->child(0)->setName("CopyInside");
    h.step();
    const DrawItem* copied = Graphics::get().lastDrawList().findByObject("CopyInside");
    ASSERT_TRUE(copied && copied->clip);
    EXPECT_NEAR(copied->clip->w, 100, 1e-3);

    // Destroys the component and leaves its object in place. Two frames later the widget must
    // still be drawn, now without a clip.
    h.engine().destroy(panel);
    h.step();
    h.step();
    const DrawItem* freed = Graphics::get().lastDrawList().findByObject("Inside");
    ASSERT_NE(freed, nullptr);
    EXPECT_FALSE(freed->clip.has_value());
    // The lookup by mark has to forget the panel too, or a walk up the parents would still find
    // it.
    EXPECT_EQ(list->getMarkedComponent<Panel>(Panel::kLookupMark), nullptr);
}

// What a widget's items get from the panels above it (their order under the
// nearest enabled one, the rectangle the clipping ones leave), found once a
// frame and shared down the tree, is what one walk up from the widget finds,
// bit for bit, frame after frame while panels nested three deep move by
// fractions, stop clipping, are turned off and a widget changes parent.
TEST_F(WidgetTest, ItemsTakeTheOrderAndClipOfOneWalkUpEveryFrame) {
    SceneObject* a = make("A");
    auto* panelA = a->addComponent<Panel>(Vec2{300, 400}, true);
    panelA->setDepth(1);
    SceneObject* plain = make("Plain", a); // no widget of its own
    SceneObject* b = make("B", plain);
    // With fractional sizes, rounding depends on how a result is worked out, which makes the exact
    // comparison below a strict one.
    auto* panelB = b->addComponent<Panel>(Vec2{170.3f, 90.7f}, true);
    panelB->setDepth(3);
    SceneObject* c = make("C", b);
    auto* panelC = c->addComponent<Panel>(Vec2{63.1f, 211.9f}, true);
    panelC->setDepth(5);
    std::vector<UISprite*> sprites;
    // One sprite goes under each level, the one without a panel included, with depths 0 to 3.
    // Their names S0 to S3 differ because items are found by name.
    for (SceneObject* under : {a, plain, b, c}) {
        auto* s = make("S" + std::to_string(sprites.size()), under)->addComponent<UISprite>("ui", "panel_inner");
        s->setDepth(int(sprites.size()));
        s->setSize({250, 250});
        sprites.push_back(s);
    }
    // The holder puts one more object without a panel between this sprite and panel C.
    UISprite* deep = make("Deep", make("Holder", c))->addComponent<UISprite>("ui", "panel_inner");
    sprites.push_back(deep);
    // Compares the draw item of every sprite with a result worked out from the tree as it stands
    // now. It has to run after a frame has been stepped. A failed ASSERT leaves this lambda only,
    // so the remaining sprites of that step are skipped and the test goes on with the next step.
    auto expectOneWalk = [&](const std::string& step) {
        for (UISprite* s : sprites) {
            const DrawItem* item = Graphics::get().lastDrawList().findByObject(s->gameObject()->name());
            ASSERT_NE(item, nullptr) << step;
            const Panel* nearest = nullptr;
            // The walk starts at the sprite's own object and passes over disabled panels, so it
            // stops at the nearest enabled one.
            for (SceneObject* o = s->gameObject(); o && !nearest; o = o->parent())
                if (Panel* p = o->getMarkedComponent<Panel>(Panel::kLookupMark); p && p->enabled()) nearest = p;
            EXPECT_EQ(item->sortingOrder, s->drawOrderUnder(nearest)) << step << ", " << s->gameObject()->name();
            const std::optional<Rect> want = s->clipRect();
            ASSERT_EQ(item->clip.has_value(), want.has_value()) << step << ", " << s->gameObject()->name();
            if (!want) continue;
            // Compared with EXPECT_EQ and not with a tolerance, because the shared result must
            // equal the walk's to the last bit.
            EXPECT_EQ(item->clip->x, want->x) << step << ", " << s->gameObject()->name();
            EXPECT_EQ(item->clip->y, want->y) << step << ", " << s->gameObject()->name();
            EXPECT_EQ(item->clip->w, want->w) << step << ", " << s->gameObject()->name();
            EXPECT_EQ(item->clip->h, want->h) << step << ", " << s->gameObject()->name();
        }
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up: each one stays in force for the steps after it unless a later step
    // undoes it. The order of the entries is therefore part of the test.
    const Step steps[] = {
        {"as made", [] {}},
        {"the top moved by fractions", [&] { a->transform().setLocalPosition({13.37f, -7.71f, 0}); }},
        {"the middle moved and scaled", [&] {
             b->transform().setLocalPosition({41.13f, 17.9f, 0});
             b->transform().setLocalScale({1.13f, 0.87f, 1});
         }},
        {"the innermost moved half out", [&] { c->transform().setLocalPosition({-70.3f, 33.3f, 0}); }},
        {"the middle clips no more", [&] { panelB->setClipping(false); }},
        {"the top turned off", [&] { panelA->setEnabled(false); }},
        {"the top on, the middle clipping again", [&] {
             panelA->setEnabled(true);
             panelB->setClipping(true);
         }},
        {"the deepest moved under the top", [&] { deep->transform().setParent(&plain->transform(), false); }},
        {"the innermost turned off", [&] { panelC->setEnabled(false); }},
        {"all moved at once", [&] {
             a->transform().setLocalPosition({-3.3f, 2.2f, 0});
             c->transform().setLocalPosition({5.5f, -6.6f, 0});
         }},
    };
    for (const Step& s : steps) {
        // The change comes between two frames, so anything kept from the last frame is out of date
        // when the next one is drawn.
        s.change();
        h.step();
        expectOneWalk(s.what);
    }
}

} // namespace
