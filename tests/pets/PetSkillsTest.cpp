// Each pet's skill in a level: what it needs, when it fires, and what the
// board, the booster counts, the moves and the purse show afterwards.
#include "tests/pets/PetTestSupport.hpp"

#include "board/BoardGrid.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "harness/RenderHarness.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "pets/PetsFather.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Label.hpp"

using namespace pet_tests;

namespace {

// What a firing gives: a booster (tag, 0 for none), moves back, specials made, coins.
struct Gain {
    // The tag whose count() must rise by one. With 0 the booster checks are skipped, so such a
    // case says nothing about boosters.
    int boosterTag = 0;
    int movesBack = 0;
    int specials = 0;
    int coins = 0;
};

struct Case {
    const char* name;
    int pet, level;
    // From 0 up this is an index into matchCount, the counter the test fills in place of real
    // matches.
    int colourSlot;   // the charge's colour, -1 any colour, -2 the chance skill
    int candies;      // candies cleared for a charge
    Gain gain;
};

constexpr int kChance = -2;

// Read a row as pet, level, colour slot, candies, gain: {1, 1, 0, 40, {2, 0, 0, 0}} takes pet 1 at
// level 1, sets 40 candies in slot 0 and expects one more booster of tag 2.
const Case kCases[] = {
    // A pet's chance case comes before its charge case: the charge case
    // spends the first firing.
    {"pet 0 chance: striped piece", 0, 1, kChance, 0, {0, 0, 1, 0}},
    {"pet 1 charge: one-cell booster", 1, 1, 0, 40, {2, 0, 0, 0}},
    {"pet 2 chance: bomb piece", 2, 1, kChance, 0, {0, 0, 1, 0}},
    {"pet 4 charge at 5: 3 by 3 booster", 4, 5, -1, 150, {3, 0, 0, 0}},
    {"pet 5 chance at 5: bomb piece", 5, 5, kChance, 0, {0, 0, 1, 0}},
    {"pet 5 charge: coins, no flight", 5, 5, -1, 150, {0, 0, 0, 54}},
    {"pet 6 charge: one-cell booster", 6, 2, 2, 39, {2, 0, 0, 0}},
    {"pet 7 chance: six moves in all", 7, 1, kChance, 0, {0, 6, 0, 0}},
    {"pet 7 charge at 5: row booster", 7, 5, -1, 150, {4, 0, 0, 0}},
    {"pet 8 chance: bomb piece", 8, 1, kChance, 0, {0, 0, 1, 0}},
    {"pet 8 charge at 6: 3 by 3 booster", 8, 6, 5, 38, {3, 0, 0, 0}},
    {"pet 9 chance at 8: bomb piece", 9, 8, kChance, 0, {0, 0, 1, 0}},
    {"pet 9 charge at 10: two moves", 9, 10, 3, 20, {0, 2, 0, 0}},
    {"pet 10 chance at 5: two moves", 10, 5, kChance, 0, {0, 2, 0, 0}},
    {"pet 10 charge at 5: refresh booster", 10, 5, -1, 110, {1, 0, 0, 0}},
};

} // namespace

TEST_F(PetTest, EachPetFiresAsItsTableSays) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A charge case spends the chance pets' first firing, so only the charge acts.
        takePet(c.pet, c.level, c.colourSlot != kChance);
        addFixtureLevel(level_tests::paintedLevel(11, kQuiet7, booster_tests::calmGoals()));
        ASSERT_NE(open(11), nullptr);
        // Only the skill under test acts: a chance that rolls true is stopped.
        auto* skill = petObject(c.pet)->getComponent<game::PetsFather>();
        // The skill must have started before its routine can be stopped; a stop that came earlier
        // would not hold back a routine begun afterwards.
        ASSERT_TRUE(stepUntil([&] { return skill->hasStarted(); }, 1));
        if (c.colourSlot != kChance) skill->stopRoutine("SkillBegin");
        // The starting values below are read once the board is active and before the counters are
        // filled, so what the skill gives falls between the two readings.
        ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameActive; }, 5));
        const int booster = c.gain.boosterTag ? count(c.gain.boosterTag) : 0;
        const int moves = 0; // no move made yet: moves made only falls by what pets give
        const int coins = game::Commondata::coin_count;
        const int before = specials();
        // For a skill that takes any colour the slot does not matter, so the whole charge goes
        // into slot 0.
        if (c.colourSlot == -1) gm()->matchCount[0] = c.candies;
        else if (c.colourSlot >= 0) gm()->matchCount[size_t(c.colourSlot)] = c.candies;
        h().stepSeconds(9);
        if (c.gain.boosterTag) {
            EXPECT_EQ(count(c.gain.boosterTag), booster + 1);
        }
        // Moves given back push the counter below zero: for pet 7's chance it reads -6, and 0 -
        // (-6) = 6.
        EXPECT_EQ(moves - gm()->moves, c.gain.movesBack);
        EXPECT_EQ(specials() - before, c.gain.specials);
        EXPECT_EQ(game::Commondata::coin_count - coins, c.gain.coins);
        // The charge counter still stands at its threshold during these extra seconds, so a skill
        // able to fire twice would do it here.
        h().stepSeconds(6);
        EXPECT_EQ(moves - gm()->moves, c.gain.movesBack) << "a skill fires once a level";
        if (c.gain.boosterTag) {
            EXPECT_EQ(count(c.gain.boosterTag), booster + 1);
        }
        EXPECT_EQ(game::Commondata::coin_count - coins, c.gain.coins);
    }
}

