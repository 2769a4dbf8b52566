// The menu scene: the title page, the pet room, the exit dialog, and the
// panels other parts of the game provide (pet screens, shop, more apps).
#include "boosters/LevelShopManager.hpp"
#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "content/scenes/MapPanels.hpp"
#include "content/scenes/PetScreens.hpp"
#include "content/scenes/PromoPanels.hpp"
#include "map/ExitRandomAnimation.hpp"
#include "map/FrontPanels.hpp"
#include "map/HeartPanelManager.hpp"
#include "map/MainButton.hpp"
#include "map/PlayBgChoice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/promo/MoreAppsHandler.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

using namespace engine;

namespace {

// Shared by the game name on the title page and the "Pet Room" heading, so a change here restyles
// both.
const hud::Look kTitle{Color::rgb8(255, 236, 140), Color::rgb8(170, 40, 110), 3, true};

// Builds the page and also fills part of mb: musicbutton, soundbutton and moreButton are set here,
// so mb must exist before the call. Handlers are named by strings on ctl, so renaming one in the
// controller still compiles here and has to be matched by hand.
SceneObject* buildTitle(SceneObject* ui, SceneObject* ctl, game::MainButton* mb) {
    SceneObject* page = hud::layer("Title", ui, 10);
    hud::label("Name", page, "Candy Grove", 60, {0, 190}, {440, 100}, 5, kTitle);
    // The child alone, or with the pets once the player has chosen one.
    SceneObject* figure = hud::node("Figure", page, {0, -10});
    auto* choice = figure->addComponent<game::PlayBgChoice>();
    choice->Child = hud::sprite("Child", figure, "characters", "girl_idle", {0, 0}, {200, 240}, 2)->gameObject();
    // The three sprites share one parent so that a single setActive on it switches the girl and
    // both pets together, just as Child is switched alone.
    SceneObject* both = hud::node("ChildAndPets", figure);
    hud::sprite("Girl", both, "characters", "girl_win", {0, 0}, {200, 240}, 2);
    hud::sprite("Pet1", both, "pets", "pet_1", {-130, -70}, {100, 100}, 3);
    hud::sprite("Pet3", both, "pets", "pet_3", {130, -70}, {100, 100}, 3);
    choice->ChildAndPets = both;
    // Both figures start inactive, so the page has no figure until one of them is activated
    // through the references held by choice.
    choice->Child->setActive(false);
    both->setActive(false);
    hud::button("Play", page, "ui", "button_green", {0, -190}, {220, 80}, ctl, "PlayButton", "Play", 3);
    // The bottom row sits at y -330. Music at -170 and Sound at -90 are 80 apart and 64 wide,
    // which leaves a gap of 16; a wider button here would soon touch its neighbour.
    mb->musicbutton = hud::button("Music", page, "ui", "sound_02", {-170, -330}, {64, 64}, ctl, "MusicButton", {}, 3);
    mb->soundbutton = hud::button("Sound", page, "ui", "sound_01", {-90, -330}, {64, 64}, ctl, "SoundButton", {}, 3);
    hud::button("Share", page, "ui", "button_share", {90, -330}, {64, 64}, ctl, "RatingButton", {}, 3);
    hud::button("Shop", page, "ui", "coin_stack", {0, -330}, {64, 56}, ctl, "OpenShop", {}, 3);
    hud::button("Hearts", page, "ui", "heart", {170, 330}, {56, 56}, ctl, "OpenHeartShop", {}, 3);
    Button* more = hud::button("More", page, "ui", "button_plus", {170, -330}, {64, 64}, ctl, "MoreButton", {}, 3);
    mb->moreButton = more->gameObject();
    // More starts hidden. buildMenuScene later hands this same object to the more-apps page as
    // _moreAppsBtn.
    more->gameObject()->setActive(false);
    return page;
}

// The room's Play button names RoomPlayButton, not the title's PlayButton, so the controller can
// tell the two apart. The room is returned inactive, leaving the title as the page in view at the
// start.
SceneObject* buildRoom(SceneObject* ui, SceneObject* ctl) {
    SceneObject* room = hud::layer("Room", ui, 10);
    hud::frame("Frame", room, "dialog_frame", {0, 40}, {420, 520}, 0);
    hud::sprite("Ribbon", room, "ui", "ribbon", {0, 290}, {300, 76}, 1);
    hud::label("Heading", room, "Pet Room", 30, {0, 294}, {260, 44}, 3, kTitle);
    hud::sprite("Child", room, "characters", "girl_idle", {0, 60}, {180, 220}, 2);
    hud::button("Play", room, "ui", "button_green", {0, -150}, {220, 80}, ctl, "RoomPlayButton", "Play", 3);
    hud::button("Pets", room, "ui", "button_blue", {0, -240}, {180, 64}, ctl, "PetButton", "Pets", 3);
    hud::button("Back", room, "ui", "button_back", {-180, -330}, {64, 64}, ctl, "Back_MainPanel", {}, 3);
    buildPetRoomDisplay(room);
    room->setActive(false);
    return room;
}

// Layer 50, against 10 for the title and the room, puts the veil and the dialog above either page.
SceneObject* buildExitDialog(SceneObject* ui, SceneObject* ctl, game::MainButton* mb) {
    SceneObject* dialog = hud::layer("Exit", ui, 50);
    hud::veil("Veil", dialog, 0.55f, 0);
    SceneObject* body = hud::node("Body", dialog);
    hud::frame("Frame", body, "dialog_frame", {0, 0}, {400, 380}, 1);
    hud::label("Question", body, "Leave the game?", 30, {0, 120}, {340, 50}, 3);
    auto* look = dialog->addComponent<game::ExitRandomAnimation>();
    // Read in step with sets: index 1 gives pet_1 from the pets set. A new picture needs an entry
    // in both arrays, a higher loop bound and a line in app_urls.
    const char* const pictures[] = {"girl_win", "pet_1", "gift_box"};
    const char* const sets[] = {"characters", "pets", "rewards"};
    for (int i = 0; i < 3; ++i)
        look->banners.push_back(hud::sprite("Banner " + std::to_string(i), body, sets[i], pictures[i], {0, 20}, {120, 120}, 2)->gameObject());
    // Despite the field's name these are farewell lines, not addresses. Their order follows the
    // banners, so index 2 pairs the gift box with "A gift waits tomorrow!".
    look->app_urls = {"See you soon!", "Your pets will miss you!", "A gift waits tomorrow!"};
    // Created with empty text, since the line to show depends on which look is picked.
    look->banner_url = hud::label("Banner", body, "", 22, {0, -60}, {340, 34}, 3);
    hud::button("Quit", body, "ui", "button_red", {-90, -130}, {150, 64}, ctl, "QuitGame", "Quit", 3);
    hud::button("No", body, "ui", "button_green", {90, -130}, {150, 64}, ctl, "ExitNo", "Stay", 3);
    // Each look's close hides the dialog once it has shrunk: the hiding a
    // second after Stay would leave a shrunken dialog and veil standing over
    // the title until then.
    front::addPopClips(dialog, "exitPanel", "exitPanel_back", 0.2f, 0.3f, true);
    front::addPopClips(dialog, "exitPanel1", "exitPanel1_back", 0.6f, 0.3f, true);
    front::addPopClips(dialog, "exitPanel2", "exitPanel2_back", 1.4f, 0.3f, true);
    // The controller keeps the component here and receives the dialog object separately, as
    // ExitPanel, from the return value.
    mb->exitRandomAnimation = look;
    dialog->setActive(false);
    return dialog;
}

} // namespace

