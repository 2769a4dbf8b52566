#pragma once
// The level's goal model, on the board object beside GameManager.
//
// It holds the level's goal settings and the counters and lists that the
// piece and panel kinds keep directly. Before the first frame (after
// GameManager's own) it starts the game at once when startGameImmediately is
// set; otherwise the level intro starts it through startThisGame().
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class BoardPanel;
class GamePiece;

class WinningConditions : public engine::Component {
public:
    // --- level settings (scene values, only read by the board and the kinds)
    bool startGameImmediately = true;
    int allowedMoves = 0;
    bool isHaveAttackCount = false;
    int AttackCount = 0;
    bool isBossGame = false;
    bool isAttackBearGame = false;
    bool isRandomMonsterGame = false;
    bool isUpMonsterGame = false;
    bool isGetTypesGame = false;
    bool isCollectSpecialHV = false, isCollectSpecialBoom = false, isCollectSpecialRainbow = false;
    bool isLollipopGame = false, isTreasureGame = false, isColorJellyGame = false;
    bool isClearShadedGame = false;
    bool isChristmasTreeGame = false;
    std::vector<bool> numOfupMonster;       // by colour slot
    std::vector<engine::Vec2> upMonsterGoal; // goal cells (x, y)
    int BoomMoves = 10;
    int totalbloodcount = 0;
    int CoinSpawn = 10;
    bool isHaveCountDownBoom = false;
    int countDownBoomSpawn = 10;
    bool isHavePopPiece = false;
    int PopPieceSpawn = 0;
    int chanceToSpawn = 0;
    int maxOnScreen = 0;
    int upMonsterMaxOnScreen = 0;
    float upMonsterChanceToSpawn = 0;
    std::vector<engine::Vec2> treasureGoal;

    // --- counters and lists the kinds keep
    int SpecialHVNeed = 0, SpecialBoomNeed = 0, SpecialRainbowNeed = 0;
    int lollipopNeed = 0;
    std::vector<int> upMonsterCollected;
    std::vector<std::shared_ptr<GamePiece>> upMonsterList;
    int randomMonsterNeed = 0;
    std::vector<BoardPanel*> randomMosnsterList;
    std::vector<int> randomMonsterMove;
    int shadesRequiredNeed = 4;
    std::vector<BoardPanel*> shadeList;
    int christmasTreeRequiredNeed = 3;
    int needColorJelly = 0;
    std::vector<BoardPanel*> ColorJellyList;
    std::vector<int> spawnTreasuerType;
    std::vector<int> typeActive;
    int treasureSpawned = 0;
    std::vector<std::shared_ptr<GamePiece>> treasureList;
    std::vector<std::shared_ptr<GamePiece>> PopList;
    std::vector<BoardPanel*> chocolatePanelList;
    bool isDestroyChoc = false;
    std::vector<BoardPanel*> flowerpotList;
    std::vector<BoardPanel*> flowerList;
    std::vector<BoardPanel*> destroyFlower;
    std::vector<BoardPanel*> bossPanelList;
    bool isBossDead = false;
    engine::Ref<engine::SceneObject> BossPanelobj, BossIdleStatus, BossSwim, BossDead, BloodBarobj;
    bool CanDropCoin = false;
    bool GameOverWithOutSpecial = false;
    // Why the level ended: 0 out of moves, 1 out of time, 2 monster at its goal, 3 countdown bomb.
    int noMoreType = 0;
    int isBuy = 0;

    void start() override;
    // How a level starts: the board's StartGame (a second call is refused there).
    void startThisGame();
};

} // namespace game
