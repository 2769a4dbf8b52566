#include "content/scenes/GuideOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "content/scenes/LevelHudKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/WidgetTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"
#include "tutorial/GuideManager.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

const Look kBubbleText{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Color kShade(0.05f, 0.02f, 0.10f, 0.78f);

// A line of the screen that a shade piece reaches: a distance from the
// screen's centre, from an edge of the board's overlay (the HUD's pieces meet
// it edge to edge, whatever the board's outline and place), from an edge of
// the safe area (where the bars stand) or from an edge of the screen, in UI units.
struct Line {
    enum From { Centre, BoardLow, BoardHigh, SafeLow, SafeHigh, ScreenLow, ScreenHigh } from;
    float offset = 0;
    float at(const Rect& screen, const Rect& safe, const Rect& board, bool vertical) const {
        const float lo = vertical ? screen.y : screen.x, size = vertical ? screen.h : screen.w;
        const float safeLo = vertical ? safe.y : safe.x, safeSize = vertical ? safe.h : safe.w;
        const float boardLo = vertical ? board.y : board.x, boardSize = vertical ? board.h : board.w;
        switch (from) {
        case Centre: return lo + size / 2 + offset;
        case BoardLow: return boardLo + offset;
        case BoardHigh: return boardLo + boardSize + offset;
        case SafeLow: return safeLo + offset;
        case SafeHigh: return safeLo + safeSize + offset;
        case ScreenLow: return lo + offset;
        case ScreenHigh: return lo + size + offset;
        }
        return offset;
    }
};
constexpr Line kLeft{Line::ScreenLow}, kRight{Line::ScreenHigh}, kScreenTop{Line::ScreenHigh}, kScreenBottom{Line::ScreenLow};
// The board overlay's edges, and the top of the booster bar.
constexpr Line kBoardTop{Line::BoardHigh}, kBoardBottom{Line::BoardLow}, kBarTop{Line::SafeLow, 110};
constexpr Line kBoardLeft{Line::BoardLow}, kBoardRight{Line::BoardHigh};
// Where the board stands on the reference screen (from its centre), until a
// step has fitted the overlay to the board's cells.
const Rect kReferenceBoard{-240, -290, 480, 492};
// The targets box of the top bar, which stands under the safe area's top edge.
constexpr Line kTargetsTop{Line::SafeHigh, -58}, kTargetsBottom{Line::SafeHigh, -174};
constexpr Line kTargetsLeft{Line::Centre, -100}, kTargetsRight{Line::Centre, 100};

// Keeps a shade piece between its four lines whatever the screen's shape:
// the screen grows from the reference to the window's shape, the bars go to
// its edges and the board stays at its centre.
class ShadeSpan : public Cloneable<ShadeSpan> {
public:
    Line left = kLeft, right = kRight, bottom = kBoardBottom, top = kBoardTop;
    Ref<game::GuideManager> guide;

    void onEnable() override { fit(); }
    void update() override { fit(); }

private:
    // The board overlay's box in the root's space.
    Rect boardInRoot(const UIRoot& root, const Rect& screen) const {
        Vec3 lo, hi;
        Camera* cam = Camera::main();
        if (!guide || !cam || !guide->shadeBox(lo, hi))
            return {screen.x + screen.w / 2 + kReferenceBoard.x, screen.y + screen.h / 2 + kReferenceBoard.y, kReferenceBoard.w, kReferenceBoard.h};
        const Vec3 a = cam->worldToScreenPoint(lo), b = cam->worldToScreenPoint(hi);
        const Vec2 p = root.screenToRoot({std::min(a.x, b.x), std::min(a.y, b.y)});
        return {p.x, p.y, std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    void fit() {
        Widget* w = getComponent<Widget>();
        UIRoot* root = w ? w->root() : nullptr;
        if (!root) return;
        const Rect screen = root->screenRectInRoot(), safe = root->safeAreaInRoot(), board = boardInRoot(*root, screen);
        WidgetAnchor a{.target = AnchorTarget::Screen, .stretchX = true, .stretchY = true};
        a.insetLeft = left.at(screen, safe, board, false) - screen.x;
        a.insetRight = screen.x + screen.w - right.at(screen, safe, board, false);
        a.insetBottom = bottom.at(screen, safe, board, true) - screen.y;
        a.insetTop = screen.y + screen.h - top.at(screen, safe, board, true);
        w->setAnchor(a);
    }
};

// Keeps a widget whole on the screen with a margin to spare: the next button of
// some steps stands by the screen's side, where a narrow screen would cut it.
// After the routines have placed it, before it is drawn.
class KeepOnScreen : public Cloneable<KeepOnScreen> {
public:
    float margin = 6;

    void lateUpdate() override {
        Widget* w = getComponent<Widget>();
        UIRoot* root = w ? w->root() : nullptr;
        if (!root) return;
        const Rect screen = root->screenRectInRoot(), r = w->boundsIn();
        float dx = 0;
        if (r.x + r.w > screen.x + screen.w - margin) dx = screen.x + screen.w - margin - (r.x + r.w);
        if (r.x + dx < screen.x + margin) dx = screen.x + margin - r.x;
        if (dx == 0) return;
        Vec3 p = transform().localPosition();
        p.x += dx;
        transform().setLocalPosition(p);
    }
};

// Lowers the step's words (the bubble and the next button) below the top
// bar's targets box while the overlay that leaves the targets lit shows, so
// that the bubble does not cover what that step talks about.
class ClearOfTargets : public Cloneable<ClearOfTargets> {
public:
    Ref<SceneObject> targetsLit; // the overlay's variant that leaves the targets lit
    Ref<SceneObject> bubble;
    float gap = 8;

    void start() override { base_ = transform().localPosition(); }
    void lateUpdate() override {
        Vec3 p = base_;
        Widget* w = bubble ? bubble->getComponent<Widget>() : nullptr;
        UIRoot* root = w ? w->root() : nullptr;
        if (root && targetsLit && targetsLit->activeInHierarchy()) {
            // Where the bubble's top would stand at the base position.
            const float top = w->boundsIn().y + w->boundsIn().h - (transform().localPosition().y - base_.y);
            const float limit = kTargetsBottom.at(root->screenRectInRoot(), root->safeAreaInRoot(), {}, true) - gap;
            if (top > limit) p.y -= top - limit;
        }
        if (p.y != transform().localPosition().y) transform().setLocalPosition(p);
    }

private:
    Vec3 base_{};
};

// A dark veil piece between four lines of the screen; taps go through it.
void shade(game::GuideManager* guide, const std::string& name, SceneObject* parent, Line left, Line right, Line bottom, Line top) {
    // Plain squares, so that the pieces meet edge to edge.
    UISprite* s = sprite(name, parent, "board", "guide_shade", {0, 0}, {0, 0}, 0);
    s->setColor(kShade);
    auto* span = s->gameObject()->addComponent<ShadeSpan>();
    span->left = left;
    span->right = right;
    span->bottom = bottom;
    span->top = top;
    span->guide = guide;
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

// Over the board: a world sprite between the lowered cells (order 0) and
// the raised ones; the guide fits it to the board when it shows.
SceneObject* boardShade(SceneObject* boardObject) {
    Engine& e = Engine::get();
    SceneObject* bg = e.create("GuideBoardShade", boardObject);
    for (const char* child : {"bg_mormal", "bg_one", "bg_nine", "bg_h", "bg_v"}) {
        SceneObject* c = e.create(child, bg);
        auto* r = c->addComponent<SpriteRenderer>("board", "guide_shade");
        r->setColor(kShade);
        r->setSortingOrder(game::GuideManager::kOverlayOrder);
        c->setActive(false);
    }
    bg->setActive(false);
    return bg;
}

// The hand: a world sprite in front of everything on the board, moved by its tween.
SceneObject* guideHand(SceneObject* boardObject) {
    Engine& e = Engine::get();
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
    return thumb;
}

// Over the HUD: the top bar and the booster bar, each variant leaving
// uncovered what its step talks about. `targetsLit` is the variant that leaves the targets lit.
SceneObject* hudShade(game::GuideManager* guide, SceneObject* uiRoot, SceneObject*& targetsLit) {
    SceneObject* top = layer("GuideTop", uiRoot, 30);
    SceneObject* normal = node("bg_mormal", top);
    shade(guide, "Top", normal, kLeft, kRight, kBoardTop, kScreenTop);
    shade(guide, "Bottom", normal, kLeft, kRight, kScreenBottom, kBoardBottom);
    SceneObject* bear = node("bg_8_0", top); // the bear and the girl stay lit
    shade(guide, "Top", bear, kLeft, kRight, kBoardTop, kScreenTop);
    shade(guide, "Bottom", bear, {Line::Centre, -120}, kRight, kScreenBottom, kBoardBottom);
    shade(guide, "AboveBar", bear, kLeft, {Line::Centre, -120}, kBarTop, kBoardBottom); // none on the reference screen
    SceneObject* targets = node("bg_8_1", top); // the targets stay lit
    shade(guide, "Left", targets, kLeft, kTargetsLeft, kBoardTop, kScreenTop);
    shade(guide, "Right", targets, kTargetsRight, kRight, kBoardTop, kScreenTop);
    shade(guide, "Above", targets, kTargetsLeft, kTargetsRight, kTargetsTop, kScreenTop);
    shade(guide, "Below", targets, kTargetsLeft, kTargetsRight, kBoardTop, kTargetsBottom);
    shade(guide, "Bottom", targets, kLeft, kRight, kScreenBottom, kBoardBottom);
    for (SceneObject* o : {normal, bear, targets}) {
        // Beside the board, on a screen wider than the board (none on the reference screen).
        shade(guide, "BesideLeft", o, kLeft, kBoardLeft, kBoardBottom, kBoardTop);
        shade(guide, "BesideRight", o, kBoardRight, kRight, kBoardBottom, kBoardTop);
        o->setActive(false);
    }
    top->setActive(false);
    targetsLit = targets;
    return top;
}

} // namespace

void buildGuideOverlay(SceneObject* boardObject, SceneObject* uiRoot) {
    auto* guide = boardObject->addComponent<game::GuideManager>();
    SceneObject* bg = boardShade(boardObject);
    SceneObject* thumb = guideHand(boardObject);
    SceneObject* targets = nullptr;
    SceneObject* top = hudShade(guide, uiRoot, targets);

    // The text bubbles and the next button.
    SceneObject* words = layer("Guide", uiRoot, 32, {0, 40});
    SceneObject* text = nullptr;
    SceneObject* text10 = nullptr;
    SceneObject* text15 = nullptr;
    SceneObject* main = bubble("Bubble", words, {0, 262}, {440, 150}, text);
    SceneObject* b10 = bubble("Bubble10", words, {-40, 100}, {380, 120}, text10);
    SceneObject* b15 = bubble("Bubble15", words, {-40, 60}, {380, 120}, text15);
    Button* next = button("Next", words, "ui", "button_green", {97, 193}, {130, 52}, boardObject, "ShowNextGuide", "Next", 4);
    next->gameObject()->addComponent<KeepOnScreen>();
    auto* clear = words->addComponent<ClearOfTargets>();
    clear->targetsLit = targets;
    clear->bubble = main;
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
