#include "content/scenes/LevelHud.hpp"

#include <algorithm>

#include "content/scenes/LevelChooser.hpp"

#include "board/CustomAnimations.hpp"
#include "board/GameManager.hpp"
#include "board/VisualManager.hpp"
#include "content/scenes/LevelCharacters.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "content/scenes/PetTemplates.hpp"
#include "level/ButtonCaptionsAhead.hpp"
#include "level/CoinFormat.hpp"
#include "level/ComboPopUp.hpp"
#include "level/DialogAnimationControl.hpp"
#include "level/DialogVeil.hpp"
#include "level/GameUIManager.hpp"
#include "level/GameWinAddCoinSkill.hpp"
#include "level/HUDPopUp.hpp"
#include "level/MoveMe.hpp"
#include "level/NoMoreMoves.hpp"
#include "level/ResetBoardAnimation.hpp"
#include "level/SelfDestroy.hpp"
#include "level/SelfHide.hpp"
#include "level/TargetGetFromGame.hpp"
#include "level/WinningConditions.hpp"
#include "map/UIPosition.hpp"
#include "boosters/BoosterTags.hpp"
#include "content/scenes/BoosterBar.hpp"
#include "kinds/KindCatalog.hpp"
#include "content/scenes/SpriteTemplates.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

constexpr const char* kScorePopup = "GameScene/Board/ScorePopup";
const Look kDark{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Look kGold{Color::rgb8(255, 226, 120), Color::rgb8(150, 60, 20), 2, true};

// The bars' frames: the top bar's centre this far under the safe area's top
// edge, the booster bar's this far over its bottom edge (UI units).
constexpr float kTopBarDrop = 100, kTopBarHeight = 186;
constexpr float kBottomBarRise = 62, kBottomFrameY = -8, kBottomBarHeight = 112;

// The board stands in the middle of the space between the bars: on the
// reference screen from the top bar's lower edge down to the booster bar's
// upper edge, and a taller screen moves both bars out alike, so that middle
// stays put. The main camera looks this far above the board (world units).
constexpr float kSpaceTop = float(engine::kReferenceHeight) / 2 - kTopBarDrop - kTopBarHeight / 2;
constexpr float kSpaceBottom = -float(engine::kReferenceHeight) / 2 + kBottomBarRise + kBottomFrameY + kBottomBarHeight / 2;
constexpr float kCameraLift = -(kSpaceTop + kSpaceBottom) / 2 / engine::kDefaultPixelsPerUnit;

struct Refs {
    SceneObject* board;
    SceneObject* ui;
    game::GameUIManager* gum;
    game::WinningConditions* wc;
    game::GameManager* gm;
};

// One target slot of the HUD: the icon, its count below, its done mark.
void targetSlot(SceneObject* layout, int i, float x) {
    UISprite* icon = sprite("Slot" + std::to_string(i), layout, "pieces", "", {x, 8}, {50, 50}, 3);
    const std::string n = i == 0 ? "" : " " + std::to_string(i);
    label("count" + n, icon->gameObject(), "0", 22, {0, -36}, {60, 26}, 4, kDark);
    UISprite* done = sprite("enough" + n, icon->gameObject(), "ui", "checkmark", {0, -34}, {28, 28}, 4);
    done->gameObject()->setActive(false);
}

// Header band: pause, level, coins.
void topHeader(const Refs& r, SceneObject* top) {
    game::GameUIManager& g = *r.gum;
    Button* pause = button("Pause", top, "ui", "button_pause", {-196, 62}, {50, 50}, r.board, "showPausePanel");
    Button* play = button("Play", top, "ui", "button_play", {-196, 62}, {50, 50}, r.board, "hidePausePanel");
    play->gameObject()->setActive(false);
    g.PauseButtons = {pause->gameObject(), play->gameObject()};
    SceneObject* levelLabel = node("LevelLabel", top, {0, 62});
    // "Level" ends and the number begins one space apart, whatever the number's width.
    label("Caption", levelLabel, "Level", 26, {-41, 0}, {90, 34}, 3, kGold)->setAlignment(TextAlign::Right);
    g.LevelNum = label("Number", levelLabel, "0", 30, {40, 0}, {60, 36}, 3, kGold);
    g.LevelNum->setAlignment(TextAlign::Left);
    g.LevelLabel = levelLabel;
    sprite("CoinIcon", top, "ui", "coin_small", {118, 62}, {30, 30}, 3);
    g.CoinNumLabel = label("Coins", top, "0", 24, {118 + 15 + kCoinGap + 46, 62}, {92, 32}, 3, kGold);
    g.CoinNumLabel->setAlignment(TextAlign::Left);
}

// Moves or seconds on the left.
void limitBox(const Refs& r, SceneObject* top) {
    game::GameUIManager& g = *r.gum;
    const bool timed = r.wc->isTimerGame;
    frame("LimitBox", top, "panel_inner", {-168, -26}, {124, 108}, 1);
    label("LimitCaption", top, timed ? "Time" : "Moves", 22, {-168, 10}, {110, 26}, 3, kDark);
    g.moveleftLabel = label("Moves", top, "0", 46, {-168, -36}, {110, 54}, 3, kDark);
    UISprite* bushu = sprite("bushu", g.moveleftLabel->gameObject(), "ui", "star_small", {44, 22}, {24, 24}, 4);
    bushu->gameObject()->setActive(false);
    g.timeleftLabel = label("Time", top, "0", 46, {-168, -36}, {110, 54}, 3, kDark);
    g.moveleftLabel->gameObject()->setActive(!timed);
    g.timeleftLabel->gameObject()->setActive(timed);
    Label* last5 = label("Last5", top, "5 moves left!", 18, {-168, -96}, {140, 22}, 5, kGold);
    // The warning shows when five moves are left, and goes again.
    last5->gameObject()->addComponent<game::SelfHide>()->hideAfter = 2.5f;
    last5->gameObject()->setActive(false);
    g.zuihouFive = last5->gameObject();
}

// Targets in the middle: one layout per number of targets.
void targetBox(game::GameUIManager& g, SceneObject* top) {
    frame("TargetBox", top, "panel_inner", {0, -26}, {200, 108}, 1);
    label("TargetCaption", top, "Targets", 18, {0, 12}, {150, 22}, 3, kDark);
    for (int n = 1; n <= 4; ++n) {
        SceneObject* layout = node("Targets" + std::to_string(n), top, {0, -34});
        for (int i = 0; i < n; ++i) targetSlot(layout, i, (float(i) - float(n - 1) / 2) * 46.f);
        layout->setActive(false);
        g.topTargetGroup.push_back(layout);
    }
}

// Score and the star bar on the right.
void scoreBox(game::GameUIManager& g, SceneObject* top) {
    frame("ScoreBox", top, "panel_inner", {168, -26}, {124, 108}, 1);
    label("ScoreCaption", top, "Score", 22, {168, 10}, {110, 26}, 3, kDark);
    g.ScoreLabel = label("Score", top, "0", 28, {168, -20}, {112, 34}, 3, kDark);
    constexpr float kBarX = 168, kBarWidth = 108, kLitStar = 26;
    frame("StarFrame", top, "progress_frame", {kBarX, -58}, {kBarWidth, 20}, 2);
    g.FillBar = frame("StarFill", top, "progress_fill", {kBarX, -58}, {kBarWidth - 4, 16}, 3);
    g.FillBar->setType(SpriteType::Filled);
    g.FillBar->setFillAmount(0);
    for (int i = 0; i < 3; ++i) {
        // Each star stands where the fill reaches its mark (a third, two thirds,
        // the whole bar), but the last one's own width stays on the bar: centred
        // on the bar's end it would stand half a star past it.
        const float barEnd = kBarX + kBarWidth / 2;
        const float x = std::min(barEnd - kBarWidth + kBarWidth * float(i + 1) / 3.f, barEnd - kLitStar / 2);
        sprite("StarSocket" + std::to_string(i), top, "ui", "star_empty", {x, -58}, {24, 24}, 4);
        UISprite* on = sprite("Star" + std::to_string(i), top, "ui", "star_full", {x, -58}, {kLitStar, kLitStar}, 5);
        g.star_on[size_t(i)] = on->gameObject();
    }
}

void buildTopBar(const Refs& r, SceneObject* hudLayer) {
    SceneObject* top = node("TopBar", hudLayer, {0, float(engine::kReferenceHeight) / 2 - kTopBarDrop});
    // Under the safe area's top edge, whatever the screen's shape.
    auto* fit = top->addComponent<game::UIPosition>();
    fit->ContainerWidgets = top;
    fit->Offset = {0, -kTopBarDrop, 0};
    frame("Frame", top, "dialog_frame", {0, 0}, {476, kTopBarHeight}, 0);
    topHeader(r, top);
    limitBox(r, top);
    targetBox(*r.gum, top);
    scoreBox(*r.gum, top);
}

} // namespace

