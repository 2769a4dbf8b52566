// Start-up, the periodic passes, the win test and the HUD counts of the goal model.
#include "level/WinningConditions.hpp"

#include <algorithm>
#include <tuple>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/panels/BossPanel.hpp"
#include "kinds/pieces/BombPiece.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/MoveUpMonster.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "kinds/pieces/SpecialFive.hpp"
#include "kinds/pieces/TreasurePiece.hpp"
#include "kinds/pieces/VerticalPiece.hpp"
#include "level/BossHealthBar.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/TextMesh.hpp"

namespace game {

namespace {

// Whole seconds without a fraction, else the shortest decimal form.
std::string decimalText(float v) {
    // 12.0 survives the round trip through the integer and prints as "12". 12.5 does not, so it
    // becomes "12.500000" below and is trimmed to "12.5".
    if (v == float(int64_t(v))) return std::to_string(int64_t(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // A fraction too small for six decimals leaves "3." once the zeros are gone, so the bare point
    // goes too.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void hide(const engine::Ref<engine::TextMesh>& t) {
    if (t) t->gameObject()->setActive(false);
}

} // namespace

WinningConditions::WinningConditions() {
    registerRoutine("updateStatus", [this](const std::any&) { return updateStatus(); });
    registerRoutine("routineCheck", [this](const std::any&) { return routineCheck(); });
    registerRoutine("timer", [this](const std::any&) { return timer(); });
    registerRoutine("gameOver", [this](const std::any&) { return gameOver(); });
    // The argument must hold exactly a SceneObject pointer; with another type the cast yields null
    // and the message is ignored.
    registerMethod("destroySprite", [this](const std::any& a) {
        if (auto* const* o = std::any_cast<engine::SceneObject*>(&a)) destroySprite(*o);
    });
}

void WinningConditions::start() {
    // Both components are fetched before the passes start, because updateStatus ends for good when
    // it finds no gm.
    gm = getComponent<GameManager>();
    gum = getComponent<GameUIManager>();
    if (!isTimerGame) hide(timeLabel), hide(timeText);
    if (!isMaxMovesGame) hide(movesLabel), hide(movesText);
    if (!isTreasureGame) hide(treasureLabel), hide(treasureText);
    if (isGetTypesGame) buildGoalIcons();
    startRoutine("updateStatus");
    startRoutine("routineCheck");
    if (startGameImmediately) startThisGame();
    if (isBossGame) buildBossFigure();
}

void WinningConditions::startThisGame() {
    // A second call leaves a running timer alone. Two of them would each add their own seconds and
    // drain the time twice as fast.
    if (isTimerGame && !timer_.isRunning()) timer_ = startRoutine("timer");
    if (gm) gm->StartGame();
    UpdateUICountLabel();
}

void WinningConditions::showBloodBar() {
    if (BloodBarobj) BloodBarobj->setActive(true);
}

void WinningConditions::bossHealthChanged(int blood) {
    BossHealthBar* bar = BloodBarobj ? BloodBarobj->getComponent<BossHealthBar>() : nullptr;
    if (!bar) return;
    bar->current_count = std::to_string(blood);
    // A boss without blood has nothing to divide by.
    bar->bloodValue = totalbloodcount > 0 ? float(blood) / float(totalbloodcount) : 0.0f;
    bar->setBoolBarStatus();
}

// The result is a reference, so the case without a board needs a list that outlives the call: one
// shared empty vector.
const std::vector<PieceDefinition*>& WinningConditions::pieceTypes() const {
    static const std::vector<PieceDefinition*> none;
    return gm ? gm->pieceTypes : none;
}

// --- moves and time left

int WinningConditions::movesLeft() const { return allowedMoves - (gm ? gm->moves : 0); }

// Not clamped: timeKeeper counts up, so 60 given and 45 kept leave 15, and a value below zero is
// left for the display code to cut off.
float WinningConditions::timeLeft() const { return TimeGiven - timeKeeper; }

void WinningConditions::showMovesLeft() const {
    if (gum) gum->updateMovesLeftLabel(std::max(0, movesLeft()));
}

void WinningConditions::addMoves(int moves) {
    allowedMoves += moves;
    showMovesLeft();
}

// Lowers the moves used where addMoves raises the allowance; movesLeft grows alike. With 20
// allowed and 18 used, giving back 3 makes 20 - 15 = 5, and adding 3 makes 23 - 18 = 5. Without
// `shown` the HUD label keeps its old number until something else refreshes it.
void WinningConditions::giveMovesBack(int moves, bool shown) {
    if (!gm) return;
    gm->moves -= moves;
    if (shown) showMovesLeft();
}

// --- passes

engine::Routine WinningConditions::updateStatus() {
    // Read once, so a later change of checkSpeed does not reach a routine that is already running;
    // routineCheck does the same.
    const double wait = checkSpeed;
    for (;;) {
        // This loop stops at the board's GameOver state, not at isGameOver, so the goal flags can
        // still change after the end was requested. routineCheck stops as soon as isGameOver is
        // set.
        if (!gm || gm->gameState == GameState::GameOver) co_return;
        statusPass();
        co_await engine::WaitForSeconds(wait);
    }
}

engine::Routine WinningConditions::routineCheck() {
    const double wait = checkSpeed;
    for (;;) {
        if (isGameOver) co_return;
        endTestPass();
        co_await engine::WaitForSeconds(wait);
    }
}

engine::Routine WinningConditions::timer() {
    while (!isGameOver) {
        // A tutorial step holds the board while it talks: that time is not the player's.
        if (!TutorialHooks::guided()) timeKeeper += 1;
        // The second is added before the wait, so an unguided start with 60 given shows 59
        // straight away rather than after one second.
        co_await engine::WaitForSeconds(1);
    }
}

// Turns the raw counters into the met flags that endTestPass and isPlayerWon read, and refreshes
// the time and moves texts. The flags for shades, colours, treasures and climbing monsters are
// worked out anew on each pass, so they can fall back to false.
void WinningConditions::statusPass() {
    if (!gm) return;
    if (isTimerGame && timeText) {
        const float left = timeLeft();
        if (gum) gum->updateTimeLeftLabel(left >= 0 ? left : 0);
        timeText->setText(left >= 0 ? decimalText(left) : "0");
    }
    if (isMaxMovesGame && movesText) {
        movesText->setText(std::to_string(std::max(0, movesLeft())));
    }
    if (isClearShadedGame) shadesCollect = shadesRequiredNeed <= 0;
    if (isGetTypesGame) {
        PieceDefinition* normal = gm->pieceTypes.empty() ? nullptr : gm->pieceTypes[0];
        const int skins = normal ? int(normal->skin.size()) : 0;
        collectedAll = true;
        // A colour beyond the skins, the ninth slot or NumOfActiveType is passed over, so a count
        // asked of a colour that is not in play cannot block the goal. The flag starts true and
        // one short colour clears it.
        for (int i = 0; i < skins && i < 9; ++i)
            if (i < gm->NumOfActiveType && gm->matchCount[size_t(i)] < numToGet[size_t(i)]) collectedAll = false;
        if (isRandomMonsterGame && randomMonsterNeed >= 1) collectedAll = false;
        if (isAttackBearGame) {
            // The bear's life is the signed sum of what each wanted colour still lacks, times the
            // score per cube, so a surplus pays for a shortage. With 10 wanted of two colours at
            // 10 points, 14 and 6 collected give -40 + 40 = 0 and the bear is beaten. That sets
            // collectedAll even if the tests above cleared it.
            float life = 0;
            for (int k = 0; k < skins && k < 9; ++k)
                if (k < gm->NumOfActiveType && numToGet[size_t(k)] > 0)
                    life += float((numToGet[size_t(k)] - gm->matchCount[size_t(k)]) * (normal ? normal->scorePerCube : 0));
            // The first pass that finds initBearlife set takes its life as the full bar; later
            // passes measure against that total.
            if (initBearlife) {
                totalbearlife = life;
                initBearlife = false;
            }
            if (gum) gum->updateBearLife(totalbearlife, life);
            if (life <= 0) collectedAll = true;
        }
    }
    if (isTreasureGame) {
        treasureCollect = true;
        // Goal cells are handled before the counts are read, so a count that the piece's hook
        // changes is seen in this same pass. The climbing monsters below follow the same order.
        collectOnGoalCells(treasureList, treasureGoal, false);
        for (int n : spawnTreasuerType)
            if (n > 0) treasureCollect = false;
    }
    if (isUpMonsterGame) {
        upMonsterCollectAll = true;
        collectOnGoalCells(upMonsterList, upMonsterGoal, true);
        for (int n : upMonsterCollected)
            if (n > 0) upMonsterCollectAll = false;
    }
    // Unlike the flags above, these are only ever set here, not cleared: once met, such a goal
    // stays met for this pass even if its counter rises again.
    if (isColorJellyGame && needColorJelly < 1) isColorJellyCollect = true;
    if (isRandomMonsterGame && randomMonsterNeed < 1) randomMonsterCollect = true;
    if (isLollipopGame && lollipopNeed < 1) isLollipopCollect = true;
    if (isChristmasTreeGame && christmasTreeRequiredNeed < 1) isChristmastreeCollect = true;
    if (isCollectSpecialHV && SpecialHVNeed < 1) isSpecialHVCollect = true;
    if (isCollectSpecialBoom && SpecialBoomNeed < 1) isSpecialBoomCollect = true;
    if (isCollectSpecialRainbow && SpecialRainbowNeed < 1) isSpecialRainbowCollect = true;
}

// At most one piece per goal cell per pass: the first one of the list
// resting there (its cell not falling). A climbing monster on its goal cell
// ends the level; a treasure there is collected.
void WinningConditions::collectOnGoalCells(std::vector<std::shared_ptr<GamePiece>>& list,
                                           const std::vector<engine::Vec2>& goals, bool isMonster) {
    for (const engine::Vec2& goal : goals) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            // The copy keeps the piece alive through the hook, removePiece and the erase, which
            // may each drop another pointer to it.
            const std::shared_ptr<GamePiece> p = *it;
            // Only a piece still standing in its cell as the list's kind: a
            // record another power re-dressed (a monster turned striped) is
            // neither collected nor taken for a monster at its goal.
            if (!p || !p->master || !p->pd || p->master->piece() != p) continue;
            if (isMonster ? !isKind<MoveUpMonster>(p->pd) : !isKind<TreasurePiece>(p->pd)) continue;
            Board* cell = p->master;
            // Goal coordinates are floats cut to whole cells, so a goal of (3, 7) matches the cell
            // with x 3 and y 7.
            if (cell->x() != int(goal.x) || cell->y() != int(goal.y) || cell->isFalling) continue;
            // The hook runs while the piece still stands in its cell; removePiece comes after it.
            p->pd->onPieceDestroyed(p.get());
            p->removePiece();
            // The board changed under a settled board: the hint and its search
            // are stale, and the emptied cell refills before the next swap.
            cell->isActive = true;
            if (gm) gm->notifyBoardHasChanged();
            // The kind's hook may have unlisted the piece already.
            if (auto at = std::find(list.begin(), list.end(), p); at != list.end()) list.erase(at);
            if (isMonster) requestGameOver(2);
            // The hook or the erase may have invalidated `it`, so the loop must end here before it
            // is advanced.
            break;
        }
    }
}

// Each test may ask for the end, and requestGameOver lets just the first request through. The met
// flags come from statusPass, which runs in its own routine, so they can lag behind the counters
// that are read directly here.
void WinningConditions::endTestPass() {
    if (!gm) return;
    auto anyFalling = [this] {
        for (const Board* b : gm->cells())
            if (b && b->isFalling) return true;
        return false;
    };
    if (isTimerGame && timeLeft() <= 0) requestGameOver();
    // Running out of moves waits until no cell is falling, so matches still dropping from the last
    // move can count. The cells are scanned only once the moves are gone.
    if (isMaxMovesGame && movesLeft() <= 0 && !anyFalling()) {
        GameOverWithOutSpecial = true;
        requestGameOver();
    }
    // The score must exceed the mark: with 1000 to reach, 1000 plays on and 1001 ends the level.
    // isPlayerWon compares the same way.
    if (isScoreGame && scoreEndsGame && gm->score > scoreToReach) {
        GameOverWithOutSpecial = true;
        requestGameOver();
    }
    if (isClearShadedGame && shadesEndsGame && shadesRequiredNeed == 0) requestGameOver();
    if (isGetTypesGame && typeEndsGame && collectedAll) requestGameOver();
    // Reads the counts themselves instead of treasureCollect, so this test does not depend on how
    // recently statusPass ran.
    if (isTreasureGame && treasureEndsGame) {
        bool all = true;
        for (int n : spawnTreasuerType) all = all && n <= 0;
        if (all) requestGameOver();
    }
    if (isChristmasTreeGame && christmasTreeEndsGame && christmasTreeRequiredNeed == 0) requestGameOver();
    if (isUpMonsterGame && upMonsterEndsGame && upMonsterCollectAll) requestGameOver();
    if (isBossGame && bossEndGame && isBossDead) requestGameOver();
    if (isColorJellyGame && isColorJellyEnd && needColorJelly <= 0) requestGameOver();
    if (isMultiCollectGame) {
        const std::pair<bool, bool> families[] = {
            {isGetTypesGame, collectedAll},         {isRandomMonsterGame, randomMonsterCollect},
            {isTreasureGame, treasureCollect},      {isClearShadedGame, shadesCollect},
            {isBossGame, isBossDead},               {isUpMonsterGame, upMonsterCollectAll},
            {isLollipopGame, isLollipopCollect},    {isChristmasTreeGame, isChristmastreeCollect},
            {isColorJellyGame, isColorJellyCollect}, {isCollectSpecialHV, isSpecialHVCollect},
            {isCollectSpecialBoom, isSpecialBoomCollect}, {isCollectSpecialRainbow, isSpecialRainbowCollect}};
        bool all = true;
        // A family that is not on the level counts as met, so the level ends when those that are
        // on it are all met. Score, moves and time have no entry here.
        for (auto [onLevel, met] : families) all = all && (!onLevel || met);
        if (all) requestGameOver();
    }
}

// The one gate to the end of the level. The first request wins and later ones change nothing,
// neither the reason nor the routine. A negative reason leaves noMoreType as it was. Setting
// isGameOver also makes routineCheck and timer finish at their next turn.
void WinningConditions::requestGameOver(int reason) {
    if (isGameOver) return;
    if (reason >= 0) noMoreType = reason;
    isGameOver = true;
    startRoutine("gameOver");
}

void WinningConditions::CountDownBoomTrigger() { requestGameOver(3); }

// --- queries

bool WinningConditions::isPlayerWon() const {
    bool w = true;
    if (isScoreGame) {
        const int64_t score = gm ? gm->score : 0;
        // Passing any one of the three marks is enough, so the lowest decides. With marks of 1000,
        // 2000 and 3000, a score of 1500 passes.
        const bool s = score > int64_t(scoreMilestone3) || score > int64_t(scoreMilestone2) || score > int64_t(scoreToReach);
        w = s || !scoreRequiredWin;
    }
    const std::array<std::tuple<bool, bool, bool>, 12> families{{
        {isGetTypesGame, typesRequiredWin, collectedAll},
        {isRandomMonsterGame, randomMonsterRequiredWin, randomMonsterCollect},
        {isTreasureGame, treasureRequiredWin, treasureCollect},
        {isClearShadedGame, shadesRequiredWin, shadesCollect},
        {isBossGame, isBossRequiredWin, isBossDead},
        {isUpMonsterGame, upMonsterRequiredWin, upMonsterCollectAll},
        {isLollipopGame, LollipopRequiredWin, isLollipopCollect},
        {isChristmasTreeGame, christmasTreeRequiredWin, isChristmastreeCollect},
        {isColorJellyGame, isColorJellyRequiredWin, isColorJellyCollect},
        {isCollectSpecialHV, SpecialHVRequiredWin, isSpecialHVCollect},
        {isCollectSpecialBoom, SpecialBoomRequiredWin, isSpecialBoomCollect},
        {isCollectSpecialRainbow, SpecialRainbowRequiredWin, isSpecialRainbowCollect},
    }};
    // Only goals both on the level and required can lose it; an unmet optional goal is ignored,
    // and a level that requires nothing counts as won.
    for (const auto& [onLevel, required, met] : families)
        if (onLevel && required) w = w && met;
    return w;
}

// The index matters only for kinds 1, 3 and 6, and one out of range gives 0. Results are not
// clamped: a colour with 10 wanted and 13 matched gives -3. TargetGetFromGame subtracts the result
// from the row's count for most kinds, so 5 wanted with 2 remaining reads as 3 collected.
int WinningConditions::remainingOf(int kind, int i) const {
    auto at = [i](const std::vector<int>& v) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0; };
    switch (kind) {
    case 1: return i >= 0 && i < 9 ? numToGet[size_t(i)] - (gm ? gm->matchCount[size_t(i)] : 0) : 0;
    case 2: return randomMonsterNeed;
    case 3: return at(spawnTreasuerType);
    case 4: return shadesRequiredNeed;
    case 5: return isBossDead ? 0 : 1;
    case 6: return at(upMonsterCollected);
    case 7: return lollipopNeed;
    case 8: return christmasTreeRequiredNeed;
    case 9: return needColorJelly;
    case 10: return SpecialHVNeed;
    case 11: return SpecialBoomNeed;
    case 12: return SpecialRainbowNeed;
    default: return 0;
    }
}

