// The draw pass makes no heap allocation in a frame that shows only what
// earlier frames made (pictures, text textures): a level standing still, a
// level cascading once the texts it shows have been drawn before, the map
// scrolling, and the win dialog sliding in over a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "app/GameBoot.hpp"
#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "game_harness/Tutorials.hpp"
#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/TempPrefs.hpp"
#include "level/DialogAnimationControl.hpp"
#include "level/GameUIManager.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"

using namespace engine;
using draw_allocations::AllocationCounter;

namespace {

// One frame's logic, then its draw pass alone, counted.
int64_t drawCounted(testing_support::Harness& h) {
    Graphics::get().setDrawPassEnabled(false);
    h.step();
    Graphics::get().setDrawPassEnabled(true);
    AllocationCounter counter;
    Graphics::get().renderFrame();
    return counter.count();
}

struct LevelDrawn {
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};

    explicit LevelDrawn(int level) {
        content::registerLevelScenes(h.engine(), level, level);
        testing_support::skipTutorials();
        EXPECT_TRUE(h.engine().loadSceneNow(std::to_string(level)));
        h.stepSeconds(2);
    }
    game::GameManager* gm() { return game::RunningLevel::gm.get(); }
    int64_t drawCounted() { return ::drawCounted(h); }
    // `frames` frames drawn: each that makes no texture must allocate nothing.
    // The number of those frames.
    int plainFramesAllocateNothing(int frames, const char* what) {
        RenderBackend& backend = Graphics::get().backend();
        int plain = 0;
        for (int i = 0; i < frames; ++i) {
            const int64_t textures = backend.texturesCreated();
            const int64_t allocations = drawCounted();
            if (backend.texturesCreated() != textures) continue;
            ++plain;
            EXPECT_EQ(allocations, 0) << what << " frame " << i;
        }
        return plain;
    }
};

TEST(DrawAllocations, AStandingLevelDrawsWithoutAllocating) {
    LevelDrawn level(5);
    ASSERT_NE(level.gm(), nullptr);
    level.drawCounted();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(level.drawCounted(), 0) << "frame " << i;
}

TEST(DrawAllocations, ACascadingLevelDrawsWithoutAllocatingUnlessItMakesAPicture) {
    LevelDrawn level(5);
    game::GameManager* gm = level.gm();
    ASSERT_NE(gm, nullptr);
    auto blastRow = [&] {
        for (int x = 0; x < gm->boardWidth; ++x) gm->board(x, gm->boardHeight / 2)->forceDestroyBox();
    };
    // A first cascade loads the effects' sprite sets and grows the frame's lists.
    blastRow();
    for (int i = 0; i < 120; ++i) level.drawCounted();

    // The second: a frame may allocate only while it makes a texture (a new
    // score text, a picture of a set seen for the first time).
    blastRow();
    EXPECT_GT(level.plainFramesAllocateNothing(120, "cascade"), 60) << "most cascade frames show only pictures made before";
}