SceneObject* boosterPriceBadge(SceneObject* button, int tag) {
    // Under the icon, as wide as the buttons' spacing allows: one picture of
    // the pill with its coin, and the price beside the coin.
    UISprite* pill = sprite("Buy", button, "ui", "badge_price", {0, -30}, {64, 24}, 3);
    pill->setRaycastTarget(true); // a tap on the price buys, also below the icon
    SceneObject* badge = pill->gameObject();
    const game::BoosterTag* booster = game::BoosterTags::byTag(tag);
    label("Price", badge, booster ? game::formatCoins(booster->price) : "", 12, {8, 1}, {40, 20}, 4,
          Look{Color::white(), Color::rgb8(24, 96, 32), 1, true});
    return badge;
}

namespace {

void buildBottomBar(const Refs& r, SceneObject* hudLayer) {
    game::GameUIManager& g = *r.gum;
    SceneObject* bottom = node("BottomBar", hudLayer, {0, -float(engine::kReferenceHeight) / 2 + kBottomBarRise});
    // On the safe area's bottom edge, whatever the screen's shape.
    bottom->addComponent<engine::Widget>()->setAnchor({engine::AnchorTarget::SafeArea, {0.5f, 0}, {0, kBottomBarRise}});
    frame("Frame", bottom, "panel_inner", {0, kBottomFrameY}, {476, kBottomBarHeight}, 0);
    SceneObject* characters = node("Characters", bottom, {-178, 4});
    characters->transform().setLocalScale({0.62f, 0.62f, 1});
    g.TopAnimations = characters;
    const char* icons[5] = {"booster_refresh", "booster_hammer", "booster_bomb", "booster_row", "booster_column"};
    for (int t = 0; t < 5; ++t) {
        const Vec2 at{-84 + 68.f * float(t), -6};
        UISprite* icon = sprite(game::BoosterTags::byTag(t + 1)->button, bottom, "icons", icons[t], at, {58, 58}, 2);
        UISprite* count = sprite("Count", icon->gameObject(), "ui", "badge_red", {22, -20}, {28, 28}, 3);
        label("Text", count->gameObject(), "0", 18, {0, 1}, {26, 24}, 4, Look{Color::white(), Color::black(), 0, true});
        g.PropertyText_num[size_t(t)] = count->gameObject();
        g.PropertyCoin[size_t(t)] = boosterPriceBadge(icon->gameObject(), t + 1);
    }
}

// A continue offer. Each button says what it gives: the moves and time offer
// is captioned again for its reason when it shows (GameUIManager).
void continuePanel(const Refs& r, SceneObject* parent, const std::string& name, const std::string& title,
                   const std::string& text, const std::string& buyCaption, const std::string& freeCaption, SceneObject*& out) {
    SceneObject* p = layer(name, parent, 65);
    veil("Veil", p, 0.45f, 0);
    frame("Frame", p, "dialog_frame", {0, 10}, {400, 400}, 1);
    frame("Ribbon", p, "ribbon", {0, 196}, {330, 66}, 2);
    label("Title", p, title, 30, {0, 200}, {300, 44}, 3, kGold);
    label("Text", p, text, 24, {0, 100}, {330, 70}, 3, kDark);
    // What it gives on the left, the price after its coin on the right: centred, the caption ran into the price.
    Button* buy = button("Buy", p, "ui", "button_green", {0, 20}, {280, 66}, r.board, "buyMoreConfirm", buyCaption, 3);
    if (SceneObject* c = buy->gameObject()->findChild("Caption")) {
        c->transform().setLocalPosition({-48, 2, 0});
        auto* caption = c->getComponent<Label>();
        caption->setSize({164, 54});
        caption->setFontSize(22);
    }
    constexpr float kCoinX = 54, kCoinSize = 24, kPriceWidth = 52;
    sprite("Coin", buy->gameObject(), "ui", "coin_small", {kCoinX, 2}, {kCoinSize, kCoinSize}, 5);
    label("Price", buy->gameObject(), "1,800", 18, {kCoinX + kCoinSize / 2 + kCoinGap + kPriceWidth / 2, 2}, {kPriceWidth, 24}, 5, kGold)
        ->setAlignment(TextAlign::Left);
    button("Free", p, "ui", "button_orange", {0, -60}, {280, 62}, r.board, "VistVideioAddMoves", freeCaption, 3);
    button("GiveUp", p, "ui", "button_red", {0, -136}, {200, 58}, r.board, "buyMoreCanel", "Give up", 3);
    p->setActive(false);
    out = p;
}

// Slot k of a result list: picture, "got / need", done and not-done marks.
void resultSlot(SceneObject* layout, int k, float x) {
    SceneObject* slot = node("Slot" + std::to_string(k), layout, {x, 0});
    sprite("bg", slot, "pieces", "", {0, 10}, {48, 48}, 3);
    label("count", slot, "0 / 0", 18, {0, -30}, {90, 22}, 4, kDark);
    const std::string n = k == 0 ? "" : " " + std::to_string(k);
    sprite("enough" + n, slot, "ui", "checkmark", {22, -4}, {24, 24}, 5)->gameObject()->setActive(false);
    sprite("noenough" + n, slot, "ui", "button_close", {22, -4}, {22, 22}, 5)->gameObject()->setActive(false);
}

void resultList(const Refs& r, SceneObject* parent, Vec2 at) {
    SceneObject* list = node("TargetList", parent, at);
    auto* t = list->addComponent<game::TargetGetFromGame>();
    t->wc = r.wc;
    t->gm = r.gm;
    for (int n = 1; n <= 4; ++n) {
        SceneObject* layout = node("Targets" + std::to_string(n), list);
        for (int k = 0; k < n; ++k) resultSlot(layout, k, (float(k) - float(n - 1) / 2) * 84.f);
        layout->setActive(false);
        t->TargetGroup.push_back(layout);
    }
}

void dialogHeader(SceneObject* frameHolder, const std::string& title, engine::Ref<Label>& levelNumber) {
    frame("Frame", frameHolder, "dialog_frame", {0, 0}, {410, 540}, 1);
    frame("Ribbon", frameHolder, "ribbon", {0, 252}, {320, 70}, 2);
    label("Level", frameHolder, "Level", 30, {-26, 256}, {110, 44}, 3, kGold);
    levelNumber = label("LevelNum", frameHolder, "0", 32, {52, 256}, {70, 44}, 3, kGold);
    label("Title", frameHolder, title, 34, {0, 196}, {360, 46}, 3, kDark);
}

// A shower of sparks over a star of the win dialog.
ParticleSystem* starBurst(SceneObject* parent, Vec2 at, int drawOrder, float delay) {
    SceneObject* o = node("Sparks", parent, at);
    o->setLayer(Layers::UI);
    auto* p = o->addComponent<ParticleSystem>("particles", "star");
    p->setSortingOrder(drawOrder);
    ParticleSettings& ps = p->settings();
    ps.loop = false;
    ps.playOnAwake = false;
    ps.startDelay = delay;
    ps.duration = 0.8f;
    ps.rateOverTime = 0;
    ps.bursts = {{0.f, 16}, {0.2f, 8}};
    ps.startLifetime = {0.5f, 0.9f};
    ps.startSpeed = {0.25f, 0.6f};
    ps.startSize = {0.04f, 0.09f};
    ps.startRotation = {0, 360};
    ps.startColor = {Color::rgb8(255, 240, 150), Color::rgb8(255, 190, 60)};
    ps.colorAtEnd = Color(1, 1, 1, 0);
    ps.sizeAtEnd = 0.4f;
    ps.gravity = {0, -0.8f};
    ps.shape = EmitterShape::Circle;
    ps.radius = 0.02f;
    return p;
}

// The veil behind a result dialog stays still while the dialog slides in.
void dialogVeil(SceneObject* dialog, SceneObject* dialogs, const std::string& name) {
    SceneObject* v = layer(name, dialogs, 69);
    veil("Veil", v, 0.7f, 0);
    v->setActive(false);
    dialog->addComponent<game::DialogVeil>()->veil = v;
}

void buildWinDialog(const Refs& r, SceneObject* dialogs, game::DialogAnimationControl& dac) {
    game::GameUIManager& g = *r.gum;
    SceneObject* win = layer("Win", dialogs, 70);
    dialogVeil(win, dialogs, "WinVeil");
    SceneObject* frameHolder = node("Frame", win); // child 0
    dialogHeader(frameHolder, "Sweet! Level complete", g.WinPanel_LevelNum);
    SceneObject* stars = node("Stars", win); // child 1
    const Vec2 spots[3] = {{-100, 118}, {0, 138}, {100, 118}};
    const float sizes[3] = {78, 96, 78};
    for (int i = 0; i < 3; ++i) {
        sprite("Socket" + std::to_string(i), stars, "ui", "star_empty", spots[i], {sizes[i], sizes[i]}, 3);
        UISprite* on = sprite("Star" + std::to_string(i), stars, "ui", "star_full", spots[i], {sizes[i], sizes[i]}, 4);
        on->gameObject()->setActive(false);
        dac.Star_on[size_t(i)] = on->gameObject();
        // The sparks are emitted in world space, so they wait until the dialog has slid in;
        // each bursts when its star lights (1.0, 1.5, 2.0 s).
        dac.star_par[size_t(i)] = starBurst(stars, spots[i], on->drawOrder() + 1, 1.0f + 0.5f * float(i));
    }
    SceneObject* buttons = node("Buttons", win); // child 2
    SceneObject* group = node("ButtonGroup", buttons);
    button("Map", group, "ui", "button_blue", {-92, -226}, {160, 64}, r.board, "CloseWinPanel", "Map", 3);
    button("Next", group, "ui", "button_green", {92, -226}, {160, 64}, r.board, "GotoNextLevel", "Next", 3);
    group->setActive(false);
    win->addComponent<game::ButtonCaptionsAhead>()->group = group;
    SceneObject* result = node("Result", win); // child 3
    label("ScoreCaption", result, "Score", 22, {0, 58}, {200, 26}, 3, kDark);
    g.currentScore = label("Score", result, "0", 38, {0, 26}, {260, 46}, 3, kDark);
    resultList(r, result, {0, -46});
    SceneObject* coins = node("Coins", result, {0, -140});
    frame("Box", coins, "panel_inner", {0, 0}, {200, 54}, 2);
    sprite("Icon", coins, "ui", "coin", {-62, 0}, {42, 42}, 3);
    auto* coinSkill = coins->addComponent<game::GameWinAddCoinSkill>();
    coinSkill->GameWinCoin = label("Amount", coins, "0", 30, {22, 0}, {110, 40}, 3, kGold);
    UISprite* trail = sprite("Trail", coins, "particles", "glow", {-150, 120}, {40, 40}, 6);
    trail->setColor(Color::rgb8(255, 220, 90));
    trail->gameObject()->setActive(false);
    coinSkill->tuowei = trail->gameObject();
    win->setActive(false);
    g.GameWinPanel = win;
    dac.DialogWin = win;
}

void buildLoseDialog(const Refs& r, SceneObject* dialogs, game::DialogAnimationControl& dac) {
    game::GameUIManager& g = *r.gum;
    SceneObject* lose = layer("Lose", dialogs, 70);
    dialogVeil(lose, dialogs, "LoseVeil");
    SceneObject* frameHolder = node("Frame", lose); // child 0
    dialogHeader(frameHolder, "Oh no! Level failed", g.LosePanel_LevelNum);
    sprite("Heart", frameHolder, "ui", "heart_empty", {0, 118}, {80, 80}, 3);
    label("HeartText", frameHolder, "You lost a heart", 22, {0, 62}, {300, 28}, 3, kDark);
    SceneObject* buttons = node("Buttons", lose); // child 1
    SceneObject* group = node("ButtonGroup", buttons);
    button("Map", group, "ui", "button_blue", {-92, -226}, {160, 64}, r.board, "CloseLosePanel", "Map", 3);
    button("Retry", group, "ui", "button_green", {92, -226}, {160, 64}, r.board, "RestartGame", "Retry", 3);
    group->setActive(false);
    lose->addComponent<game::ButtonCaptionsAhead>()->group = group;
    resultList(r, node("Result", lose), {0, -60}); // child 2
    lose->setActive(false);
    g.GameLosePanel = lose;
    dac.DialogLose = lose;
}

void buildPausePanel(const Refs& r, SceneObject* dialogs) {
    game::GameUIManager& g = *r.gum;
    // Escape opens the pause over anything still in play, a continue offer or
    // the not-enough-coins notice included: it lies on top, and its veil keeps
    // the buttons beneath waiting until it closes.
    SceneObject* bg = layer("PanelBG", dialogs, 84);
    veil("Veil", bg, 0.5f, 0);
    bg->setActive(false);
    g.PanelBG = bg;
    SceneObject* p = layer("Pause", dialogs, 85);
    frame("Frame", p, "dialog_frame", {0, 10}, {380, 460}, 1);
    frame("Ribbon", p, "ribbon", {0, 226}, {300, 66}, 2);
    label("Title", p, "Paused", 32, {0, 230}, {260, 44}, 3, kGold);
    button("Resume", p, "ui", "button_green", {0, 120}, {240, 66}, r.board, "hidePausePanel", "Resume", 3);
    button("Restart", p, "ui", "button_blue", {0, 40}, {240, 66}, r.board, "RestartGame", "Restart", 3);
    button("Exit", p, "ui", "button_red", {0, -40}, {240, 66}, r.board, "ExitGame", "Quit level", 3);
    label("ExitNote", p, "Quitting costs a heart", 18, {0, -86}, {260, 24}, 3, kDark);
    Button* music = button("Music", p, "ui", "sound_02", {-56, -150}, {64, 64}, r.board, "ToggleBGMOnClick", {}, 3);
    Button* musicOff = button("MusicOff", p, "ui", "sound_04", {-56, -150}, {64, 64}, r.board, "ToggleBGMOnClick", {}, 3);
    Button* sound = button("Sound", p, "ui", "sound_01", {56, -150}, {64, 64}, r.board, "ToggleSoundOnClick", {}, 3);
    Button* soundOff = button("SoundOff", p, "ui", "sound_03", {56, -150}, {64, 64}, r.board, "ToggleSoundOnClick", {}, 3);
    g.BGMButtons = {music->gameObject(), musicOff->gameObject()};
    g.SoundButtons = {sound->gameObject(), soundOff->gameObject()};
    p->setActive(false);
    g.PausePanel = p;
}

void buildNotices(const Refs& r, SceneObject* dialogs) {
    game::GameUIManager& g = *r.gum;
    SceneObject* noCoin = layer("NoMoreCoin", dialogs, 80);
    veil("Veil", noCoin, 0.3f, 0);
    frame("Frame", noCoin, "dialog_frame", {0, 0}, {340, 260}, 1);
    sprite("Coin", noCoin, "ui", "coin_stack", {0, 58}, {80, 64}, 2);
    label("Text", noCoin, "Not enough coins", 26, {0, 0}, {300, 36}, 2, kDark);
    button("Ok", noCoin, "ui", "button_green", {0, -72}, {160, 60}, r.board, "hideNoMoreCoin", "OK", 3);
    noCoin->setActive(false);
    g.NoMoreCoin = noCoin;

    buildBoosterReward(dialogs, r.ui->findChild("HUD/BottomBar"), g);

    SceneObject* pet = layer("PetReward", dialogs, 75);
    frame("Frame", pet, "dialog_frame", {0, 0}, {340, 280}, 1);
    sprite("Pet", pet, "pets", "pet_1", {0, 50}, {100, 100}, 2);
    label("Text", pet, "A new pet joins you!", 26, {0, -40}, {300, 36}, 2, kDark);
    pet->setActive(false);
    g.RewardPetPanel = pet;
}

void buildBoardEffects(const Refs& r, SceneObject* hudLayer) {
    game::GameUIManager& g = *r.gum;
    Label* combo = label("ComboText", hudLayer, "Combo", 48, {0, 0}, {300, 130}, 20, kGold);
    combo->gameObject()->addComponent<game::ComboPopUp>();
    combo->transform().setLocalScale({1, 1, 1});
    g.combotxt = combo->gameObject();
    if (auto* vm = r.board->getComponent<game::VisualManager>()) vm->comboTxtObject = combo->gameObject();

    // Above the combo text, which keeps popping under it while the bonus
    // pieces fire: the two never cover each other.
    SceneObject* banner = node("TargetsComplete", hudLayer, {0, 150});
    frame("Ribbon", banner, "ribbon", {0, 0}, {380, 76}, 21);
    label("Text", banner, "Targets complete!", 32, {0, 4}, {340, 46}, 22, kGold);
    banner->setActive(false);
    g.targetCompleted = banner;

    // The spark that flies from the moves counter to each bonus piece.
    UISprite* spark = sprite("BonusSpark", hudLayer, "particles", "star", {-168, 264}, {44, 44}, 23);
    spark->setColor(Color::rgb8(255, 230, 120));
    spark->gameObject()->setActive(false);
    r.wc->popEffect = spark->gameObject();

    // A hidden holder for the goal model's own colour icons (the HUD shows the targets).
    SceneObject* icons = Engine::get().create("GoalIcons", r.board);
    icons->setActive(false);
    r.wc->placeholderPanel = icons;
    // Its readouts of the limits, which also drive the HUD's seconds label.
    r.wc->timeText = Engine::get().create("TimeText", icons)->addComponent<TextMesh>("0", 20);
    r.wc->movesText = Engine::get().create("MovesText", icons)->addComponent<TextMesh>("0", 20);
}

constexpr const char* kNoMoreMovesNotice = "GameScene/Board/NoMoreMoves";

// The reshuffle announcement over the board, in the board's world: the
// pieces fly into the jar ("GuanZi") and back out. No jar is drawn for the
// game, so the open gift box stands in for it and the shuffle arrows for its lid.
void buildReshuffleAnnouncement(game::GameManager& gm) {
    Engine& e = Engine::get();
    SceneObject* holder = e.create("Refreash");
    holder->transform().setPosition({0, 0.2f, -8});
    auto* anim = holder->addComponent<game::ResetBoardAnimation>();
    auto part = [](Vec3 at, SceneObject* o) {
        o->transform().setLocalPosition(at);
        o->setActive(false);
        return o;
    };
    SceneObject* title = part({0, 1.3f, 0}, e.create("Title", holder));
    auto* words = title->addComponent<TextMesh>("Shuffle!", 44);
    words->setBold(true);
    words->setColor(Color::rgb8(255, 226, 120));
    words->style().effect = TextEffect::Outline;
    words->style().effectSize = 2;
    words->style().effectColor = Color::rgb8(150, 60, 20);
    words->setCharacterSize(1.0f); // one text pixel to one screen pixel at the board camera
    SceneObject* jar = part({0, 0, 0}, e.create("GuanZi", holder));
    jar->addComponent<SpriteRenderer>("rewards", "gift_box_open")->setSortingOrder(30);
    SceneObject* lid = part({0, 0.55f, -0.1f}, e.create("GuanZiGai", holder));
    lid->addComponent<SpriteRenderer>("icons", "booster_refresh")->setSortingOrder(31);
    title->getComponent<TextMesh>()->setSortingOrder(32);
    anim->title = title;
    anim->jar = jar;
    anim->jarLid = lid;
    gm.Refresh = holder;
}

} // namespace