TEST_F(PetTest, ChargeCounterCountsDownAndFiresOnceAtTheThreshold) {
    takePet(1, 1);
    ASSERT_NE(play(11, kQuiet7), nullptr);
    auto* skill = petObject(1)->getComponent<game::PetsFather>();
    ASSERT_NE(skill, nullptr);
    // Pet 1 needs 40 candies at level 1, so 37 leave 3 on the label and no booster yet.
    gm()->matchCount[0] = 37;
    h().stepSeconds(1.1);
    EXPECT_EQ(text(skill->SkillLabel), "3");
    EXPECT_EQ(count(2), 0);
    // Five more than needed: the label must stop at 0 instead of showing -5, and the surplus
    // brings no second booster.
    gm()->matchCount[0] = 45;
    h().stepSeconds(9);
    EXPECT_EQ(text(skill->SkillLabel), "0");
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(storedInt("global_item_property_num_one"), 1) << "the booster won is stored";
    // 200 would be five full charges, yet the booster count must stay at 1 for the rest of the
    // level.
    gm()->matchCount[0] = 200;
    h().stepSeconds(9);
    EXPECT_EQ(text(skill->SkillLabel), "0");
    EXPECT_EQ(count(2), 1);
}

TEST_F(PetTest, SkillsBelowTheirLevelDoNothing) {
    struct Below {
        int pet, level;
    };
    // Pet 3 does nothing even at level 10. Pet 4 is one level below its charge at 5, and pet 9 one
    // below its chance at 8.
    for (const Below b : {Below{3, 10}, Below{4, 4}, Below{9, 7}}) {
        SCOPED_TRACE(b.pet);
        // The guaranteed first chance is marked as spent, so it cannot hide whether the level
        // keeps the skill shut.
        takePet(b.pet, b.level, true);
        ASSERT_NE(play(11, kQuiet7), nullptr);
        auto* skill = petObject(b.pet)->getComponent<game::PetsFather>();
        ASSERT_NE(skill, nullptr);
        const int moves = gm()->moves, before = specials();
        int boosters = 0;
        for (int t = 1; t <= 5; ++t) boosters += count(t);
        for (auto& n : gm()->matchCount) n = 10;
        h().stepSeconds(10);
        int after = 0;
        for (int t = 1; t <= 5; ++t) after += count(t);
        EXPECT_EQ(after, boosters);
        EXPECT_EQ(specials(), before);
        // Pet 9 also has a charge that gives moves, so its move count is left out; its boosters
        // and specials are still checked.
        if (b.pet != 9) {
            EXPECT_EQ(gm()->moves, moves);
        }
    }
}

TEST_F(PetTest, TheFirstChanceFiresAnywayAndIsStoredThenTheRollDecides) {
    takePet(0, 1);
    ASSERT_NE(play(11, kQuiet7), nullptr);
    EXPECT_EQ((*game::PetGameData::FirstTakePet)[0], 1) << "stored before the skill fires";
    const int before = specials();
    h().stepSeconds(6);
    EXPECT_EQ(specials(), before + 1);
    // Later levels roll: over many levels pet 0 at level 1 fires about 30 in 100.
    int fired = 0;
    // At 30 in 100 about 6 of the 20 levels fire. No firing at all would come up roughly 8 times
    // in 10,000 runs, so the bounds below just rule out "never" and "every time".
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(play(11, kQuiet7), nullptr);
        const int start = specials();
        h().stepSeconds(6);
        fired += specials() > start ? 1 : 0;
    }
    EXPECT_GT(fired, 0);
    EXPECT_LT(fired, 20);
    restartProcess();
    EXPECT_EQ((*game::PetGameData::FirstTakePet)[0], 1) << "the mark is stored";
}

