// Running out of moves: the continue offer, paid or declined.
#include "tests/level/LevelTestSupport.hpp"

#include "game_harness/KindNumbers.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/ui/Widget.hpp"
#include "state/GlobalDataItem.hpp"

using namespace level_tests;

namespace {

class ContinueTest : public LevelTest {
protected:
    // Plays the one move and waits for the offer.
    void runOutOfMoves(int coins) {
        hub().addCoins(coins - game::Commondata::coin_count);
        addFixtureLevel(paintedLevel(9, kOneSwapBoard, oneMoveGoals()));
        ASSERT_NE(openAndStart(9), nullptr);
        swap(input, 2, 1, 1, 0);
        ASSERT_TRUE(stepUntil([&] { return shown(gum()->buyMorePanel); }, 20)) << "the offer opens";
        EXPECT_EQ(wc()->noMoreType, 0);
        EXPECT_EQ(gm()->gameState, game::GameState::GameFinalizing);
    }
    testing_support::UiInput input{h()};
};

} // namespace

// Paying with exactly the price leaves nothing; more leaves the rest.
class PayTest : public ContinueTest, public ::testing::WithParamInterface<int> {};

TEST_P(PayTest, PayingForFiveMovesResumesPlayAndTakesTheCoins) {
    const int coins = GetParam();
    runOutOfMoves(coins);
    ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/Buy"));
    EXPECT_EQ(game::Commondata::coin_count, coins - 1800);
    EXPECT_EQ(hub().data->coin_count.get(), coins - 1800);
    EXPECT_FALSE(shown(gum()->buyMorePanel));
    EXPECT_EQ(wc()->allowedMoves, 6);
    EXPECT_EQ(text(gum()->moveleftLabel), "5");
    EXPECT_EQ(gm()->gameState, game::GameState::GameActive);
    EXPECT_TRUE(gm()->canMove);
    EXPECT_FALSE(wc()->isGameOver);
    EXPECT_EQ(text(gum()->CoinNumLabel), coins == 1800 ? "0" : "3,200");
    h().stepSeconds(3);
    EXPECT_EQ(gm()->gameState, game::GameState::GameActive) << "the end tests run again and find moves left";
}

INSTANTIATE_TEST_SUITE_P(Coins, PayTest, ::testing::Values(1800, 5000));

TEST_F(ContinueTest, TooFewCoinsShowsTheNoticeAndKeepsTheOfferOpen) {
    runOutOfMoves(1799);
    ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/Buy"));
    EXPECT_TRUE(shown(gum()->NoMoreCoin));
    EXPECT_TRUE(shown(gum()->buyMorePanel));
    EXPECT_EQ(game::Commondata::coin_count, 1799);
    EXPECT_EQ(wc()->allowedMoves, 1);
    ASSERT_TRUE(input.clickWidget("UI Root/NoMoreCoin/Ok"));
    EXPECT_FALSE(shown(gum()->NoMoreCoin));
    EXPECT_TRUE(shown(gum()->buyMorePanel));
}

TEST_F(ContinueTest, DecliningShowsTheLossAndTakesAHeartButNoCoin) {
    runOutOfMoves(2500);
    const int hearts = game::Commondata::HeartNumber;
    ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/GiveUp"));
    EXPECT_EQ(gm()->gameState, game::GameState::GameOver);
    EXPECT_TRUE(shown(gum()->GameLosePanel));
    EXPECT_FALSE(shown(gum()->GameWinPanel));
    EXPECT_EQ(text(gum()->LosePanel_LevelNum), "9");
    EXPECT_EQ(game::Commondata::HeartNumber, hearts - 1);
    EXPECT_EQ(hub().getHeartNum(), hearts - 1);
    EXPECT_EQ(game::Commondata::coin_count, 2500) << "a heart costs no coin";
    EXPECT_NE(hub().getHeartTime(), "0") << "the lives timer runs";
    h().step();
    // The result list shows what was collected of the target.
    engine::SceneObject* slot = engine::Engine::get().find("UI Root/Lose/Result/TargetList/Targets1/Slot0");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->findChild("count")->getComponent<engine::Label>()->text(),
              std::to_string(gm()->matchCount[0]) + " / 40");
    EXPECT_TRUE(slot->findChild("noenough")->activeSelf());
    h().stepSeconds(1.1);
    EXPECT_TRUE(shown(engine::Engine::get().find("UI Root/Lose/Buttons/ButtonGroup")));
    ASSERT_TRUE(input.clickWidget("UI Root/Lose/Buttons/ButtonGroup/Map"));
    h().step();
    EXPECT_EQ(engine::Engine::get().activeScene().name, "LevelScene");
}

