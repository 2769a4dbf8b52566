/*
 * Loads a scene in the background while a slider creeps after its progress, and holds the switch
 * until the slider is full. start() begins the routine by name, and awake() has stored the
 * screen's safe area before that.
 */
#include "map/LoadSceneScript.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/Screen.hpp"
#include "state/GameData.hpp"

namespace game {

LoadSceneScript::LoadSceneScript() {
    registerRoutine("StartLoading_4", [this](const std::any& a) {
        // The pointer form of any_cast gives null for an argument that is not an int, and scene 1
        // is loaded then.
        const int* scene = std::any_cast<int>(&a);
        return StartLoading_4(scene ? *scene : 1);
    });
}

void LoadSceneScript::awake() { GameData::SaveArea = engine::Screen::safeArea(); }

void LoadSceneScript::start() {
    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
    LoadGame();
}

void LoadSceneScript::LoadGame() { startRoutine("StartLoading_4", 1); }

engine::Routine LoadSceneScript::StartLoading_4(int scene) {
    shown_ = 0;
    target_ = 0;
    load_ = engine::Engine::get().loadSceneAsync(scene);
    // Held back before the first wait, or a quick load could replace this scene with the slider
    // half way.
    load_->allowSceneActivation = false;
    SetLoadingPercentage(shown_);
    while (load_->progress() < 0.9f && !load_->isDone()) {
        target_ = load_->progress();
        if (shown_ >= target_) {
            // Caught up with the load: give this frame back so the load goes on.
            co_await engine::EndOfFrame{};
            continue;
        }
        // A load found at 0.5 takes the slider about 50 frames to reach from 0; progress is read
        // again only after that.
        while (shown_ < target_) {
            shown_ += 0.01f;
            SetLoadingPercentage(shown_);
            co_await engine::EndOfFrame{};
        }
    }
    // From 0.9 the load counts as ready and the slider runs on to 1, so even an instant load takes
    // about 100 frames.
    target_ = 1;
    while (shown_ < target_) {
        shown_ += 0.01f;
        SetLoadingPercentage(shown_);
        co_await engine::EndOfFrame{};
    }
    load_->allowSceneActivation = true;
}

void LoadSceneScript::SetLoadingPercentage(float slider_num) {
    if (auto* bar = getComponent<engine::ProgressBar>()) bar->setValue(slider_num);
}

} // namespace game