void registerLevelTemplates(Engine& e) {
    registerCharacterTemplates(e);
    registerPetTemplates(e);
    // The board's no-moves effect: the words bounce up, then go.
    if (!e.hasTemplate(kNoMoreMovesNotice))
        e.registerTemplate(kNoMoreMovesNotice, [](SceneObject* parent) {
            SceneObject* o = Engine::get().create("NoMoreMoves", parent);
            o->transform().setPosition({0, 0, -9});
            o->transform().setLocalScale({0.5f, 0.5f, 1});
            auto* t = o->addComponent<TextMesh>("No more moves!", 40);
            t->setBold(true);
            t->setColor(Color::rgb8(255, 230, 80));
            t->setCharacterSize(1.0f); // the notice grows to twice its half scale: the font size on screen
            t->setSortingOrder(32);
            o->addComponent<game::NoMoreMoves>();
            o->addComponent<game::DestroyMe>()->destroytime = 1.5f;
            return o;
        });
    if (!e.hasTemplate(kScorePopup))
        e.registerTemplate(kScorePopup, [](SceneObject* parent) {
            SceneObject* o = Engine::get().create("ScorePopup", parent);
            auto* t = o->addComponent<TextMesh>("+0", 26);
            t->setBold(true);
            t->setColor(Color::rgb8(255, 250, 220));
            t->style().effect = TextEffect::Outline;
            t->style().effectSize = 2;
            t->style().effectColor = Color::rgb8(150, 40, 110);
            o->addComponent<game::HUDPopUp>();
            return o;
        });
}