TEST_F(PetTest, ABoardWithNoCandyToConvertMakesTheSkillDoNothing) {
    takePet(2, 1);
    ASSERT_NE(play(11, booster_tests::kCalm5), nullptr);
    game::PieceDefinition* striped = wc()->kindOf<game::HorizontalPiece>();
    ASSERT_NE(striped, nullptr);
    // Every filled cell becomes a striped piece of its own colour, which leaves pet 2 no plain
    // candy to turn into a bomb.
    for (game::Board* b : gm()->cells())
        if (b->isFilled()) b->convertToSpecialNoDestroy(striped, b->piece()->slotNum);
    // Counted after the conversion, so a striped piece that was replaced or destroyed later would
    // show as a lower number.
    const int all = kindCount("HorizontalPiece");
    h().stepSeconds(9);
    EXPECT_EQ(kindCount("HorizontalPiece"), all);
    EXPECT_EQ(kindCount("BombPiece"), 0);
    auto* panel = engine::Engine::get().find("SkillImgPanel");
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* icons = panel->findChild("Icons");
    for (int i = 0; i < icons->childCount(); ++i) {
        if (icons->child(i)->name() == "Icon") {
            EXPECT_FALSE(icons->child(i)->activeSelf()) << "the icon goes";
        }
    }
}

TEST_F(PetTest, MovesGivenBackShowOnTheLabelAndMayGoAboveTheAllowance) {
    takePet(7, 1);
    ASSERT_NE(play(11, kQuiet7), nullptr);
    h().stepSeconds(9);
    // The counter holds moves made, so a gift before the first move takes it to -6, and the label
    // shows 30 - (-6) = 36.
    EXPECT_EQ(gm()->moves, -6);
    EXPECT_EQ(text(gum()->moveleftLabel), "36") << "30 allowed, 6 given back before the first move";
}

TEST_F(PetTest, ABadStoredPetIdIsNoPetAndIsLoggedOnce) {
    // Written straight to the store and followed by a restart, so the bad id comes in the way a
    // damaged save would.
    engine::Prefs::setInt("PetsDatas_currentPetId", 42);
    restartProcess();
    EXPECT_EQ(game::PetGameData::current_click_pet_ID, -1);
    EXPECT_EQ(log().count("PetsDatas_currentPetId 42 is outside -1..10"), 1);
    ASSERT_NE(play(11, kQuiet7), nullptr);
    // Objects are named from 1, so ids 0 to 10 look for "Pet1" to "Pet11".
    for (int pet = 0; pet < 11; ++pet) EXPECT_EQ(petObject(pet), nullptr) << "no pet loaded";
}

// The skill look's clip: as the pet's skill look starts, the magic sound,
// the "Magic time!" board effect and the flight's sound, once per firing.
TEST_F(PetTest, AFiringPetCallsTheMagicOfItsSkillLook) {
    takePet(0, 1); // its first chance fires at the start
    // The render session must exist before the level opens and last to the end, since the colour
    // check reads drawn pixels.
    testing_support::RenderSession gfx(h());
    ASSERT_NE(play(11, kQuiet7), nullptr);
    auto magicShown = [] {
        for (engine::TextMesh* t : engine::Engine::get().findObjectsOfType<engine::TextMesh>())
            if (t->text() == "Magic time!" && t->gameObject()->activeInHierarchy()) return true;
        return false;
    };
    bool seen = false;
    // Looks at each frame for up to 360 steps, 6 s at 60 a second, and stops at the first sight so
    // the pixels are read while the words are up.
    for (int i = 0; i < 6 * 60 && !seen; ++i) {
        h().step();
        seen = magicShown();
    }
    EXPECT_TRUE(seen);
    // The words show over the board's middle in their lilac.
    h().step();
    const float middle = engine::Camera::main()->worldToScreenPoint(game::RunningLevel::gm->transform().position()).y;
    int lilac = 0;
    for (int y = int(middle) - 2; y < int(middle) + 58; y += 2)
        for (int x = 150; x < 330; x += 2) {
            // Samples every second pixel, 90 across and 30 down. A pixel counts when its top byte
            // is within 30 of 204, the next within 30 of 153 and the third above 220; the lowest
            // byte is ignored.
            const uint32_t c = gfx.pixel(float(x), float(y));
            lilac += std::abs(int(c >> 24) - 204) < 30 && std::abs(int((c >> 16) & 255) - 153) < 30 && int((c >> 8) & 255) > 220;
        }
    EXPECT_GT(lilac, 40);
    // The sounds are counted a second later, so one started twice in that time would be caught.
    h().stepSeconds(1);
    EXPECT_EQ(audio().count("game_petmagic"), 1);
    EXPECT_EQ(audio().count("pet_fly"), 1);
}
