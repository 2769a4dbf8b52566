/*
 * Builds the pet screens: the panel for browsing and upgrading pets, the panel for drawing a new
 * one, and the pet shown in the room. The builders create the objects and hand them to game
 * components, which fill in texts and switch parts on and off later; most alternatives therefore
 * start hidden at a shared spot. Pets are indexed from 0 throughout while their pictures count
 * from 1. Skill popups and upgrade panels are made on demand by functions stored in their
 * components. The room display has to exist before the pet panel, and the pet panel before the
 * draw panel, because the later one looks up the earlier.
 */
#include "content/scenes/PetScreens.hpp"

#include <string>
#include <vector>

#include "content/scenes/LevelHudKit.hpp"
#include "content/scenes/PetTemplates.hpp"
#include "level/SelfDestroy.hpp"
#include "pets/BuyPets.hpp"
#include "pets/EggSound.hpp"
#include "pets/PetAnimationControl.hpp"
#include "pets/PetInfoManager.hpp"
#include "pets/PetPanelDisplays.hpp"
#include "pets/PetRoomScript.hpp"
#include "pets/PetSkillLabels.hpp"
#include "pets/PetSkillRows.hpp"
#include "pets/SkillInfo.hpp"
#include "pets/UpgradePet.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/SpriteAnimation.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameData.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

// Sizes the loops over pets and the name table. The skill texts and the component arrays filled
// below need an entry for each index from 0 to 10.
constexpr int kPets = 11;
const Look kTitle{Color::rgb8(255, 236, 140), Color::rgb8(170, 40, 110), 3, true};
const Look kDark{Color::rgb8(112, 44, 96), Color::white(), 0, true};
const Look kPlain{Color::white(), Color::rgb8(120, 40, 90), 2, true};

// Ordered like the pictures: index 0 goes with pet_1 and index 10 with pet_11. Reordering the
// names alone would put them under the wrong portraits.
const char* const kNames[kPets] = {"Kitten", "Puppy", "Bunny", "Bear Cub", "Panda", "Fox",
                                   "Owl",    "Frog",  "Penguin", "Piglet", "Chick"};

// What each skill does, by pet and skill number.
const std::vector<std::vector<const char*>> kSkillTexts = {
    {"Chance to make a striped candy at the start"},
    {"Blue candies to clear for a hammer"},
    {"Chance to make a bomb candy at the start"},
    {"Coins on every win"},
    {"Coins on every win", "Candies to clear for a 3x3 bomb"},
    {"Coins for clearing 150 candies", "Chance to make a bomb candy"},
    {"Green candies to clear for a hammer", "Coins on every win"},
    {"Chance of six more moves", "Candies to clear for a row rocket"},
    {"Chance to make a bomb candy", "Purple candies to clear for a 3x3 bomb"},
    {"Red candies to clear for two moves", "Coins on every win", "Chance to make a bomb candy"},
    {"Candies to clear for a shuffle", "Chance of two more moves", "Coins on every win"},
};

// Gives null when no "Audio" object is found or it has no player. The builders store the result
// unchecked, so a screen can be built in a scene without sound.
game::AudioPlayer* scenePlayer() {
    SceneObject* audio = Engine::get().find("Audio");
    return audio ? audio->getComponent<game::AudioPlayer>() : nullptr;
}

// A pet's portrait with its animation: idle looks and the skill look, each
// the one picture held for its time.
SceneObject* petFigure(const std::string& name, SceneObject* parent, int pet, Vec2 at, float size) {
    // Index 3 becomes number 4, which picks the picture pet_4 and the matching animation names.
    const int number = pet + 1;
    UISprite* s = sprite(name, parent, "pets", "pet_" + std::to_string(number), at, {size, size}, 4);
    SceneObject* o = s->gameObject();
    addPetAnimation(o, number)->ap = scenePlayer();
    return o;
}

