#include "map/PanelPlay.hpp"

#include "map/AdsCalls.hpp"
#include "map/FrontKit.hpp"
#include "map/StarsManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

int storedLevel() {
    const GameDataManager* hub = GameDataManager::Instance.get();
    return hub ? hub->getLevelNumber() : 0;
}

void playClip(const engine::Ref<engine::SceneObject>& o, const char* clip) {
    if (o)
        if (auto* clips = o->getComponent<engine::AnimationClips>()) clips->play(clip);
}

} // namespace

PanelPlay::PanelPlay() {
    registerRoutine("loadLevel", [this](const std::any&) { return loadLevel(); });
    registerRoutine("waitMoveOut", [this](const std::any&) { return waitMoveOut(); });
    registerMethod("CLoseLayer", [this] { CLoseLayer(); });
    registerMethod("PlayGame", [this] { PlayGame(); });
    registerMethod("ShareButton", [this] { ShareButton(); });
    registerMethod("playButtonClickEffect", [this] { playButtonClickEffect(); });
}

bool PanelPlay::levelAvailable() const { return front::levelAvailable(storedLevel()); }

void PanelPlay::setPanelLevelNum() {
    const int level = storedLevel();
    if (LevelNumber) LevelNumber->setText(std::to_string(level));
    const bool open = levelAvailable();
    if (playButton) playButton->setIsEnabled(open);
    front::show(unavailable, !open);
    front::show(targets, open);
    setPlayPanelStars();
}

void PanelPlay::setPlayPanelStars() {
    const GameDataManager* hub = GameDataManager::Instance.get();
    showStarRow(stars_1, stars_2, stars_3, hub ? hub->getLevelStars(storedLevel()) : 0);
}

void PanelPlay::PlayMoveIn() {
    GameData::isPanelOpen = true;
    gameObject()->setActive(true);
    playClip(bg2, "playMoveIn");
    front::show(bg, true);
    playClip(bgFaceBookBar, "playFaceBookBarMoveIn");
    front::showBottomBanner();
}

void PanelPlay::PlayMoveOut() {
    playClip(bg2, "playMoveOut");
    playClip(bgFaceBookBar, "playFaceBookBarMoveOut");
    startRoutine("waitMoveOut");
    front::hideBanners();
}

void PanelPlay::CLoseLayer() {
    Commondata::isGotoPlayPanel = false;
    playButtonClickEffect();
    PlayMoveOut();
}

void PanelPlay::PlayGame() {
    playButtonClickEffect();
    startRoutine("loadLevel");
}

void PanelPlay::playButtonClickEffect() { front::play(audioPlayer, "button_click"); }

void PanelPlay::ShareButton() { front::shareStage(storedLevel()); }

engine::Routine PanelPlay::loadLevel() {
    co_await engine::NextFrame{};
    const int level = storedLevel();
    if (!front::levelAvailable(level)) {
        engine::Log::warning("Level " + std::to_string(level) + " is not available yet");
        co_return;
    }
    GameData::isPanelOpen = false;
    engine::Engine::get().loadScene(std::to_string(level));
    front::hideBanners();
}

engine::Routine PanelPlay::waitMoveOut() {
    co_await engine::WaitForSeconds(0.2);
    GameData::isPanelOpen = false;
    front::show(bg, false);
    co_await engine::WaitForSeconds(0.2);
    gameObject()->setActive(false);
}

} // namespace game
