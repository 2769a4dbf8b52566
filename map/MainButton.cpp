/*
 * Drives the menu by showing and hiding panels around one shared page number,
 * PetGameData::CurrentPageStay: 0 title, 1 room, 2 pets, 3 buying pets. The constructor registers
 * the button methods by name; a step forward sets the number and the Back_ method of a page lowers
 * it. update turns Escape into calls to those same methods, so the key and a close button take one
 * path. PressEscape is held from the key press until the chosen method has run, so each of them
 * clears it. awake must fetch the saved record before start draws the switches from it.
 */
#include "map/MainButton.hpp"

#include "boosters/LevelShopManager.hpp"
#include "map/AdsCalls.hpp"
#include "map/ExitRandomAnimation.hpp"
#include "map/FrontKit.hpp"
#include "pets/PetInfoManager.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/services/Services.hpp"
#include "platform/services/StoreLinks.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/Screen.hpp"
#include "services/promo/CrossPromoController.hpp"
#include "services/promo/MoreApp.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

namespace game {

using front::show;
using front::shown;

MainButton::MainButton() {
    registerRoutine("LoadLevelScene", [this](const std::any&) { return LoadLevelScene(); });
    registerRoutine("ShowPetPanel", [this](const std::any&) { return ShowPetPanel(); });
    registerRoutine("LaterClose", [this](const std::any&) { return LaterClose(); });
    // Every entry takes no argument, so one loop can bind them all; the lambda copies op, as the
    // table is gone once the constructor returns.
    const std::pair<const char*, void (MainButton::*)()> ops[] = {
        {"PlayButton", &MainButton::PlayButton},       {"RoomPlayButton", &MainButton::RoomPlayButton},
        {"PetButton", &MainButton::PetButton},         {"BuyPets", &MainButton::BuyPets},
        {"Back_MainPanel", &MainButton::Back_MainPanel}, {"Back_PetPanel", &MainButton::Back_PetPanel},
        {"Back_BuyPetPanel", &MainButton::Back_BuyPetPanel}, {"Exit_game", &MainButton::Exit_game},
        {"ExitNo", &MainButton::ExitNo},               {"QuitGame", &MainButton::QuitGame},
        {"MusicButton", &MainButton::MusicButton},     {"SoundButton", &MainButton::SoundButton},
        {"MoreButton", &MainButton::MoreButton},       {"Back_MorePanel", &MainButton::Back_MorePanel},
        {"RatingButton", &MainButton::RatingButton},   {"FBButton", &MainButton::FBButton},
        {"GooglePlusShare", &MainButton::GooglePlusShare}, {"OpenShop", &MainButton::OpenShop},
        {"OpenHeartShop", &MainButton::OpenHeartShop}, {"CloseLoginOK", &MainButton::CloseLoginOK},
        {"CleanAllData", &MainButton::CleanAllData}};
    for (const auto& [name, op] : ops) registerMethod(name, [this, op] { (this->*op)(); });
    // The argument must hold a std::string: a string literal put in the std::any has another type,
    // the cast gives null and nothing opens.
    registerMethod("OpenUrl", [this](const std::any& a) {
        if (const auto* url = std::any_cast<std::string>(&a)) OpenUrl(*url);
    });
}

int64_t MainButton::localTicksNow() { return engine::localTicksNow(); }

// Without a saved record this stops before the first-launch time is written. The time is kept as
// text because a count of 100 ns ticks since year 1 is far too large for a 32-bit int, and "0"
// counts as not yet set.
void MainButton::awake() {
    GameData::SaveArea = engine::Screen::safeArea();
    data = front::fetchGlobal();
    if (!data) return;
    if (engine::Prefs::getString(kMissionDataKey, "0") == "0")
        engine::Prefs::setString(kMissionDataKey, std::to_string(localTicksNow()));
}

// Opens either on the title page, with the bottom banner, or straight in the room, with an
// interstitial offered instead.
void MainButton::start() {
    show(moreButton, true);
    setSwitchSprites();
    if (GameData::show_room) {
        show(MainPanel, false);
        show(RoomPanel, true);
        // The page Escape leaves is the room, however the map was left.
        PetGameData::CurrentPageStay = 1;
        front::offerInterstitial();
    } else {
        front::showBottomBanner();
    }
    front::scheduleDailyReminderIfWanted();
    GameDataManager* hub = GameDataManager::Instance.get();
    // With no hub the flag stays 0, so the bonus is not lost: a later start that has a hub pays
    // it.
    if (engine::Prefs::getInt(kPlayerFirstGameKey, 0) == 0 && hub) {
        engine::PrefsBatch paid; // paid once: the coins and the flag together
        hub->addCoins(kWelcomeCoins);
        engine::Prefs::setInt(kPlayerFirstGameKey, 1);
    }
    // The first launch only stores its flag and gives up the promotion for this run; the promotion
    // is offered from the second launch on.
    if (engine::Prefs::getInt(kIsFirstLoadGameKey, 0) == 0) {
        engine::Prefs::setInt(kIsFirstLoadGameKey, 1);
        GameData::isFirstLoadGame = false;
    } else if (GameData::isFirstLoadGame) {
        offerCrossPromo();
    }
}

// Both early returns leave isFirstLoadGame set, so the next time the menu starts the offer is
// tried again. It is cleared only when the window is about to show, which keeps it to once a run.
void MainButton::offerCrossPromo() {
    promo::CrossPromoController* cross = promo::CrossPromoController::Instance.get();
    if (!cross) return;
    if (!promo::CrossPromoController::AdLoaded) {
        engine::Log::info(" Main button     图片没有下载");
        return;
    }
    GameData::isFirstLoadGame = false;
    cross->ShowPromoWindow(4);
}

// The saved record wins over the mirrors in GameData, which are then overwritten with what was
// drawn. MusicButton and SoundButton flip those mirrors, so picture and mirror must agree from
// here on.
void MainButton::setSwitchSprites() {
    // Without a record the switches show the mirrors the hub keeps.
    const bool music = data ? bool(data->isMusicOn) : GameData::Music_state;
    const bool sound = data ? bool(data->isSoundOn) : GameData::Sound_state;
    if (musicbutton) musicbutton->setStateSprite(engine::ButtonState::Normal, music ? "sound_02" : "sound_04");
    if (soundbutton) soundbutton->setStateSprite(engine::ButtonState::Normal, sound ? "sound_01" : "sound_03");
    GameData::Music_state = music;
    GameData::Sound_state = sound;
}

// Handles one Escape press by closing the topmost thing open. The checks run from the front layer
// to the back and each returns, so one press closes one layer; the page number is looked at only
// when nothing lies over the page.
void MainButton::update() {
    if (!front::backPressed() || PressEscape) return;
    // A promotion page or window over the menu takes Escape first.
    if (promo::MoreApp* page = promo::MoreApp::Instance.get(); page && page->isOpen()) return page->closeMoreAppPanel();
    if (promo::CrossPromoController* cross = promo::CrossPromoController::Instance.get(); cross && cross->IsPromoWindowShow())
        return cross->HidePromoWindow();
    // So does the more-apps page: Escape closes it as its own close button does.
    if (moreOpen_) return Back_MorePanel();
    // And a shop over a page (a draw or an upgrade short of coins opens it): its coins page first, then the shop.
    if (ShopPanel && ShopPanel->activeInHierarchy())
        if (auto* shop = ShopPanel->getComponent<LevelShopManager>()) {
            if (shop->panel_coins1 && shop->panel_coins1->activeInHierarchy()) return shop->closeMoCoinsPanel();
            return shop->ShopHide();
        }
    // And the heart panel over the title page, through its own close.
    if (shown(HeartShop)) {
        // If nothing on the heart panel answers CloseMyself, it is hidden directly, so Escape is
        // not used up with the panel still showing.
        if (!HeartShop->sendMessage("CloseMyself", {}, false)) HeartShop->setActive(false);
        return;
    }
    // And the pet panel's own popups (an upgrade, a skill's text) before the panel.
    if (PetGameData::CurrentPageStay == 2 && shown(PetPanel))
        if (auto* pets = PetPanel->getComponent<PetInfoManager>(); pets && pets->closeOpenPopup()) return click();
    // Set before the switch because the methods below clear it as they end. An unknown page clears
    // it here; left set, it would make update ignore every later Escape.
    PressEscape = true;
    click();
    switch (PetGameData::CurrentPageStay) {
    case 0: Exit_game(); break;
    case 1: Back_MainPanel(); break;
    case 2: Back_PetPanel(); break;
    case 3: Back_BuyPetPanel(); break;
    default: PressEscape = false; break;
    }
}

// A time scale of 0 also stops the level map's scrolling, which checks for it; coming back sets 1.
void MainButton::onApplicationPause(bool paused) { engine::Time::setTimeScale(paused ? 0.f : 1.f); }

// True when the pointer is over something on a UI root other than the main one. The Back_ methods
// don't ask, so Escape works wherever the pointer rests.
bool MainButton::guarded() const {
    // Only the second UI layer (the cross-promotion window) holds the menu's buttons back.
    engine::UIRoot* main = engine::UIRoot::main();
    for (engine::UIRoot* root : engine::UIRoot::all())
        if (root != main && engine::UIRaycast::hit(engine::Input::mousePosition(), root)) return true;
    return false;
}

void MainButton::click() { front::play(ap, "button_click"); }

// Hides the banners on leaving the title page; Back_MainPanel brings the bottom one back.
void MainButton::PlayButton() {
    if (guarded()) return;
    front::hideBanners();
    click();
    show(MainPanel, false);
    show(RoomPanel, true);
    PetGameData::CurrentPageStay = 1;
}

void MainButton::RoomPlayButton() {
    if (guarded()) return;
    click();
    startRoutine("LoadLevelScene");
}

// The page number changes at once, while the panels are swapped half a second later by
// ShowPetPanel.
void MainButton::PetButton() {
    if (!PetPanel) return; // a menu built without its pet panel (tests) has nothing to open
    PetGameData::CurrentPageStay = 2;
    click();
    startRoutine("ShowPetPanel");
}

// The panel is checked before the number is set, so a missing panel can't leave the menu on page 3
// with nothing to show.
void MainButton::BuyPets() {
    if (!BuyPetsPanel) return;
    PetGameData::CurrentPageStay = 3;
    click();
    show(PetPanel, false);
    show(BuyPetsPanel, true);
}

// From the room this goes from 1 to 0; the floor of 0 keeps a repeated call from making a page
// number that update doesn't know.
void MainButton::Back_MainPanel() {
    PetGameData::CurrentPageStay = std::max(0, PetGameData::CurrentPageStay - 1);
    click();
    show(MainPanel, true);
    show(RoomPanel, false);
    PressEscape = false;
    front::showBottomBanner();
}

void MainButton::Back_PetPanel() {
    PetGameData::CurrentPageStay = std::max(0, PetGameData::CurrentPageStay - 1);
    click();
    show(RoomPanel, true);
    // The id is read on the way back, so the room gets the value as the pet pages left it.
    if (RoomPanel) RoomPanel->sendMessage("ChangePetKind", PetGameData::current_click_pet_ID, false);
    show(PetPanel, false);
    PressEscape = false;
}

void MainButton::Back_BuyPetPanel() {
    PetGameData::CurrentPageStay = std::max(0, PetGameData::CurrentPageStay - 1);
    click();
    show(PetPanel, true);
    show(BuyPetsPanel, false);
    PressEscape = false;
}

// Works as a toggle: the dialog leaves the page number at 0, so a second Escape comes here again,
// finds exit_game set and closes the dialog through ExitNo.
void MainButton::Exit_game() {
    if (PetGameData::exit_game) {
        ExitNo();
        return;
    }
    stopRoutine("LaterClose"); // a closing still under way would hide the dialog opened again
    if (exitRandomAnimation) exitRandomAnimation->randomAnimation();
    show(ExitPanel, true);
    PetGameData::exit_game = true;
    PressEscape = false;
}

// exit_game is cleared at once, though the panel may stay up for another second while its closing
// animation runs. Escape in that second therefore opens the dialog again, and Exit_game stops the
// pending LaterClose.
void MainButton::ExitNo() {
    click();
    PetGameData::exit_game = false;
    const int look = GameData::current_exit_animation;
    // Only looks 0 to 2 are closed with an animation; for any other value, or without the
    // animation component, the panel is hidden immediately.
    if (look >= 0 && look <= 2 && exitRandomAnimation) {
        exitRandomAnimation->randomAnimation_close();
        startRoutine("LaterClose");
    } else {
        show(ExitPanel, false);
    }
    PressEscape = false;
}

void MainButton::QuitGame() {
    click();
    // Without graphics there is no window to close, so only the click is played.
    if (engine::Graphics::isInitialized()) engine::Graphics::get().requestQuit();
}

// The new state is the opposite of the mirror in GameData, not of the record in data, which is not
// refreshed here. The hub stores it, then mirror and picture follow.
void MainButton::MusicButton() {
    if (guarded()) return;
    const bool on = !GameData::Music_state;
    if (!on) click();
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->ChangeMusicState(on);
    GameData::Music_state = on;
    if (musicbutton) musicbutton->setStateSprite(engine::ButtonState::Normal, on ? "sound_02" : "sound_04");
    // toggleBGM is not told the wanted state, so it must run exactly once for each change of the
    // switch.
    if (ap) ap->toggleBGM();
}

void MainButton::SoundButton() {
    if (guarded()) return;
    const bool on = !GameData::Sound_state;
    // On switching off, the click is played before enableSoundFX goes false; switching on plays
    // none.
    if (!on) click();
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->ChangeSoundState(on);
    GameData::Sound_state = on;
    if (soundbutton) soundbutton->setStateSprite(engine::ButtonState::Normal, on ? "sound_01" : "sound_03");
    if (ap) ap->enableSoundFX = on;
}

// The panel is checked first, so without one the banners stay up. moreOpen_ is what tells update
// that Escape belongs to this page.
void MainButton::MoreButton() {
    if (guarded() || !MorePanel) return;
    front::hideBanners();
    click();
    moreOpen_ = true;
    show(MorePanel, true);
    if (auto* clips = MorePanel->getComponent<engine::AnimationClips>()) clips->play("morePanel");
}

void MainButton::Back_MorePanel() {
    moreOpen_ = false;
    front::showBottomBanner();
    click();
    if (!MorePanel) return;
    // The closing clip is looked up by name before it is played; a panel without it is simply
    // hidden, so the page goes away either way.
    if (auto* clips = MorePanel->getComponent<engine::AnimationClips>(); clips && clips->hasClip("closeMorePanel"))
        clips->play("closeMorePanel");
    else
        show(MorePanel, false);
}

void MainButton::RatingButton() {
    if (guarded()) return;
    // Shares the stage after the last one won: with 7 won it is stage 8, and without a record
    // stage 1.
    const int won = data ? int(data->level_num) : 0;
    front::shareStage(won + 1);
}

void MainButton::FBButton() { click(); }

void MainButton::OpenShop() {
    if (!ShopPanel) return;
    click();
    front::openShop(ShopPanel, 1);
}

void MainButton::OpenHeartShop() {
    // Opens with 4 hearts or fewer; with 5 or more the button does nothing.
    if (Commondata::HeartNumber <= 4) show(HeartShop, true);
}

void MainButton::CloseLoginOK() { show(FBLoginOk, false); }

void MainButton::CleanAllData() {
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->cleanAllData();
}

void MainButton::OpenUrl(const std::string& url) { engine::Services::store().openUrl(url); }

// Waits a frame, so the button press that started it is over before the scene changes. rewardPanel
// is set before the load, ready for the new scene to read.
engine::Routine MainButton::LoadLevelScene() {
    co_await engine::NextFrame{};
    GameData::rewardPanel = true;
    engine::Engine::get().loadScene("LevelScene");
}

engine::Routine MainButton::ShowPetPanel() {
    co_await engine::WaitForSeconds(0.5);
    show(RoomPanel, false);
    show(PetPanel, true);
}

// Hides the exit dialog a second after ExitNo starts its closing animation, unless Exit_game stops
// this first.
engine::Routine MainButton::LaterClose() {
    co_await engine::WaitForSeconds(1.0);
    show(ExitPanel, false);
}

} // namespace game