// The pet egg: it snoozes, then wobbles, over and over, with its sounds.
SceneObject* eggFigure(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size, int depth) {
    // The sprites are children of a plain node because the clip's tracks find them by the names
    // "Sleep" and "Shake". The node itself keeps its place while the egg wobbles.
    SceneObject* egg = node(name, parent, at);
    sprite("Sleep", egg, "pets", "pet_egg", {0, 0}, size, depth);
    sprite("Shake", egg, "pets", "pet_egg_shake", {0, 0}, size, depth)->gameObject()->setActive(false);
    egg->addComponent<game::EggSound>()->ap = scenePlayer();
    AnimationClip idle;
    idle.name = "EggIdle";
    idle.length = 4;
    idle.loop = true;
    // The two Active tracks mirror each other, so one picture replaces the other: asleep until 2.8
    // s, shaking until 3.6 s, asleep again until the loop ends at 4 s. The paired keys 0.01 s
    // apart, such as 2.79 and 2.8, make the change a step instead of a slow blend. The sideways
    // keys begin and end at 0, so the egg returns to its place before it is hidden.
    idle.track(ClipProperty::Active, {{0, 1}, {2.79f, 1}, {2.8f, 0}, {3.59f, 0}, {3.6f, 1}}, "Sleep")
        .track(ClipProperty::Active, {{0, 0}, {2.79f, 0}, {2.8f, 1}, {3.59f, 1}, {3.6f, 0}}, "Shake")
        .track(ClipProperty::PositionX, {{2.8f, 0}, {3.0f, -4}, {3.2f, 4}, {3.4f, -4}, {3.6f, 0}}, "Shake");
    // The shake sound is tied to the moment the shaking picture appears. The sleep sound is tied
    // to the start of the loop, so it comes 0.4 s after the sleeping picture returns at 3.6 s.
    idle.event(0, "PlayEggSleep").event(2.8f, "PlayEggShake");
    auto* clips = egg->addComponent<AnimationClips>();
    clips->addClip(idle);
    clips->playAutomatically = idle.name;
    return egg;
}

// Makes a button without a named target and attaches a C++ callback instead, so the compiler
// checks the method called. Anything the callback captures by raw pointer has to live as long as
// the button.
Button* clickButton(const std::string& name, SceneObject* parent, const std::string& set, const std::string& picture,
                    Vec2 at, Vec2 size, std::function<void()> onClick, const std::string& caption = {}, int depth = 3) {
    Button* b = button(name, parent, set, picture, at, size, nullptr, {}, caption, depth);
    b->onClick().addListener(std::move(onClick));
    return b;
}