void WinningConditions::UpdateUICountLabel() {
    if (!gum) return;
    const auto rows = gum->typeList; // the HUD may not change it while we push
    for (size_t j = 0; j < rows.size(); ++j) {
        const int kind = rows[j][0];
        // remainingOf answers 0 for kinds it does not know, which would overwrite such a row's
        // label with a false 0.
        if (kind < 1 || kind > 12) continue;
        gum->changeTopTargetTypeLabel(int(j), remainingOf(kind, rows[j][1]));
    }
}

// --- start-up builds

void WinningConditions::buildGoalIcons() {
    if (!placeholderPanel) {
        engine::Log::error("Placeholder panel missing for types... unable to create.Check winning conditions script again!");
        return;
    }
    PieceDefinition* normal = gm && !gm->pieceTypes.empty() ? gm->pieceTypes[0] : nullptr;
    if (!normal) return;
    engine::Engine& e = engine::Engine::get();
    int count = 0;
    for (int i = 0; i < int(normal->skin.size()) && i < 9; ++i) {
        if (numToGet[size_t(i)] <= 0 || i >= gm->NumOfActiveType) continue;
        // Listed before the icon is made, so the colour stays in slotList even if its picture
        // cannot be created.
        gm->slotList.push_back(i);
        if (engine::SceneObject* icon = e.instantiate(normal->getSkin(i), placeholderPanel.get())) {
            const engine::Bounds b = RunningLevel::findObjectBounds(icon);
            // Scales the longer side to 2.5 units: bounds of 5 by 2 give m = 5 and a scale of 0.5.
            // The tiny floor keeps an icon with empty bounds from dividing by zero.
            const float m = std::max({b.size.x, b.size.y, 1e-7f});
            icon->transform().setLocalScale({2.5f / m, 2.5f / m, 2.5f / m});
            // Rows are placed by `count`, not by colour index, so skipped colours leave no gap:
            // the first row is at -3, the second at -6. The label below uses the same height.
            icon->transform().setLocalPosition({1, -3.0f * float(count) - 3, 0});
        }
        if (!textHolder.empty())
            if (engine::SceneObject* label = e.instantiate(textHolder, placeholderPanel.get())) {
                desc[size_t(i)] = label->getComponent<engine::TextMesh>();
                label->transform().setLocalPosition({5, -3.0f * float(count) - 3, 0});
            }
        count += 1;
    }
}

