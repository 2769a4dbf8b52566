#pragma once
// The map's pet-promotion popup, offered by a level choice on the pet
// levels: a pet's picture and a way to the map's pet panel. It waits above
// the screen (its closed place) and slides in with its "playMoveIn" clip.
//
// Opening the pet panel from here (or from a free-pet panel) puts the play
// panel aside; the pet panel's way back brings it again (closePetPanel).
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class UISprite;
}

namespace game {

class AudioPlayer;

class PanelPetAds : public engine::Component {
public:
    static constexpr engine::Vec3 kClosedPlace{0, 836, 0};

    engine::Ref<engine::UISprite> petBg;
    std::vector<std::string> bgs; // one picture per pet, 0 to 10, of petBg's set
    engine::Ref<engine::SceneObject> playPanel, PetPanel, BuyPetsPanel;
    engine::Ref<AudioPlayer> ap;

    PanelPetAds();
    void onEnable() override;

    void CLoseLayer();
    void IknowBtnClick();
    void closePetPanel();
    void buyPet();
    void Back_BuyPetPanel();
    engine::Routine ShowPetPanel();

    // The pet panel shown in place of the play panel, at once.
    void openPetPanel();
    // Whether the pet panel open now was opened here, so that its way back
    // returns to the play panel; forgotten when it is opened elsewhere.
    bool petPanelFromPlay() const { return fromPlay_; }
    void forgetPlayPanel() { fromPlay_ = false; }

private:
    void putAway();
    bool fromPlay_ = false;
};

} // namespace game