// A skill button with its popup: what the skill does and its value now.
void skillButton(SceneObject* show, int pet, int skill, float x) {
    // The component goes on this host and the button below it, so the raw info pointer captured by
    // the click belongs to the button's own parent.
    SceneObject* host = node("Skill" + std::to_string(skill), show, {x, -142});
    auto* info = host->addComponent<game::SkillInfo>();
    info->PetSkillNum = skill;
    info->ap = scenePlayer();
    clickButton("Button", host, "ui", "button_orange", {0, 0}, {110, 52}, [info] { info->ShowSkillInfo(); },
                "Skill " + std::to_string(skill));
    // The first skill carries no lock. The number on the lock and the field it goes into must
    // agree: skill 2 shows "5" and fills UnlockSkillLabel, skill 3 shows "8" and fills
    // UnlockSkillLabel_8.
    if (skill >= 2) {
        SceneObject* lock = sprite("Lock", host, "ui", "lock_icon", {44, 18}, {30, 30}, 5)->gameObject();
        label("Text", lock, skill == 2 ? "5" : "8", 14, {0, -4}, {26, 18}, 6, kPlain);
        (skill == 2 ? info->UnlockSkillLabel : info->UnlockSkillLabel_8) = lock;
    }
    // The popup is built when buildPopup is called, which can be much later, so the host is held
    // through a reference that can be tested first.
    Ref<SceneObject> owner = host;
    info->buildPopup = [owner, info, pet, skill, x]() -> SceneObject* {
        if (!owner) return nullptr;
        // The offset -x cancels the host's own x, so the popup is centred under the pet whichever
        // button opened it: a host at 124 with an offset of -124 gives 0.
        SceneObject* popup = layer("Info", owner.get(), 20, {-x, 40});
        frame("Frame", popup, "tooltip", {0, 0}, {380, 150}, 0);
        // Skills count from 1 and the texts from 0, hence the - 1. Neither index is checked, so
        // petSkillCount must not exceed the number of texts a pet has.
        label("Text", popup, kSkillTexts[size_t(pet)][size_t(skill - 1)], 20, {0, 36}, {350, 30}, 2, kDark);
        SceneObject* value = label("Value", popup, "0", 34, {0, -10}, {200, 42}, 2, kDark)->gameObject();
        // Two coin skills take a different value component: the second skill of pet 9 and the
        // third of pet 10. Other coin skills, such as the one of pet 3, use the common one, so the
        // choice goes by pet and skill number and not by the text.
        if (!((pet == 9 && skill == 2) || (pet == 10 && skill == 3))) value->addComponent<game::UpdateSkillNum>();
        else value->addComponent<game::UpdateSkillCoinSingle>();
        // This line and the next stand on the same spot and both start shown. SkillInfo receives
        // both objects so that one can be hidden, depending on whether the skill can still grow.
        info->label_skill_intro = label("Max", popup, "At its best!", 18, {0, -50}, {300, 24}, 2, kDark)->gameObject();
        info->label_skill_intro1 = label("Grow", popup, "Upgrade the pet for more", 18, {0, -50}, {300, 24}, 2, kDark)->gameObject();
        clickButton("Close", popup, "ui", "button_close", {170, 60}, {40, 40}, [info] { info->CloseSkillInfo(); });
        // Handed back hidden, so the caller of buildPopup has to show it.
        popup->setActive(false);
        return popup;
    };
}

SceneObject* showPet(SceneObject* parent, int pet) {
    SceneObject* show = node("Pet" + std::to_string(pet), parent);
    petFigure("Figure", show, pet, {0, 60}, 190);
    label("Name", show, kNames[pet], 30, {0, -48}, {260, 40}, 3, kTitle);
    const int skills = game::petSkillCount(pet);
    // Centres the row of buttons under the pet. Three skills give -124, 0 and 124, two give -62
    // and 62, and one gives 0. With buttons 110 wide, the pitch of 124 leaves a gap of 14.
    for (int s = 1; s <= skills; ++s) skillButton(show, pet, s, (float(s) - float(skills + 1) / 2) * 124.f);
    show->setActive(false);
    return show;
}

// Skill s (from 1) of the upgrade panel: its text, its value now and next and its level bar; the
// second and third skills carry the lock and the mark of their unlocking.
void skillRow(SceneObject* panel, int pet, int s, game::UnlockUpgradeSlider& marks) {
    // Rows go down by 80: skill 1 at 80, skill 2 at 0 and skill 3 at -80, which stays clear of the
    // price at -170.
    SceneObject* row = node("Row" + std::to_string(s), panel, {0, 80 - 80.f * float(s - 1)});
    label("Skill", row, kSkillTexts[size_t(pet)][size_t(s - 1)], 16, {0, 22}, {380, 22}, 3, kDark);
    auto* change = row->addComponent<game::UpgradePetPanelUiChange>();
    // Counted from 1, unlike the pet index.
    change->skill_num = s;
    change->BeforeUpgradeLabel = label("Before", row, "", 22, {-150, -8}, {80, 28}, 3, kDark);
    change->AfterUpgradeLabel = label("After", row, "", 22, {150, -8}, {80, 28}, 3, kDark);
    UISprite* track = frame("Silder", row, "progress_frame", {0, -8}, {200, 20}, 3);
    UISprite* fill = frame("Fill", track->gameObject(), "progress_fill", {0, 0}, {194, 14}, 4);
    // A filled sprite is cut off along its width instead of being squeezed, so the bar can show a
    // part of the level range with its picture undistorted.
    fill->setType(SpriteType::Filled);
    fill->setFillDirection(FillDirection::Horizontal);
    auto* bar = track->gameObject()->addComponent<ProgressBar>();
    bar->setForeground(fill);
    // The knob starts at x = 100, the right end of the 200 wide track; the bar component holds it
    // so that it can follow the fill.
    bar->setThumb(sprite("SilderThumb", track->gameObject(), "ui", "slider_knob", {100, 0}, {22, 22}, 5)->gameObject());
    change->slider = track->gameObject();
    // The first skill needs no lock marks. For a pet with one or two skills, the fields of the
    // missing rows simply keep their defaults.
    if (s < 2) return;
    SceneObject* lock = sprite("Locked", row, "ui", "lock_icon", {-190, -8}, {26, 26}, 5)->gameObject();
    SceneObject* open = sprite("Open", row, "ui", "checkmark", {-190, -8}, {26, 26}, 5)->gameObject();
    // The comma joins two assignments into one statement, so both belong to the if. Splitting it
    // with a semicolon would need braces. The lock and the checkmark share one spot, and the marks
    // component gets both.
    if (s == 2) marks.LockSlider_5 = lock, marks.UnlockSlider_5 = open;
    else marks.LockSlider_8 = lock, marks.UnlockSlider_8 = open;
}

