// Headless pictures of a level: the HUD in the middle of play and the win
// dialog, drawn by the software back end and kept as PNG files.
#include "tests/level/LevelTestSupport.hpp"

#include "harness/RenderHarness.hpp"
#include "level/GameWinAddCoinSkill.hpp"
#include "platform/render/Graphics.hpp"

using namespace level_tests;

TEST_F(LevelTest, HudMidLevelScreenshot) {
    testing_support::RenderSession gfx(h());
    hub().addCoins(2500 - game::Commondata::coin_count);
    ASSERT_NE(openAndStart(2), nullptr);
    h().stepSeconds(1);
    const std::string path = testing_support::screenPath("level_screens", "hud_mid_level.png");
    ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    // The top bar's pink frame and the board's tiles are both on screen.
    EXPECT_FALSE(gfx.isNear(gfx.pixel(240, 770), 0x281838FF)) << gfx.hex(gfx.pixel(240, 770));
}

TEST_F(LevelTest, WinDialogScreenshot) {
    testing_support::UiInput input(h());
    testing_support::RenderSession gfx(h());
    addFixtureLevel(paintedLevel(6, kOneSwapBoard, oneSwapWinGoals(8)));
    ASSERT_NE(openAndStart(6), nullptr);
    swap(input, 2, 1, 1, 0);
    h().stepSeconds(0.5);
    ASSERT_EQ(gm()->moves, 1);
    ASSERT_TRUE(stepUntil([&] { return shown(gum()->GameWinPanel); }, 60));
    h().stepSeconds(3.5); // the stars, the coins and the buttons
    const std::string path = testing_support::screenPath("level_screens", "win_dialog.png");
    ASSERT_TRUE(gfx.graphics().saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    EXPECT_EQ(gum()->GameWinPanel->findChild("Result/Coins/Amount")->getComponent<engine::Label>()->text(), "200");
}

// The result dialog slides in over a veil that dims the whole screen from its
// first frame, corners included (the pause button, the booster badges).
TEST_F(LevelTest, TheResultVeilCoversTheWholeScreenFromTheStart) {
    testing_support::UiInput input(h());
    testing_support::RenderSession gfx(h());
    addFixtureLevel(paintedLevel(6, kOneSwapBoard, oneSwapWinGoals(1)));
    ASSERT_NE(openAndStart(6), nullptr);
    swap(input, 2, 1, 1, 0);
    const engine::Vec2 spots[] = {{12, 788}, {468, 788}, {12, 12}, {468, 12}, {240, 400}};
    ASSERT_TRUE(stepUntil([&] { return wc()->isGameOver; }, 10));
    h().step();
    std::vector<uint32_t> before;
    for (const auto& p : spots) before.push_back(gfx.pixel(p.x, p.y));
    ASSERT_TRUE(stepUntil([&] { return shown(gum()->GameWinPanel); }, 60));
    h().step();
    auto brightness = [](uint32_t c) { return int(c >> 24) + int((c >> 16) & 255) + int((c >> 8) & 255); };
    for (size_t i = 0; i < std::size(spots); ++i)
        EXPECT_LT(brightness(gfx.pixel(spots[i].x, spots[i].y)), brightness(before[i]) * 2 / 3)
            << "not dimmed at " << spots[i].x << "," << spots[i].y << ": " << gfx.hex(before[i]) << " -> "
            << gfx.hex(gfx.pixel(spots[i].x, spots[i].y));
}

// A coin pet taken into the level stands on the win dialog where its trail
// sets out, and the coin label counts its bonus up after the base coins.
TEST_F(LevelTest, ACoinPetStandsOnTheWinDialogAndCountsItsBonusUp) {
    struct Case {
        int pet, level;
        const char* figure; // where the copy of its template goes
        int levelNumber;    // a level not won before, so the base coins are 200
    };
    const Case cases[] = {{3, 2, "UI Root/Win/Result/Coins/WinPet4", 6}, {4, 1, "UI Root/WinPet5", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet);
        restartProcess();
        testing_support::UiInput input(h());
        testing_support::RenderSession gfx(h());
        hub().BuyPets(c.pet);
        for (int l = 1; l < c.level; ++l) hub().ChangePetLevel(c.pet);
        hub().SetCurrentPetId(c.pet);
        const int bonus = game::GameWinAddCoinSkill::petBonus(c.pet, c.level);
        ASSERT_GT(bonus, 0);
        addFixtureLevel(paintedLevel(c.levelNumber, kOneSwapBoard, oneSwapWinGoals(8)));
        ASSERT_NE(openAndStart(c.levelNumber), nullptr);
        swap(input, 2, 1, 1, 0);
        ASSERT_TRUE(stepUntil([&] { return shown(gum()->GameWinPanel); }, 60));
        // The pet's spot, left of the score: the dialog's pale face until the pet comes.
        const engine::Vec2 spot{95, 355};
        h().stepSeconds(0.85); // the dialog has slid in; the coins come at 1 s
        EXPECT_TRUE(gfx.isNear(gfx.pixel(spot.x, spot.y), 0xFFF6E6FF, 30)) << gfx.hex(gfx.pixel(spot.x, spot.y));
        engine::Label* amount = gum()->GameWinPanel->findChild("Result/Coins/Amount")->getComponent<engine::Label>();
        ASSERT_TRUE(stepUntil([&] { return text(amount) == "200"; }, 2)) << "the base coins show first: " << text(amount);
        engine::SceneObject* figure = engine::Engine::get().find(c.figure);
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->activeInHierarchy());
        h().stepSeconds(0.3);
        const std::string name = "win_dialog_pet" + std::to_string(c.pet + 1) + ".png";
        ASSERT_TRUE(gfx.graphics().saveScreenshot(testing_support::screenPath("level_screens", name)));
        EXPECT_FALSE(gfx.isNear(gfx.pixel(spot.x, spot.y), 0xFFF6E6FF, 30)) << "the pet is drawn there";
        ASSERT_TRUE(stepUntil([&] { return text(amount) == std::to_string(200 + bonus); }, 6))
            << "the label ends at the coins paid: " << text(amount);
        EXPECT_FALSE(shown(gum()->GameWinPanel->findChild("Result/Coins/Trail"))) << "the trail is gone once it lands";
        EXPECT_TRUE(figure->activeInHierarchy()) << "the pet stays with the dialog";
    }
}
