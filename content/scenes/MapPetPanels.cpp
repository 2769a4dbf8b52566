/*
 * Builds the pet popup and two free-pet dialogs on one common frame, and ties them to the pet
 * panels already on the map. The popup comes first because its PanelPetAds component is shared:
 * the free-pet dialogs open the pet panel through it, and the Back and Pets buttons ask or update
 * it. Existing objects are found by path, and where one is missing its wiring is skipped. Click
 * handlers hold Refs and test them, since a click comes long after the build.
 */
#include "content/scenes/MapPetPanels.hpp"

#include <string>

#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "map/FrontKit.hpp"
#include "map/PanelPetAds.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

const Look kTitle{Color::rgb8(255, 236, 140), Color::rgb8(170, 40, 110), 3, true};
const Look kDark{Color::rgb8(112, 44, 96), Color::white(), 0, true};

constexpr int kPets = 11;

SceneObject* dialog(SceneObject* ui, const std::string& name, int depth, const std::string& title, Vec2 at = {}) {
    SceneObject* p = layer(name, ui, depth, at);
    veil("Veil", p, 0.5f, 0);
    frame("Frame", p, "dialog_frame", {0, 0}, {400, 470}, 1);
    sprite("Ribbon", p, "ui", "ribbon", {0, 215}, {320, 76}, 2);
    label("Title", p, title, 28, {0, 219}, {290, 44}, 3, kTitle);
    return p;
}

// Adds a listener beside those the button already has, so the map's existing Back and Pets buttons
// keep their first action.
Button* onClick(Button* b, std::function<void()> f) {
    b->onClick().addListener(std::move(f));
    return b;
}

SceneObject* buildPetAds(SceneObject* ui, SceneObject* playPanel, game::AudioPlayer* audio) {
    // The popup is built at this place and its opening clip starts from the same y, so it doesn't
    // jump when the clip begins. The clip moves y alone, so x stays as given here.
    const Vec3 closed = game::PanelPetAds::kClosedPlace;
    SceneObject* popup = dialog(ui, "PanelPetAds", 58, "Meet the pets!", {closed.x, closed.y});
    auto* ads = popup->addComponent<game::PanelPetAds>();
    ads->ap = audio;
    ads->playPanel = playPanel;
    ads->PetPanel = game::front::underUiRoot("PetPanel");
    ads->BuyPetsPanel = game::front::underUiRoot("BuyPetsPanel");
    // Gives "pet_1" to "pet_11"; each needs a sprite of that name in the "pets" set, and kPets has
    // to grow with it.
    for (int p = 1; p <= kPets; ++p) ads->bgs.push_back("pet_" + std::to_string(p));
    ads->petBg = sprite("Pet", popup, "pets", "pet_1", {0, 60}, {190, 190}, 3);
    label("Text", popup, "A pet joins you in every level and helps you win!", 22, {0, -70}, {330, 60}, 3, kDark);
    button("IKnow", popup, "ui", "button_green", {0, -160}, {230, 70}, popup, "IknowBtnClick", "Show me", 3);
    button("Close", popup, "ui", "button_close", {180, 205}, {56, 56}, popup, "CLoseLayer", {}, 4);
    auto* clips = popup->addComponent<AnimationClips>();
    AnimationClip in = front::clip("playMoveIn", 0.4f);
    in.track(ClipProperty::PositionY, {{0, closed.y}, {0.4f, 0}});
    clips->addClip(in);
    popup->setActive(false);
    return popup;
}

// A free-pet panel leads to the pet draw over the pet panel, the play panel put aside.
SceneObject* buildFreePet(SceneObject* ui, const std::string& name, const std::string& title, game::PanelPetAds* ads) {
    SceneObject* panel = dialog(ui, name, 56, title);
    sprite("Egg", panel, "pets", "pet_egg", {0, 60}, {150, 190}, 3);
    label("Text", panel, "Watch a video in the pet draw and a pet is yours for free!", 22, {0, -70}, {330, 60}, 3, kDark);
    Ref<SceneObject> self = panel;
    Ref<game::PanelPetAds> offer = ads;
    // No target or method name is passed, because the listener does all the work.
    onClick(button("Draw", panel, "ui", "button_orange", {0, -160}, {230, 70}, nullptr, {}, "To the pet draw", 3), [self, offer] {
        if (self) self->setActive(false);
        if (!offer) return;
        // The pet panel opens before the draw is shown over it. The draw may be absent, and then
        // the click stops at the pet panel.
        offer->openPetPanel();
        if (offer->BuyPetsPanel) offer->BuyPetsPanel->setActive(true);
    });
    onClick(button("Close", panel, "ui", "button_close", {180, 205}, {56, 56}, nullptr, {}, {}, 4), [self] {
        if (self) self->setActive(false);
    });
    panel->setActive(false);
    return panel;
}

} // namespace

std::vector<SceneObject*> buildMapPetPanels(SceneObject* ui, SceneObject* playPanel, game::AudioPlayer* audio) {
    SceneObject* popup = buildPetAds(ui, playPanel, audio);
    // Not tested for null, as buildPetAds has just added the component.
    game::PanelPetAds* ads = popup->getComponent<game::PanelPetAds>();
    std::vector<SceneObject*> out{popup, buildFreePet(ui, "PanelFreePet", "A free pet!", ads),
                                  buildFreePet(ui, "PanelFreePet2", "Another free pet!", ads)};
    // Reached from here, the map's pet draw closes with Escape too.
    if (ads->BuyPetsPanel) out.push_back(ads->BuyPetsPanel.get());
    // The pet panel's way back returns to the play panel these put aside;
    // opened from the bottom bar it just closes.
    Ref<game::PanelPetAds> offer = ads;
    if (SceneObject* back = game::front::underUiRoot("PetPanel/Back"))
        if (auto* b = back->getComponent<Button>())
            onClick(b, [offer] {
                // Acts only when the pet panel was reached from the play panel; otherwise the
                // button's own action is all that happens.
                if (offer && offer->petPanelFromPlay()) offer->closePetPanel();
            });
    if (SceneObject* pets = Engine::get().find("UI Root/BottomBar/Pets"))
        if (auto* b = pets->getComponent<Button>())
            onClick(b, [offer] {
                // Drops what an earlier visit from the play panel left behind, so that Back
                // doesn't return there after the panel is opened from the bar.
                if (offer) offer->forgetPlayPanel();
            });
    // Holds three roots, or four when the pet draw was found.
    return out;
}

} // namespace content
