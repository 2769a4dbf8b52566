/*
 * Builds the map's dialogs as trees of sprites, labels and buttons, then gives the components on
 * each root references to the widgets they drive. A button is wired by a target object and a
 * method name in a string, so a renamed handler has to be renamed here too. References are copied
 * when they are assigned, which is why widgets are made before the components that share them are
 * filled in. Each builder leaves its root inactive, and showing it is up to the code that opens
 * it.
 */
#include "content/scenes/MapPanels.hpp"

#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHud.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "map/HeartPanelManager.hpp"
#include "map/PanelPlay.hpp"
#include "map/PlayPanelAhead.hpp"
#include "map/StarsManager.hpp"
#include "map/TargetManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"

namespace content::front {

using namespace engine;

namespace {

const hud::Look kHeading{Color::rgb8(255, 246, 210), Color::rgb8(170, 40, 110), 2, true};
const hud::Look kDark{Color::rgb8(120, 50, 70), Color::rgb8(255, 255, 255), 0, true};

// The kinds' pictures as the level's HUD shows them.
void setTargetPictures(game::TargetManager* t) {
    t->skinSet = hud::goalPictures().sets;
    t->skin = hud::goalPictures().names;
}

void buildTargets(SceneObject* body, game::TargetManager* t) {
    SceneObject* row = hud::node("Targets", body, {0, -10});
    Label* heading = hud::label("TargetName", row, "TARGET", 24, {0, 64}, {260, 36}, 4, kDark);
    heading->gameObject()->addComponent<Localize>("TARGET");
    t->TargetName = heading;
    hud::frame("Box", row, "panel_inner", {0, 0}, {340, 96}, 2);
    for (int i = 0; i < 6; ++i) {
        // Slot centres run from -150 to 150 in steps of 60, so the six are centred on the row;
        // pictures 52 wide leave 8 units between neighbours.
        SceneObject* slot = hud::node("Slot " + std::to_string(i), row, {-150.f + 60.f * float(i), 6});
        // The first picture is plain "bg" and the others are "bg 1" to "bg 5", so a lookup by name
        // has to treat slot 0 apart.
        hud::sprite(i == 0 ? "bg" : "bg " + std::to_string(i), slot, "pieces", "candy_blue", {0, 0}, {52, 52}, 3);
        // Label and group are stored under the same index, so entry i of both arrays belongs to
        // one slot.
        t->TargetTypeUILabel[size_t(i)] = hud::label("Count", slot, "", 20, {0, -38}, {70, 26}, 4, kDark);
        t->TargetGroup[size_t(i)] = slot;
    }
}

} // namespace

SceneObject* buildHeartPanel(SceneObject* ui, SceneObject* controller, SceneObject* gameMap) {
    SceneObject* panel = hud::layer("PanelHeart", ui, 45);
    hud::frame("Frame", panel, "dialog_frame", {0, 0}, {400, 380}, 1);
    hud::sprite("Ribbon", panel, "ui", "ribbon", {0, 170}, {280, 72}, 2);
    hud::label("Heading", panel, "More Hearts", 28, {0, 174}, {240, 40}, 3, kHeading);
    hud::sprite("Heart", panel, "ui", "heart", {-40, 50}, {96, 96}, 2);
    auto* manager = panel->addComponent<game::HeartPanelManager>();
    manager->heart_num = hud::label("Count", panel, "0", 40, {50, 50}, {80, 56}, 3, kDark);
    hud::label("Offer", panel, "Refill all hearts", 24, {0, -30}, {320, 34}, 3, kDark);
    // The close button's target and method name change together: CloseHeartPanel on the
    // controller, or CloseMyself on the panel when there is none. Buying goes to the panel in both
    // cases.
    SceneObject* target = controller ? controller : panel;
    Button* buy = hud::button("Buy", panel, "ui", "button_green", {0, -100}, {220, 70}, panel, "BuyButtonCallBack", "3,000", 3);
    hud::sprite("Coin", buy->gameObject(), "ui", "coin_small", {-70, 2}, {28, 28}, 5);
    hud::button("Close", panel, "ui", "button_close", {170, 160}, {56, 56}, target, controller ? "CloseHeartPanel" : "CloseMyself", {}, 4);
    manager->heartPanel = panel;
    manager->GameMap = gameMap;
    // Hidden last, once the manager has its label, its own root and the map object.
    panel->setActive(false);
    return panel;
}

SceneObject* buildPlayPanel(SceneObject* ui, game::AudioPlayer* audio) {
    SceneObject* panel = hud::layer("PanelPlay", ui, 50);
    // Its goals' pictures, loaded while the map stands rather than in the frame the panel first opens.
    engine::Graphics::get().sprites().preload("pieces");
    auto* play = panel->addComponent<game::PanelPlay>();
    // Its goals and texts, made while the map stands, and the booster prices a level opens with,
    // from labels built as the level builds them (hidden: only their texts are wanted).
    auto* ahead = ui->addComponent<game::PlayPanelAhead>();
    ahead->panel = play;
    // Runs later, when the work ahead asks for the texts, so it holds the UI root by Ref and gives
    // an empty list if the root is gone by then.
    ahead->levelTexts = [root = engine::Ref<SceneObject>(ui)] {
        std::vector<game::PanelPlay::OpeningText> texts;
        if (!root) return texts;
        SceneObject* prices = hud::node("BoosterPricesAhead", root.get());
        // Hidden before the badges for tags 1 to 5 are added, so none of them shows on the map.
        // The node stays under the UI root afterwards, which keeps the returned labels alive; each
        // call would add another such node.
        prices->setActive(false);
        for (int tag = 1; tag <= 5; ++tag)
            if (auto* price = boosterPriceBadge(prices, tag)->findChild("Price")->getComponent<engine::Label>())
                texts.push_back({price, price->text()});
        return texts;
    };
    play->audioPlayer = audio;
    play->bg = hud::veil("bg", panel, 0.55f, 0)->gameObject();
    SceneObject* body = hud::node("bg2", panel, {0, 30});
    // The clips go on the body, not the panel: the veil is the body's sibling, so it keeps
    // covering the screen while the dialog moves.
    addPopClips(body, "playMoveIn", "playMoveOut");
    play->bg2 = body;
    hud::frame("Frame", body, "dialog_frame", {0, 0}, {420, 470}, 1);
    hud::sprite("Ribbon", body, "ui", "ribbon", {0, 215}, {300, 76}, 2);
    // "Level" ends and the number begins at the ribbon's middle, one space apart, whatever the number's width.
    hud::label("Heading", body, "Level", 26, {-64, 219}, {120, 40}, 3, kHeading)->setAlignment(TextAlign::Right);
    // The heading's box ends at -64 + 60 = -4 and this one begins at 44 - 40 = 4, a gap of 8. A
    // change of either width needs its centre moved by half as much to keep that gap.
    play->LevelNumber = hud::label("LevelNumber", body, "1", 30, {44, 219}, {80, 40}, 3, kHeading);
    play->LevelNumber->setAlignment(TextAlign::Left);
    const float starX[3] = {-80, 0, 80}, starY[3] = {130, 150, 130};
    // Pointers to the panel's three separate fields, so that the loop can fill them by index.
    engine::Ref<SceneObject>* stars[3] = {&play->stars_1, &play->stars_2, &play->stars_3};
    for (int i = 0; i < 3; ++i) {
        // The empty socket lies at depth 2 exactly under the full star at depth 3, so hiding a
        // full star uncovers its socket without a change of picture.
        hud::sprite("StarSocket " + std::to_string(i + 1), body, "ui", "star_empty", {starX[i], starY[i]}, {64, 64}, 2);
        *stars[i] = hud::sprite("Star " + std::to_string(i + 1), body, "ui", "star_full", {starX[i], starY[i]}, {64, 64}, 3)->gameObject();
    }
    // The star row also follows the stored level by itself.
    auto* follow = panel->addComponent<game::StarsManager>();
    // Has to follow the loop above: copied earlier, these references would still be empty.
    follow->stars_1 = play->stars_1, follow->stars_2 = play->stars_2, follow->stars_3 = play->stars_3;
    auto* targets = panel->addComponent<game::TargetManager>();
    setTargetPictures(targets);
    buildTargets(body, targets);
    // Centred where the target row is, so the two overlap if both are shown at once.
    play->unavailable = hud::label("Unavailable", body, "This level is not available yet", 24, {0, -10}, {360, 34}, 4, kDark)->gameObject();
    play->playButton = hud::button("Play", body, "ui", "button_green", {0, -160}, {220, 76}, panel, "PlayGame", "Play", 3);
    play->playButton->setStateColor(ButtonState::Disabled, Color(0.55f, 0.55f, 0.55f, 1));
    // Found by the name buildTargets gives the row, so that call has to come first and the names
    // have to match.
    play->targets = body->findChild("Targets");
    hud::button("Close", body, "ui", "button_close", {185, 205}, {56, 56}, panel, "CLoseLayer", {}, 4);
    hud::button("Share", body, "ui", "button_share", {150, -160}, {56, 56}, panel, "ShareButton", {}, 4);
    // A child of the panel rather than of the body, so it can slide in with clips of its own while
    // the body plays its pop.
    SceneObject* bar = hud::node("bgFaceBookBar", panel, {0, -255});
    hud::frame("Bar", bar, "panel_inner", {0, 0}, {360, 50}, 1);
    hud::label("Text", bar, "Good luck!", 22, {0, 0}, {300, 30}, 2, kDark);
    auto* barClips = bar->addComponent<AnimationClips>();
    AnimationClip in = clip("playFaceBookBarMoveIn", 0.3f);
    // Ends at -255, the place the bar is built at, and the way out starts from there. Moving the
    // bar means changing the node and both clips, or it would jump when one starts or ends.
    in.track(ClipProperty::PositionY, {{0, -420}, {0.3f, -255}});
    barClips->addClip(in);
    AnimationClip out = clip("playFaceBookBarMoveOut", 0.2f);
    out.track(ClipProperty::PositionY, {{0, -255}, {0.2f, -420}});
    barClips->addClip(out);
    panel->setActive(false);
    return panel;
}

// Needs a controller, unlike the heart panel: both answers are sent to it and there is no
// fallback. "Later" calls OpenRatePanel, the method the map's own rate button uses to open this
// panel, so a change to that method affects both.
SceneObject* buildRatePanel(SceneObject* ui, SceneObject* controller) {
    SceneObject* panel = hud::layer("RatePanel", ui, 55);
    hud::veil("Veil", panel, 0.5f, 0);
    hud::frame("Frame", panel, "dialog_frame", {0, 0}, {400, 320}, 1);
    hud::label("Question", panel, "Enjoying Candy Grove?", 28, {0, 90}, {340, 40}, 3, kDark);
    hud::label("Ask", panel, "Rate it in the store!", 24, {0, 40}, {340, 34}, 3, kDark);
    hud::button("Rate", panel, "ui", "button_green", {-85, -80}, {150, 64}, controller, "StartRate", "Rate", 3);
    hud::button("Later", panel, "ui", "button_blue", {85, -80}, {150, 64}, controller, "OpenRatePanel", "Later", 3);
    panel->setActive(false);
    return panel;
}

void buildTapEffect(SceneObject* ui) {
    // Loaded while the map stands rather than in the frame of the first tap.
    engine::Graphics::get().sprites().preload("board");
    UISprite* ring = hud::sprite("click", ui, "board", "hint_glow", {0, 0}, {96, 96}, 30);
    auto* clips = ring->gameObject()->addComponent<AnimationClips>();
    AnimationClip pop = clip("pop", 0.5f);
    // The three tracks share one length: the 96-unit ring grows from about 38 to 154 units across
    // while it fades, so it reaches its largest size just as it becomes invisible.
    pop.track(ClipProperty::ScaleX, {{0, 0.4f}, {0.5f, 1.6f}}).track(ClipProperty::ScaleY, {{0, 0.4f}, {0.5f, 1.6f}}).track(ClipProperty::Alpha, {{0, 1}, {0.5f, 0}});
    clips->addClip(pop);
    clips->playAutomatically = "pop";
    ring->gameObject()->setActive(false);
}

} // namespace content::front
