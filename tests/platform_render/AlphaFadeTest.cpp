// Fades drive what is drawn: a sprite, a text and a widget fade on the
// software surface, children with them (a widget's children once, through
// the alpha they inherit; sprites' children when the fade includes them).
#include "RenderFixture.hpp"

#include "platform/render/TextMesh.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

using namespace engine;
using namespace render_test;
using testing_support::RenderSession;

namespace {

class AlphaFade : public RenderFixture {
protected:
    int red(float sx, float sy) { return int(at(sx, sy) >> 24); }
    void fade(SceneObject* o, float to, bool children) {
        Tween::fadeTo(o, TweenArgs().alpha(to).time(1).easing("linear").includeChildren(children));
    }
};

TEST_F(AlphaFade, ASpriteAndItsChildFadeOutOverTheTween) {
    SpriteRenderer* parent = place("parent", solid(kRed), {0, 0, 0});
    place("child", solid(kRed), {1, 0, 0}, parent->gameObject());
    h.step();
    ASSERT_EQ(red(240, 400), 255);
    fade(parent->gameObject(), 0, true);
    h.stepSeconds(0.5);
    EXPECT_NEAR(red(240, 400), 128, 16) << "half way, half the colour";
    EXPECT_NEAR(red(340, 400), 128, 16) << "the child fades with it";
    h.stepSeconds(0.6);
    expectColour(240, 400, kBlack);
    expectColour(340, 400, kBlack);
}

TEST_F(AlphaFade, AFadeWithoutChildrenLeavesTheChildAlone) {
    SpriteRenderer* parent = place("parent", solid(kRed), {0, 0, 0});
    place("child", solid(kRed), {1, 0, 0}, parent->gameObject());
    fade(parent->gameObject(), 0, false);
    h.stepSeconds(1.1);
    expectColour(240, 400, kBlack);
    expectColour(340, 400, kRed);
}

TEST_F(AlphaFade, ATextFades) {
    SceneObject* o = h.engine().create("text");
    auto* t = o->addComponent<TextMesh>();
    t->setText("WWWW");
    t->setColor(Color(1, 0, 0, 1));
    h.step();
    int before = 0;
    for (int x = 200; x < 280; ++x) before = std::max(before, red(float(x), 400));
    ASSERT_GT(before, 200) << "the text is drawn in red";
    fade(o, 0, true);
    h.stepSeconds(1.1);
    int after = 0;
    for (int x = 200; x < 280; ++x) after = std::max(after, red(float(x), 400));
    EXPECT_LT(after, 8);
}

// A widget and its child: the child shows the parent's fade through the alpha
// it inherits, once (half, not a quarter, half way).
TEST_F(AlphaFade, AWidgetFadesWithItsChildrenOnce) {
    UIRoot* root = UIRoot::create("UI Root");
    SceneObject* panel = h.engine().create("Panel", root->gameObject());
    panel->addComponent<Panel>(Vec2{480, 800}, false);
    SceneObject* box = h.engine().create("Box", panel);
    auto* boxSprite = box->addComponent<UISprite>("ui", "panel_inner"); // a cream box: red where tinted red
    boxSprite->setSize({100, 100});
    boxSprite->setColor(Color(1, 0, 0, 1));
    SceneObject* inner = h.engine().create("Inner", box);
    inner->transform().setLocalPosition({0, 150, 0});
    auto* innerSprite = inner->addComponent<UISprite>("ui", "panel_inner");
    innerSprite->setSize({100, 100});
    innerSprite->setColor(Color(1, 0, 0, 1));
    h.step();
    ASSERT_EQ(red(240, 400), 255) << RenderSession::hex(at(240, 400));
    ASSERT_EQ(red(240, 550), 255);
    fade(box, 0, true);
    h.stepSeconds(0.5);
    EXPECT_NEAR(red(240, 400), 128, 16);
    EXPECT_NEAR(red(240, 550), 128, 16) << "the child at its parent's alpha, not faded twice";
    h.stepSeconds(0.6);
    expectColour(240, 400, kBlack);
    expectColour(240, 550, kBlack);
}

// A widget shows the alpha of every widget above it, through objects that are
// no widgets, as it stands in the frame drawn: a change above shows at once.
TEST_F(AlphaFade, AWidgetShowsTheAlphaOfEveryWidgetAboveIt) {
    UIRoot* root = UIRoot::create("UI Root");
    SceneObject* panel = h.engine().create("Panel", root->gameObject());
    auto* outer = panel->addComponent<Panel>(Vec2{480, 800}, false);
    SceneObject* plain = h.engine().create("Plain", panel); // no widget of its own
    SceneObject* box = h.engine().create("Box", plain);
    auto* boxWidget = box->addComponent<Widget>(Vec2{10, 10});
    auto* sprite = h.engine().create("Sprite", box)->addComponent<UISprite>("ui", "panel_inner");
    sprite->setSize({100, 100});
    sprite->setColor(Color(1, 0, 0, 1));
    struct Case {
        float outer, box, own;
    };
    for (const Case c : {Case{0.5f, 0.5f, 1}, Case{1, 0.5f, 1}, Case{1, 1, 0.5f}, Case{0.5f, 1, 0.5f}, Case{1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.outer) + " x " + std::to_string(c.box) + " x " + std::to_string(c.own));
        outer->setAlpha(c.outer);
        boxWidget->setAlpha(c.box);
        sprite->setAlpha(c.own);
        h.step();
        EXPECT_NEAR(red(240, 400), 255 * c.outer * c.box * c.own, 3);
        EXPECT_NEAR(sprite->finalAlpha(), c.outer * c.box * c.own, 1e-6f);
    }
}

} // namespace
