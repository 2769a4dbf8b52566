/*
 * Runs the shop panel from button handlers registered by name in awake. The tab buttons and the
 * opening of the shop meet in ChangePanelAndButton, which shows one tab, slides the arrow and
 * spawns a sparkle. An offer button leads to buy, which looks its row up in the table and either
 * pays it out or turns to the more-coins panel. Coins and booster counts live outside this class,
 * so the coin label has to be refreshed after a change.
 */
#include "boosters/LevelShopManager.hpp"
#include "platform/io/Prefs.hpp"

#include <algorithm>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "boosters/BoosterTags.hpp"
#include "level/CoinFormat.hpp"
#include "level/GameUIManager.hpp"
#include "boosters/EffectList.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Label.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

// The numbers after the price follow ShopOffer's field order: one, nine, h, v, ref. The first
// package thus pays three of everything except the column booster.
const std::array<ShopOffer, 13> kOffers{{
    {"Button_Package_ZuHe1", 10000, 3, 3, 3, 0, 3},
    {"Button_Package_ZuHe2", 15000, 5, 0, 5, 3, 5},
    {"Button_Package_ZuHe3", 25000, 10, 0, 9, 9, 9},
    {"Button_Booster_PropertyOne1", 1800, 3, 0, 0, 0, 0},
    {"Button_Booster_PropertyOne2", 5250, 10, 0, 0, 0, 0},
    {"Button_Booster_PropertyNine1", 2400, 0, 3, 0, 0, 0},
    {"Button_Booster_PropertyNine2", 7000, 0, 10, 0, 0, 0},
    {"Button_Booster_PropertyH1", 3600, 0, 0, 3, 0, 0},
    {"Button_Booster_PropertyH2", 10500, 0, 0, 10, 0, 0},
    {"Button_Booster_PropertyV1", 6000, 0, 0, 0, 3, 0},
    {"Button_Booster_PropertyV2", 17500, 0, 0, 0, 10, 0},
    {"Button_Booster_PropertyReFreash1", 2400, 0, 0, 0, 0, 3},
    {"Button_Booster_PropertyReFreash2", 7000, 0, 0, 0, 0, 10},
}};

void show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void scale(const engine::Ref<engine::SceneObject>& o, bool selected) {
    if (o) o->transform().setLocalScale(selected ? engine::Vec3{1, 1.2f, 1.2f} : engine::Vec3{1, 1, 1});
}

} // namespace

const std::array<ShopOffer, 13>& LevelShopManager::offers() { return kOffers; }

// The result points into the constant table, so it stays valid and must not be freed; an unknown
// name gives null.
const ShopOffer* LevelShopManager::offer(const std::string& button) {
    for (const ShopOffer& o : kOffers)
        if (button == o.button) return &o;
    return nullptr;
}

void LevelShopManager::awake() {
    registerMethod("ShopShow", std::function<void()>([this] { ShopShow(); }));
    registerMethod("ShopHide", std::function<void()>([this] { ShopHide(); }));
    registerMethod("ButtonPackge", std::function<void()>([this] { ButtonPackge(); }));
    registerMethod("ButtonBooster", std::function<void()>([this] { ButtonBooster(); }));
    registerMethod("ButtonCoins", std::function<void()>([this] { ButtonCoins(); }));
    registerMethod("closeMoCoinsPanel", std::function<void()>([this] { closeMoCoinsPanel(); }));
    for (const ShopOffer& o : kOffers) {
        // The handler runs long after this loop, so it holds its own copy of the name.
        const std::string name = o.button;
        registerMethod(name, std::function<void()>([this, name] { buy(name); }));
    }
    // Button_Coins_1 to Button_Coins_5 share one handler.
    for (int i = 1; i <= 5; ++i)
        registerMethod("Button_Coins_" + std::to_string(i), std::function<void()>([this] { coinPack(); }));
    registerRoutine("CheckForDeletedParticles", [this](const std::any&) { return CheckForDeletedParticles(); });
}

void LevelShopManager::start() {
    refreshCoins();
    // Until this has filled ParticleExamples, createEffect finds the list empty and returns, so a
    // tab chosen earlier gets no sparkle.
    initEffect();
    startRoutine("CheckForDeletedParticles");
}

void LevelShopManager::refreshCoins() {
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->addCoins(0);
    for (const auto& [label, text] : openingTexts()) label->setText(text);
}

std::vector<std::pair<engine::Label*, std::string>> LevelShopManager::openingTexts() const {
    // Without a label the list is empty, which lets refreshCoins use the label pointers unchecked.
    if (!coinNum) return {};
    return {{coinNum.get(), "x" + formatCoins(Commondata::coin_count)}};
}

