// The level map: the path of 100 level buttons over the map art, the player
// marker, the top bar (hearts, coins, stars), the bottom bar (back, the daily
// features, shop, pets, settings) and the map's dialogs.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/LevelShopManager.hpp"
#include "content/scenes/BoosterShop.hpp"
#include "content/scenes/DailyPanels.hpp"
#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "content/scenes/MapPanels.hpp"
#include "content/scenes/MapPetPanels.hpp"
#include "content/scenes/ServicePanels.hpp"
#include "map/BendRaycast.hpp"
#include "map/ButtonClickScript.hpp"
#include "map/ButtonControl.hpp"
#include "map/ButtonSprite.hpp"
#include "level/CoinFormat.hpp"
#include "map/CoinNumber.hpp"
#include "map/DownPanelManager.hpp"
#include "map/FrontKit.hpp"
#include "map/FrontPanels.hpp"
#include "map/HeartPanelManager.hpp"
#include "map/HeartUIManager.hpp"
#include "map/MapButtonTextureChange.hpp"
#include "map/MapMoveEvent.hpp"
#include "map/GrowInPictures.hpp"
#include "map/MapView3D.hpp"
#include "map/MissionCountdown.hpp"
#include "map/MissionManager.hpp"
#include "map/PanelLucky.hpp"
#include "map/PanelManager.hpp"
#include "map/PanelPlay.hpp"
#include "map/PanelSnowMission.hpp"
#include "map/PauseButtonsControl.hpp"
#include "map/PlayPanelAhead.hpp"
#include "map/RotatingHalo.hpp"
#include "map/ScoreStarFromMemory.hpp"
#include "map/TitlePathMarker.hpp"
#include "map/UIPosition.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Physics3D.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/JsonText.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/PicturesAhead.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"
#include "services/social/FBLoginState.hpp"
#include "services/social/FBManager.hpp"
#include "services/social/GoogleLogin.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int kLevels = game::Commondata::GameTotalLevelNumber;
const hud::Look kBar{Color::white(), Color::rgb8(120, 40, 90), 2, true};

// The road of the map tiles' art (tools/artgen/world.py): in every 400-unit tile two cubic curves, out
// to the right and back, then out to the left and back, meeting x = 0 at the tile's edges. Here in the
// map's coordinates from a tile's bottom edge (y up); the first tile's bottom edge is at -400.
constexpr float kTileHeight = 400, kFirstTileBottom = -400;
constexpr Vec2 kRoad[2][4] = {{{0, 0}, {180, 70}, {180, 150}, {0, 200}}, {{0, 200}, {-180, 250}, {-180, 330}, {0, 400}}};
// Levels stand on the road at equal distances along it, four to a tile, the first a little above the bottom bar.
constexpr float kFirstLevelAlong = 230, kLevelSpacing = 177;
// The marker above the level it stands on, and how far the top bar reaches
// down from the screen's top edge (its plate, 64 high, centred 40 below it).
constexpr float kMarkerHeight = 64, kMarkerLift = 62, kTopBarReach = 72;

