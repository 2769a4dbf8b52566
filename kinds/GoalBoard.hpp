#pragma once
// What the piece and panel kinds keep of the level's goals, and the little
// they ask of them. The goals and the HUD stand above the kinds: the level's
// goal model is a GoalBoard, and the kinds find it on the running board.
// Outside a level there is none, and the kinds do nothing with goals.
//
// The kinds register the cells and pieces each goal list follows (once per
// cell or piece, and take them off again), count down what the player still
// has to clear, and read which goals the level has. The level reads the same
// lists for its obstacle turns and its end tests.
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class BoardPanel;
class GamePiece;

class GoalBoard {
public:
    virtual ~GoalBoard() = default;

    // The goal board of the running level, or null outside a level (or on a
    // board played without goals).
    static GoalBoard* ofRunningLevel();

    // --- which goals the level has
    bool isGetTypesGame = false;
    bool isClearShadedGame = false;
    bool isTreasureGame = false;
    bool isChristmasTreeGame = false;
    bool isUpMonsterGame = false;
    bool isColorJellyGame = false;
    bool isCollectSpecialHV = false;
    bool isCollectSpecialBoom = false;
    bool isCollectSpecialRainbow = false;
    bool isRandomMonsterGame = false;
    bool isLollipopGame = false;

    // --- what is still to clear (below 0 once more than asked was cleared)
    int shadesRequiredNeed = 4;
    int christmasTreeRequiredNeed = 3;
    int needColorJelly = 0;
    int SpecialHVNeed = 0;
    int SpecialBoomNeed = 0;
    int SpecialRainbowNeed = 0;
    int randomMonsterNeed = 0;
    int lollipopNeed = 0;
    std::vector<int> spawnTreasuerType;  // treasures still to bring down, by colour slot
    std::vector<int> upMonsterCollected; // climbing monsters still to bring up, by colour slot

    // --- the cells a treasure or a climbing monster is taken from (x, y)
    std::vector<engine::Vec2> treasureGoal;
    std::vector<engine::Vec2> upMonsterGoal;

    // --- the goal lists: every cell or piece of each kind on the board
    std::vector<BoardPanel*> shadeList;
    std::vector<BoardPanel*> ColorJellyList;
    std::vector<BoardPanel*> bossPanelList;
    std::vector<BoardPanel*> randomMonsterList;
    // The turns each monster still waits, side by side with randomMonsterList
    // (a hit makes it wait two).
    std::vector<int> randomMonsterMove;
    std::vector<BoardPanel*> chocolatePanelList;
    std::vector<BoardPanel*> flowerpotList;
    std::vector<BoardPanel*> flowerList;
    std::vector<BoardPanel*> destroyFlower; // cut flowers: their column skips the next growth
    std::vector<std::shared_ptr<GamePiece>> treasureList;
    std::vector<std::shared_ptr<GamePiece>> upMonsterList;
    std::vector<std::shared_ptr<GamePiece>> PopList;
    // Chocolate was hit since the last move: none grows after this one.
    bool isDestroyChoc = false;

    // --- the countdown bomb and the coins
    int BoomMoves = 10; // the moves a new countdown bomb starts with
    // The level ended on its limit or its score, with no bonus pieces to come.
    bool GameOverWithOutSpecial = false;
    // The moves left are being turned into bonus pieces: coins may drop.
    bool CanDropCoin = false;

    // --- the boss: its blood, its figure's stages and its health bar
    int totalbloodcount = 0;
    bool isBossDead = false;
    engine::Ref<engine::SceneObject> BossPanelobj, BossIdleStatus, BossSwim, BossDead, BloodBarobj;

    // --- what the kinds ask
    virtual bool canSpawnTreasure() = 0;
    virtual bool canSpawnCountdownBoom() = 0;
    virtual bool canSpawnPopOff() = 0;
    virtual bool canSpawnCoin() = 0;
    // The colour slot of the next treasure.
    virtual int TreasureTypeSpawn() = 0;

    // --- what they report beyond the lists and counts
    // A countdown bomb ran out: the level is lost.
    virtual void CountDownBoomTrigger() = 0;
    // The HUD's goal counts show the counts as they are now.
    virtual void UpdateUICountLabel() = 0;
    // The boss has `blood` of totalbloodcount left: its health bar follows.
    virtual void bossHealthChanged(int blood) = 0;
};

} // namespace game