// A count that goes back to a number it showed ("13", "12", "13"), or to one a
// label of the same font and size showed, is drawn from the layout and the
// text picture made before: that frame allocates nothing and makes no texture.
TEST(DrawAllocations, ALabelShowingATextAgainDrawsWithoutAllocating) {
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};
    UIRoot* root = UIRoot::create("UI Root");
    auto addCount = [&](const char* name, float y) {
        engine::SceneObject* obj = h.engine().create(name, root->gameObject());
        obj->transform().setLocalPosition({0, y, 0});
        auto* label = obj->addComponent<Label>("13", 40);
        label->setSize({120, 50});
        return label;
    };
    Label* count = addCount("Count", 0);
    RenderBackend& backend = Graphics::get().backend();
    TextRenderer& text = Graphics::get().text();
    struct Shown {
        int64_t allocations, textures;
        size_t textPictures;
    };
    auto show = [&](Label* label, const char* t) {
        label->setText(t);
        const int64_t textures = backend.texturesCreated();
        const size_t pictures = text.cacheSize();
        const int64_t allocations = drawCounted(h);
        return Shown{allocations, backend.texturesCreated() - textures, text.cacheSize() - pictures};
    };
    // The renderer may make a layer of its own in any frame (and allocate for
    // it); the text itself is never laid out or pictured again.
    auto shownAgain = [&](Label* label, const char* t) {
        const Shown s = show(label, t);
        EXPECT_EQ(s.textPictures, 0u) << t << " pictured again";
        if (s.textures == 0) {
            EXPECT_EQ(s.allocations, 0) << t << " shown again allocates";
        }
        return s;
    };
    show(count, "13");
    show(count, "12");
    const Shown back = shownAgain(count, "13");
    EXPECT_EQ(back.allocations, 0) << "back to 13";
    EXPECT_EQ(back.textures, 0) << "back to 13";
    // Several texts in turn, as a count running down and up again.
    for (const char* t : {"11", "10", "9"}) show(count, t);
    for (const char* t : {"10", "11", "9", "13", "12"}) shownAgain(count, t);

    // A second count shows a text the first laid out.
    Label* other = addCount("Other", -100);
    for (const char* t : {"7", "6", "7"}) show(other, t);
    shownAgain(other, "11");
    // A new number is laid out and pictured anew, and shown as it reads.
    EXPECT_EQ(show(count, "8").textPictures, 1u) << "a number not shown before makes its picture";
    EXPECT_EQ(count->lines(), std::vector<std::string>{"8"});
    EXPECT_EQ(other->lines(), std::vector<std::string>{"11"});
}

// A score counting up shows a new number nearly every frame, each making its
// picture, many more than the text cache holds: the pictures of texts shown
// before it (a dialog's, hidden meanwhile) stay, so the dialog shows again
// without making a picture or allocating, the count's frames allocate only
// when they make a picture, and the count reads, measures and draws as any
// label showing that number.
TEST(DrawAllocations, ACountingScoreLeavesTheOtherTextsPicturesAlone) {
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};
    UIRoot* root = UIRoot::create("UI Root");
    RenderBackend& backend = Graphics::get().backend();
    TextRenderer& text = Graphics::get().text();
    auto addLabel = [&](const char* name, const std::string& t, float y, SceneObject* parent) {
        engine::SceneObject* obj = h.engine().create(name, parent);
        obj->transform().setLocalPosition({0, y, 0});
        auto* label = obj->addComponent<Label>(t, 28);
        label->setSize({200, 40});
        label->setBold(true);
        return label;
    };
    engine::SceneObject* dialog = h.engine().create("Dialog", root->gameObject());
    for (int i = 0; i < 12; ++i) addLabel("Line", "Line " + std::to_string(i) + " of the dialog", 300 - 40.f * i, dialog);
    Label* score = addLabel("Score", "0", -350, root->gameObject());
    // Shown for two frames and hidden: the renderer's lists of this frame's
    // and the last one's quads grow to what showing it needs.
    drawCounted(h);
    drawCounted(h);
    dialog->setActive(false);
    drawCounted(h);

    const int counted = int(text.cacheLimit()) + 100;
    int plain = 0;
    for (int i = 1; i <= counted; ++i) {
        score->setText(std::to_string(i * 37));
        const int64_t textures = backend.texturesCreated();
        const int64_t allocations = drawCounted(h);
        if (backend.texturesCreated() != textures) continue;
        ++plain;
        EXPECT_EQ(allocations, 0) << "score " << i * 37;
    }
    EXPECT_TRUE(score->counts());
    // Back to a number it showed a moment ago: nothing is made.
    score->setText(std::to_string((counted - 2) * 37));
    const int64_t before = backend.texturesCreated();
    EXPECT_EQ(drawCounted(h), 0);
    EXPECT_EQ(backend.texturesCreated(), before) << "a number shown a moment ago is pictured again";

    dialog->setActive(true);
    const size_t pictures = text.cacheSize();
    const int64_t textures = backend.texturesCreated();
    const int64_t allocations = drawCounted(h);
    EXPECT_EQ(text.cacheSize(), pictures) << "the dialog's texts were pictured again";
    EXPECT_EQ(backend.texturesCreated(), textures);
    EXPECT_EQ(allocations, 0) << "the dialog shown again allocates";

    // The count as drawn: the lines, the size and the pixels of a label that
    // shows its number from the start.
    dialog->setActive(false);
    const std::string last = score->text();
    drawCounted(h);
    const std::optional<Image> counting = Graphics::get().readPixels();
    score->gameObject()->setActive(false);
    Label* fresh = addLabel("Fresh", last, -350, root->gameObject());
    drawCounted(h);
    const std::optional<Image> shown = Graphics::get().readPixels();
    ASSERT_TRUE(counting && shown);
    EXPECT_FALSE(fresh->counts());
    EXPECT_EQ(score->lines(), std::vector<std::string>{last});
    EXPECT_EQ(score->lines(), fresh->lines());
    EXPECT_EQ(score->printedFontSize(), fresh->printedFontSize());
    EXPECT_EQ(score->printedSize().x, fresh->printedSize().x);
    EXPECT_EQ(score->printedSize().y, fresh->printedSize().y);
    int ink = 0;
    for (uint8_t b : counting->pixels()) ink += b > 128;
    EXPECT_GT(ink, 100) << "the count is drawn";
    EXPECT_TRUE(counting->pixels() == shown->pixels()) << "the count draws as a label showing its number";
}