namespace {

// The board's sound player plays the level's music: boss and bear, monster, the rest.
void levelMusic(SceneObject* board, game::GameUIManager& gum) {
    auto* audio = board->getComponent<game::AudioPlayer>();
    if (!audio) return;
    if (audio->bgm.empty())
        audio->bgm = {AudioClip::load("music_boss"), AudioClip::load("music_monster"), AudioClip::load("music_level")};
    gum.audioPlayer = audio;
}

// The board slides in from above and starts the game when it arrives.
void boardIntro(SceneObject* board, game::GameUIManager& gum, game::WinningConditions& wc) {
    if (SceneObject* main = Engine::get().find("Main Camera")) {
        const Vec3 p = main->transform().position();
        main->transform().setPosition({p.x, p.y + kCameraLift, p.z});
    }
    auto* intro = board->addComponent<game::MoveMe>();
    intro->gum = &gum;
    intro->wc = &wc;
}

// What the board spawns over itself: score pop-ups, the no-more-moves notice, the reshuffle's
// announcement and the hint's glow.
void boardEffectTemplates(SceneObject* board, game::GameManager& gm, game::GameUIManager& gum) {
    if (auto* vm = board->getComponent<game::VisualManager>()) vm->scoreHUD = kScorePopup;
    if (auto* fx = board->getComponent<game::CustomAnimations>()) fx->noMoreMoves = kNoMoreMovesNotice;
    buildReshuffleAnnouncement(gm);
    const std::string hint = game::KindCatalog::spritePath("board", "hint_glow");
    ensureSpriteTemplates({hint});
    gum.suggest_panel = hint;
}

// Target pictures: the same sprites the board shows.
void goalSkins(game::GameUIManager& gum) {
    const hud::GoalPictures& pictures = hud::goalPictures();
    gum.normalpiece_skin = pictures.names[1];
    gum.randomMonster_skin = pictures.names[2][0];
    gum.Treasure_skin = pictures.names[3];
    gum.shade_skin = pictures.names[4][0];
    gum.boss_skin = pictures.names[5][0];
    gum.upMonster_skin = pictures.names[6];
    gum.lollipop_skin = pictures.names[7][0];
    gum.Christmastree_skin = pictures.names[8][0];
    gum.colorJelly_skin = pictures.names[9][0];
    gum.specialHV_skin = pictures.names[10][0];
    gum.specialBoom_skin = pictures.names[11][0];
    gum.specialRainbow_skin = pictures.names[12][0];
    gum.skinSet = pictures.sets;
}

void buildContinuePanels(const Refs& r, SceneObject* dialogs) {
    SceneObject* buyMore = nullptr;
    SceneObject* monster = nullptr;
    SceneObject* bomb = nullptr;
    continuePanel(r, dialogs, "BuyMore", "Out of moves!", "Keep playing with more moves?", "+5 moves", "Free +3 moves", buyMore);
    // After these losses a continue gives no moves or time: play goes on with what is left.
    continuePanel(r, dialogs, "MonsterWon", "The monster got away!", "Keep playing with the moves you have left?", "Continue",
                  "Continue free", monster);
    continuePanel(r, dialogs, "BombWent", "The bomb went off!", "Keep playing with the moves you have left?", "Continue",
                  "Continue free", bomb);
    r.gum->buyMorePanel = buyMore;
    r.gum->monsterwon = monster;
    r.gum->timeboontrigger = bomb;
}

} // namespace