void WinningConditions::buildBossFigure() {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    if (gm)
        for (Board* b : gm->cells()) {
            bool boss = false;
            for (const auto& layer : b->panel->pi) boss = boss || isKind<BossPanel>(layer.pnd);
            if (!boss || !b->panel->defaultPanel) continue;
            const engine::Vec3 p = b->panel->defaultPanel->transform().localPosition();
            // All four at zero stand for "no boss cell yet". The first cell seeds the box;
            // otherwise the origin would be drawn into it and shift the centre.
            if (xmin == 0 && xmax == 0 && ymin == 0 && ymax == 0) xmin = xmax = p.x, ymin = ymax = p.y;
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
        }
    if (BossSprite.empty()) return;
    engine::SceneObject* figure = engine::Engine::get().instantiate(BossSprite, gameObject());
    if (!figure) return;
    // Centred on the box around the boss cells: panels at x 2 and 6, y 4 and 8 put the figure at
    // (4, 6).
    figure->transform().setLocalPosition({(xmin + xmax) / 2, (ymin + ymax) / 2, -79});
    BossPanelobj = figure;
    BossIdleStatus = figure->findChild("BossPanel");
    BossSwim = figure->findChild("BossPanel2");
    BossDead = figure->findChild("BossPanel3");
    if (bloodbar.empty()) return;
    if (engine::SceneObject* bar = engine::Engine::get().instantiate(bloodbar, figure)) {
        bar->transform().setLocalScale({0.052f, 0.07f, 1});
        bar->transform().setLocalPosition({0, -2.7f, 8.8f});
        bar->sendMessage("setTotal", totalbloodcount, false);
        // The bar stays hidden until showBloodBar. It is a child of the figure, so without a
        // figure there is no bar and bossHealthChanged does nothing.
        bar->setActive(false);
        BloodBarobj = bar;
    }
}