Vec2 cubic(const Vec2 (&c)[4], float t) {
    const float u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

// The point `along` units down the road from the first tile's bottom edge.
Vec2 roadPoint(float along) {
    struct Sample {
        float along;
        Vec2 at;
    };
    static const std::vector<Sample> period = [] {
        std::vector<Sample> out{{0, kRoad[0][0]}};
        for (const auto& curve : kRoad)
            for (int i = 1; i <= 64; ++i) {
                const Vec2 p = cubic(curve, float(i) / 64);
                const Vec2 d = p - out.back().at;
                out.push_back({out.back().along + std::sqrt(d.x * d.x + d.y * d.y), p});
            }
        return out;
    }();
    const float length = period.back().along;
    const float tiles = std::floor(along / length);
    const float rest = along - tiles * length;
    size_t i = 1;
    while (i + 1 < period.size() && period[i].along < rest) ++i;
    const Sample &a = period[i - 1], &b = period[i];
    const float k = b.along > a.along ? (rest - a.along) / (b.along - a.along) : 0;
    const Vec2 p = a.at + (b.at - a.at) * k;
    return {p.x, kFirstTileBottom + tiles * kTileHeight + p.y};
}

// One point per level and one more past the last (found once: every build of the map asks each twice).
Vec2 levelPoint(int n) {
    static const std::vector<Vec2> points = [] {
        std::vector<Vec2> out(kLevels + 2);
        for (int i = 1; i <= kLevels + 1; ++i) out[size_t(i)] = roadPoint(kFirstLevelAlong + kLevelSpacing * float(i - 1));
        return out;
    }();
    return n >= 1 && n <= kLevels + 1 ? points[size_t(n)] : roadPoint(kFirstLevelAlong + kLevelSpacing * float(n - 1));
}

SceneObject* addLevelButton(SceneObject* levels, int n, game::AudioPlayer* audio) {
    const Vec2 p = levelPoint(n);
    SceneObject* o = hud::node(std::to_string(n), levels, p);
    o->addComponent<Widget>(Vec2{72, 72})->setDepth(2);
    UISprite* back = hud::sprite("Background", o, "map", "node_open", {0, 0}, {72, 72}, 2);
    auto* button = o->addComponent<Button>();
    button->setTarget(back->gameObject());
    button->onClick().add(o, "openPlayPanel");
    // Its number is laid out with the map's build: the map's first frame draws a hundred of them.
    hud::label("Label", o, std::to_string(n), 24, {0, 2}, {60, 34}, 3, kBar)->layOutNow();
    SceneObject* row = hud::node("Bg", o, {0, -42});
    auto* stars = o->addComponent<game::ScoreStarFromMemory>();
    engine::Ref<UISprite>* slots[3] = {&stars->stars_1, &stars->stars_2, &stars->stars_3};
    for (int i = 0; i < 3; ++i)
        *slots[i] = hud::sprite("Star " + std::to_string(i + 1), row, "map", "node_star_empty", {-20.f + 20.f * float(i), i == 1 ? -4.f : 0.f}, {20, 20}, 4);
    auto* look = o->addComponent<game::ButtonSprite>();
    look->audioPlayer = audio;
    // The same pop for every button, made once.
    static const AnimationClip scale = [] {
        AnimationClip c = front::clip("LevelBtnScale", 0.3f);
        c.track(ClipProperty::ScaleX, {{0, 1}, {0.15f, 1.2f}, {0.3f, 1}}).track(ClipProperty::ScaleY, {{0, 1}, {0.15f, 1.2f}, {0.3f, 1}});
        return c;
    }();
    o->addComponent<AnimationClips>()->addClip(scale);
    return o;
}

SceneObject* buildMap(SceneObject* ui, game::AudioPlayer* audio) {
    SceneObject* map = hud::layer("Map", ui, 0);
    map->getComponent<Panel>()->setClipping(true);
    // The map shows through the whole screen, whatever its shape.
    map->getComponent<Panel>()->setAnchor({.target = AnchorTarget::Screen, .stretchX = true, .stretchY = true});
    SceneObject* levels = hud::node("Levels", map);
    const char* const tiles[] = {"map_bg_meadow", "map_bg_candyland", "map_bg_beach"};
    // Meadow under the first tile, shown when the screen is taller than 800.
    hud::sprite("Below", levels, "map", tiles[0], {0, kFirstTileBottom - kTileHeight / 2}, {480, kTileHeight}, -10);
    // Tiles up past what the top limit shows of the finish on the tallest screen.
    const float top = levelPoint(kLevels + 1).y + 600;
    int tile = 0;
    for (float y = kFirstTileBottom + kTileHeight / 2; y < top; y += kTileHeight, ++tile) {
        hud::sprite("Tile " + std::to_string(tile), levels, "map", tiles[(tile / 3) % 3], {0, y}, {480, kTileHeight}, -10);
        // Beside it, for a screen wider than 480.
        for (float side : {-1.f, 1.f})
            hud::sprite("Tile " + std::to_string(tile) + (side < 0 ? " left" : " right"), levels, "map", tiles[(tile / 3) % 3], {side * 480, y}, {480, kTileHeight}, -10);
    }
    auto* won = levels->addComponent<game::MapButtonTextureChange>();
    for (int n = 1; n <= kLevels; ++n) won->buttons.push_back(addLevelButton(levels, n, audio));

    auto* marker = hud::sprite("Marker", levels, "map", "player_marker", levelPoint(1), {48, kMarkerHeight}, 6)->gameObject()->addComponent<game::TitlePathMarker>();
    marker->lift = kMarkerLift;
    for (int n = 1; n <= kLevels + 1; ++n) {
        SceneObject* point = hud::node("Point " + std::to_string(n), levels, levelPoint(n));
        marker->path.push_back(point);
    }
    hud::sprite("Finish", levels, "ui", "crown", levelPoint(kLevels + 1), {64, 48}, 2);

    auto* moves = levels->addComponent<game::MapMoveEvent>();
    moves->map = levels;
    moves->max_y = 0;
    // At the top limit the marker standing on the finish (every level won)
    // stays in view below the top bar, as it does on every other level.
    moves->min_y = -(levelPoint(kLevels + 1).y + kMarkerLift + kMarkerHeight / 2 + kTopBarReach + 16 - float(engine::kReferenceHeight) / 2);
    return levels;
}

// The 3D map: the level objects along a row that recedes in depth, seen by a
// camera that slides along it; each object's look is drawn on the UI by the
// camera's view, its flat collider stands in the 3D world "Map3D".
constexpr float kRowStep = 90, kRowStart = 200, kCameraHeight = 60, kCameraBack = 200, kObjectSize = 24;

Vec3 rowPoint(int n) { return {34.f * std::sin(float(n - 1) * 0.9f), kObjectSize / 2, kRowStart + kRowStep * float(n - 1)}; }

SceneObject* buildMap3D(SceneObject* ui, game::AudioPlayer* audio) {
    Engine& e = Engine::get();
    SceneObject* map = hud::layer("Map", ui, 0);
    // Sky above the horizon, meadow below it; the row bends away into the distance.
    hud::frame("Sky", map, "panel_inner", {0, 300}, {560, 640}, -21)->setColor(Color::rgb8(150, 205, 245));
    hud::frame("Ground", map, "panel_inner", {0, -260}, {560, 600}, -20)->setColor(Color::rgb8(120, 190, 90));
    SceneObject* looks = hud::node("Levels3D", map);

    SceneObject* world = e.create("Map3D");
    SceneObject* levels = e.create("Levels", world);
    SceneObject* camera = e.create("Camera", world);
    camera->transform().setPosition({0, kCameraHeight, rowPoint(1).z - kCameraBack});
    auto* view = camera->addComponent<game::MapView3D>();
    view->objectSize = kObjectSize;
    auto* bend = camera->addComponent<game::BendRaycast>();
    bend->offset = {2.f, -0.6f, 0};
    bend->view = view;
    bend->ap = audio;
    view->bend = bend;
    auto* slide = camera->addComponent<game::ButtonClickScript>();
    slide->myCamera = camera;
    slide->levels = levels;
    slide->startTransform = e.create("Start", world);
    slide->startTransform->transform().setPosition({0, 0, rowPoint(1).z - kCameraBack});
    slide->endTransform = e.create("End", world);
    slide->endTransform->transform().setPosition({0, 0, rowPoint(kLevels).z - kCameraBack});

    for (int n = 1; n <= kLevels; ++n) {
        const std::string name = std::to_string(n);
        SceneObject* o = e.create(name, levels);
        o->transform().setPosition(rowPoint(n));
        SceneObject* collider = e.create("Collider", o);
        collider->setTag("LevelButton");
        collider->addComponent<BoxCollider>()->size = {kObjectSize, kObjectSize, 2};
        auto* control = o->addComponent<game::ButtonControl>();
        SceneObject* look = hud::node("Level " + name, looks);
        UISprite* halo = hud::sprite("Halo", look, "particles", "ring", {0, 0}, {128, 128}, 0);
        halo->setColor(Color::rgb8(255, 230, 120));
        halo->gameObject()->addComponent<game::RotatingHalo>();
        control->unLock = hud::sprite("Won", look, "map", "node_won", {0, 0}, {100, 100}, 1)->gameObject();
        control->current_level = hud::sprite("Current", look, "map", "node_current", {0, 0}, {100, 100}, 1)->gameObject();
        halo->gameObject()->transform().setParent(&control->current_level->transform(), false);
        control->locked = hud::sprite("Locked", look, "map", "node_locked", {0, 0}, {100, 100}, 1)->gameObject();
        control->level_numtext = hud::label("Number", look, name, 34, {0, 2}, {90, 44}, 3, kBar);
        control->look = look;
        view->levels.push_back(control);
    }
    return camera;
}

void buildTopBar(SceneObject* ui, game::PanelManager* pm, SceneObject* ctl) {
    SceneObject* bar = hud::layer("TopBar", ui, 20, {0, 360});
    // Under the safe area's top edge, whatever the screen.
    auto* fit = bar->addComponent<game::UIPosition>();
    fit->ContainerWidgets = bar;
    fit->Offset = {0, -40, 0};
    hud::frame("Plate", bar, "panel_inner", {0, 0}, {470, 64}, 0)->setColor(Color(1, 1, 1, 0.85f));
    SceneObject* hearts = hud::node("Hearts", bar, {-160, 0});
    Button* plus = hud::button("Heart", hearts, "ui", "heart", {-50, 0}, {48, 48}, ctl, "OpenHeartPanel", {}, 2);
    (void)plus;
    auto* heartUi = hearts->addComponent<game::HeartUIManager>();
    heartUi->heart_num = hud::label("Count", hearts, "5", 22, {-50, 0}, {40, 30}, 3, kBar);
    heartUi->heart_cd = hud::label("Time", hearts, "MAX", 22, {20, 0}, {90, 30}, 3, hud::Look{Color::rgb8(150, 40, 80), Color::white(), 0, true});
    // The count's box (its text shrinks to fit) stands between its coin and the video button, a few pixels from each.
    SceneObject* coins = hud::node("Coins", bar, {0, 0});
    hud::sprite("Coin", coins, "ui", "coin", {-62, 0}, {44, 44}, 2);
    Label* coinCount = hud::label("Count", coins, "0", 22, {14, 0}, {100, 30}, 3, hud::Look{Color::rgb8(150, 90, 20), Color::white(), 0, true});
    coinCount->setText(game::formatCoins(game::Commondata::coin_count)); // as its label will show it
    coinCount->gameObject()->addComponent<game::CoinNumber>();
    // The stars stand far enough right that the coins' video button (when shown) keeps clear of them.
    SceneObject* stars = hud::node("Stars", bar, {172, 0});
    hud::sprite("Star", stars, "ui", "star_full", {-40, 0}, {44, 44}, 2);
    pm->topSnowNumber = hud::label("Count", stars, "0", 22, {20, 0}, {80, 30}, 3, hud::Look{Color::rgb8(150, 90, 20), Color::white(), 0, true});
    // Coins for a video: shown only while a rewarded video is ready.
    Button* video = hud::button("Video", coins, "ui", "button_play", {86, 0}, {36, 36}, ctl, "showPanelAds", {}, 3);
    video->gameObject()->setActive(false);
    pm->videoAdsButton.push_back(video->gameObject());
}

using PanelSource = std::function<SceneObject*()>;

// A bottom-bar button that opens the panel its source gives; without one the button does nothing.
Button* featureButton(SceneObject* bar, const char* name, const char* set, const char* picture, float x, PanelSource panel) {
    Button* b = hud::button(name, bar, set, picture, {x, 0}, {60, 60}, nullptr, {}, {}, 2);
    b->onClick().addListener([panel = std::move(panel)] {
        SceneObject* target = panel();
        if (!target) return;
        game::GameData::isPanelOpen = true;
        target->setActive(true);
    });
    return b;
}

// A panel built already, listed with the map's panels (Escape closes them).
PanelSource builtPanel(SceneObject* panel, game::PanelManager* pm) {
    if (panel) pm->panel.push_back(panel);
    return [target = engine::Ref<SceneObject>(panel)] { return target.get(); };
}

// The slot's panel, built (hidden) the first time its button asks for it and
// listed then: a visit to the map builds only the panels opened in it, and
// the map's load frame none of them. A panel here is one only its own button
// opens and nothing else on the map refers to.
PanelSource panelOnFirstOpen(const char* slot, SceneObject* ui, game::PanelManager* pm) {
    auto built = std::make_shared<engine::Ref<SceneObject>>();
    return [slot, built, root = engine::Ref<SceneObject>(ui), manager = engine::Ref<game::PanelManager>(pm)]() -> SceneObject* {
        if (!*built && root) {
            *built = game::front::buildPanel(slot, root.get());
            if (*built && manager) manager->panel.push_back(*built);
        }
        return built->get();
    };
}

SceneObject* badge(Button* owner, bool counted) {
    SceneObject* o = hud::node("Badge", owner->gameObject(), {22, 22});
    SceneObject* bg = hud::sprite("bg", o, "ui", "badge_red", {0, 0}, {26, 26}, 4)->gameObject();
    if (counted) hud::label("Label", bg, "", 16, {0, 1}, {24, 20}, 5, hud::Look{Color::white(), Color::rgb8(120, 0, 0), 1, true});
    o->setActive(false);
    return o;
}

// The shop, built the first time something opens it (its button, the heart
// panel, the wheel or a mission short of coins), not in the map's load frame.
void buildShopWhenAsked(SceneObject* ui, game::PanelManager* pm) {
    game::front::buildPanelWhenAsked("PanelShop", [root = engine::Ref<SceneObject>(ui), manager = engine::Ref<game::PanelManager>(pm)] {
        if (!root || !manager) return;
        SceneObject* shop = game::front::buildPanel(game::front::kShopPanel, root.get());
        if (!shop) return;
        manager->shopPanel = shop;
        manager->panel.push_back(shop);
        auto* hearts = manager->heartPanel ? manager->heartPanel->getComponent<game::HeartPanelManager>() : nullptr;
        if (!hearts) return;
        hearts->shopCoinPanel = shop;
        if (auto* s = shop->getComponent<game::LevelShopManager>()) s->heartPanel = manager->heartPanel;
    });
}

// The scale a panel's texts first show at: the one its opening clip begins at (1 without one).
float openingScale(SceneObject* panel, const char* clipName) {
    const auto* clips = panel->getComponent<engine::AnimationClips>();
    const engine::AnimationClip* c = clips ? clips->clip(clipName) : nullptr;
    if (c)
        for (const engine::ClipTrack& t : c->tracks)
            if (t.path.empty() && t.property == engine::ClipProperty::ScaleX) return t.sample(0);
    return 1;
}

// The bar's wheel, milestones, missions and shop, built (hidden) while the map stands and no panel is up
// once the play panel's first work ahead is done (the rest of it waits for these), a panel a frame; then, a panel
// after another in the order they were built (the wheel, which a player
// reaches first, first), the texts its labels hold, laid out and made into
// pictures at the sizes the panel's first frame shows them at, a share a
// frame (a font's first text at a size, each size a text is measured at, each
// picture), and its sprites' copies at their sizes, with the work after them
// (the shop's prices and pictures) after the wheel's; so that the frame a
// panel first opens in builds, shapes, rasterises and stretches nothing. A
// panel opened before its turn is built by its button as ever.
class BarPanelsAhead : public engine::Component {
public:
    engine::Ref<game::PlayPanelAhead> play;
    engine::Ref<game::GrowInPictures> grows; // takes each panel built here that grows in
    struct Ahead {
        PanelSource panel;
        const char* openingClip = ""; // the clip its opening plays, if it grows in
    };
    std::vector<Ahead> panels;  // still to build, the next last
    std::function<bool()> then; // work after them, a share a frame while it says more is left; their texts after it

    void update() override {
        if (!play || !play->firstDone()) return;
        // A tap's frames have work of their own: a level's button opens the play panel a second or more after it.
        if (engine::Input::touchCount() > 0) quiet_ = kQuietAfterTap;
        if (quiet_ > 0) return void(--quiet_);
        if (!game::mapFreeForWorkAhead()) return;
        if (!panels.empty()) {
            const Ahead next = std::move(panels.back());
            panels.pop_back();
            if (SceneObject* built = next.panel()) {
                // One that grows in from its picture shows its texts at rest alone (the picture is made of them).
                const bool pictured = grows && grows->enabled() && *next.openingClip;
                planTexts(built, pictured ? 1.f : openingScale(built, next.openingClip));
                if (pictured) {
                    // Its cards dressed as their first showing dresses them, so that its picture shows them so.
                    if (auto* missions = built->getComponentInChildren<game::MissionManager>(true)) missions->MissionDataInit();
                    for (auto* countdown : built->getComponentsInChildren<game::MissionCountdown>(true)) countdown->showAhead();
                    grows->add(built, {1, 1, 1}, {built->findChild("Veil")});
                    work_.back().grown = built;
                }
            }
            return;
        }
        // The work after the panels once the first panels' is done: the wheel's, the milestones' and the missions' come first.
        if (then && (panelsDone_ >= kPanelsBeforeThen || work_.empty())) {
            if (!then()) then = nullptr;
            return;
        }
        if (work_.empty()) return setEnabled(false);
        PanelWork& next = work_.front();
        if (!next.texts.empty()) return makeTexts(next.texts);
        if (next.pictures && next.pictures->step(engine::PicturesAhead::kPixelsAFrame)) return;
        // Then the one picture it grows in from, from the next frame on.
        const bool grown = next.grown && grows;
        if (next.pictures) {
            next.pictures.reset();
            if (grown) return;
        }
        if (grown && grows->step(next.grown.get(), game::GrowInPictures::kPixelsAFrame)) return;
        work_.erase(work_.begin()), ++panelsDone_;
    }

private:
    struct Text {
        engine::Ref<Label> label;
        std::string text; // none: the label's own
        float scale = 1;
        int stage = 0; // its layout, its picture at the screen's size, at its opening's
    };

    // After the work of the panels built before: each label's (one its
    // opening shows may be hidden now), as it holds it when its turn comes
    // (the shop's prices are set after its build), and the ones its opening
    // sets; then its sprites' copies.
    void planTexts(SceneObject* panel, float scale) {
        PanelWork work;
        for (Label* label : panel->getComponentsInChildren<Label>(true)) work.texts.push_back({label, {}, scale * restScale(*label)});
        std::vector<std::pair<Label*, std::string>> opening;
        if (const auto* lucky = panel->getComponent<game::PanelLucky>()) opening = lucky->openingTexts();
        if (const auto* snow = panel->getComponent<game::PanelSnowMission>()) opening = snow->openingTexts();
        if (const auto* shop = panel->getComponent<game::LevelShopManager>()) opening = shop->openingTexts();
        for (auto& [label, text] : opening) work.texts.push_back({label, std::move(text), scale});
        std::reverse(work.texts.begin(), work.texts.end());
        // The shop makes its own pictures, after its prices.
        if (!panel->getComponent<game::LevelShopManager>())
            work.pictures = std::make_unique<engine::PicturesAhead>(std::initializer_list<SceneObject*>{panel});
        work_.push_back(std::move(work));
    }

    // Its scale on the screen as the panel stands (a prize's amount turned on
    // the wheel, a tab's button grown while chosen).
    static float restScale(const Label& label) {
        engine::Vec2 corners[4];
        label.rootCorners(corners);
        const float width = label.localRect().w;
        return width > 0 ? (corners[1] - corners[0]).length() / width : 1;
    }

    // Until the steps that made something (a text laid out or made into a
    // picture before costs nothing) add up to a share of a frame: each costs
    // about its letters (shaped, or their glyphs drawn, over and over for an
    // outline) at their size. A picture at another scale than the screen's
    // (its font set to a new size, perhaps several) and a font readied at a new
    // size cost far more: they take a frame alone, the font for a picture
    // readied in a frame before the picture's.
    static void makeTexts(std::vector<Text>& texts) {
        engine::TextRenderer& tr = engine::Graphics::get().text();
        const size_t sizes = tr.sizesReadied();
        float spent = 0;
        while (!texts.empty() && spent < kTextWorkAFrame && tr.sizesReadied() == sizes) {
            const long long before = tr.textsMade();
            Text& t = texts.back();
            const Label* label = t.label.get();
            if (label && t.text.empty()) t.text = label->text();
            if (t.text.empty()) label = nullptr;
            const bool scaled = t.stage == 2 && t.scale != 1;
            if (label && spent > 0 && (scaled || (t.stage == 0 && label->layOutReadiesFont(t.text)))) return;
            const bool laidOut = !label || t.stage != 0 || label->layOutStep(t.text);
            if (laidOut && label && (t.stage == 1 || scaled)) {
                const float scale = t.stage == 1 ? 1.f : t.scale;
                if (!label->pictureSizesReady(t.text, {scale})) {
                    if (spent == 0) label->readyPictureSize(t.text, {scale});
                    return;
                }
                label->prepare(t.text, {scale});
            }
            if (label && tr.textsMade() != before) spent += scaled ? kTextWorkAFrame : textWork(*label, t.text);
            if (laidOut && (!label || ++t.stage > 2)) texts.pop_back();
        }
    }

    // A text's cost in letters of the reference size.
    static float textWork(const Label& label, const std::string& text) {
        const float size = float(label.fontSize()) / 24;
        return float(text.size()) * std::max(1.f, size * size) * (label.effect() == engine::TextEffect::Outline ? 3.f : 1.f);
    }

    static constexpr int kQuietAfterTap = 120;
    // The panels whose work comes before the work after them: the wheel, the milestones and the missions (its picture too).
    static constexpr int kPanelsBeforeThen = 3;
    static constexpr float kTextWorkAFrame = 40;
    int quiet_ = 0;
    struct PanelWork {
        std::vector<Text> texts; // still to make, the next last
        std::unique_ptr<engine::PicturesAhead> pictures;
        engine::Ref<SceneObject> grown; // the panel, where it grows in from a picture of itself
    };
    std::vector<PanelWork> work_; // a panel's after another
    int panelsDone_ = 0;
};

void buildBottomBar(SceneObject* ui, SceneObject* ctl, game::PanelManager* pm, game::AudioPlayer* audio) {
    using namespace game::front;
    SceneObject* bar = hud::layer("BottomBar", ui, 20, {0, -360});
    // On the safe area's bottom edge, whatever the screen's shape.
    bar->getComponent<engine::Panel>()->setAnchor({engine::AnchorTarget::SafeArea, {0.5f, 0}, {0, 40}});
    hud::frame("Plate", bar, "panel_inner", {0, 0}, {470, 72}, 0)->setColor(Color(1, 1, 1, 0.85f));
    auto* down = bar->addComponent<game::DownPanelManager>();
    down->ap = audio;
    hud::button("Back", bar, "ui", "button_back", {-200, 0}, {60, 60}, bar, "backLoadingScene", {}, 2);
    // The booster pictures of the wheel, missions, milestones and shop, loaded while the map stands
    // rather than in the frame the first of them opens.
    engine::Graphics::get().sprites().preload("icons");
    const PanelSource spin = panelOnFirstOpen(kLuckyWheel, ui, pm), snow = panelOnFirstOpen(kMilestones, ui, pm),
                      cookie = panelOnFirstOpen(kMissions, ui, pm);
    down->LuckySpinLbl = badge(featureButton(bar, "Spin", "rewards", "lucky_wheel", -130, spin), false);
    down->SnowLbl = badge(featureButton(bar, "Snow", "ui", "star_full", -65, snow), true);
    down->CookieLbl = badge(featureButton(bar, "Cookie", "rewards", "mission_scroll", 0, cookie), true);
    buildShopWhenAsked(ui, pm);
    // The shop last, then what its first open lays out and makes.
    const PanelSource shop = [] { return game::front::scenePanel("PanelShop"); };
    auto* ahead = ui->addComponent<BarPanelsAhead>();
    ahead->panels = {{shop}, {cookie, "CookieMoveIn"}, {snow}, {spin}};
    ahead->then = [] { return layOutBoosterShopAhead(game::front::underUiRoot("PanelShop")); };
    hud::button("Shop", bar, "ui", "coin_stack", {65, 0}, {60, 56}, ctl, "OpenShopPanel", {}, 2);
    featureButton(bar, "Pets", "pets", "pet_1", 130, builtPanel(buildPanel(kPetPanel, ui), pm));
    // The settings toggle slides its buttons up out of the bar.
    SceneObject* group = hud::node("PauseButtons", bar, {200, 0});
    hud::button("Home", group, "ui", "button_home", {0, 80}, {56, 56}, bar, "backLoadingScene", {}, 1);
    hud::button("Rate", group, "ui", "star_full", {0, 145}, {56, 56}, ctl, "OpenRatePanel", {}, 1);
    // The game services: sign-in, friends, achievements and leaderboards.
    game::GoogleLogin* services = buildGameServicesPanels(ui, 60);
    hud::button("Trophy", group, "ui", "crown", {0, 210}, {56, 56}, services->gameObject(), "buttonClicked", {}, 1);
    pm->GoogleServicePanel = services->GameCenterPanel;
    pm->GoogleFriendsPanel = services->LoginPanel;
    pm->panel.push_back(services->LoginPanel);
    pm->panel.push_back(services->GameCenterPanel);
    auto* toggle = bar->addComponent<game::PauseButtonsControl>();
    toggle->PauseButtons = group;
    toggle->audioPlayer = audio;
    toggle->outPosition = {200, 0, 0};
    toggle->inPosition = {200, -285, 0};
    group->transform().setLocalPosition(toggle->inPosition);
    hud::button("Settings", bar, "ui", "button_settings", {200, 0}, {60, 60}, bar, "ToggleBottomLeft", {}, 3);
}

// Under the top bar's hearts: the social page (login, friends, share).
void buildSocialButton(SceneObject* ui, game::PanelManager* pm) {
    SceneObject* page = game::front::buildPanel(game::front::kSocial, ui);
    SceneObject* bar = Engine::get().find("UI Root/TopBar");
    if (!page || !bar) return;
    Button* b = featureButton(bar, "Social", "ui", "f", -205, builtPanel(page, pm));
    b->gameObject()->transform().setLocalPosition({-205, -66, 0});
    if (auto* m = page->getComponentInChildren<game::FBManager>(true)) m->FBSprite = b;
    if (auto* state = page->getComponent<game::FBLoginState>()) state->FBSprite = b;
}

} // namespace

