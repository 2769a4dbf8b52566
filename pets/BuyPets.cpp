/*
 * Draws a pet in two rolls, first the grade and then the pet inside it, and stores the result
 * before showing it. Both draws meet in grant(), which records the levels before and after and
 * starts GetPetLater() for the show. revealing_ is set there and cleared by the routine's end or
 * by CloseBuyPet(); while it is set no new draw starts, because the reveal reads the single
 * BuyPetId and its level fields. The video button goes through videoOffer_, which comes back to
 * buyPets_costRMB().
 */
#include "pets/BuyPets.hpp"

#include "pets/PetCoinShop.hpp"
#include "pets/PetInfoManager.hpp"
#include "platform/core/Random.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Label.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

namespace game {

namespace {

// A pet inside a grade: pick is any number, taken modulo the grade's size.
int inGrade(char grade, int pick) {
    // The sign is dropped because % keeps it in C++, and a negative remainder would land outside
    // the grade. For grade B a pick of 7 gives 4 + 2, pet 6.
    if (pick < 0) pick = -pick;
    switch (grade) {
    case 'A': return 9 + pick % 2;
    case 'B': return 4 + pick % 5;
    default: return pick % 4;
    }
}

// These sizes must equal the moduli in inGrade(): a larger one would favour the grade's first
// pets, a smaller one would leave its last pets undrawn.
int gradeSize(char grade) { return grade == 'A' ? 2 : grade == 'B' ? 5 : 4; }

// Out of 100 rolls, 0 gives A, 1 to 75 give C and 76 to 99 give B: 1, 75 and 24 chances.
char coinGrade(int r) { return r == 0 ? 'A' : r <= 75 ? 'C' : 'B'; }
// Rolls 0 to 19 give A, 20 to 69 B and 70 to 99 C: 20, 50 and 30 chances.
char videoGrade(int r) { return r < 20 ? 'A' : r >= 70 ? 'C' : 'B'; }

} // namespace

BuyPets::BuyPets() {
    registerMethod("buyPets", std::function<void()>([this] { buyPets(); }));
    registerMethod("buyPets_costRMB", std::function<void()>([this] { buyPets_costRMB(); }));
    registerMethod("CloseBuyPet", std::function<void()>([this] { CloseBuyPet(); }));
    registerMethod("WatchVideoForPet", std::function<void()>([this] { WatchVideoForPet(); }));
    registerMethod("showAdButtons", std::function<void()>([this] { showAdButtons(); }));
    registerRoutine("GetPetLater", [this](const std::any&) { return GetPetLater(); });
}

int BuyPets::coinDrawPet(int r, int pick) { return inGrade(coinGrade(r), pick); }
int BuyPets::videoDrawPet(int r, int pick) { return inGrade(videoGrade(r), pick); }

// The bounds 9 and 4 are the first pets of A and B in inGrade() and must move with them.
const char* BuyPets::gradeOf(int pet) { return pet >= 9 ? "A" : pet >= 4 ? "B" : "C"; }

void BuyPets::play(const char* entry) {
    if (ap)
        if (auto* e = ap->entry(entry)) e->play();
}

void BuyPets::start() {
    if (!ShopPanel) ShopPanel = findCoinShop();
}

// While the panel is open the video button follows the videos as the map's do: it goes when
// a video has been used and comes back once the next one has loaded.
void BuyPets::onEnable() {
    // Called once directly so that the buttons are right from the first frame, not only from the
    // first repeat.
    showAdButtons();
    invokeRepeating("showAdButtons", 1, 1);
}

void BuyPets::showAdButtons() {
    const MobileAdsManager* ads = MobileAdsManager::Instance.get();
    const bool ready = ads && (ads->isRewardedAdReady() || ads->IsRewardedAdReady());
    if (RewardVideo) RewardVideo->setActive(ready);
    if (LuckMoodButton) {
        const engine::Vec3 p = LuckMoodButton->transform().localPosition();
        // The draw button moves 100 units left to make room for the video button and returns to
        // the middle when that one is hidden.
        LuckMoodButton->transform().setLocalPosition({ready ? -100.f : 0.f, p.y, 0});
    }
}

// Leaving mid-reveal: the pet is already given; the panel opens on its draw page next time.
void BuyPets::onDisable() {
    cancelInvoke("showAdButtons");
    if (revealing_) CloseBuyPet();
}

void BuyPets::buyPets() {
    play("button_click");
    // Tested before any coins are taken, so a press during a reveal costs nothing.
    if (revealing_) return;
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    if (!hub->canAfford(kPrice)) {
        openCoinShop(ShopPanel.get());
        return;
    }
    // The price, the pet and its choice are stored together.
    engine::PrefsBatch paid;
    hub->addCoins(-kPrice);
    const char grade = coinGrade(engine::Random::range(0, 100));
    const int pet = inGrade(grade, engine::Random::range(0, gradeSize(grade)));
    grant(pet);
    // The drawn pet becomes the current one only while this is -1; otherwise the player's choice
    // stands.
    if (PetGameData::current_click_pet_ID == -1) {
        hub->SetCurrentPetId(pet);
        if (petmanager) petmanager->ShowPetInfo(std::to_string(pet));
    }
}

void BuyPets::buyPets_costRMB() {
    play("button_click");
    if (revealing_) return;
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!hub) return;
    const int first = engine::Prefs::getInt(kFirstBuyKey, 0);
    if (!hub->canAfford(0)) {
        if (ShopPanel) ShopPanel->setActive(true);
        return;
    }
    engine::PrefsBatch paid; // the pet, its choice and the first-draw flag together
    const char grade = videoGrade(engine::Random::range(0, 100));
    const int pet = inGrade(grade, engine::Random::range(0, gradeSize(grade)));
    grant(pet);
    // Here a stored flag decides instead: the first draw of this kind sets the current pet
    // whatever was chosen before, and later ones leave it alone.
    if (first == 0) {
        hub->SetCurrentPetId(pet);
        if (petmanager) petmanager->ShowPetInfo(std::to_string(pet));
        engine::Prefs::setInt(kFirstBuyKey, 1);
    }
}