// The burst of stars over the panel when an upgrade goes through, in front of the panel's frame.
SceneObject* upgradeBurst(SceneObject* panel, int frameOrder) {
    // Particles are ordered by a sorting order and not by widget depth, so the frame's draw order
    // is passed in and 20 is added to bring the stars in front of it.
    SceneObject* fx = node("UpgradeEffect", panel, {0, 60});
    fx->setLayer(Layers::UI);
    auto* ps = fx->addComponent<ParticleSystem>("particles", "star");
    ps->setSortingOrder(frameOrder + 20);
    ParticleSettings& st = ps->settings();
    st.loop = false;
    st.duration = 0.8f;
    // With no steady rate, the stars are exactly the 30 of the burst at time 0.
    st.rateOverTime = 0;
    st.bursts = {{0.f, 30}};
    st.startLifetime = {0.5f, 0.9f};
    st.startSpeed = {0.3f, 0.7f};
    st.startSize = {0.04f, 0.09f};
    st.startColor = {Color::rgb8(255, 240, 150), Color::rgb8(255, 190, 60)};
    st.colorAtEnd = Color(1, 1, 1, 0);
    // The stars all start at time 0 and live at most 0.9 s, so the last has faded before 1.2 s are
    // over.
    fx->addComponent<game::DestroyMe>()->destroytime = 1.2f;
    fx->setActive(false);
    return fx;
}