void LevelShopManager::click() {
    // The player is looked up at the first click and kept; while none is found, the next click
    // searches again and this one is silent.
    if (!audioPlayer) audioPlayer = engine::Engine::get().findObjectOfType<AudioPlayer>();
    if (audioPlayer)
        if (auto* e = audioPlayer->entry("button_click")) e->play_withoutGM(audioPlayer.get());
}

void LevelShopManager::ShopShow() {
    GameData::isPanelOpen = true;
    refreshCoins();
    gameObject()->setActive(true);
    ChangePanelAndButton(tag_package);
}

void LevelShopManager::ShopHide() {
    GameData::isPanelOpen = false;
    gameObject()->setActive(false);
    click();
    // The flag is cleared as it is used, so the heart panel comes back once for the visit that set
    // it and not after later ones.
    if (Commondata::isGotoBuyCoin) {
        Commondata::isGotoBuyCoin = false;
        show(heartPanel, true);
    }
}

void LevelShopManager::closeMoCoinsPanel() { show(panel_coins1, false); }

void LevelShopManager::ChangePanelAndButton(int tag) {
    // The more-coins panel opens over the packages tab, so the rest of the method runs as for
    // tag_package. That is why panel_coins and button_coins are put back to their unselected state
    // below in every case.
    if (tag == tag_coins) {
        show(panel_coins1, true);
        tag = tag_package;
    }
    click();
    // A tag that matches no tab leaves x at the arrow's last target, so the arrow stays where it
    // is and selected stays empty.
    float x = past_btn_position.x;
    engine::Ref<engine::SceneObject> selected;
    show(panel_package, tag == tag_package);
    scale(button_package, tag == tag_package);
    if (tag == tag_package) x = -156, selected = button_package;
    show(panel_booster, tag == tag_booster);
    scale(button_booster, tag == tag_booster);
    if (tag == tag_booster) x = 3, selected = button_booster;
    show(panel_coins, false);
    scale(button_coins, false);
    if (engine::SceneObject* arrow = jian_tou.get()) {
        const float z = arrow->transform().localPosition().z;
        // A slide still under way is cancelled and the arrow set on its last target before it
        // starts anew. From packages to boosters it starts at x = -156 and reaches 3 in 0.2 s,
        // even after a quick double press.
        engine::Tween::cancelAll(arrow);
        arrow->transform().setLocalPosition({past_btn_position.x, arrowY, z});
        engine::Tween::moveLocal(arrow, {x, arrowY, z}, 0.2f);
        past_btn_position = {x, arrowY, z};
    }
    if (selected) createEffect(0, selected->transform().localPosition());
}

bool LevelShopManager::buy(const std::string& button) {
    click();
    const ShopOffer* o = offer(button);
    GameDataManager* hub = GameDataManager::Instance.get();
    if (!o || !hub) return false;
    // The price is checked before anything changes, so a refused purchase leaves coins and counts
    // as they were.
    if (!hub->canAfford(o->price)) {
        ChangePanelAndButton(tag_coins);
        return false;
    }
    // The price and the boosters it buys are stored together.
    engine::PrefsBatch paid;
    hub->addCoins(-o->price);
    // The counts are reordered here from the offer's fields to tag order, refresh first.
    // Button_Booster_PropertyOne1 costs 1800 and gives {0, 3, 0, 0, 0}, so tag 2 alone gains 3.
    const int counts[5] = {o->ref, o->one, o->nine, o->h, o->v};
    for (int tag = 1; tag <= 5; ++tag)
        if (counts[tag - 1] > 0) BoosterTags::add(tag, counts[tag - 1]);
    refreshCoins();
    return true;
}

void LevelShopManager::coinPack() { click(); }

void LevelShopManager::initEffect() { ParticleExamples = {effect_button}; }

void LevelShopManager::createEffect(int var, engine::Vec3 pos) {
    // An index outside the list, an empty path or an unknown template means no sparkle, and the
    // tab change goes on without it.
    if (ParticleExamples.empty() || var < 0 || size_t(var) >= ParticleExamples.size()) return;
    engine::Engine& e = engine::Engine::get();
    const std::string& path = ParticleExamples[size_t(var)];
    if (path.empty() || !e.hasTemplate(path)) return;
    engine::SceneObject* o = e.instantiate(path, gameObject());
    if (!o) return;
    // pos is the tab button's local position, so the copy lands on it if both share a parent
    // space; the copy's own z is kept.
    const float z = o->transform().localPosition().z;
    o->transform().setLocalPosition({pos.x, pos.y, z});
    // Every sparkle ends once its particles have run, looping or not.
    keepEffect(onScreenParticles, o);
}

engine::Routine LevelShopManager::CheckForDeletedParticles() { return pruneEffects(onScreenParticles); }

} // namespace game
