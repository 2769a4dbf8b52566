#include "content/scenes/GuideOverlay.hpp"

#include "content/scenes/LevelHudKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "tutorial/GuideManager.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

const Look kBubbleText{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Color kShade(0.05f, 0.02f, 0.10f, 0.78f);

// A dark veil piece (UI units, centre and size); taps go through it.
void shade(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
    UISprite* s = sprite(name, parent, "ui", "panel_inner", pos, size, 0);
    s->setColor(kShade);
}

// A text bubble with its label; returns the bubble, the label through `label`.
SceneObject* bubble(const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, SceneObject*& labelOut) {
    UISprite* b = frame(name, parent, "tooltip", pos, size, 2);
    // The label goes with its bubble: hiding the bubble hides the text.
    Label* l = label(name + "Label", b->gameObject(), "", 22, {0, 18}, {size.x - 44, size.y - 64}, 3, kBubbleText);
    l->setOverflow(Overflow::Wrap);
    l->gameObject()->addComponent<Localize>();
    labelOut = l->gameObject();
    b->gameObject()->setActive(false);
    return b->gameObject();
}

} // namespace

void buildGuideOverlay(SceneObject* boardObject, SceneObject* uiRoot) {
    Engine& e = Engine::get();
    auto* guide = boardObject->addComponent<game::GuideManager>();

    // Over the board: a world sprite between the lowered cells (order 0) and
    // the raised ones; the guide fits it to the board when it shows.
    SceneObject* bg = e.create("GuideBoardShade", boardObject);
    for (const char* child : {"bg_mormal", "bg_one", "bg_nine", "bg_h", "bg_v"}) {
        SceneObject* c = e.create(child, bg);
        auto* r = c->addComponent<SpriteRenderer>("board", "guide_shade");
        r->setColor(kShade);
        r->setSortingOrder(game::GuideManager::kOverlayOrder);
        c->setActive(false);
    }
    bg->setActive(false);

    // The hand: a world sprite in front of everything on the board, moved by its tween.
    SceneObject* thumb = e.create("GuideHand", boardObject);
    SceneObject* glove = e.create("glove", thumb);
    glove->addComponent<SpriteRenderer>("ui", "guide_hand")->setSortingOrder(60);
    glove->transform().setLocalPosition({0.12f, -0.18f, 0}); // the fingertip on the cell
    SceneObject* icon = e.create("propertySprite", thumb);
    icon->addComponent<SpriteRenderer>("icons", "booster_hammer")->setSortingOrder(61);
    icon->transform().setLocalPosition({-0.25f, 0.25f, 0});
    icon->setActive(false);
    auto* move = thumb->addComponent<TweenPosition>();
    move->worldSpace = true;
    move->style = WidgetTween::Style::loop;
    move->duration = 0.8f;
    thumb->setActive(false);

    // Over the HUD: the top bar and the booster bar, each variant leaving
    // uncovered what its step talks about.
    SceneObject* top = layer("GuideTop", uiRoot, 30);
    SceneObject* normal = node("bg_mormal", top);
    shade("Top", normal, {0, 302}, {480, 200});
    shade("Bottom", normal, {0, -346}, {480, 112});
    SceneObject* bear = node("bg_8_0", top); // the bear and the girl stay lit
    shade("Top", bear, {0, 302}, {480, 200});
    shade("Bottom", bear, {60, -346}, {360, 112});
    SceneObject* targets = node("bg_8_1", top); // the targets stay lit
    shade("Left", targets, {-170, 302}, {140, 200});
    shade("Right", targets, {170, 302}, {140, 200});
    shade("Above", targets, {0, 372}, {200, 60});
    shade("Below", targets, {0, 214}, {200, 24});
    shade("Bottom", targets, {0, -346}, {480, 112});
    for (SceneObject* o : {normal, bear, targets}) o->setActive(false);
    top->setActive(false);

    // The text bubbles and the next button.
    SceneObject* words = layer("Guide", uiRoot, 32, {0, 40});
    SceneObject* text = nullptr;
    SceneObject* text10 = nullptr;
    SceneObject* text15 = nullptr;
    SceneObject* main = bubble("Bubble", words, {0, 262}, {440, 150}, text);
    SceneObject* b10 = bubble("Bubble10", words, {-40, 100}, {380, 120}, text10);
    SceneObject* b15 = bubble("Bubble15", words, {-40, 60}, {380, 120}, text15);
    Button* next = button("Next", words, "ui", "button_green", {97, 193}, {130, 52}, boardObject, "ShowNextGuide", "Next", 4);
    next->gameObject()->setActive(false);

    guide->obj_bg = bg;
    guide->obj_topbg = top;
    guide->obj_thumb = thumb;
    guide->obj_showlabelSprite = main;
    guide->obj_label = text;
    guide->obj_showlabelSprite_10_3 = b10;
    guide->obj_label_10_3 = text10;
    guide->obj_showlabelSprite_15_1 = b15;
    guide->obj_label_15_1 = text15;
    guide->obj_nextbutton = next->gameObject();
}

} // namespace content