// The upgrade panel of one pet: the level now and next, each skill's value
// now and next with a level bar, the price and the upgrade button.
SceneObject* upgradePanel(SceneObject* parent, int pet, game::UpgradePet* opener) {
    // Layer 40 puts it over the pet panel at 30 and under the draw panel at 45.
    SceneObject* panel = layer("Upgrade" + std::to_string(pet), parent, 40);
    veil("Veil", panel, 0.5f, 0);
    UISprite* box = frame("Frame", panel, "dialog_frame", {0, 0}, {420, 520}, 1);
    label("Title", panel, std::string("Upgrade ") + kNames[pet], 30, {0, 218}, {360, 44}, 3, kTitle);
    SceneObject* info = node("Levels", panel, {0, 160});
    auto* levels = info->addComponent<game::UpgradePetInfoPanelUiChange>();
    levels->lv_before = label("LvBefore", info, "Lv.1", 26, {-90, 0}, {110, 34}, 3, kDark);
    label("Arrow", info, ">", 26, {0, 0}, {40, 34}, 3, kDark);
    levels->lv_after = label("LvAfter", info, "Lv.2", 26, {90, 0}, {110, 34}, 3, kDark);
    levels->lv_before_num = label("NumBefore", info, "", 18, {-90, -28}, {110, 24}, 3, kDark);
    levels->lv_after_num = label("NumAfter", info, "", 18, {90, -28}, {110, 24}, 3, kDark);
    // One component collects the lock marks of the whole panel; skillRow fills its fields through
    // the reference, so it has to exist before the rows.
    auto* marks = panel->addComponent<game::UnlockUpgradeSlider>();
    const int skills = game::petSkillCount(pet);
    for (int s = 1; s <= skills; ++s) skillRow(panel, pet, s, *marks);
    SceneObject* price = node("Price", panel, {0, -170});
    // Made without a handler because the component that answers the click sits on the price label,
    // which is itself a child of this button. The listener follows once that exists.
    Button* buy = button("Buy", price, "ui", "button_green", {0, 0}, {220, 70}, nullptr, {}, {}, 3);
    sprite("Coin", buy->gameObject(), "ui", "coin_small", {-60, 0}, {34, 34}, 4);
    // The price is the label the component sits on.
    Label* amount = label("Amount", buy->gameObject(), "0", 28, {20, 0}, {120, 36}, 4, kPlain);
    auto* cost = amount->gameObject()->addComponent<game::UpgradePetCostCoin>();
    buy->onClick().addListener([cost] { cost->OnclickUpgrade(); });
    cost->UpgradeButton = buy->gameObject();
    // Placed beside the button and not inside it, so "MAX" can be shown while the button is hidden
    // at the highest level.
    cost->MaxLabel = label("Max", price, "MAX", 36, {0, 0}, {200, 50}, 3, kTitle)->gameObject();
    cost->MaxLabel->setActive(false);
    cost->UpgradeEffect = upgradeBurst(panel, box->drawOrder());
    // Closing goes to the component that opened the panel, so it can keep track of what is open.
    // Its method is spelled this way and has to be called so.
    clickButton("Close", panel, "ui", "button_close", {190, 240}, {50, 50}, [opener] { opener->ColseUpgradeButton(); });
    panel->setActive(false);
    return panel;
}

// The list of pets: a lock on those not owned, a crown on the chosen one.
void petList(SceneObject* panel, game::PetInfoManager* pim) {
    SceneObject* list = node("List", panel, {0, -110});
    auto* choice = list->addComponent<game::PetChoice>();
    for (int p = 0; p < kPets; ++p) {
        // Six pets stand in the upper row and five in the lower, each row centred by its own
        // middle column. Pet 0 lands at x = (0 - 2.5) * 70 = -175 and pet 5 at 175; pet 6 starts
        // the second row at -140 and pet 10 ends it at 140.
        const int row = p < 6 ? 0 : 1, col = row == 0 ? p : p - 6;
        const float x = (float(col) - (row == 0 ? 2.5f : 2.f)) * 70.f, y = row == 0 ? 40.f : -36.f;
        // The pet is passed as text, since ShowPetInfo takes a string: the fourth button sends
        // "3".
        Button* b = clickButton("Pet" + std::to_string(p), list, "pets", "pet_" + std::to_string(p + 1), {x, y}, {62, 62},
                                [pim, p] { pim->ShowPetInfo(std::to_string(p)); });
        b->gameObject()->addComponent<game::PetDataManager>()->PetId = p;
        // The lock starts shown and no field keeps it, so its name under the button is the way to
        // reach it. The crown below starts hidden and is kept in the choice list.
        sprite("PetLockBg", b->gameObject(), "ui", "lock_icon", {18, -18}, {26, 26}, 5);
        SceneObject* crown = sprite("Chosen", b->gameObject(), "ui", "crown", {0, 30}, {30, 22}, 5)->gameObject();
        crown->setActive(false);
        // Pushed in pet order, so the position in Pets is the pet index.
        choice->Pets.push_back(crown);
    }
}

} // namespace

