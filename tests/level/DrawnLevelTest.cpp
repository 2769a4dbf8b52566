// What a level draws where players met faults: the goal pieces that fly to
// the HUD, the boss's blood count, the pet's "Magic time!" over the board, a
// countdown bomb's number under its puff.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "board/CustomAnimations.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "harness/UiInput.hpp"
#include "level/GameUIManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideTypeData.hpp"

using namespace board_tests;
using testing_support::RenderSession;

namespace {

bool hasLayer(game::Board* b, const std::string& kind) {
    if (!b || !b->panel) return false;
    for (const auto& layer : b->panel->pi)
        if (layer.pnd && layer.pnd->kindClass() == kind) return true;
    return false;
}

// A swap (by the player's drag) that moves a piece into a run on a cell that carries `kind`.
bool dragOntoA(testing_support::Harness& h, testing_support::UiInput& input, game::GameManager* gm, const std::string& kind) {
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y) {
            game::Board* onto = gm->board(x, y);
            if (!hasLayer(onto, kind)) continue;
            for (game::Board* from : onto->allNeighbourBoards)
                for (game::Board* partner : swapPartners(gm, from))
                    if (partner == onto) {
                        input.drag(cellOnScreen(gm, from->arrayRef[0], from->arrayRef[1]), cellOnScreen(gm, x, y), 0.15);
                        return true;
                    }
        }
    return false;
}

// The pixels of a text's rectangle that show its own colour: its letters as drawn.
int lettersDrawn(RenderSession& gfx, const std::optional<engine::Rect>& r, engine::Color c) {
    const uint32_t want = uint32_t(c.r * 255) << 24 | uint32_t(c.g * 255) << 16 | uint32_t(c.b * 255) << 8 | 0xFF;
    int seen = 0;
    if (r)
        for (float x = r->x; x < r->x + r->w; x += 1)
            for (float y = r->y; y < r->y + r->h; y += 1)
                if (RenderSession::isNear(gfx.pixel(x, y), want, 30)) ++seen;
    return seen;
}

int lettersDrawn(RenderSession& gfx, const engine::TextMesh& words) { return lettersDrawn(gfx, testing_support::drawnTextRect(words), words.color()); }

} // namespace

// A shade (the wafer under the pieces) that is cleared flies its own picture
// to the HUD's wafer slot: the copy draws the panels' art, never the magenta
// placeholder square.
TEST(DrawnLevel, ACollectedShadeFliesItsOwnPictureToTheHud) {
    testing_support::Harness h;
    RenderSession gfx(h);
    testing_support::UiInput input(h);
    game::GameManager* gm = startShippedLevel(h, 18);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    engine::SceneObject* flyUps = h.engine().find("UI Root/FlyUps");
    ASSERT_NE(flyUps, nullptr);
    bool flew = false;
    for (int move = 0; move < 8 && !flew; ++move) {
        ASSERT_TRUE(dragOntoA(h, input, gm, "ShadedPanel")) << "move " << move << ": no swap onto a wafer";
        for (int f = 0; f < 120; ++f) {
            h.step();
            for (int c = 0; c < flyUps->childCount(); ++c) {
                engine::SceneObject* copy = flyUps->child(c);
                auto* s = copy->activeInHierarchy() ? copy->getComponent<engine::UISprite>() : nullptr;
                if (!s || s->spriteName() != "shade_1") continue;
                flew = true;
                EXPECT_FALSE(s->sprite()->isPlaceholder()) << testing_support::pathOf(copy);
            }
            ASSERT_EQ(testing_support::placeholderPixels(gfx.frame()), 0) << "move " << move << ", frame " << f;
        }
        settle(h, gm);
    }
    EXPECT_TRUE(flew) << "no wafer was collected in 8 moves";
}