MapView mapViewSetting() {
    const auto path = AppPaths::contentPath("settings/map.json");
    std::ifstream in(path);
    if (!in) return MapView::TwoD;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string where = path.string() + ": ";
    const char* const fallback = "; the 2D map is shown";
    std::string jsonError;
    const auto doc = parseJsonText(text, jsonError);
    if (!doc) {
        Log::error(where + "not valid JSON (" + jsonError + ")" + fallback);
        return MapView::TwoD;
    }
    if (!doc->is_object()) {
        Log::error(where + "not a JSON object" + fallback);
        return MapView::TwoD;
    }
    const auto view = doc->find("view");
    if (view == doc->end()) {
        Log::error(where + "no \"view\" (\"2D\" or \"3D\")" + fallback);
        return MapView::TwoD;
    }
    if (*view == "3D") return MapView::ThreeD;
    if (*view != "2D") {
        std::string found = view->dump();
        if (found.size() > 40) found = found.substr(0, 40) + "...";
        Log::error(where + "\"view\" is \"2D\" or \"3D\", not " + found + fallback);
    }
    return MapView::TwoD;
}

void buildMapScene() { buildMapScene(mapViewSetting()); }

void buildMapScene(MapView view) {
    Engine& e = Engine::get();
    SceneObject* ui = front::beginScene("music_map");
    auto* audio = e.find("Audio")->getComponent<game::AudioPlayer>();
    SceneObject* ctl = e.create("PanelManager");
    auto* pm = ctl->addComponent<game::PanelManager>();
    pm->audioPlayer = audio;
    SceneObject* levels = view == MapView::ThreeD ? buildMap3D(ui, audio) : buildMap(ui, audio);
    if (auto* moves = levels->getComponent<game::MapMoveEvent>()) moves->panels = pm;
    buildTopBar(ui, pm, ctl);
    buildBottomBar(ui, ctl, pm, audio);
    buildSocialButton(ui, pm);
    pm->shieldLayer = hud::layer("ShieldPanel", ui, 40);
    hud::veil("Veil", pm->shieldLayer.get(), 0.5f, 0);
    pm->shieldLayer->setActive(false);
    pm->heartPanel = front::buildHeartPanel(ui, ctl, levels);
    if (auto* hearts = pm->heartPanel->getComponent<game::HeartPanelManager>()) {
        hearts->shieldPanel = pm->shieldLayer;
        if (SceneObject* count = e.find("UI Root/TopBar/Hearts/Count")) hearts->topHeartLbl = count->getComponent<Label>();
    }
    SceneObject* play = front::buildPlayPanel(ui, audio);
    auto* barAhead = ui->getComponent<BarPanelsAhead>();
    auto* playAhead = ui->getComponent<game::PlayPanelAhead>();
    if (barAhead && playAhead) {
        barAhead->play = playAhead;
        playAhead->othersAhead = [bar = engine::Ref<BarPanelsAhead>(barAhead)] { return bar && bar->enabled(); };
    }
    // The pictures the play panel's body and the bar's missions grow in from, after the other work ahead.
    auto* grows = ui->addComponent<game::GrowInPictures>();
    grows->mayWork = [bar = engine::Ref<BarPanelsAhead>(barAhead), ahead = engine::Ref<game::PlayPanelAhead>(playAhead)] {
        return (!bar || !bar->enabled()) && (!ahead || ahead->done()) && game::mapFreeForWorkAhead();
    };
    if (barAhead) barAhead->grows = grows;
    if (auto* panel = play->getComponent<game::PanelPlay>(); panel && panel->bg2)
        grows->add(panel->bg2.get(), panel->bg2->transform().localScale());
    pm->ratePanel = front::buildRatePanel(ui, ctl);
    pm->panelDailyReward = game::front::buildPanel(game::front::kDailyReward, ui);
    const WatchVideoPanels video = buildWatchVideoPanels(ui, 62, ctl, "playVideo", "closePanelAds");
    pm->adsPanel = video.offer;
    pm->adsPanel1 = video.thanks;
    pm->panel.push_back(video.offer);
    buildMapGuide(ui);
    front::buildTapEffect(ui);
    pm->panel.insert(pm->panel.end(), {play, pm->heartPanel, pm->ratePanel});
    for (SceneObject* p : buildMapPetPanels(ui, play, audio)) pm->panel.push_back(p);
    if (pm->panelDailyReward) pm->panel.push_back(pm->panelDailyReward);
    // Its first frame starts its buttons and bars, which show the stored
    // record: read now, in the frame that builds the map, not in that one.
    game::front::shareGlobalWithNextFrame();
}

} // namespace content