// Builds the whole scene around one controller object: the panels are created first, then the
// links between them are made, because each link needs both ends to exist.
void buildMenuScene() {
    Engine& e = Engine::get();
    SceneObject* ui = front::beginScene("music_menu");
    front::background(ui);
    // Created ahead of the panels because their buttons take it as the click target.
    SceneObject* ctl = e.create("MainButton");
    auto* mb = ctl->addComponent<game::MainButton>();
    // Without an "Audio" object in the scene, ap is simply left unassigned.
    if (SceneObject* audio = e.find("Audio")) mb->ap = audio->getComponent<game::AudioPlayer>();
    mb->MainPanel = buildTitle(ui, ctl, mb);
    mb->RoomPanel = buildRoom(ui, ctl);
    mb->ExitPanel = buildExitDialog(ui, ctl, mb);
    mb->PetPanel = game::front::buildPanel(game::front::kPetPanel, ui);
    mb->BuyPetsPanel = game::front::buildPanel(game::front::kBuyPetsPanel, ui);
    mb->ShopPanel = game::front::buildPanel(game::front::kShopPanel, ui);
    // The heart shop of the menu is the map's heart panel, closing itself.
    mb->HeartShop = front::buildHeartPanel(ui, nullptr, nullptr);
    // The heart and shop panels refer to each other, so this waits until both are built. If there
    // is no shop panel, shopCoinPanel receives null.
    if (auto* hearts = mb->HeartShop->getComponent<game::HeartPanelManager>()) hearts->shopCoinPanel = mb->ShopPanel;
    if (mb->ShopPanel)
        if (auto* shop = mb->ShopPanel->getComponent<game::LevelShopManager>()) shop->heartPanel = mb->HeartShop;
    mb->MorePanel = game::front::buildPanel(game::front::kMorePanel, ui);
    if (SceneObject* more = mb->MorePanel.get()) {
        // The controller is looked up under ui, not inside the More panel. This relies on
        // buildTitle having already set moreButton; run earlier, it would pass on an empty
        // reference.
        if (SceneObject* o = ui->findChild(kMoreAppsController))
            if (auto* page = o->getComponent<game::promo::MoreAppsHandler>()) page->_moreAppsBtn = mb->moreButton;
        // The panel comes from a general builder that isn't given ctl, so its Close button is
        // connected to this scene's controller here.
        if (SceneObject* close = more->findChild("Close"))
            if (auto* b = close->getComponent<Button>()) b->onClick().add(ctl, "Back_MorePanel");
    }
    buildCrossPromo();
}

} // namespace content