TEST_F(ContinueTest, FreeMovesResumeWithoutCoins) {
    runOutOfMoves(100);
    ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/Free"));
    EXPECT_EQ(wc()->allowedMoves, 4);
    EXPECT_EQ(game::Commondata::coin_count, 100);
    EXPECT_EQ(gm()->gameState, game::GameState::GameActive);
}

// The board came to rest while the level was ending, when no hint is shown;
// once the free moves resume play, standing still brings the hint as it does
// at any other time: its marker is drawn over the hinted piece.
TEST_F(ContinueTest, TheHintComesBackOnceTheFreeMovesResumePlay) {
    testing_support::RenderSession gfx(h());
    runOutOfMoves(100);
    ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/Free"));
    ASSERT_EQ(gm()->gameState, game::GameState::GameActive);
    h().stepSeconds(0.5);
    const engine::Image resumed = gfx.frame();
    ASSERT_TRUE(stepUntil([&] { return !gm()->suggestObj.empty(); }, gm()->suggestionTimer + 2))
        << "a hint after standing still";
    ASSERT_NE(gm()->pickedSuggestion, nullptr);
    h().stepSeconds(0.3);
    const engine::Vec2 at = cellOnScreen(gm()->pickedSuggestion->x(), gm()->pickedSuggestion->y());
    const engine::Vec2 px = engine::Graphics::get().screenToOutput(at);
    EXPECT_NE(gfx.frame().pixel(int(px.x), int(px.y)), resumed.pixel(int(px.x), int(px.y)))
        << "the marker is drawn over the hinted piece";
}

