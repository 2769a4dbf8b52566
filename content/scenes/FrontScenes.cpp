/*
 * Connects the front of the game to its builders and supplies the pieces those builders share.
 * Registration hands the map code a level path function and one builder per panel key, then gives
 * the engine the three front scenes and the developer scenes. Nothing is built at that point; the
 * builders are only stored for later. In the front namespace, beginScene lays the base of a scene,
 * background adds art under the root it returns, and addPopClips gives a dialog its opening and
 * closing animation.
 */
#include "content/scenes/FrontScenes.hpp"

#include "content/scenes/BoosterShop.hpp"
#include "content/scenes/DailyPanels.hpp"
#include "content/scenes/DeveloperScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "content/scenes/MissionPanel.hpp"
#include "content/scenes/SnowLevelPanel.hpp"
#include "content/scenes/PetScreens.hpp"
#include "content/scenes/SocialPanels.hpp"
#include "content/scenes/PromoPanels.hpp"
#include "level/SelfHide.hpp"
#include "map/CameraAdjust.hpp"
#include "map/FrontKit.hpp"
#include "map/FrontPanels.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/UIRoot.hpp"
#include "state/AudioPlayer.hpp"

namespace content {

void registerFrontScenes(engine::Engine& engine) {
    game::front::setLevelFiles(levelFilePath);
    game::front::registerPanel(game::front::kShopPanel, buildBoosterShop);
    game::front::registerPanel(game::front::kPetPanel, buildPetPanel);
    game::front::registerPanel(game::front::kBuyPetsPanel, buildBuyPetsPanel);
    game::front::registerPanel(game::front::kDailyReward, buildDailyRewardPanel);
    game::front::registerPanel(game::front::kLuckyWheel, buildLuckyPanel);
    game::front::registerPanel(game::front::kMilestones, buildMilestonePanel);
    game::front::registerPanel(game::front::kMissions, buildMissionsPanel);
    game::front::registerPanel(game::front::kSnowPanel, buildSnowLevelPanel);
    game::front::registerPanel(game::front::kSocial, buildSocialPanel);
    game::front::registerPanel(game::front::kMorePanel, buildMoreAppsPanel);
    // Build indices 0, 1 and 2 are fixed here, and registerDeveloperScenes counts on them when it
    // picks its own.
    if (!engine.hasScene("LoadScene")) engine.registerScene("LoadScene", 0, buildLoadScene);
    if (!engine.hasScene("MenuScene")) engine.registerScene("MenuScene", 1, buildMenuScene);
    // buildMapScene is overloaded; the lambda settles on the form without a parameter, which takes
    // the view from the settings.
    if (!engine.hasScene("LevelScene")) engine.registerScene("LevelScene", 2, [] { buildMapScene(); });
    registerDeveloperScenes(engine);
}

namespace front {

engine::AnimationClip clip(const std::string& name, float length) {
    engine::AnimationClip c;
    c.name = name;
    c.length = length;
    return c;
}

void addPopClips(engine::SceneObject* o, const std::string& open, const std::string& close, float from, float closeSeconds,
                 bool hideWhenClosed) {
    using engine::ClipProperty;
    auto* clips = o->getComponent<engine::AnimationClips>();
    // An object that already has clips keeps its component, so several pairs can gather on one
    // object under different names.
    if (!clips) clips = o->addComponent<engine::AnimationClips>();
    engine::AnimationClip in = clip(open, 0.3f);
    // Grows past full size and settles back: with from = 0.3 the scale runs 0.3, 1.06 at 0.2 s,
    // then 1 at 0.3 s. Both axes share the same keys, so the shape is not distorted.
    in.track(ClipProperty::ScaleX, {{0, from}, {0.2f, 1.06f}, {0.3f, 1}}).track(ClipProperty::ScaleY, {{0, from}, {0.2f, 1.06f}, {0.3f, 1}});
    clips->addClip(in);
    engine::AnimationClip out = clip(close, closeSeconds);
    out.track(ClipProperty::ScaleX, {{0, 1}, {closeSeconds, 0.05f}}).track(ClipProperty::ScaleY, {{0, 1}, {closeSeconds, 0.05f}});
    if (hideWhenClosed) {
        // Shrunk is not gone: a page nobody hides after its close would stay a dot over the screen.
        if (!o->getComponent<game::SelfHide>()) o->addComponent<game::SelfHide>();
        // Set at the clip's last moment, so the whole shrink is seen before the object goes.
        out.event(closeSeconds, "Hide");
    }
    clips->addClip(out);
}

engine::SceneObject* background(engine::SceneObject* ui) {
    engine::SceneObject* art = hud::node("Background", ui);
    // The halves are 400 high and centred at 200 and -200, so they meet at y = 0 and fill 480 by
    // 800.
    hud::sprite("Top", art, "map", "map_bg_candyland", {0, 200}, {480, 400}, -20);
    hud::sprite("Bottom", art, "map", "map_bg_meadow", {0, -200}, {480, 400}, -20);
    auto* cover = art->addComponent<game::CameraAdjust>();
    cover->IsSetBg = true;
    // The common parent is handed over, not one half, so that the two stay joined.
    cover->BgTrans = art;
    return art;
}

engine::SceneObject* beginScene(const char* music) {
    engine::Engine& e = engine::Engine::get();
    engine::SceneObject* cam = e.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -50});
    cam->addComponent<engine::Camera>();
    e.create(game::AudioPlayer::sourceObjectName)->addComponent<engine::AudioSource>();
    // buildStartPage finds this object by its name, so a rename here has to be made there too.
    engine::SceneObject* sound = e.create("Audio");
    auto* player = sound->addComponent<game::AudioPlayer>();
    player->useGeneratedClips();
    // Without a music name the player's bgm list is left as it was.
    if (music) player->bgm = {engine::AudioClip::load(music)};
    return engine::UIRoot::create("UI Root")->gameObject();
}

} // namespace front
} // namespace content
