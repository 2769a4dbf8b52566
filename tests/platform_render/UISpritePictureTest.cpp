// A picture widget shows a picture made at run time (a downloaded picture):
// upright over its rectangle, cut like a set's sprite when filled, and gone
// again once a set's sprite is named.
#include "RenderFixture.hpp"

#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

using namespace engine;
using namespace render_test;

namespace {

class UISpritePicture : public RenderFixture {
protected:
    UISprite* widget(Vec2 size = {100, 100}) {
        UIRoot* root = UIRoot::create("UI Root");
        SceneObject* panel = h.engine().create("Panel", root->gameObject());
        panel->addComponent<Panel>(Vec2{480, 800}, false);
        auto* s = h.engine().create("Picture", panel)->addComponent<UISprite>();
        s->setSize(size);
        return s;
    }
};

TEST_F(UISpritePicture, APictureIsDrawnUprightOverTheWidget) {
    UISprite* s = widget();
    s->setSprite(halves(kRed, kBlue, /*vertical=*/true, 8)); // red top, blue bottom, 8 px stretched to 100
    h.step();
    EXPECT_TRUE(s->showsPicture());
    EXPECT_EQ(s->spriteSet(), "");
    EXPECT_EQ(s->spriteName(), "runtime");
    // The surface's y counts up from the bottom: the top half is above 400.
    expectColour(240, 435, kRed);
    expectColour(240, 365, kBlue);
    expectColour(240, 300, kBlack); // nothing beyond the widget
    expectColour(300, 400, kBlack);

    s->setSprite(halves(kGreen, kWhite, false, 8)); // replaced: green left, white right
    h.step();
    expectColour(205, 400, kGreen);
    expectColour(275, 400, kWhite);
}

TEST_F(UISpritePicture, AFilledPictureShowsOnlyItsPart) {
    UISprite* s = widget();
    s->setSprite(halves(kRed, kBlue, false, 40));
    s->setType(SpriteType::Filled);
    s->setFillAmount(0.5f);
    h.step();
    expectColour(210, 400, kRed);
    expectColour(270, 400, kBlack); // the right half is cut off, not squeezed in
}

TEST_F(UISpritePicture, NamingASetSpriteOrNoPictureDropsIt) {
    UISprite* s = widget();
    s->setSprite(solid(kRed, 4, 4));
    h.step();
    expectColour(240, 400, kRed);

    s->setSprite(nullptr);
    h.step();
    EXPECT_FALSE(s->showsPicture());
    EXPECT_EQ(s->sprite(), nullptr);
    expectColour(240, 400, kBlack);

    s->setSprite(solid(kRed, 4, 4));
    s->setSprite("ui", "panel_inner"); // a cream box
    h.step();
    EXPECT_FALSE(s->showsPicture());
    EXPECT_EQ(s->spriteName(), "panel_inner");
    EXPECT_FALSE(s->sprite()->isRuntime());
    EXPECT_NE(at(240, 400), kRed);
    EXPECT_NE(at(240, 400), kBlack);
}

} // namespace