// The boss's blood bar shows its count where the player can read it.
TEST(DrawnLevel, TheBossBloodBarShowsItsCountReadably) {
    testing_support::Harness h;
    RenderSession gfx(h);
    game::GameManager* gm = startShippedLevel(h, 81);
    ASSERT_NE(gm, nullptr);
    game::WinningConditions* wc = game::WinningConditions::running.get();
    ASSERT_TRUE(wc && wc->BloodBarobj);
    for (int f = 0; f < 300 && !wc->BloodBarobj->activeInHierarchy(); ++f) h.step(); // the intro's arrival shows it
    ASSERT_TRUE(wc->BloodBarobj->activeInHierarchy());
    auto* count = wc->BloodBarobj->getComponentInChildren<engine::TextMesh>();
    ASSERT_NE(count, nullptr);
    const std::string total = std::to_string(wc->totalbloodcount);
    EXPECT_EQ(count->text(), total + "/" + total);
    const std::optional<engine::Rect> r = testing_support::drawnTextRect(*count);
    ASSERT_TRUE(r);
    EXPECT_GE(r->h, testing_support::kSmallestReadableText) << "the count is drawn " << r->h << " px high";
    EXPECT_GE(r->w, 2 * testing_support::kSmallestReadableText);
    for (const std::string& problem : testing_support::unreadableTexts(h.engine())) ADD_FAILURE() << problem;
}

// The pet's "Magic time!" stands over the candies as solid words while it
// shows: half way through its life its letters still draw their own colour
// over the pieces, not the pieces through them.
TEST(DrawnLevel, MagicTimeStaysSolidOverTheCandies) {
    testing_support::Harness h;
    RenderSession gfx(h);
    game::GameManager* gm = startShippedLevel(h, 1);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    // As the pet's skill animation does at its event.
    gm->getComponent<game::CustomAnimations>()->doAnim(game::animType::MAGICTIME, 0, 0);
    h.step(3);
    engine::TextMesh* words = nullptr;
    for (engine::TextMesh* t : h.engine().findObjectsOfType<engine::TextMesh>())
        if (t->text() == "Magic time!") words = t;
    ASSERT_NE(words, nullptr);
    const int atFirst = lettersDrawn(gfx, *words);
    EXPECT_GT(atFirst, 200);
    h.stepSeconds(0.55);
    ASSERT_TRUE(words->isActiveAndEnabled());
    gfx.graphics().saveScreenshot(testing_support::screenPath("drawn_level", "magic_time.png"));
    EXPECT_GE(lettersDrawn(gfx, *words), atFirst * 8 / 10) << "the pieces show through the words";
}

// Level 1 drawn, its board settled and its first second's work ahead done;
// inFrame() runs a step of play within the next frame, as the game's own
// matches and combos run.
class DrawnLevelStarted : public ::testing::Test {
protected:
    void SetUp() override {
        gm = startShippedLevel(h, 1);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(settle(h, gm));
        h.stepSeconds(1);
        h.engine().addPhaseHook(engine::FramePhase::Input, [this] {
            if (next) std::exchange(next, nullptr)();
        });
    }
    void inFrame(std::function<void()> play) { next = std::move(play); }
    engine::TextRenderer& text() { return gfx.graphics().text(); }

    testing_support::Harness h;
    RenderSession gfx{h};
    game::GameManager* gm = nullptr;
    std::function<void()> next;
};

