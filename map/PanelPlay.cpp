/*
 * Shows the stored level on the play panel, moves the panel in and out, and loads the level. The
 * level is read from the hub each time instead of being kept here, so setPanelLevelNum has to run
 * before PlayMoveIn for the panel to show the current one. Closing and loading finish in routines,
 * after the button's call has returned. openingTexts works separately: it lists the labels' texts
 * and sizes ahead of an opening and changes nothing.
 */
#include "map/PanelPlay.hpp"

#include <algorithm>

#include "map/AdsCalls.hpp"
#include "map/FrontKit.hpp"
#include "map/StarsManager.hpp"
#include "map/TargetManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/AudioPlayer.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {

// Without a hub the level is 0.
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

// Availability switches three things together: the play button, the goals and the notice that
// stands in their place. For a level that is not available the number and stars are still set.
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

// The object is made active before its clips are started, and the open flag is set at once, so
// Escape closes the panel even while it is moving in.
void PanelPlay::PlayMoveIn() {
    GameData::isPanelOpen = true;
    gameObject()->setActive(true);
    playClip(bg2, "playMoveIn");
    front::show(bg, true);
    playClip(bgFaceBookBar, "playFaceBookBarMoveIn");
    front::showBottomBanner();
}

// Starts the closing clips; the panel stays active until waitMoveOut switches it off.
void PanelPlay::PlayMoveOut() {
    playClip(bg2, "playMoveOut");
    playClip(bgFaceBookBar, "playFaceBookBarMoveOut");
    startRoutine("waitMoveOut");
    front::hideBanners();
}

void PanelPlay::CLoseLayer() {
    // Cleared so that the map's next start does not open this panel again by itself. PlayGame
    // leaves it as it is.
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

std::vector<PanelPlay::OpeningText> PanelPlay::openingTexts(const std::vector<int>& levels) const {
    std::vector<OpeningText> out;
    // The body pops from the size its clip begins at, and shrinks to the one its closing clip ends at.
    float bodyScale = 1, popFrom = 1, shrinksTo = 1;
    if (bg2) {
        bodyScale = bg2->transform().localScale().x;
        if (auto* clips = bg2->getComponent<engine::AnimationClips>()) {
            // Takes the body's horizontal scale at the clip's first or last moment. An empty path
            // means the animated object itself; tracks with a path move something below it. A
            // missing clip or track leaves the value at 1.
            const auto scaleAt = [clips](const char* name, bool end, float& out) {
                if (const engine::AnimationClip* c = clips->clip(name))
                    for (const engine::ClipTrack& t : c->tracks)
                        if (t.path.empty() && t.property == engine::ClipProperty::ScaleX) out = t.sample(end ? c->length : 0);
            };
            scaleAt("playMoveIn", false, popFrom);
            scaleAt("playMoveOut", true, shrinksTo);
        }
    }
    // The scales below are divided by this one, so a body at zero gives no list.
    if (bodyScale == 0) return out;
    std::vector<const engine::Label*> counts;
    const auto* goals = getComponent<TargetManager>();
    if (goals)
        for (const auto& c : goals->TargetTypeUILabel) counts.push_back(c.get());
    // Inactive labels are included, since the list is made while the panel may still be closed.
    for (engine::Label* label : gameObject()->getComponentsInChildren<engine::Label>(true)) {
        if (unavailable && label->gameObject() == unavailable.get()) continue;
        bool inBody = false;
        for (engine::SceneObject* o = label->gameObject(); o && !inBody; o = o->parent()) inBody = o == bg2.get();
        // Its scale in the UI root's space (the screen's units), as it stands now.
        engine::Vec2 corners[4];
        label->rootCorners(corners);
        const float width = label->localRect().w;
        if (width <= 0) continue;
        // The screen width over the label's own width gives its present scale, and dividing by the
        // body's scale takes the body's share out. A label 100 wide covering 160 units in a body
        // at 0.8 rests at 2; if the pop begins at 0.5 and the closing ends at 0.1, its scales are
        // 1 and 0.2. Labels outside the body keep their resting scale for both.
        const float atRest = (corners[1] - corners[0]).length() / width / (inBody ? bodyScale : 1);
        const float scale = atRest * (inBody ? popFrom : 1), closed = atRest * (inBody ? shrinksTo : 1);
        if (const auto c = std::find(counts.begin(), counts.end(), label); c != counts.end()) {
            // A count shows a few frames after the open, at whatever size the pop has then: only its
            // layout, its picture at the screen's size (the pop's) and the closing's are made.
            const size_t slot = size_t(c - counts.begin());
            for (int level : levels)
                if (const std::vector<std::string> texts = goals->countTexts(level); slot < texts.size())
                    out.push_back({label, texts[slot], closed, closed});
            continue;
        }
        if (label == LevelNumber.get()) {
            for (int level : levels) out.push_back({label, std::to_string(level), scale, closed});
            continue;
        }
        // A localised text shows its term's text once it is enabled.
        const auto* term = label->getComponent<engine::Localize>();
        out.push_back({label, term && !term->term().empty() ? engine::Localization::get(term->term()) : label->text(), scale, closed});
    }
    return out;
}

engine::Routine PanelPlay::loadLevel() {
    co_await engine::NextFrame{};
    const int level = storedLevel();
    // Checked again here, since PlayGame itself does not look. On failure the panel stays open
    // with its flag set, and no scene is loaded.
    if (!front::levelAvailable(level)) {
        engine::Log::warning("Level " + std::to_string(level) + " is not available yet");
        co_return;
    }
    GameData::isPanelOpen = false;
    // The scene is named by the bare number: level 12 loads "12".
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
