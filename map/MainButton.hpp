#pragma once
// The menu scene's controller: the title page, the pet room and the pet
// pages, the exit dialog, the music and sound switches, the share button,
// the shops, and the way on to the level map. It also keeps the first-launch
// bookkeeping: the first-launch time ("MissionData"), the one-time welcome
// bonus ("playerFirstGame") and the first-launch flag ("IsFirstLoadGame").
//
// Escape is the back key: it closes a promotion page, the shop or the heart
// panel when one is open, and otherwise asks to leave on the title page and
// goes one page back elsewhere. Panels built by other parts (pet screens,
// shops, more apps) come through FrontPanels; a button whose panel is missing does nothing.
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "state/ConfigData.hpp"
#include "state/GlobalDataItem.hpp"

namespace engine {
class Button;
}

namespace game {

class AudioPlayer;
class ExitRandomAnimation;

class MainButton : public engine::Component {
public:
    static constexpr const char* kMissionDataKey = ConfigData::first_launch;
    static constexpr const char* kPlayerFirstGameKey = "playerFirstGame";
    static constexpr const char* kIsFirstLoadGameKey = "IsFirstLoadGame";
    static constexpr int kWelcomeCoins = 200;

    engine::Ref<engine::Button> soundbutton, musicbutton;
    engine::Ref<engine::SceneObject> MainPanel, RoomPanel, PetPanel, ExitPanel, BuyPetsPanel, moreButton, MorePanel,
        ShopPanel, HeartShop;
    engine::Ref<ExitRandomAnimation> exitRandomAnimation;
    engine::Ref<AudioPlayer> ap;
    engine::Ref<engine::SceneObject> FBLoginOk;
    std::unique_ptr<GlobalDataItem> data;
    bool PressEscape = false;

    MainButton();

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    void PlayButton();
    void RoomPlayButton();
    void PetButton();
    void BuyPets();
    void Back_MainPanel();
    void Back_PetPanel();
    void Back_BuyPetPanel();
    void Exit_game();
    void ExitNo();
    void QuitGame();
    void MusicButton();
    void SoundButton();
    void MoreButton();
    void Back_MorePanel();
    void RatingButton();
    void FBButton();
    void GooglePlusShare() {}
    void OpenShop();
    void OpenHeartShop();
    void CloseLoginOK();
    void CleanAllData();
    void OpenUrl(const std::string& url);

    engine::Routine LoadLevelScene();
    engine::Routine ShowPetPanel();
    engine::Routine LaterClose();

    // Local time as ticks of 100 ns since 1 January of year 1.
    static int64_t localTicksNow();

private:
    bool guarded() const;
    bool moreOpen_ = false; // the more-apps page is up (its close clip leaves it shrunk, not hidden)
    // Shows the cross-promotion window once a process, when its picture is ready.
    void offerCrossPromo();
    void click();
    void setSwitchSprites();
};

} // namespace game