void buildLevelHud(SceneObject* board) {
    Engine& e = Engine::get();
    registerLevelTemplates(e);
    auto* gm = board->getComponent<game::GameManager>();
    auto* wc = board->getComponent<game::WinningConditions>();
    auto* gum = board->getComponent<game::GameUIManager>();
    if (!gm || !wc || !gum) return;

    levelMusic(board, *gum);
    auto* dac = board->addComponent<game::DialogAnimationControl>();
    boardIntro(board, *gum, *wc);
    boardEffectTemplates(board, *gm, *gum);
    goalSkins(*gum);

    UIRoot* root = UIRoot::create("UI Root");
    // The root brings its own camera; the scene's plain UI camera would show the HUD a second time.
    if (SceneObject* plain = e.find("UI Camera"))
        if (auto* cam = plain->getComponent<Camera>()) cam->setCullingMask(0);
    SceneObject* ui = root->gameObject();
    const Refs r{board, ui, gum, wc, gm};
    SceneObject* hudLayer = layer("HUD", ui, 10);
    buildTopBar(r, hudLayer);
    buildBottomBar(r, hudLayer);
    buildBoardEffects(r, hudLayer);
    gum->TargetBackGroup = layer("FlyUps", ui, 40);
    dressLevelCharacters(*wc, *gum, gum->TargetBackGroup.get());
    SceneObject* dialogs = ui;
    buildPausePanel(r, dialogs);
    buildContinuePanels(r, dialogs);
    buildWinDialog(r, dialogs, *dac);
    buildLoseDialog(r, dialogs, *dac);
    buildNotices(r, dialogs);
    buildBoosters(board, hudLayer->findChild("BottomBar"), *gm, *gum);
    buildPetSkillPanel(*gum, hudLayer->findChild("BottomBar"));
    dac->PanelBG = gum->PanelBG;
}

void registerMapPlaceholderScene(Engine& e) { registerLevelChooserScene(e); }

} // namespace content