SceneObject* buildPetPanel(SceneObject* ui) {
    Engine& e = Engine::get();
    SceneObject* panel = layer("PetPanel", ui, 30);
    veil("Veil", panel, 0.6f, 0);
    frame("Frame", panel, "dialog_frame", {0, 10}, {460, 740}, 1);
    sprite("Ribbon", panel, "ui", "ribbon", {0, 350}, {300, 76}, 2);
    label("Heading", panel, "Pets", 32, {0, 354}, {260, 44}, 3, kTitle);
    sprite("CoinIcon", panel, "ui", "coin_small", {110, 300}, {30, 30}, 3);
    Label* coins = label("Coins", panel, "0", 24, {170, 300}, {100, 32}, 3, kDark);
    coins->gameObject()->addComponent<game::PetPanelCoinNum>();
    auto* pim = panel->addComponent<game::PetInfoManager>();
    pim->ap = scenePlayer();
    // Panels are built hidden, and a plain find sees shown objects only.
    if (SceneObject* room = ui->findChild("Room")) pim->petRoom = room->getComponent<game::PetRoomScript>();

    SceneObject* show = node("Show", panel, {0, 130});
    // Builds every pet's view in advance, all hidden and stacked on one spot. The manager switches
    // between them by index.
    for (int p = 0; p < kPets; ++p) pim->pets[size_t(p)] = showPet(show, p);
    // One level label serves all the pets. It hangs on the common parent, so it stays visible when
    // the shown pet changes.
    label("Level", show, "Lv.1", 26, {0, -90}, {120, 34}, 5, kDark)->gameObject()->addComponent<game::PetInfoLevel>();

    petList(panel, pim);

    // The bars: a pet not owned leads to the draw, an owned one to its upgrade.
    SceneObject* menu = e.find("MainButton");
    SceneObject* bar0 = node("Bar0", panel, {0, -250});
    label("Text", bar0, "Not yours yet: draw a pet!", 20, {0, 44}, {380, 28}, 3, kDark);
    // Without the menu this button has neither target nor handler; its listener is added further
    // down, once the draw panel exists.
    Button* get = button("Get", bar0, "ui", "button_orange", {0, 0}, {220, 64}, menu, menu ? "BuyPets" : "", "Draw a pet", 3);
    SceneObject* bar1 = node("Bar1", panel, {0, -250});
    auto* upgrade = bar1->addComponent<game::UpgradePet>();
    upgrade->ap = scenePlayer();
    clickButton("Upgrade", bar1, "ui", "button_green", {0, 0}, {220, 64}, [upgrade] { upgrade->UpgradeButton(); }, "Upgrade");
    bar0->setActive(false);
    bar1->setActive(false);
    // The order carries meaning: index 0 is the bar for a pet not owned and index 1 the one for an
    // owned pet. Both bars stand on the same spot and start hidden.
    pim->downBars = {bar0, bar1};
    Ref<SceneObject> owner = panel;
    // Upgrade panels are made per pet when asked for. The raw upgrade pointer sits on a bar inside
    // this panel, so testing the panel's reference first covers both; with the panel gone the
    // function gives null.
    upgrade->buildPanel = [owner, upgrade](int pet) { return owner ? upgradePanel(owner.get(), pet, upgrade) : nullptr; };

    Ref<SceneObject> self = panel;
    if (menu) {
        button("Back", panel, "ui", "button_back", {-180, -330}, {64, 64}, menu, "Back_PetPanel", {}, 3);
    } else {
        // Away from the menu the panel has its own draw and closes itself.
        SceneObject* draw = buildBuyPetsPanel(ui);
        // The draw was built after the pet panel was attached and its manager added, so it could
        // find both. The reference lets the click do nothing if the draw panel has since been
        // destroyed.
        Ref<SceneObject> drawRef = draw;
        get->onClick().addListener([drawRef] {
            if (drawRef) drawRef->setActive(true);
        });
        clickButton("Back", panel, "ui", "button_back", {-180, -330}, {64, 64}, [self] {
            // There is no page stack here to keep this shared flag, so the button clears it
            // itself, even if the panel is already gone.
            game::GameData::isPanelOpen = false;
            if (self) self->setActive(false);
        });
    }
    panel->setActive(false);
    return panel;
}