// The map scrolled over its whole length and back, then once more: the second
// time every picture and text it shows has been made, and no frame's draw pass allocates.
TEST(DrawAllocations, TheMapScrollsWithoutAllocating) {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};
    game::registerGame(h.engine());
    ASSERT_TRUE(h.engine().loadSceneNow("LevelScene"));
    h.stepSeconds(2);
    engine::SceneObject* levels = h.engine().find("UI Root/Map/Levels");
    auto* map = levels ? levels->getComponent<game::MapMoveEvent>() : nullptr;
    ASSERT_NE(map, nullptr);
    const float top = map->height();
    auto scrollOnce = [&](bool count) {
        RenderBackend& backend = Graphics::get().backend();
        int frames = 0, plain = 0;
        for (float y = top, step = -24; frames < 2000; y += step, ++frames) {
            if (y < map->min_y) y = map->min_y, step = -step;
            if (step > 0 && y > top) break;
            map->setHeight(y);
            Graphics::get().setDrawPassEnabled(false);
            h.step();
            Graphics::get().setDrawPassEnabled(true);
            const int64_t textures = backend.texturesCreated();
            AllocationCounter counter;
            Graphics::get().renderFrame();
            const int64_t allocations = counter.count();
            if (!count || backend.texturesCreated() != textures) continue;
            ++plain;
            EXPECT_EQ(allocations, 0) << "map at " << y;
        }
        return plain;
    };
    scrollOnce(false);
    EXPECT_GT(scrollOnce(true), 100) << "the second scroll shows only pictures made before";
}

// The win dialog slides in over the level and lights its stars; once it has
// been shown before (every picture and text made, the frame's lists and the
// renderer's layers grown), no frame of its showing allocates in the draw pass.
TEST(DrawAllocations, TheWinDialogSlidesInWithoutAllocating) {
    LevelDrawn level(5);
    game::GameManager* gm = level.gm();
    ASSERT_TRUE(gm && gm->gum && gm->gum->dialogAnimation);
    gm->gum->showWinOrLose(true, 4321);
    for (int i = 0; i < 180; ++i) level.drawCounted();
    engine::SceneObject* dialog = gm->gum->dialogAnimation->DialogWin.get();
    ASSERT_TRUE(dialog && dialog->activeInHierarchy()) << "the dialog shows";

    // Shown again, as the game shows it: the renderer's lists of changed
    // areas grow to what this dialog needs.
    auto showAgain = [&] {
        dialog->setActive(false);
        level.drawCounted();
        gm->gum->dialogAnimation->showWinDialog(3);
    };
    showAgain();
    for (int i = 0; i < 180; ++i) level.drawCounted();
    showAgain();
    EXPECT_GT(level.plainFramesAllocateNothing(180, "dialog"), 150) << "most frames show only pictures made before";
}

} // namespace
