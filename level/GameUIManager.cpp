// The HUD: set-up, targets, score and stars, moves and time, boosters,
// coins, combo text and the characters.
#include "level/GameUIManager.hpp"

#include <cstdlib>

#include "board/GameManager.hpp"
#include "level/GirlAnimationControl.hpp"
#include "level/CoinFormat.hpp"
#include "level/DialogAnimationControl.hpp"
#include "level/LevelTargets.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/social/SubmitAchievement.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/DataItemKeys.hpp"
#include "state/GameDataManager.hpp"
#include "state/GlobalDataItem.hpp"
#include "state/PetGameData.hpp"
#include "state/PropertyData.hpp"
#include "state/VorelinData.hpp"

namespace game {

namespace {

void setActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Writes the number only when the label shows another one.
void setIntLabel(engine::Label* label, int64_t value) {
    if (!label) return;
    const auto shown = label->intValue();
    // When intValue yields no number there is nothing to compare with, so the text is written.
    if (shown && int64_t(*shown) == value) return;
    label->setText(std::to_string(value));
}

// Slot children carry the slot's index in their name, except in the first slot: base "count" gives
// "count" for index 0 and "count 2" for index 2.
engine::SceneObject* numberedChild(engine::SceneObject* slot, const std::string& base, int index) {
    return slot ? slot->findChild(index == 0 ? base : base + " " + std::to_string(index)) : nullptr;
}

} // namespace

GameUIManager::GameUIManager() {
    // The pointer form of any_cast gives null for an argument of another type instead of throwing,
    // and the combo then shows 0.
    registerRoutine("displayCombo", [this](const std::any& a) {
        const int* n = std::any_cast<int>(&a);
        return displayCombo(n ? *n : 0);
    });
    registerRoutine("VisitVideoMovesAdded", [this](const std::any&) { return VisitVideoMovesAdded(); });
    // Button bindings and calls by name.
    const std::pair<const char*, void (GameUIManager::*)()> buttons[] = {
        {"showPausePanel", &GameUIManager::showPausePanel},     {"hidePausePanel", &GameUIManager::hidePausePanel},
        {"ExitGame", &GameUIManager::ExitGame},                 {"ExitPanelClose", &GameUIManager::ExitPanelClose},
        {"RestartGame", &GameUIManager::RestartGame},           {"ToggleBGMOnClick", &GameUIManager::ToggleBGMOnClick},
        {"ToggleSoundOnClick", &GameUIManager::ToggleSoundOnClick}, {"GotoNextLevel", &GameUIManager::GotoNextLevel},
        {"CloseWinPanel", &GameUIManager::CloseWinPanel},       {"CloseLosePanel", &GameUIManager::CloseLosePanel},
        {"showWinAds", &GameUIManager::showWinAds},             {"showLoseAds", &GameUIManager::showLoseAds},
        {"buyMoreConfirm", &GameUIManager::buyMoreConfirm},     {"buyMoreCanel", &GameUIManager::buyMoreCanel},
        {"VistVideioAddMoves", &GameUIManager::VistVideioAddMoves},
        {"CancelVistVideioAddMoves", &GameUIManager::CancelVistVideioAddMoves},
        {"VisitVideoContinueGame", &GameUIManager::VisitVideoContinueGame},
        {"CancelVisitVideo", &GameUIManager::CancelVisitVideo}, {"startGame", &GameUIManager::startGame},
        {"makeAinmationIdle", &GameUIManager::makeAinmationIdle},
        {"makeAinmationWinOnce", &GameUIManager::makeAinmationWinOnce},
    };
    // fn is copied into the closure because the buttons table is gone when the constructor
    // returns, while the registered calls live on.
    for (auto [name, fn] : buttons) registerMethod(name, std::function<void()>([this, fn = fn] { (this->*fn)(); }));
    registerMethod("hideNoMoreCoin", std::function<void()>([this] { setActive(NoMoreCoin, false); }));
    // A payload that is not exactly this map type is dropped without a call to attackend.
    registerMethod("attackend", [this](const std::any& a) {
        if (const auto* table = std::any_cast<std::map<std::string, std::any>>(&a)) attackend(*table);
    });
}

// The watch callback captures this, so it has to be removed before the object goes away; otherwise
// the next coin or booster change would call into a destroyed HUD.
GameUIManager::~GameUIManager() { GameDataManager::unwatch(storedWatch_); }

// The sibling components are looked up here because start already reads wc for the targets, the
// characters and the moves label.
void GameUIManager::awake() {
    wc = getComponent<WinningConditions>();
    gm = getComponent<GameManager>();
    dialogAnimation = getComponent<DialogAnimationControl>();
    // Whoever changes the coins or the boosters (a purchase, a coin piece, a
    // pet, a reward, the win coins), the labels show what is stored.
    storedWatch_ = GameDataManager::watch([this](GameDataManager::Mirrored what) {
        using Mirrored = GameDataManager::Mirrored;
        // Mirrored::All stands for both groups, so it refreshes the coin label and the five
        // booster counters alike.
        if (what == Mirrored::Coins || what == Mirrored::All) changeCoinNumLabel();
        if (what == Mirrored::Boosters || what == Mirrored::All)
            for (int tag = 1; tag <= 5; ++tag) changePropertystatus(tag);
    });
}

// The order matters: the data record comes first because the music and sound buttons read it, and
// the target list is built before the panel that lays it out. Either early return leaves the time
// scale and the pause flag as they were.
void GameUIManager::start() {
    if (!VorelinData::open()) return; // the data set logged why
    bool found = false;
    data = VorelinData::fetch<GlobalDataItem>(DataItemKeys::global_data_global_item, &found);
    if (!found) {
        engine::Log::info(VorelinData::kFetchFailedLine);
        return;
    }
    buildTargetList();
    InitTargetPanel();
    if (combotxt) {
        // The authored scale has to be read before it is set to zero, since displayCombo returns
        // to oriScale. The text is hidden by its scale and is not deactivated here; newSize is the
        // 1.5-fold peak of the pop.
        oriScale = combotxt->transform().localScale();
        combotxt->transform().setLocalScale({0, 0, 0});
        newSize = oriScale * 1.5f;
    }
    setAllActive(BGMButtons, data->isMusicOn);
    setAllActive(SoundButtons, data->isSoundOn);
    if (LevelNum) LevelNum->setText(engine::Engine::get().activeScene().name);
    setUpCharacters();
    for (auto& star : star_on) setActive(star, false);
    for (int tag = 1; tag <= 5; ++tag) changePropertystatus(tag);
    if (wc) updateMovesLeftLabel(wc->movesLeft());
    changeCoinNumLabel();
    engine::Time::setTimeScale(1);
    Commondata::pause = false;
}

// Exactly one object of the pair ends up active, if both exist: entry 0 for true, entry 1 for
// false.
void GameUIManager::setAllActive(const std::array<Obj, 2>& pair, bool firstShown) {
    setActive(pair[0], firstShown);
    setActive(pair[1], !firstShown);
}

void GameUIManager::update() {
    // Once the game is over, or without a game manager, Escape no longer opens the pause panel.
    if (!gm || gm->gameState == GameState::GameOver) return;
    if (engine::Input::getKey(engine::Key::Escape)) showPausePanel();
}

int GameUIManager::levelNumber() {
    const std::string& name = engine::Engine::get().activeScene().name;
    char* end = nullptr;
    const long n = std::strtol(name.c_str(), &end, 10);
    // The whole name must be a number: "12" gives 12, while "12b" stops at the b and gives 0, as
    // does an empty name.
    return end && *end == '\0' && !name.empty() ? int(n) : 0;
}

void GameUIManager::playSound(const std::string& name, bool liftBlock) {
    if (!audioPlayer) return;
    if (AudioPlayer::customAudio* e = audioPlayer->entry(name)) {
        e->play_withoutGM(audioPlayer.get());
        // canPlay is set after the play call, so the lifted block counts for later plays and not
        // for this one.
        if (liftBlock) e->canPlay = true;
    }
}

// --- targets

void GameUIManager::buildTargetList() {
    // Starts from empty so that a rebuild does not add to old rows. The sum of the counts, row[2],
    // becomes the base of the star thresholds in updateScoreLabel.
    typeList.clear();
    typeTotalCount = 0;
    if (!wc) return;
    typeList = targetRowsOf(*wc);
    for (const auto& row : typeList) typeTotalCount += row[2];
}

std::string GameUIManager::skinOf(int kind, int index) const {
    // An index outside the list gives an empty name instead of reading past the end; kinds with a
    // single skin ignore the index.
    auto at = [index](const std::vector<std::string>& v) {
        return index >= 0 && size_t(index) < v.size() ? v[size_t(index)] : std::string();
    };
    switch (kind) {
    case 1: return at(normalpiece_skin);
    case 2: return randomMonster_skin;
    case 3: return at(Treasure_skin);
    case 4: return shade_skin;
    case 5: return boss_skin;
    case 6: return at(upMonster_skin);
    case 7: return lollipop_skin;
    case 8: return Christmastree_skin;
    case 9: return colorJelly_skin;
    case 10: return specialHV_skin;
    case 11: return specialBoom_skin;
    case 12: return specialRainbow_skin;
    default: return {};
    }
}

// The number of targets selects the layout, so three targets use entry 2. grouplist is filled from
// that layout's children, and changeTopTargetTypeLabel and getSlotUIPosition work on it
// afterwards; on the error path it is not touched.
void GameUIManager::InitTargetPanel() {
    const size_t n = typeList.size();
    if (n == 0 || n > topTargetGroup.size() || !topTargetGroup[n - 1]) {
        // No layout for that many targets: the panel stays empty.
        const std::string fault = n == 0 ? "set no target to reach (the file has no \"goals\", or they turn no goal on)"
                                         : "set " + std::to_string(n) + " targets, the top bar has room for " +
                                               std::to_string(topTargetGroup.size());
        engine::Log::error("level file '" + levelFile + "': goals: " + fault + "; the top bar shows no target");
        return;
    }
    engine::SceneObject* layout = topTargetGroup[n - 1].get();
    layout->setActive(true);
    grouplist.clear();
    for (int c = 0; c < layout->childCount(); ++c) grouplist.push_back(layout->child(c));
    for (size_t i = 0; i < n && i < grouplist.size(); ++i) {
        const auto [kind, index, count] = typeList[i];
        // The kind indexes skinSet, which has entries for 1 to 12; a row with another kind leaves
        // its slot as the scene made it.
        if (kind < 1 || kind > 12) continue;
        if (auto* sprite = grouplist[i] ? grouplist[i]->getComponent<engine::UISprite>() : nullptr)
            sprite->setSprite(skinSet[size_t(kind)], skinOf(kind, index));
        // Uses what remains by the goal model; the row's own count serves only when there is no
        // model.
        changeTopTargetTypeLabel(int(i), wc ? wc->remainingOf(kind, index) : count);
    }
}

// While items are left, only the number is updated. At zero or below, the count gives way to the
// "enough" mark and the sound plays. In a bear level the count is hidden and neither mark nor
// sound follows.
void GameUIManager::changeTopTargetTypeLabel(int index, int leftCount) {
    if (grouplist.empty() || index < 0 || size_t(index) >= grouplist.size() || !grouplist[size_t(index)]) return;
    engine::SceneObject* slot = grouplist[size_t(index)].get();
    engine::SceneObject* countObj = numberedChild(slot, "count", index);
    engine::SceneObject* done = numberedChild(slot, "enough", index);
    const bool bear = wc && wc->isAttackBearGame;
    if (leftCount > 0) {
        if (countObj) {
            if (auto* label = countObj->getComponent<engine::Label>()) setIntLabel(label, leftCount);
            if (bear) countObj->setActive(false);
        }
        return;
    }
    // An active mark means this target was already reported, so repeated calls with 0 do not play
    // the sound again.
    if ((done && done->activeSelf()) || bear) return;
    if (countObj) countObj->setActive(false);
    if (done) done->setActive(true);
    playSound("misssionComplateOne");
}

// The first slot showing this sprite wins. A hit is more than a lookup: outside bear levels it
// also plays the girl's WinOnce animation, so call it only for an item that really goes to the
// slot.
engine::SceneObject* GameUIManager::getSlotUIPosition(const std::string& spriteName) {
    for (auto& slot : grouplist) {
        auto* sprite = slot ? slot->getComponent<engine::UISprite>() : nullptr;
        if (!sprite || sprite->spriteName() != spriteName) continue;
        if (!(wc && wc->isAttackBearGame)) makeAinmationWinOnce();
        return slot.get();
    }
    return nullptr;
}

// --- score, stars, moves, time

void GameUIManager::updateScoreLabel(int64_t score) {
    setIntLabel(ScoreLabel.get(), score);
    // Full marks take a fifth more items than the goals ask for. With goals totalling 10, a is 12:
    // the stars come at 4, 8 and 12 collected items, and 6 items fill half the bar.
    const int a = int(1.2f * float(typeTotalCount));
    std::array<bool, 3> reached{};
    if (a > 0) {
        if (FillBar) FillBar->setFillAmount(float(typeCurrentCount) / float(a));
        reached = {typeCurrentCount >= a / 3, typeCurrentCount >= (2 * a) / 3, typeCurrentCount >= a};
    } else if (wc) {
        // A level without target items: the stars follow its score marks.
        const int64_t marks[3] = {wc->scoreToReach, wc->scoreMilestone2, wc->scoreMilestone3};
        // The comparison is strict here: a score equal to its mark earns no star yet, unlike the
        // item counts above.
        for (int i = 0; i < 3; ++i) reached[size_t(i)] = score > marks[i];
        if (FillBar && marks[2] > 0) FillBar->setFillAmount(float(double(score) / double(marks[2])));
    }
    for (int i = 0; i < 3; ++i) {
        // Stars that are already active are skipped, so each sound plays once and no star goes out
        // again here. One call can light several stars, and starStatus ends at the highest one
        // lit.
        if (!reached[size_t(i)] || !star_on[size_t(i)] || star_on[size_t(i)]->activeSelf()) continue;
        starStatus = i + 1;
        star_on[size_t(i)]->setActive(true);
        playSound("get_OneStar");
    }
}

void GameUIManager::updateMovesLeftLabel(int moveleft) {
    setIntLabel(moveleftLabel.get(), moveleft);
    // The warning tells of five moves left: the next move makes it untrue.
    if (moveleft == 5 && wc && wc->CanPopLeftSteps) setActive(zuihouFive, true);
    else if (moveleft != 5) setActive(zuihouFive, false);
}

void GameUIManager::updateTimeLeftLabel(float timeleft) {
    if (!timeleftLabel) return;
    char text[32];
    // Up to seven significant digits with trailing zeros dropped: 12.5 shows as "12.5" and 30 as
    // "30".
    std::snprintf(text, sizeof text, "%.7g", double(timeleft));
    timeleftLabel->setText(text);
}

// Tags count from 1 while the arrays count from 0, and the order of counts fixes which booster a
// tag means: tag 3 reads property_num_nine.
void GameUIManager::changePropertystatus(int tag) {
    if (tag < 1 || tag > 5) return;
    const int counts[5] = {PropertyData::property_num_ref, PropertyData::property_num_one, PropertyData::property_num_nine,
                           PropertyData::property_num_h, PropertyData::property_num_v};
    const int count = counts[tag - 1];
    const Obj& number = PropertyText_num[size_t(tag - 1)];
    if (number)
        if (engine::SceneObject* text = number->findChild("Text")) {
            // The "Text" child may carry a TextMesh or a Label; whichever is there gets the
            // number, and only when it differs.
            if (auto* mesh = text->getComponent<engine::TextMesh>(); mesh && mesh->text() != std::to_string(count))
                mesh->setText(std::to_string(count));
            setIntLabel(text->getComponent<engine::Label>(), count);
        }
    // The counter and the coin object exclude each other: with none left the coin object takes the
    // counter's place.
    setActive(PropertyCoin[size_t(tag - 1)], count <= 0);
    setActive(number, count > 0);
}

// Coins of a win are stored before the result shows, so the part still held back is subtracted:
// 500 stored with 50 held shows as 450.
std::string GameUIManager::getCoinNumberFont() const { return formatCoins(GameDataManager::coins() - winCoinsHeld_); }

void GameUIManager::changeCoinNumLabel() {
    if (CoinNumLabel) CoinNumLabel->setText(getCoinNumberFont());
}

// The text grows to newSize during the first 0.5 s, shrinks to oriScale until 1.0 s, rests there
// and vanishes at 1.5 s. Tweens of an earlier combo are cancelled first, since they would pull the
// scale the other way.
engine::Routine GameUIManager::displayCombo(int num) {
    engine::SceneObject* text = combotxt.get();
    if (!text) co_return;
    engine::Tween::cancelAll(text);
    text->transform().setLocalScale({0, 0, 0});
    if (auto* label = text->getComponent<engine::Label>()) label->setText("Combo\n" + std::to_string(num));
    engine::Tween::scale(text, newSize, 0.5f).setEase(engine::EaseType::easeInOutElastic);
    co_await engine::WaitForSeconds(0.5);
    engine::Tween::scale(text, oriScale, 0.5f).setEase(engine::EaseType::easeInOutElastic);
    // This second covers the 0.5 s shrink plus half a second at rest.
    co_await engine::WaitForSeconds(1);
    // The reference is tested again because the text may have gone away during the wait.
    if (combotxt) combotxt->transform().setLocalScale({0, 0, 0});
}

engine::SceneObject* GameUIManager::CreateSuggest() {
    return suggest_panel.empty() ? nullptr : engine::Engine::get().instantiate(suggest_panel);
}

// --- characters

engine::SceneObject* GameUIManager::ResourcesLoadTop(const std::string& path, engine::Vec3 position) {
    engine::Engine& e = engine::Engine::get();
    // A missing template is only a warning: the caller gets null and the level runs without that
    // character.
    if (!e.hasTemplate(path)) {
        engine::Log::warning("No character template at " + path);
        return nullptr;
    }
    engine::SceneObject* copy = e.instantiate(path, TopAnimations.get());
    if (!copy) return nullptr;
    // Position and scale are local, so they count from TopAnimations. A caller that wants another
    // scale has to set it after this returns, as the bear's set-up does.
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalScale({1, 1, 1});
    return copy;
}

void GameUIManager::setUpCharacters() {
    const bool bear = wc && wc->isAttackBearGame;
    const int pet = PetGameData::current_click_pet_ID;
    // Pet ids 0 to 10 count as a chosen pet and load templates Pet1 to Pet11. A pet stands at x
    // 70, so the girl moves to -35 or the bear to -45 to make room; without one they stand at 0.
    const bool withPet = pet >= 0 && pet <= 10;
    if (!bear) {
        if (engine::SceneObject* girl = ResourcesLoadTop("GameScene/Top/GirlAnimations", {withPet ? -35.f : 0.f, 0, 0}))
            ac = girl->getComponent<GirlAnimationControl>();
    } else if (engine::SceneObject* b = ResourcesLoadTop("GameScene/Top/BearAnimations", {withPet ? -45.f : 0.f, 0, 0})) {
        b->transform().setLocalScale({0.8f, 0.8f, 0.8f});
        bac = b->getComponentByClass("BearAnimationControl");
        if (engine::SceneObject* fill = b->findChild("beargame/bearlife_barbg/fill"))
            bearlife = fill->getComponent<engine::UISprite>();
        if (engine::SceneObject* badge = b->findChild("beargame/attack_left")) attack_left = badge->getComponent<engine::UISprite>();
        BearPos = b;
    }
    if (withPet) ResourcesLoadTop("GameScene/Top/Pet/Pet" + std::to_string(pet + 1), {70, -20, 0});
    // attack_left is found in the bear branch above, so this has to come after it; the badge and
    // its count appear only if the level limits the attacks by isHaveAttackCount.
    if (bear && wc && wc->isHaveAttackCount && attack_left) {
        attack_left->gameObject()->setActive(true);
        if (engine::SceneObject* l = attack_left->gameObject()->findChild("Label")) {
            attack_left_Label = l->getComponent<engine::Label>();
            if (attack_left_Label) attack_left_Label->setText(std::to_string(wc->AttackCount));
        }
    }
}

// ac is set only when the girl was loaded, so this and the two calls below do nothing in a bear
// level.
void GameUIManager::makeAinmationWin() {
    if (ac && !(wc && wc->isAttackBearGame)) ac->AnimationStateMachine(GirlAnimationState::Win);
}
void GameUIManager::makeAinmationIdle() {
    if (ac && !(wc && wc->isAttackBearGame)) ac->AnimationStateMachine(GirlAnimationState::Idle);
}
void GameUIManager::makeAinmationWinOnce() {
    if (ac && !(wc && wc->isAttackBearGame)) ac->AnimationStateMachine(GirlAnimationState::WinOnce);
}

void GameUIManager::showTargetComplete() {
    // Moves left are read back from the label and not from wc, so the label must be up to date
    // before this call. A number other than 0 shows the "bushu" marker; 0 leads to the last-step
    // achievement.
    const auto shown = moveleftLabel ? moveleftLabel->intValue() : std::nullopt;
    SubmitAchievement* achievements = SubmitAchievement::Instance();
    if (shown && *shown != 0) {
        moveleftLabel->transform().setLocalScale({1, 1, 1});
        if (engine::SceneObject* marker = moveleftLabel->gameObject()->findChild("bushu")) marker->setActive(true);
        if (gm && gm->moves <= 10 && achievements) achievements->submitPassLevelUseTenStep();
    } else if (achievements) {
        achievements->submitLastStepCompleteLevel();
    }
    setActive(targetCompleted, true);
}

void GameUIManager::showWhiteBG(int index) {
    // An index outside the list is ignored; the cast to size_t comes only after the test for
    // negative values.
    if (index >= 0 && size_t(index) < whiteBG.size()) setActive(whiteBG[size_t(index)], true);
}
void GameUIManager::hideWhiteBG(engine::SceneObject* go) {
    if (go) go->setActive(false);
}

void GameUIManager::updateBearLife(float total, float current) {
    // A total of zero or less gives an empty bar instead of a division by zero; 30 of 120 fills a
    // quarter.
    if (bearlife) bearlife->setFillAmount(total > 0 ? current / total : 0);
}

void GameUIManager::startGame() {
    if (wc) wc->startThisGame();
}

} // namespace game
