/*
 * Assembles the dialog with the extra levels, its page dots and the count of stars still to win,
 * plus a dark shield on a layer of its own. No level buttons are laid out here: PanelSnow is
 * handed a hidden pattern button, an empty parent to fill and pointers to the label, dot and map
 * it works with. The shield is built first because both the pattern button and PanelSnow keep a
 * pointer to it. The map's levels are looked up once, during the build, so they have to be there
 * before it.
 */
#include "content/scenes/SnowLevelPanel.hpp"

#include "content/scenes/LevelHudKit.hpp"
#include "map/FrontKit.hpp"
#include "map/PanelSnow.hpp"
#include "map/SnowLevelButtonSprite.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

using namespace engine;

namespace {

const hud::Look kHeading{Color::rgb8(255, 246, 210), Color::rgb8(170, 40, 110), 2, true};
const hud::Look kDark{Color::rgb8(120, 50, 70), Color::rgb8(255, 255, 255), 0, true};
const hud::Look kNumber{Color::white(), Color::rgb8(120, 40, 90), 2, true};

// The level button every grid entry is a copy of: its number and two marks for the stars already won.
SceneObject* levelTemplate(SceneObject* panel, SceneObject* shield) {
    SceneObject* o = hud::sprite("LevelTemplate", panel, "map", "node_open", {0, 0}, {80, 80}, 1)->gameObject();
    o->addComponent<Button>()->setStateColor(ButtonState::Pressed, Color(0.85f, 0.85f, 0.85f, 1));
    hud::label("Label", o, "1", 26, {0, 2}, {64, 36}, 2, kNumber);
    // The marks straddle the button's lower edge: the button ends at -40 and they span -30 to -56.
    // At 13 either side of the centre and 26 wide, they meet without overlapping.
    hud::sprite("snow1", o, "ui", "star_small", {-13, -43}, {26, 26}, 3);
    hud::sprite("snow2", o, "ui", "star_small", {13, -43}, {26, 26}, 3);
    o->addComponent<game::SnowLevelButtonSprite>()->shieldLayer = shield;
    o->setActive(false);
    return o;
}

// A page dot: its own colour (the page shown dims it) over a coloured disc that shows on the light frame.
SceneObject* pageDot(const std::string& name, SceneObject* panel, Vec2 at) {
    SceneObject* o = hud::node(name, panel, at);
    o->addComponent<Widget>(Vec2{18, 18})->setDepth(3);
    hud::sprite("Dot", o, "map", "page_dot", {0, 0}, {18, 18}, 4)->setColor(Color::rgb8(214, 70, 140));
    return o;
}

} // namespace

SceneObject* buildSnowLevelPanel(SceneObject* ui) {
    // A sibling of the panel, not its child: showing or hiding one leaves the other as it is, so
    // whoever opens or closes the dialog has to handle both.
    SceneObject* shield = hud::layer("SnowShield", ui, 44);
    hud::veil("Veil", shield, 0.55f, 0);
    shield->setActive(false);

    SceneObject* panel = hud::layer("PanelSnow", ui, 46);
    panel->setActive(false); // opened by the star milestones
    auto* snow = panel->addComponent<game::PanelSnow>();
    hud::frame("Frame", panel, "dialog_frame", {0, 10}, {460, 540}, 1);
    hud::sprite("Ribbon", panel, "ui", "ribbon", {0, 270}, {320, 76}, 2);
    hud::label("Heading", panel, "More Stars", 28, {0, 274}, {260, 40}, 3, kHeading);
    SceneObject* stars = hud::node("Stars", panel, {0, 205});
    hud::label("Text", stars, "Stars still to win:", 20, {-40, 0}, {220, 28}, 3, kDark);
    hud::sprite("Star", stars, "ui", "star_full", {95, 0}, {36, 36}, 3);
    snow->snowNum = hud::label("num", stars, "0", 24, {140, 0}, {60, 30}, 3, kDark);

    SceneObject* grid = hud::node("Grid", panel, {0, 20});
    // A nested panel draws by its own depth, so it takes 47 to come above the frame on 46. Its
    // height of 320 centred on y 20 covers -140 to 180, which keeps the star count at 205 and the
    // dots at -162 outside the clipped area.
    grid->addComponent<Panel>(Vec2{440, 320}, true)->setDepth(47);
    snow->btnPanel = hud::node("Buttons", grid);
    // The pattern hangs under the panel and not under "Buttons", so that parent starts out empty.
    snow->snowLevel = levelTemplate(panel, shield);
    SceneObject* dot = pageDot("DotTemplate", panel, {0, 0});
    dot->setActive(false);
    snow->di = dot;
    // The first page's dot is an object of its own and visible from the start, while "DotTemplate"
    // stays hidden.
    pageDot("di0", panel, {-40, -162});
    snow->swipeHint = hud::label("Swipe", panel, "Swipe for more levels", 16, {0, -200}, {300, 22}, 3, kDark)->gameObject();

    hud::button("Close", panel, "ui", "button_close", {200, 265}, {56, 56}, panel, "CloseLayer", {}, 4);
    snow->shieldLayer = shield;
    snow->GameMap = game::front::underUiRoot("Map/Levels");
    // Sound is optional: with no object named "Audio" the field keeps its default and the panel is
    // still completed and returned.
    if (SceneObject* sound = Engine::get().find("Audio")) snow->ap = sound->getComponent<game::AudioPlayer>();
    return panel;
}

} // namespace content