// The praise's words are made ahead once the game has started: the frame
// in which each first shows shapes and makes no text, and draws its letters.
TEST_F(DrawnLevelStarted, ThePraiseWordsShowInAFrameThatMakesNoText) {
    struct Case {
        game::animType type;
        const char* words;
    };
    const Case cases[] = {{game::animType::COMBONICE, "Nice!"},         {game::animType::COMBOGREAT, "Great!"},
                          {game::animType::COMBOEXCELLENT, "Excellent!"}, {game::animType::COMBOAMAZING, "Amazing!"},
                          {game::animType::MAGICTIME, "Magic time!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const long long before = text().textsMade();
        inFrame([&] { gm->getComponent<game::CustomAnimations>()->doAnim(c.type, 0, 0); });
        h.step();
        EXPECT_EQ(text().textsMade(), before) << "shaped or made in the frame it first shows in";
        engine::TextMesh* shown = nullptr;
        for (engine::TextMesh* t : h.engine().findObjectsOfType<engine::TextMesh>())
            if (t->text() == c.words && t->isActiveAndEnabled()) shown = t;
        ASSERT_NE(shown, nullptr);
        EXPECT_GT(lettersDrawn(gfx, *shown), 100) << "its letters are not drawn";
        h.stepSeconds(1.6);
    }
}

// The combo's count is made ahead too: from the match that raises it to
// two, through its growing in, no frame shapes or makes a text, and the
// count is drawn.
TEST_F(DrawnLevelStarted, TheComboCountGrowsInWithoutMakingText) {
    engine::SceneObject* combo = gm->gum ? gm->gum->combotxt.get() : nullptr;
    auto* label = combo ? combo->getComponent<engine::Label>() : nullptr;
    ASSERT_NE(label, nullptr);
    // As a cascade's second match raises it.
    inFrame([this] {
        gm->increaseCombo();
        gm->increaseCombo();
    });
    const long long before = text().textsMade();
    int most = 0;
    for (int f = 0; f < 45; ++f) {
        h.step();
        EXPECT_EQ(text().textsMade(), before) << "frame " << f;
        if (combo->transform().localScale().x > 0.05f)
            most = std::max(most, lettersDrawn(gfx, testing_support::drawnTextRect(*label), label->color()));
    }
    EXPECT_EQ(label->text(), "Combo\n2");
    EXPECT_GT(most, 200) << "the count is not drawn";
}

// The HUD's heading reads "Level 1" and "Level 81": the word and the number one space apart.
TEST(DrawnLevel, TheHudHeadingReadsAsOneLine) {
    for (int level : {1, 81}) {
        testing_support::Harness h;
        RenderSession gfx(h);
        ASSERT_NE(startShippedLevel(h, level), nullptr);
        h.step();
        engine::SceneObject* heading = h.engine().find("UI Root/HUD/TopBar/LevelLabel");
        ASSERT_NE(heading, nullptr);
        auto* word = heading->findChild("Caption")->getComponent<engine::Label>();
        auto* number = heading->findChild("Number")->getComponent<engine::Label>();
        ASSERT_EQ(number->text(), std::to_string(level));
        const engine::Rect a = testing_support::drawnTextRect(*word), b = testing_support::drawnTextRect(*number);
        const float gap = b.x - (a.x + a.w);
        EXPECT_GE(gap, 2) << "level " << level << ": the number runs into the word";
        EXPECT_LE(gap, 14) << "level " << level << ": \"Level\" ends at " << a.x + a.w << ", the number begins at " << b.x;
    }
}

// Level 62's taught swaps match its countdown bomb away. The puffs over the
// bomb's cell cover the whole bomb, its number too: the number is part of the
// bomb's face, drawn under the puff as its body is, not floating in front of
// it until the bomb is removed.
TEST(DrawnLevel, AMatchedCountdownBombsNumberIsCoveredByItsPuff) {
    testing_support::Harness h;
    RenderSession gfx(h);
    testing_support::ScriptedInput input(h);
    game::GameManager* gm = startShippedLevel(h, 62);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    // The taught drag of a step, let go as soon as the pieces start to change places.
    auto drag = [&](int step) {
        const auto& p = game::GuideTypeData::guidegamelnewplay_exchangepoint[61][size_t(step)];
        const engine::Vec2 from = cellOnScreen(gm, p[0][0], p[0][1]), to = cellOnScreen(gm, p[1][0], p[1][1]);
        input.play(testing_support::dragLines(0, from, to, 0.05));
    };
    drag(0);
    h.stepSeconds(1.5);
    ASSERT_TRUE(settle(h, gm));
    game::Board* cell = gm->board(5, 1);
    ASSERT_TRUE(cell->isFilled() && cell->pd()->kindClass() == "CountDownBoom");
    const engine::Ref<engine::SceneObject> bomb = cell->piece()->thisPiece;
    ASSERT_TRUE(bomb);
    const engine::Renderable* number = bomb->findChild("CountDownText")->getComponent<engine::TextMesh>();
    const engine::Renderable* body = bomb->getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(number && body);

    drag(1);
    int covered = 0, drawnOver = 0, hidden = 0;
    for (double t = 0; t < 1.5 && bomb; t += h.frameSeconds()) {
        h.step();
        const auto& items = gfx.graphics().lastDrawList().items();
        int at = -1, bodyAt = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].owner.get() == number) at = int(i);
            if (items[i].owner.get() == body) bodyAt = int(i);
        }
        if (at < 0) continue;
        if (at < bodyAt) ++hidden;
        const engine::Vec2 middle = items[size_t(at)].screenBounds().center();
        for (size_t i = 0; i < items.size(); ++i) {
            const engine::Renderable* r = items[i].owner.get();
            const std::string name = r ? r->gameObject()->name() : "";
            if (name.rfind("PieceDestroyEffect", 0) != 0 && name.rfind("CountDownBoom_match", 0) != 0) continue;
            if (!items[i].screenBounds().contains(middle)) continue;
            ++covered;
            if (int(i) < at) ++drawnOver;
        }
    }
    EXPECT_EQ(hidden, 0) << "the bomb's body was drawn over its number";
    EXPECT_GT(covered, 0) << "no puff stood over the matched bomb";
    EXPECT_EQ(drawnOver, 0) << "the number was drawn in front of its bomb's puff in " << drawnOver << " of " << covered << " frames and puffs";
    EXPECT_FALSE(bomb) << "the matched bomb is still there 1.5 s later";
}

