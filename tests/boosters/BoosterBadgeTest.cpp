// The booster buttons' badges as a player sees them: at count 0 the price
// badge (a coin and the price, readable, inside its pill and clear of the
// next button's), at 1 or more the count; a buy, or a count that changes
// behind the HUD's back, shows on the badge within six frames.
#include "tests/boosters/BoosterTestSupport.hpp"

#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/ui/UISprite.hpp"

using namespace booster_tests;
using testing_support::RenderSession;

namespace {

// The pill's green, the coin's gold, the count badge's red and the price's white, as the art draws them.
constexpr uint32_t kPillGreen = 0x38BC45FF, kCoinGold = 0xFFC21FFF, kCountRed = 0xFF3B4EFF, kWhite = 0xFFFFFFFF;

bool inside(const engine::Rect& a, const engine::Rect& b) {
    return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
}

int pixelsNear(RenderSession& gfx, const engine::Rect& r, uint32_t colour, int tolerance = 30) {
    int n = 0;
    for (float x = r.x + 0.5f; x < r.x + r.w; x += 1)
        for (float y = r.y + 0.5f; y < r.y + r.h; y += 1) n += RenderSession::isNear(gfx.pixel(x, y), colour, tolerance);
    return n;
}

engine::Rect rectOf(const std::string& path) {
    engine::SceneObject* o = engine::Engine::get().find(path);
    auto* w = o ? o->getComponent<engine::UISprite>() : nullptr;
    return w ? testing_support::drawnRect(*w) : engine::Rect{};
}

// Where the price badge's picture has its coin: at the pill's left end.
engine::Rect coinOf(const engine::Rect& pill) { return {pill.x + 4, pill.y + 5, 14, 14}; }

// The badge of button `tag` as drawn: the price badge's pixels where its pill stands.
struct Badge {
    engine::Rect pill, coin, count;
    int green = 0, gold = 0, red = 0;
};

Badge drawnBadge(RenderSession& gfx, int tag, const engine::Rect& pill, const engine::Rect& coin) {
    Badge b{pill, coin, rectOf(buttonPath(tag) + "/Count")};
    b.green = pixelsNear(gfx, pill, kPillGreen);
    b.gold = pixelsNear(gfx, coin, kCoinGold, 40);
    b.red = pixelsNear(gfx, b.count, kCountRed, 50);
    return b;
}

} // namespace

TEST_F(BoosterTest, AtCountZeroAButtonShowsItsPriceAndAtOneOrMoreItsCount) {
    RenderSession gfx(h());
    ASSERT_NE(play(11, kCalm5), nullptr);
    h().step(6);
    const char* const prices[5] = {"1,000", "750", "1,000", "1,500", "2,500"};
    engine::Rect pills[5], coins[5];
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        const std::string badge = buttonPath(tag) + "/Buy";
        engine::SceneObject* priceObject = engine::Engine::get().find(badge + "/Price");
        ASSERT_TRUE(priceObject && priceObject->activeInHierarchy()) << "count 0 shows the price badge";
        EXPECT_FALSE(engine::Engine::get().find(buttonPath(tag) + "/Count")) << "and not the count";
        auto* price = priceObject->getComponent<engine::Label>();
        EXPECT_EQ(price->text(), prices[tag - 1]);
        pills[tag - 1] = rectOf(badge);
        coins[tag - 1] = coinOf(pills[tag - 1]);
        const engine::Rect text = testing_support::drawnTextRect(*price);
        EXPECT_TRUE(inside(text, pills[tag - 1])) << "the price stands inside its pill";
        EXPECT_TRUE(inside(coins[tag - 1], pills[tag - 1])) << "so does its coin";
        EXPECT_LE(coins[tag - 1].x + coins[tag - 1].w, text.x + 1) << "the coin ends where the price begins";
        // Sharp: laid out at its own font size and drawn at scale one, not a picture stretched.
        EXPECT_EQ(price->printedFontSize(), price->fontSize());
        EXPECT_FLOAT_EQ(testing_support::drawnFontSize(*price), float(price->fontSize()));
        const Badge drawn = drawnBadge(gfx, tag, pills[tag - 1], coins[tag - 1]);
        EXPECT_GT(drawn.green, 150) << "the pill is drawn";
        EXPECT_GT(drawn.gold, 60) << "the coin is drawn";
        EXPECT_GT(pixelsNear(gfx, text, kWhite, 20), 25) << "the price's letters are drawn";
        if (tag > 1) {
            EXPECT_LE(pills[tag - 2].x + pills[tag - 2].w, pills[tag - 1].x) << "clear of the button before";
        }
    }
    for (const std::string& problem : testing_support::unreadableTexts(h().engine())) ADD_FAILURE() << problem;
    gfx.graphics().saveScreenshot(testing_support::screenPath("booster_screens", "price_badges.png"));

    // Counts that change with no word to the HUD (a pet's gift): the badges follow within six frames.
    for (int tag = 1; tag <= 5; ++tag) give(tag, tag == 3 ? 12 : 1);
    h().step(6);
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(engine::Engine::get().find(buttonPath(tag) + "/Buy")) << "the price badge is gone";
        engine::SceneObject* count = engine::Engine::get().find(buttonPath(tag) + "/Count/Text");
        ASSERT_TRUE(count && count->activeInHierarchy());
        EXPECT_EQ(count->getComponent<engine::Label>()->text(), tag == 3 ? "12" : "1");
        const Badge drawn = drawnBadge(gfx, tag, pills[tag - 1], coins[tag - 1]);
        EXPECT_LT(drawn.green, 20) << "no pill is drawn";
        EXPECT_LT(drawn.gold, 5) << "nor its coin";
        EXPECT_GT(drawn.red, 150) << "the count's badge is drawn";
    }
    for (const std::string& problem : testing_support::unreadableTexts(h().engine())) ADD_FAILURE() << problem;
    gfx.graphics().saveScreenshot(testing_support::screenPath("booster_screens", "count_badges.png"));

    // Spent down to 0 again: the price is back.
    for (int tag = 1; tag <= 5; ++tag) give(tag, -count(tag));
    h().step(6);
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_GT(drawnBadge(gfx, tag, pills[tag - 1], coins[tag - 1]).green, 150);
    }
}