namespace {

// The draw's own page: the egg, the odds, the coin price and the free video draw.
void drawPage(SceneObject* panel, game::BuyPets* draw) {
    SceneObject* page = node("Draw", panel);
    eggFigure("Egg", page, {0, 110}, {150, 190}, 3);
    // The odds here and the price on the button are fixed texts that are not read from the draw's
    // rules, so a change to the rules has to be repeated in both.
    label("Odds", page, "C 75%   B 24%   A 1%", 22, {0, -20}, {360, 30}, 3, kDark);
    // Narrow enough that the video's button stands beside it, inside the frame, when the draw moves aside for it.
    SceneObject* buy = button("Buy", page, "ui", "button_green", {0, -110}, {196, 74}, panel, "buyPets", {}, 3)->gameObject();
    sprite("Coin", buy, "ui", "coin_small", {-62, 0}, {34, 34}, 4);
    label("Price", buy, "4,000", 28, {16, 0}, {124, 36}, 4, kPlain);
    // The coin button is handed over as an object so that the draw can move it when the video
    // button appears.
    draw->LuckMoodButton = buy;
    // Covers x from 104 - 94 = 10 to 198, inside the frame's edge at 220. The coin button, 196
    // wide, fits beside it when its centre is moved to -88 or further left, where it would span
    // -186 to 10.
    SceneObject* video = button("Video", page, "ui", "button_orange", {104, -110}, {188, 74}, panel, "WatchVideoForPet", {}, 3)
                             ->gameObject();
    sprite("Play", video, "ui", "button_play", {-62, 0}, {34, 34}, 4);
    label("Caption", video, "Free pet", 26, {18, 0}, {124, 36}, 4, kPlain);
    video->setActive(false);
    draw->RewardVideo = video;
    draw->PanelBuyPet = page;
    SceneObject* menu = Engine::get().find("MainButton");
    Ref<SceneObject> self = panel;
    if (menu) button("Back", page, "ui", "button_back", {-170, -250}, {64, 64}, menu, "Back_BuyPetPanel", {}, 3);
    else
        clickButton("Back", page, "ui", "button_back", {-170, -250}, {64, 64}, [self] {
            if (self) self->setActive(false);
        });
}

// What a draw gave: the pet with its name and grade, or the level it grew to when it was owned already.
void resultPage(SceneObject* panel, game::BuyPets* draw) {
    SceneObject* result = node("Result", panel);
    for (int p = 0; p < kPets; ++p) {
        // The name is a child of the figure, so showing one figure brings its name along. The
        // figures share one spot and are pushed in pet order, which makes the drawn pet's index
        // pick the right one.
        SceneObject* figure = petFigure("Pet" + std::to_string(p), result, p, {0, 110}, 200);
        label("Name", figure, kNames[p], 30, {0, -120}, {260, 40}, 5, kTitle);
        figure->setActive(false);
        draw->pets.push_back(figure);
    }
    // The badge picture is fixed; the letter on it is a starting text that the draw can replace
    // through PetGrade.
    SceneObject* grade = sprite("GradeBadge", result, "ui", "badge_red", {120, 200}, {70, 70}, 6)->gameObject();
    draw->PetGrade = label("Grade", grade, "C", 40, {0, 2}, {60, 50}, 7, kPlain);
    draw->label_oldpet = label("Again", result, "You had this one: it grows!", 22, {0, -70}, {380, 30}, 5, kDark)->gameObject();
    draw->label_oldpet->setActive(false);
    // The level change is grouped under one node so that the draw can show or hide both numbers
    // and the arrow through lvUpgrade.
    SceneObject* lv = node("LvUp", result, {0, -120});
    draw->lv_before = label("Before", lv, "Lv.1", 28, {-80, 0}, {110, 36}, 5, kDark);
    label("Arrow", lv, ">", 28, {0, 0}, {40, 36}, 5, kDark);
    draw->lv_after = label("After", lv, "Lv.2", 28, {80, 0}, {110, 36}, 5, kDark);
    lv->setActive(false);
    draw->lvUpgrade = lv;
    button("Ok", result, "ui", "button_green", {0, -210}, {200, 70}, panel, "CloseBuyPet", "OK", 5);
    result->setActive(false);
    // The draw page and this one are two faces of the same panel: the first starts shown, this one
    // hidden, and the draw holds both to switch between them.
    draw->PanelBuyPetOver = result;
}

// The sparks over the pet a draw gives, above the panel's frame.
void drawBurst(SceneObject* panel, game::BuyPets* draw, int frameOrder) {
    SceneObject* burst = node("Effect", panel, {0, 110});
    burst->setLayer(Layers::UI);
    auto* ps = burst->addComponent<ParticleSystem>("particles", "star");
    ps->setSortingOrder(frameOrder + 20);
    ParticleSettings& st = ps->settings();
    st.loop = false;
    // Showing the object does not start the sparks; they have to be played explicitly.
    st.playOnAwake = false;
    st.duration = 1.5f;
    // Over 1.5 s the steady rate adds about 60 sparks to the 30 of the opening burst. The last can
    // live until about 2.5 s, so hiding the effect earlier cuts them off.
    st.rateOverTime = 40;
    st.bursts = {{0.f, 30}};
    st.startLifetime = {0.5f, 1.0f};
    st.startSpeed = {0.3f, 0.8f};
    st.startSize = {0.04f, 0.1f};
    st.startColor = {Color::rgb8(255, 240, 150), Color::rgb8(140, 220, 255)};
    st.colorAtEnd = Color(1, 1, 1, 0);
    st.shape = EmitterShape::Circle;
    st.radius = 0.1f;
    burst->setActive(false);
    draw->Effect = burst;
}

} // namespace