// A countdown bomb that goes off on the last move of a move level leaves no
// move to play on: the offer is for moves, and the free moves bring the level
// back into play (an offer to go on with the moves left would come back at
// once, for ever). A time level plays on its clock: its offer stays the bomb's.
TEST_F(ContinueTest, ABombGoingOffOnTheLastMoveOffersMoves) {
    struct Case {
        const char* name;
        json goals;
        std::string offer, movesAfter;
    };
    json timed = oneMoveGoals();
    timed.erase("isMaxMovesGame");
    timed["isTimerGame"] = true;
    timed["TimeGiven"] = 60;
    const Case cases[] = {{"move level", oneMoveGoals(), "BuyMore", "3"}, {"time level", timed, "BombWent", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json level = paintedLevel(9, kOneSwapBoard, c.goals);
        level["goals"]["BoomMoves"] = 1;
        level["layout"]["pieceArray"][board_tests::cellIndex(level, 4, 4)] = testing_support::pieceKind("CountDownBoom");
        addFixtureLevel(level);
        ASSERT_NE(openAndStart(9), nullptr);
        swap(input, 2, 1, 1, 0);
        auto anOffer = [&] { return shown(gum()->buyMorePanel) || shown(gum()->timeboontrigger); };
        ASSERT_TRUE(stepUntil(anOffer, 20)) << "an offer opens";
        const std::string offer = shown(gum()->buyMorePanel) ? "BuyMore" : "BombWent";
        EXPECT_EQ(offer, c.offer);
        ASSERT_TRUE(input.clickWidget("UI Root/" + offer + "/Free"));
        h().stepSeconds(3);
        EXPECT_EQ(gm()->gameState, game::GameState::GameActive) << "play goes on";
        EXPECT_FALSE(anOffer() || shown(gum()->GameLosePanel));
        if (!c.movesAfter.empty()) {
            EXPECT_EQ(text(gum()->moveleftLabel), c.movesAfter);
        }
    }
}

// Escape held over the offer opens the pause on top of it; the offer's buttons
// wait under the pause's veil, and answer again once play resumes.
TEST_F(ContinueTest, ThePauseOpensOverTheOfferAndItsButtonsWait) {
    runOutOfMoves(5000);
    input.pressKey(engine::Key::Escape);
    ASSERT_TRUE(shown(gum()->PausePanel));
    EXPECT_TRUE(game::Commondata::pause);
    // The right end of the free button, beside the pause panel's own buttons.
    const engine::Vec2 free = input.widgetCentre("UI Root/BuyMore/Free");
    input.tap(free.x + 130, free.y);
    h().step();
    EXPECT_EQ(wc()->allowedMoves, 1) << "the offer's button is covered by the pause";
    EXPECT_TRUE(shown(gum()->PausePanel));
    EXPECT_TRUE(shown(gum()->buyMorePanel));
    ASSERT_TRUE(input.clickWidget("UI Root/Pause/Resume"));
    EXPECT_FALSE(shown(gum()->PausePanel));
    ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/Buy"));
    EXPECT_EQ(game::Commondata::coin_count, 3200) << "and answers once the pause is closed";
}

// Each offer says what its buttons give: moves for a loss by moves, seconds
// for a loss by time, and play on with what is left after a monster or bomb.
TEST_F(ContinueTest, EachOfferSaysWhatItsButtonsGive) {
    runOutOfMoves(5000);
    auto caption = [&](const std::string& path) {
        engine::SceneObject* o = h().engine().find("UI Root/" + path);
        auto* l = o ? o->getComponent<engine::Label>() : nullptr;
        return l ? l->text() : std::string("<none>");
    };
    struct Case {
        int reason;
        std::string panel, title, buy, free;
    };
    const Case cases[] = {{0, "BuyMore", "Out of moves!", "+5 moves", "Free +3 moves"},
                          {1, "BuyMore", "Time is up!", "+10 seconds", "Free +10 seconds"},
                          {2, "MonsterWon", "The monster got away!", "Continue", "Continue free"},
                          {3, "BombWent", "The bomb went off!", "Continue", "Continue free"}};
    for (const Case& c : cases) {
        for (const auto& panel : {gum()->buyMorePanel, gum()->monsterwon, gum()->timeboontrigger}) panel->setActive(false);
        gum()->showBuyMorePanel(c.reason);
        ASSERT_NE(h().engine().find("UI Root/" + c.panel), nullptr) << c.reason << ": the panel shows";
        EXPECT_EQ(caption(c.panel + "/Title"), c.title) << c.reason;
        EXPECT_EQ(caption(c.panel + "/Buy/Caption"), c.buy) << c.reason;
        EXPECT_EQ(caption(c.panel + "/Free/Caption"), c.free) << c.reason;
    }
}

// The paid offer's button reads "+5 moves" (or "+10 seconds", "Continue"),
// then its coin and "1,800": the three stand apart inside the button.
TEST_F(ContinueTest, ThePaidButtonsCaptionCoinAndPriceStandApart) {
    testing_support::RenderSession gfx(h());
    runOutOfMoves(5000);
    h().stepSeconds(1);
    auto rectOf = [&](const std::string& path) {
        engine::SceneObject* o = h().engine().find("UI Root/" + path);
        if (auto* l = o ? o->getComponent<engine::Label>() : nullptr) return testing_support::drawnTextRect(*l);
        auto* w = o ? o->getComponent<engine::Widget>() : nullptr;
        return w ? testing_support::drawnRect(*w) : engine::Rect{};
    };
    auto apart = [](const engine::Rect& a, const engine::Rect& b, float gap) { return a.x + a.w + gap <= b.x; };
    auto inside = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x >= b.x && a.x + a.w <= b.x + b.w && a.y >= b.y && a.y + a.h <= b.y + b.h;
    };
    for (int reason : {0, 1, 2}) {
        SCOPED_TRACE(reason);
        for (const auto& panel : {gum()->buyMorePanel, gum()->monsterwon, gum()->timeboontrigger}) panel->setActive(false);
        gum()->showBuyMorePanel(reason);
        h().step();
        const std::string buy = (reason == 2 ? std::string("MonsterWon") : std::string("BuyMore")) + "/Buy";
        const engine::Rect button = rectOf(buy), caption = rectOf(buy + "/Caption"), coin = rectOf(buy + "/Coin"),
                           price = rectOf(buy + "/Price");
        auto* captionLabel = h().engine().find("UI Root/" + buy + "/Caption")->getComponent<engine::Label>();
        EXPECT_EQ(captionLabel->printedFontSize(), captionLabel->fontSize()) << captionLabel->text() << " is shrunk";
        EXPECT_TRUE(apart(caption, coin, 6)) << captionLabel->text() << " runs into the coin";
        EXPECT_TRUE(apart(coin, price, 2)) << "the price stands after its coin";
        for (const engine::Rect& r : {caption, coin, price}) EXPECT_TRUE(inside(r, button));
        EXPECT_LE(price.x + price.w, button.x + button.w - 12) << "the price reaches the button's round end";
        if (reason == 0) gfx.graphics().saveScreenshot(testing_support::screenPath("level_screens", "continue_offer.png"));
    }
}