// A tap at count 0 with coins enough buys one: the very frames after it draw
// the count where the price was, however the frame count falls.
TEST_F(BoosterTest, ABuyShowsTheCountOnTheBadgeWithinSixFrames) {
    RenderSession gfx(h());
    for (int lag = 0; lag < 6; ++lag) {
        SCOPED_TRACE(lag);
        ASSERT_NE(play(11, kCalm5), nullptr);
        give(5, -count(5));
        hub().addCoins(5000 - game::Commondata::coin_count);
        h().step(6 + lag);
        const engine::Rect pill = rectOf(buttonPath(5) + "/Buy"), coin = coinOf(pill);
        ASSERT_GT(drawnBadge(gfx, 5, pill, coin).green, 150);
        testing_support::UiInput input(h());
        ASSERT_TRUE(input.clickWidget(buttonPath(5)));
        ASSERT_EQ(count(5), 1);
        int frames = 0;
        for (; frames < 6; ++frames) {
            h().step();
            if (drawnBadge(gfx, 5, pill, coin).red > 150) break;
        }
        EXPECT_LT(frames, 6) << "the count showed no later than six frames after the buy";
        const Badge drawn = drawnBadge(gfx, 5, pill, coin);
        EXPECT_LT(drawn.green, 20);
        EXPECT_EQ(text(engine::Engine::get().find(buttonPath(5) + "/Count/Text")->getComponent<engine::Label>()), "1");
        EXPECT_EQ(game::Commondata::coin_count, 2500);
    }
}

// The price badge reaches below its icon: a tap anywhere on it buys, as on the icon.
TEST_F(BoosterTest, ATapOnThePriceBadgeBuysOne) {
    RenderSession gfx(h());
    ASSERT_NE(play(11, kCalm5), nullptr);
    hub().addCoins(1000 - game::Commondata::coin_count);
    h().step(6);
    const engine::Rect pill = rectOf(buttonPath(2) + "/Buy"), icon = rectOf(buttonPath(2));
    ASSERT_LT(pill.y, icon.y) << "the badge stands partly below the icon";
    testing_support::UiInput input(h());
    input.tap(pill.x + pill.w / 2, (pill.y + icon.y) / 2); // on the badge, under the icon
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(game::Commondata::coin_count, 250);
    h().step(6);
    EXPECT_GT(drawnBadge(gfx, 2, pill, coinOf(pill)).red, 150) << "the count shows";
    // The badge gone with the buy, a press where it overlapped the icon picks the hammer up.
    input.press({pill.x + pill.w / 2, pill.y + pill.h - 3});
    EXPECT_TRUE(engine::Engine::get().find("Property/middle_sprites")) << "the hammer is in hand";
    input.release(cellOnScreen(0, 0));
}