// The score bar's three stars, lit or not, sit on the bar: nothing of them
// is drawn left or right of its ends (above and below it they stand out, as
// a star larger than the bar does).
TEST(DrawnLevel, TheScoreBarsStarsSitOnTheBar) {
    testing_support::Harness h;
    RenderSession gfx(h);
    game::GameManager* gm = startShippedLevel(h, 5);
    ASSERT_NE(gm, nullptr);
    engine::Engine& e = h.engine();
    const std::string top = "UI Root/HUD/TopBar/";
    engine::SceneObject* bar = e.find(top + "StarFrame");
    ASSERT_NE(bar, nullptr);
    const engine::Rect barRect = testing_support::drawnRect(*bar->getComponent<engine::UISprite>());
    std::vector<engine::SceneObject*> stars;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* socket = e.find(top + "StarSocket" + std::to_string(i));
        ASSERT_TRUE(socket && gm->gum->star_on[size_t(i)]) << i;
        stars.push_back(socket);
        stars.push_back(gm->gum->star_on[size_t(i)].get());
    }
    for (engine::SceneObject* s : stars) s->setActive(true); // every star lit
    h.step();
    const engine::Image lit = gfx.frame();
    gfx.graphics().saveScreenshot(testing_support::screenPath("drawn_level", "three_stars.png"));
    for (engine::SceneObject* s : stars) s->setActive(false);
    h.step();
    const engine::Image none = gfx.frame();
    ASSERT_EQ(lit.width(), none.width());
    int onTheBar = 0, pastItsEnds = 0;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            if (lit.pixel(x, y) == none.pixel(x, y)) continue;
            // Screen x of the pixel's centre, in the rectangles' reference pixels.
            const float sx = (float(x) + 0.5f) * 480.f / float(lit.width());
            if (sx >= barRect.x && sx <= barRect.x + barRect.w) ++onTheBar;
            else ++pastItsEnds;
        }
    EXPECT_GT(onTheBar, 600) << "the stars are drawn";
    EXPECT_EQ(pastItsEnds, 0) << "pixels of a star drawn beyond the bar's ends";
}

// The top bar's three boxes keep their captions inside their rims, clear of
// the pictures under them: "Targets" stood on its box's top edge.
TEST(DrawnLevel, TheTopBarsCaptionsStandInsideTheirBoxes) {
    for (int level : {1, 5}) {
        SCOPED_TRACE(level);
        testing_support::Harness h;
        RenderSession gfx(h);
        ASSERT_NE(startShippedLevel(h, level), nullptr);
        h.step();
        const std::string top = "UI Root/HUD/TopBar/";
        constexpr float kRim = 4; // the boxes' drawn border
        for (const auto& [box, caption] : {std::pair{"LimitBox", "LimitCaption"}, {"TargetBox", "TargetCaption"}, {"ScoreBox", "ScoreCaption"}}) {
            SCOPED_TRACE(caption);
            engine::SceneObject* b = h.engine().find(top + box);
            engine::SceneObject* c = h.engine().find(top + caption);
            ASSERT_TRUE(b && c);
            const engine::Rect r = testing_support::drawnRect(*b->getComponent<engine::UISprite>());
            const engine::Rect t = testing_support::drawnTextRect(*c->getComponent<engine::Label>());
            EXPECT_LE(t.y + t.h, r.y + r.h - kRim) << "the caption reaches into its box's top rim";
            EXPECT_GE(t.x, r.x + kRim);
            EXPECT_LE(t.x + t.w, r.x + r.w - kRim);
        }
        // The targets' pictures stand below their caption.
        engine::SceneObject* caption = h.engine().find(top + "TargetCaption");
        const engine::Rect t = testing_support::drawnTextRect(*caption->getComponent<engine::Label>());
        game::GameUIManager* gum = game::RunningLevel::gm->gum.get();
        ASSERT_FALSE(gum->grouplist.empty());
        for (const auto& slot : gum->grouplist) {
            const engine::Rect s = testing_support::drawnRect(*slot->getComponent<engine::UISprite>());
            EXPECT_LE(s.y + s.h, t.y + 1) << "a target's picture reaches into its caption";
        }
    }
}
