/*
 * Provides the pet objects that are created by path during a level, and the panel that shows a
 * pet's skill at work. registerPetTemplates stores builder functions with the engine, so a pet is
 * made when its path is instantiated and not at registration. Pets in play combine a portrait, an
 * animation, a skill component and optional badges; the pets on the win dialog are plain looping
 * figures. addPetAnimation is shared with the pet screens, so changing it affects both.
 * buildPetSkillPanel needs a GameUIManager whose fields are already set, because it reads them on
 * the spot.
 */
#include "content/scenes/PetTemplates.hpp"

#include <string>
#include <vector>

#include "boosters/BoosterTags.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "level/GameUIManager.hpp"
#include "pets/MagicTime.hpp"
#include "pets/PetAnimationControl.hpp"
#include "pets/PetSkillProduceInGame.hpp"
#include "pets/PetSkills.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/SpriteAnimation.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/UISprite.hpp"

namespace content {

using namespace engine;
using namespace hud;

namespace {

// Where the pet stands under the character holder (GameUIManager puts the
// template there).
constexpr Vec2 kPetSpot{70, -20};
const Look kCounter{Color::white(), Color::black(), 0, true};

// Picks the skill class numbered one above the pet index: pet 0 gets PetSkill_1. The default takes
// index 10 and would take any other value too. The common base is returned so that the caller can
// attach the labels.
game::PetsFather* addSkill(SceneObject* o, int pet) {
    switch (pet) {
    case 0: return o->addComponent<game::PetSkill_1>();
    case 1: return o->addComponent<game::PetSkill_2>();
    case 2: return o->addComponent<game::PetSkill_3>();
    case 3: return o->addComponent<game::PetSkill_4>();
    case 4: return o->addComponent<game::PetSkill_5>();
    case 5: return o->addComponent<game::PetSkill_6>();
    case 6: return o->addComponent<game::PetSkill_7>();
    case 7: return o->addComponent<game::PetSkill_8>();
    case 8: return o->addComponent<game::PetSkill_9>();
    case 9: return o->addComponent<game::PetSkill_10>();
    default: return o->addComponent<game::PetSkill_11>();
    }
}

SceneObject* buildPet(SceneObject* parent, int pet) {
    const int number = pet + 1;
    // The portrait is the root of the pet, so the badges hang under it and swell with it when the
    // magic clip scales it.
    UISprite* body = sprite("Pet" + std::to_string(number), parent, "pets", "pet_" + std::to_string(number), {0, 0},
                            {110, 110}, 6);
    SceneObject* o = body->gameObject();
    addPetAnimation(o, number);
    // The skill look's clip: the pet swells while its events sound the flight and call the magic.
    o->addComponent<game::MagicTime>();
    AnimationClip magic;
    // For pet 0 this gives "chongwu1_shifa_", the same text that addPetAnimation uses as a key for
    // its frames. The two have to stay alike, the final underscore included.
    magic.name = "chongwu" + std::to_string(number) + "_shifa_";
    magic.length = 1;
    magic.track(ClipProperty::ScaleX, {{0, 1}, {0.3f, 1.2f}, {1, 1}}).track(ClipProperty::ScaleY, {{0, 1}, {0.3f, 1.2f}, {1, 1}});
    magic.event(0, "doMagicTime").event(0.2f, "PlayPetFlySound");
    o->addComponent<AnimationClips>()->addClip(magic);
    game::PetsFather* skill = addSkill(o, pet);
    // Pets with a charge skill carry its counter; it shows once the skill is there.
    const bool charges = pet == 1 || (pet >= 4 && pet <= 10);
    // Pets 0, 2 and 3 get no counter, so their SkillLabel keeps its default and skill code has to
    // allow for that.
    if (charges) {
        UISprite* badge = sprite("Counter", o, "ui", "badge_red", {42, -42}, {40, 40}, 8);
        skill->SkillLabel = label("Label", badge->gameObject(), "", 20, {0, 1}, {38, 30}, 9, kCounter);
        badge->gameObject()->setActive(false);
    }
    // Pets 7 and 8 alone carry this caption; for the others SkillInfoBorder is left unset.
    if (pet == 7 || pet == 8) {
        UISprite* border = frame("SkillInfoBorder", o, "progress_frame", {0, -66}, {96, 18}, 7);
        label("Text", border->gameObject(), "2 skills", 14, {0, 0}, {90, 16}, 8, kCounter);
        border->gameObject()->setActive(false);
        skill->SkillInfoBorder = border->gameObject();
    }
    return o;
}

// The skill icons are stacked on one spot and start hidden, so showing one means hiding the one
// before it.
SceneObject* icon(SceneObject* parent, const std::string& set, const std::string& name) {
    UISprite* s = sprite("Icon", parent, set, name, {0, 0}, {130, 130}, 12);
    s->gameObject()->setActive(false);
    return s->gameObject();
}

// The text is a child of the badge, so hiding or moving the returned object takes it along.
SceneObject* movesIcon(SceneObject* parent, const std::string& text) {
    UISprite* s = sprite("Icon", parent, "ui", "badge_green", {0, 0}, {130, 130}, 12);
    label("Moves", s->gameObject(), text, 52, {0, 3}, {124, 64}, 13, kCounter);
    s->gameObject()->setActive(false);
    return s->gameObject();
}

ParticleSystem* burst(SceneObject* parent) {
    SceneObject* o = node("SkillEffect", parent);
    o->setLayer(Layers::UI);
    auto* p = o->addComponent<ParticleSystem>("particles", "star");
    p->setSortingOrder(40);
    ParticleSettings& ps = p->settings();
    ps.loop = false;
    ps.playOnAwake = false;
    ps.duration = 1.2f;
    ps.rateOverTime = 0;
    // Two waves make 36 stars: 24 at once and 12 more at 0.3 s. With lifetimes up to 1 s, the last
    // is gone by 1.3 s.
    ps.bursts = {{0.f, 24}, {0.3f, 12}};
    ps.startLifetime = {0.5f, 1.0f};
    ps.startSpeed = {0.2f, 0.5f};
    ps.startSize = {0.04f, 0.08f};
    ps.startRotation = {0, 360};
    ps.startColor = {Color::rgb8(255, 240, 150), Color::rgb8(140, 220, 255)};
    ps.colorAtEnd = Color(1, 1, 1, 0);
    ps.sizeAtEnd = 0.4f;
    ps.shape = EmitterShape::Circle;
    ps.radius = 0.05f;
    o->setActive(false);
    return p;
}

// Starts at the pet's own spot, so the flight sets out from the pet. The star hangs under the glow
// and follows it.
SceneObject* trail(SceneObject* parent, const std::string& name) {
    UISprite* s = sprite(name, parent, "particles", "glow", kPetSpot, {120, 120}, 14);
    sprite("Star", s->gameObject(), "particles", "star", {0, 0}, {70, 70}, 15);
    s->gameObject()->setActive(false);
    return s->gameObject();
}

// The coin pet that pays its bonus on the win dialog: the pet in a glow,
// bobbing, where the trail to the coin label sets out. Pet 4's copy is made
// under the coin display (its place then counts from there); the others
// stand on their own layer over the dialog.
constexpr Vec2 kWinPetSpot{-145, -45};
constexpr int kWinPetDepth = 72;

SceneObject* buildWinPet(SceneObject* parent, int pet, bool underCoins) {
    // Without a given parent the figure goes under the main UI root.
    if (!parent)
        if (UIRoot* root = UIRoot::main()) parent = root->gameObject();
    // Under the coin display the same look needs another offset: -45 + 140 = 95 for y, with x
    // unchanged.
    const Vec2 spot = underCoins ? Vec2{kWinPetSpot.x, kWinPetSpot.y + 140} : kWinPetSpot;
    SceneObject* o = layer("WinPet" + std::to_string(pet + 1), parent, kWinPetDepth, spot);
    UISprite* glow = sprite("Glow", o, "particles", "glow", {0, 0}, {150, 150}, 0);
    glow->setColor(Color::rgb8(255, 214, 90));
    UISprite* body = sprite("Pet", o, "pets", "pet_" + std::to_string(pet + 1), {0, 0}, {96, 96}, 2);
    sprite("Coin", body->gameObject(), "ui", "coin", {34, -34}, {36, 36}, 3);
    AnimationClip cheer;
    cheer.name = "cheer";
    cheer.length = 1.2f;
    cheer.loop = true;
    // The tracks find the children by the names "Pet" and "Glow", so the root keeps its place. The
    // pet hops 10 units and is back at 0.6 s, then rests while the glow shrinks until 1.2 s.
    // Tracks end on their starting values, so the loop has no jump.
    cheer.track(ClipProperty::PositionY, {{0, 0}, {0.3f, 10}, {0.6f, 0}}, "Pet")
        .track(ClipProperty::ScaleX, {{0, 1}, {0.6f, 1.15f}, {1.2f, 1}}, "Glow")
        .track(ClipProperty::ScaleY, {{0, 1}, {0.6f, 1.15f}, {1.2f, 1}}, "Glow");
    auto* clips = o->addComponent<AnimationClips>();
    clips->addClip(cheer);
    clips->playAutomatically = "cheer";
    o->setActive(false);
    return o;
}

} // namespace

game::PetAnimationControl* addPetAnimation(SceneObject* o, int number) {
    auto* anim = o->addComponent<SpriteAnimation>();
    // At 10 frames a second, the frame counts below set how long a look is held: 6 frames last 0.6
    // s, 12 last 1.2 s and the 10 of the skill look last 1 s, as long as the magic clip in
    // buildPet.
    anim->fps = 10;
    anim->loop = false;
    auto* pac = o->addComponent<game::PetAnimationControl>();
    // The number counts from 1 and is kept as text, since it becomes part of the look names.
    pac->Pet_id = std::to_string(number);
    // The art draws each look as one portrait: a look holds it for its time.
    const std::string n = std::to_string(number), portrait = "pet_" + n;
    pac->frameSets["chongwu" + n + "_idle1_"] = std::vector<std::string>(6, portrait);
    pac->frameSets["chongwu" + n + "_idle2_"] = std::vector<std::string>(12, portrait);
    pac->frameSets["chongwu" + n + "_shifa_"] = std::vector<std::string>(10, portrait);
    return pac;
}

void registerPetTemplates(Engine& e) {
    for (int pet = 0; pet < 11; ++pet) {
        const std::string path = "GameScene/Top/Pet/Pet" + std::to_string(pet + 1);
        // Skipping known paths makes repeated calls harmless and leaves a template registered
        // earlier in place.
        if (e.hasTemplate(path)) continue;
        e.registerTemplate(path, [pet](SceneObject* parent) { return buildPet(parent, pet); });
    }
    // The coin pets' win-dialog figures, by the paths the win coins load them from.
    const struct {
        // The number in a path is not a sure guide to the pet: Pet4, Pet5 and Pet7 are one above
        // their index, but Pet9 means index 9, drawn with pet_10, and Pet10 means index 10, drawn
        // with pet_11.
        const char* path;
        int pet;
    } winPets[] = {{"GameScene/WinPanel/Pet4", 3},
                   {"GameScene/WinPanel/Pet5", 4},
                   {"GameScene/WinPanel/Pet7", 6},
                   {"GameScene/WinPanel/Pet9", 9},
                   {"GameScene/WinPanel/Pet10", 10}};
    for (const auto& w : winPets) {
        if (e.hasTemplate(w.path)) continue;
        // Copied into a plain int so that the stored function doesn't refer to the local table,
        // which is gone when it runs.
        const int pet = w.pet;
        e.registerTemplate(w.path, [pet](SceneObject* parent) { return buildWinPet(parent, pet, pet == 3); });
    }
}

void buildPetSkillPanel(game::GameUIManager& gum, SceneObject* bottomBar) {
    // Without a character holder there is nowhere to show the skill, so nothing is built.
    SceneObject* holder = gum.TopAnimations.get();
    if (!holder) return;
    SceneObject* panel = node("SkillImgPanel", holder);
    auto* psp = panel->addComponent<game::PetSkillProduceInGame>();
    psp->gm = gum.gm;
    psp->WC = gum.wc;
    // The icon shows above the pet, the burst behind it.
    SceneObject* icons = node("Icons", panel, {kPetSpot.x, 190});
    // Shares the node of the icons, so the stars spread from the middle of the icon.
    psp->SkillEffect = burst(icons)->gameObject();
    // Nine entries that run parallel to Skill_to_transform below: index 1 is the hammer picture
    // here and the hammer's button there. Adding or moving an entry has to be done in both.
    psp->SkillsImg = {icon(icons, "pieces", "striped_h_blue"), icon(icons, "icons", "booster_hammer"),
                      icon(icons, "pieces", "bomb_red"),       icon(icons, "icons", "booster_bomb"),
                      movesIcon(icons, "+3"),                  movesIcon(icons, "+2"),
                      icon(icons, "icons", "booster_row"),     icon(icons, "pieces", "bomb_red"),
                      icon(icons, "icons", "booster_refresh")};
    psp->TuoWeiEffect = trail(panel, "TuoWeiEffect");
    psp->TuoWeiEffect1 = trail(panel, "TuoWeiEffect1");
    // Finds the button of a booster by its tag, or gives null without a bottom bar. The tag's
    // entry is used unchecked, so it has to be a known one.
    auto button = [&](int tag) -> Ref<SceneObject> {
        return bottomBar ? bottomBar->findChild(game::BoosterTags::byTag(tag)->button) : nullptr;
    };
    Ref<SceneObject> moves = gum.moveleftLabel ? gum.moveleftLabel->gameObject() : nullptr;
    // Tells where the trail can fly for each icon. Indexes 0, 2 and 7 are candies with no fixed
    // target, so they are null; 4 and 5 both lead to the moves label; the rest lead to booster
    // buttons. A missing bar or label leaves null there as well.
    psp->Skill_to_transform = {nullptr, button(2), nullptr, button(3), moves, moves, button(4), nullptr, button(1)};
}

} // namespace content