// --- spawn questions

bool WinningConditions::spawnDraw(double percent) {
    // A chance of 0 or below never passes (1 / 0 has no number of tries).
    if (!(percent > 0)) return false;
    // The percentage becomes one chance in n, with n cut to a whole number: 20 gives one in 5, 30
    // gives 3.33 and so one in 3. 60 gives 1.67, which is cut to 1 and passes every time.
    const double n = 1.0 / (percent / 100.0);
    if (n <= 1) return true;
    // The cap keeps the conversion within int for very small chances, such as 0.00000001, where n
    // is 1e10.
    const int tries = n >= 1e9 ? 1000000000 : int(n);
    if (tries <= 1) return true;
    return engine::Random::range(0, tries) == 0;
}

bool WinningConditions::canSpawnTreasure() {
    if (!isTreasureGame || int(treasureList.size()) >= maxOnScreen || !spawnDraw(chanceToSpawn)) return false;
    // A chest enters only while the level still asks for more chests than
    // stand on the board: one more would count for nothing, in a colour the
    // goal no longer names (the draw comes first, so the refill's chances
    // are drawn as before).
    int wanted = 0;
    // A colour collected beyond its goal counts as 0, not as a credit against another. Counts of 2
    // and -1 want 2 chests, so one on the board still leaves room for a second.
    for (int n : spawnTreasuerType) wanted += std::max(n, 0);
    return wanted > int(treasureList.size());
}