SceneObject* buildBuyPetsPanel(SceneObject* ui) {
    SceneObject* panel = layer("BuyPetsPanel", ui, 45);
    veil("Veil", panel, 0.6f, 0);
    UISprite* box = frame("Frame", panel, "dialog_frame", {0, 10}, {440, 620}, 1);
    sprite("Ribbon", panel, "ui", "ribbon", {0, 300}, {300, 76}, 2);
    label("Heading", panel, "Pet Draw", 32, {0, 304}, {260, 44}, 3, kTitle);
    // Added before the pages because they fill its fields and send their named clicks to this
    // panel.
    auto* draw = panel->addComponent<game::BuyPets>();
    draw->ap = scenePlayer();
    // The pet panel is hidden while the draw is built: a plain find would miss it, and the draw
    // would never turn the panel to the pet it gave.
    if (SceneObject* pets = ui->findChild("PetPanel")) draw->petmanager = pets->getComponent<game::PetInfoManager>();
    drawPage(panel, draw);
    resultPage(panel, draw);
    drawBurst(panel, draw, box->drawOrder());
    panel->setActive(false);
    return panel;
}

// Fills the room with one hidden figure per pet and an egg for the case of no pet, stored by index
// so that the room script can show the one that applies.
void buildPetRoomDisplay(SceneObject* room) {
    auto* script = room->addComponent<game::PetRoomScript>();
    SceneObject* spot = node("Pet", room, {120, -30});
    for (int p = 0; p < kPets; ++p) {
        SceneObject* figure = petFigure("Pet" + std::to_string(p), spot, p, {0, 0}, 130);
        figure->setActive(false);
        script->PetKinds[size_t(p)] = figure;
    }
    SceneObject* none = eggFigure("NoPet", spot, {0, 0}, {90, 112}, 4);
    none->setActive(false);
    // The egg takes its own slot in the same array. kNoPet has to lie outside 0 to 10, or it would
    // replace a pet's figure.
    script->PetKinds[size_t(game::PetRoomScript::kNoPet)] = none;
    script->PetLv = label("Lv", spot, "Lv.1", 24, {0, -80}, {110, 32}, 5, kDark)->gameObject();
}

} // namespace content
