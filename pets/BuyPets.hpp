#pragma once
// The pet draw panel: a draw for 4000 coins picks a pet by grade (C: pets
// 0 to 3, B: pets 4 to 8, A: pets 9 and 10); the second draw takes no coins,
// has better odds and is given for a watched rewarded video. A pet not owned
// becomes owned, an owned one gains a level (up to 10).
//
// Everything a draw gives (coins spent, the pet or its level, the chosen
// pet) is stored at the press; the 1.5 s reveal that follows only shows it,
// so leaving the panel mid-reveal loses nothing. While a reveal runs the
// draw buttons take no press.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"
#include "services/ads/RewardedVideoOffer.hpp"
#include "services/ads/VideoAdShowListener.hpp"

namespace engine {
class Label;
}

namespace game {

class AudioPlayer;
class PetInfoManager;

class BuyPets : public engine::Component, public VideoAdShowListener {
public:
    static constexpr int kPrice = 4000;
    static constexpr const char* kFirstBuyKey = "first_buy_pet";

    engine::Ref<engine::SceneObject> ShopPanel, Effect, label_oldpet;
    int BuyPetId = 0;
    std::vector<engine::Ref<engine::SceneObject>> pets;
    engine::Ref<engine::SceneObject> PanelBuyPet, PanelBuyPetOver, lvUpgrade;
    engine::Ref<engine::Label> lv_before, lv_after, PetGrade;
    engine::Ref<PetInfoManager> petmanager;
    engine::Ref<AudioPlayer> ap;
    engine::Ref<engine::SceneObject> LuckMoodButton, RewardVideo;

    BuyPets();
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void buyPets();
    void buyPets_costRMB();
    void CloseBuyPet();
    // The video button: a watched rewarded video gives the second draw.
    void WatchVideoForPet();

    // The pet a draw gives for a roll r (0 to 99) and a pick inside the grade.
    static int coinDrawPet(int r, int pick);
    static int videoDrawPet(int r, int pick);
    static const char* gradeOf(int pet);

    engine::Routine GetPetLater();
    void ChangePetGrade();
    void BuyOldPet();
    void BuyNewPet();

    void OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string&) override {}
    void OnVideoAdsShowClick(const std::string&) override {}
    void OnVideoAdsShowComplete(const std::string& placement, engine::VideoAdsCompletion state) override;

private:
    void play(const char* entry);
    // Grants the drawn pet now and starts the reveal.
    void grant(int pet);
    void showAdButtons();

    // Either ads service's rewarded video; its placement loads again after
    // each show, and the button shows only while a video is ready.
    RewardedVideoOffer videoOffer_{*this, *this, [this] { buyPets_costRMB(); }, [this] { showAdButtons(); }};
    bool revealing_ = false;
    bool wasOwned_ = false;
    int levelBefore_ = 0, levelAfter_ = 0;
};

} // namespace game