bool WinningConditions::canSpawnUpMonster() {
    // The draw comes last, so no random number is used up while the level, the limit or the
    // finalizing state rules a monster out.
    return isUpMonsterGame && int(upMonsterList.size()) < upMonsterMaxOnScreen && gm &&
           gm->gameState != GameState::GameFinalizing && spawnDraw(upMonsterChanceToSpawn);
}

bool WinningConditions::canSpawnCountdownBoom() { return isHaveCountDownBoom && spawnDraw(countDownBoomSpawn); }
bool WinningConditions::canSpawnPopOff() { return isHavePopPiece && spawnDraw(PopPieceSpawn); }
bool WinningConditions::canSpawnCoin() { return spawnDraw(CoinSpawn); }

// Takes turns among the colours still wanted instead of drawing at random. Counts of 1, 0, 2 leave
// colours 0 and 2; the first call raises treasureSpawned from 0 to 1 and picks colour 2, the next
// picks colour 0. With nothing wanted it returns 0.
int WinningConditions::TreasureTypeSpawn() {
    typeActive.clear();
    for (size_t i = 0; i < spawnTreasuerType.size(); ++i)
        if (spawnTreasuerType[i] > 0) typeActive.push_back(int(i));
    treasureSpawned += 1;
    if (typeActive.empty()) return 0;
    return typeActive[size_t(treasureSpawned) % typeActive.size()];
}

