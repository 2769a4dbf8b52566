// A hidden panel's pictures made ahead at the sizes it shows them at: the
// frames it opens in make no copy of them and draw what they draw when they
// make their own, also after other pictures crowded the copies' room, and
// where a large one was made in parts (or opened with one half made); a part
// hidden inside it is left to its own showing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/PicturesAhead.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace {

using namespace engine;

UISprite* picture(SceneObject* parent, const char* name, Vec2 at, Vec2 size, int depth) {
    SceneObject* o = Engine::get().create(name, parent);
    o->transform().setLocalPosition({at.x, at.y, 0});
    auto* s = o->addComponent<UISprite>("ui", name);
    s->setSize(size);
    s->setDepth(depth);
    return s;
}

// A dialog over a backdrop: a large framed face (nine parts), two buttons
// of one size, a small icon, and a hidden tab with a button of its own.
struct Dialog {
    SceneObject* panel = nullptr;
    SceneObject* tab = nullptr;
    UISprite* crowd = nullptr; // past the screen's edges: copied at each size it takes

    Dialog() {
        Engine& e = Engine::get();
        SceneObject* root = UIRoot::create("UI Root")->gameObject();
        picture(root, "panel_inner", {0, 0}, {480, 800}, 0);
        panel = e.create("Dialog", root);
        UISprite* face = picture(panel, "dialog_frame", {0, 0}, {440, 600}, 1);
        face->setType(SpriteType::Sliced);
        face->setBorder({56, 56, 56, 64});
        picture(panel, "button_green", {-100, -200}, {130, 54}, 2);
        picture(panel, "button_green", {100, -200}, {130, 54}, 2);
        picture(panel, "coin_small", {0, 100}, {30, 30}, 3);
        tab = e.create("Tab", panel);
        picture(tab, "button_blue", {0, 0}, {180, 70}, 2);
        tab->setActive(false);
        panel->setActive(false);
        crowd = picture(root, "button_orange", {0, 0}, {500, 900}, 5);
        crowd->gameObject()->setActive(false);
    }
};

struct Opened {
    std::vector<Image> frames;
    long long copiesMade = 0; // by the frames the dialog, then its tab, open in
};

// The dialog shown for three frames, then its tab for three, after the
// pictures of `ahead` (none, the dialog, the dialog and its tab) were made
// `share` pixels a call (`calls` of them at most), and, `crowded`, a picture
// larger than the screen grew for a while.
struct Ahead {
    int roots = 0;
    bool crowded = false;
    long long share = 20'000; // a side of the face alone passes it
    int calls = 1 << 20;
};

Opened open(const Ahead& ahead) {
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};
    Dialog d;
    h.step(3);
    if (ahead.roots > 0) {
        PicturesAhead pictures = ahead.roots > 1 ? PicturesAhead({d.panel, d.tab}) : PicturesAhead({d.panel});
        int calls = 1;
        while (calls < ahead.calls && pictures.step(ahead.share)) ++calls;
        EXPECT_GT(calls, 1);
        h.step();
    }
    const bool crowded = ahead.crowded;
    if (crowded) {
        d.crowd->gameObject()->setActive(true);
        for (int i = 0; i < 12; ++i) {
            d.crowd->setSize({500.f + 8 * float(i), 900.f + 8 * float(i)});
            h.step();
        }
        d.crowd->gameObject()->setActive(false);
        h.step();
    }
    Opened out;
    const int64_t before = Graphics::get().backend().texturesCreated();
    for (SceneObject* shown : {d.panel, d.tab}) {
        shown->setActive(true);
        for (int i = 0; i < 3; ++i) {
            h.step();
            out.frames.push_back(gfx.frame());
        }
    }
    out.copiesMade = Graphics::get().backend().texturesCreated() - before;
    return out;
}

TEST(PicturesAhead, AHiddenPanelsFirstFramesMakeNoCopyAndDrawTheSame) {
    const Opened made = open({}), panelAhead = open({1}), bothAhead = open({2}), crowded = open({2, true});
    // The face's sides (56 x 480 pixels) made some 50 rows a call, and once
    // left with the second about half made: the dialog's frames then make it
    // (and the rest) themselves.
    const Opened inParts = open({2, false, 3'000}), halfMade = open({2, false, 3'000, 16});
    ASSERT_EQ(made.frames.size(), 6u);
    EXPECT_GT(made.copiesMade, 0) << "the frames make the copies of what they show at new sizes";
    EXPECT_EQ(bothAhead.copiesMade, 0);
    EXPECT_EQ(inParts.copiesMade, 0);
    EXPECT_EQ(crowded.copiesMade, 0) << "copies made ahead went for room before they were drawn";
    EXPECT_GT(panelAhead.copiesMade, 0) << "the hidden tab's button, not made with the dialog";
    EXPECT_LT(panelAhead.copiesMade, made.copiesMade);
    EXPECT_GT(halfMade.copiesMade, 0);
    EXPECT_LT(halfMade.copiesMade, made.copiesMade);
    for (const Opened* run : {&panelAhead, &bothAhead, &crowded, &inParts, &halfMade}) {
        ASSERT_EQ(run->frames.size(), made.frames.size());
        for (size_t i = 0; i < made.frames.size(); ++i)
            EXPECT_TRUE(run->frames[i].pixels() == made.frames[i].pixels()) << "frame " << i;
    }
}

} // namespace
