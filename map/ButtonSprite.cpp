/*
 * Runs one level button of the flat map, from its look to the opening of the play panel. awake()
 * finds the child widgets and picks the pictures by comparing the button's level with the newest
 * unlocked one. openPlayPanel() checks the tap, records the level in the hub and in GameData,
 * plays the feedback and starts MoveIn(), which brings in the panels after a delay. The steps are
 * registered by name, and MoveIn is started through its name.
 */
#include "map/ButtonSprite.hpp"

#include <algorithm>

#include "map/FrontKit.hpp"
#include "map/LevelChoice.hpp"
#include "map/MapButtonTextureChange.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

bool isBossLevel(int n) {
    const auto& boss = GameData::weaponLevel;
    return std::find(boss.begin(), boss.end(), n) != boss.end();
}

engine::SceneObject* underRoot(const std::string& path) { return front::underUiRoot(path); }

} // namespace

ButtonSprite::ButtonSprite() {
    registerMethod("openPlayPanel", [this] { openPlayPanel(); });
    registerMethod("playButtonClickEffect", [this] { playButtonClickEffect(); });
    registerRoutine("MoveIn", [this](const std::any&) { return MoveIn(); });
}

// "12" gives 12, while an empty name, "Map" or "1000" gives 0. openPlayPanel() refuses 0, so an
// object with such a name never opens a level.
int ButtonSprite::level() const {
    const std::string& name = gameObject()->name();
    if (name.empty() || name.size() > 3 || !std::all_of(name.begin(), name.end(), ::isdigit)) return 0;
    return std::stoi(name);
}

// The background and all four button states get the same picture, so no state is left naming a
// different one. A missing child or component is skipped.
void ButtonSprite::setLook(engine::SceneObject* button, const std::string& picture) {
    if (engine::SceneObject* back = button->findChild("Background"))
        if (auto* s = back->getComponent<engine::UISprite>()) s->setSpriteName(picture);
    if (auto* b = button->getComponent<engine::Button>())
        for (auto state : {engine::ButtonState::Normal, engine::ButtonState::Hover, engine::ButtonState::Pressed,
                           engine::ButtonState::Disabled})
            b->setStateSprite(state, picture);
}

void ButtonSprite::awake() {
    rect = engine::Engine::get().find("UI Root");
    if (engine::SceneObject* s = gameObject()->findChild("Bg")) starBg = s;
    if (engine::SceneObject* l = gameObject()->findChild("Label")) label = l->getComponent<engine::Label>();
    if (engine::SceneObject* b = gameObject()->findChild("Background")) bg = b->getComponent<engine::UISprite>();
    const int n = level();
    if (label) label->setText(gameObject()->name());
    // Boss pictures are held once on the parent and copied here. This has to happen before
    // setLook() below, which reads fullbg and emptybg.
    if (isBossLevel(n))
        if (engine::SceneObject* parent = gameObject()->parent())
            if (auto* change = parent->getComponent<MapButtonTextureChange>()) {
                button_sprite_boss[0] = change->button_sprite_boss[0];
                button_sprite_boss[1] = change->button_sprite_boss[1];
                fullbg = button_sprite_boss[0];
                emptybg = button_sprite_boss[1];
            }
    const GameDataManager* hub = GameDataManager::Instance.get();
    // Without a hub only level 1 counts as unlocked.
    const int newest = hub ? hub->getCurrentLevelNum() : 1;
    const bool open = n <= newest;
    setLook(gameObject(), open ? fullbg : emptybg);
    // The star row is shown on open levels only, the newest one included.
    front::show(starBg, open);
}

void ButtonSprite::openPlayPanel() {
    // The end of a drag over the map is not a choice.
    if (MapMoveEvent::isDragging() || GameData::isPanelOpen) return;
    GameDataManager* hub = GameDataManager::Instance.get();
    const int n = level();
    // Locked levels are refused here, since their buttons still receive the tap.
    if (!hub || n < 1 || n > hub->getCurrentLevelNum()) return;
    if (Commondata::HeartNumber <= 0) {
        // The heart panel counts as an open panel, so Escape closes it first.
        if (engine::SceneObject* shield = underRoot("ShieldPanel")) shield->setActive(true);
        if (engine::SceneObject* heart = underRoot("PanelHeart")) heart->setActive(true);
        // Blocks further level taps while the heart panel is up. The return comes before the level
        // is recorded, so the previous choice stays in place.
        GameData::isPanelOpen = true;
        return;
    }
    playButtonClickEffect();
    Commondata::isGotoPlayPanel = true;
    // Both records are set before MoveIn() starts, so the level is already known when the play
    // panel arrives half a second later.
    hub->setLevelNumber(n);
    GameData::current_lv = n;
    if (engine::SceneObject* tapped = underRoot("click")) {
        // The "click" object serves as a template: a copy is placed on this button, switched on
        // and destroyed after 0.6 seconds, so the original stays available for the next tap.
        engine::SceneObject* copy = engine::Engine::get().instantiate(tapped, tapped->parent());
        copy->transform().setPosition(transform().position());
        copy->setActive(true);
        engine::Engine::get().destroy(copy, 0.6f);
    }
    if (auto* clips = getComponent<engine::AnimationClips>()) clips->play("LevelBtnScale");
    startRoutine("MoveIn");
}

void ButtonSprite::playButtonClickEffect() { front::play(audioPlayer, "button_click"); }

// The order matters for what the player sees: the play panel is moved in first, then the free pet
// is offered for this level, and the pet promotion comes last.
engine::Routine ButtonSprite::MoveIn() {
    co_await engine::WaitForSeconds(0.5);
    movePlayPanelIn(underRoot("PanelPlay"));
    offerFreePet(level());
    openPetAdsPanel();
}

void ButtonSprite::openPetAdsPanel() {
    // A null result means there is no offer to show, and no routine is started.
    if (engine::SceneObject* popup = offerPetAds()) startRoutine(showThis(popup));
}

engine::Routine ButtonSprite::showThis(engine::SceneObject* p) { return movePopupIn(p, audioPlayer); }

} // namespace game