// --- random cell and pet hooks

Board* WinningConditions::getRandomBoard() {
    if (!gm) return nullptr;
    std::vector<Board*> candidates;
    for (Board* b : gm->cells()) candidates.push_back(b);
    // Each rejected cell leaves the candidates, so the search ends after at most one draw per
    // cell, and every plain piece is equally likely.
    while (!candidates.empty()) {
        const int i = engine::Random::range(0, int(candidates.size()));
        Board* b = candidates[size_t(i)];
        if (b->isFilled() && isKind<NormalPiece>(b->pd())) return b;
        candidates.erase(candidates.begin() + i);
    }
    // No plain piece: any piece that is not special; none at all ends the search.
    std::vector<Board*> plain;
    for (Board* b : gm->cells())
        if (b->isFilled() && !b->pd()->isSpecial) plain.push_back(b);
    if (plain.empty()) return nullptr;
    return plain[size_t(engine::Random::range(0, int(plain.size())))];
}

// Does nothing when no cell qualifies or the kind is null. With keepSlot the new piece takes the
// old one's slotNum and `slot` is ignored.
void WinningConditions::convertRandomCell(PieceDefinition* kind, bool keepSlot, int slot) {
    Board* cell = getRandomBoard();
    if (!cell || !kind) return;
    selected_temp = cell;
    if (gum) gum->playSound("convertingSpecialFx");
    BoardFx::doAnim(gm.get(), animType::CONVERTSPEC, cell->x(), cell->y());
    cell->convertToSpecialNoDestroy(kind, keepSlot ? cell->piece()->slotNum : slot);
}

void WinningConditions::PetrandomSpecialABoard() {
    // The upper bound is exclusive, so this draws 0 or 1 and both directions are equally likely.
    const bool vertical = engine::Random::range(0, 2) == 1;
    convertRandomCell(vertical ? kindOf<VerticalPiece>() : kindOf<HorizontalPiece>(), true, 0);
}

void WinningConditions::PetrandomSpecialABoard_Bomb() { convertRandomCell(kindOf<BombPiece>(), true, 0); }
// Unlike the other two, this conversion does not keep the piece's slotNum but passes slot 0.
void WinningConditions::PetrandomSpecialABoard_Wipe() { convertRandomCell(kindOf<SpecialFive>(), false, 0); }

} // namespace game