void BuyPets::grant(int pet) {
    BuyPetId = pet;
    // Ownership and level are read before the grant changes them, and levelAfter_ after it. An
    // owned pet at level 3 is thus shown going from Lv.3 to Lv.4.
    wasOwned_ = PetGameData::owned(pet);
    levelBefore_ = PetGameData::petLevel(pet);
    if (wasOwned_) BuyOldPet();
    else BuyNewPet();
    levelAfter_ = PetGameData::petLevel(pet);
    if (Effect) {
        Effect->setActive(true);
        if (auto* ps = Effect->getComponent<engine::ParticleSystem>()) ps->play();
    }
    revealing_ = true;
    startRoutine("GetPetLater");
}

void BuyPets::BuyOldPet() {
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->ChangePetLevel(BuyPetId);
}

void BuyPets::BuyNewPet() {
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->BuyPets(BuyPetId);
}

void BuyPets::ChangePetGrade() {
    if (PetGrade) PetGrade->setText(gradeOf(BuyPetId));
}

// Sound and effect run for 1.5 s, then the result page replaces the draw page, and 0.5 s later the
// effect stops and draws are accepted again. It only displays what grant() stored, so it can be
// stopped at either wait.
engine::Routine BuyPets::GetPetLater() {
    play("game_reward");
    co_await engine::WaitForSeconds(1.5);
    play("chongwuchoujiang");
    if (PanelBuyPet) PanelBuyPet->setActive(false);
    if (PanelBuyPetOver) PanelBuyPetOver->setActive(true);
    // The cast turns a negative id into a huge number, so one comparison guards both ends; a pet
    // without an object in the list shows no picture.
    if (size_t(BuyPetId) < pets.size() && pets[size_t(BuyPetId)]) pets[size_t(BuyPetId)]->setActive(true);
    ChangePetGrade();
    if (wasOwned_) {
        if (label_oldpet) label_oldpet->setActive(true);
        if (lvUpgrade) lvUpgrade->setActive(true);
        if (lv_before) lv_before->setText("Lv." + std::to_string(levelBefore_));
        if (lv_after) lv_after->setText("Lv." + std::to_string(levelAfter_));
    }
    co_await engine::WaitForSeconds(0.5);
    if (Effect) Effect->setActive(false);
    revealing_ = false;
}

void BuyPets::CloseBuyPet() {
    play("button_click");
    // Closing the result ends what is left of the reveal; the next draw may start.
    stopRoutine("GetPetLater");
    if (Effect) Effect->setActive(false);
    revealing_ = false;
    // Hides what the reveal may have switched on, whether or not it got that far. BuyPetId still
    // names the drawn pet here, and its picture must go before another draw replaces the id.
    if (size_t(BuyPetId) < pets.size() && pets[size_t(BuyPetId)]) pets[size_t(BuyPetId)]->setActive(false);
    if (label_oldpet) label_oldpet->setActive(false);
    if (lvUpgrade) lvUpgrade->setActive(false);
    if (PanelBuyPet) PanelBuyPet->setActive(true);
    if (PanelBuyPetOver) PanelBuyPetOver->setActive(false);
}

void BuyPets::onDestroy() { videoOffer_.release(); }

void BuyPets::WatchVideoForPet() {
    play("button_click");
    // Tested before the video starts, since buyPets_costRMB() returns early during a reveal and
    // the watched video would then give no pet.
    if (revealing_) return;
    videoOffer_.play();
}

// No pet is granted here: the outcome is passed to videoOffer_, which holds the callback for the
// draw.
void BuyPets::OnVideoAdsShowComplete(const std::string&, engine::VideoAdsCompletion state) {
    videoOffer_.onShowComplete(state);
}

void BuyPets::OnVideoAdsShowFailure(const std::string& placement, engine::VideoAdsShowError error,
                                    const std::string& message) {
    videoOffer_.onShowFailure(placement, error, message);
}

} // namespace game
