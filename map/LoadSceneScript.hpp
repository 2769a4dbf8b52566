#pragma once
// The loading scene's slider: it loads the menu (build index 1) in the
// background and shows the load's progress, climbing at most 0.01 a frame,
// and lets the menu replace the loading scene once the slider is full.
//
// The slider never waits on the load without giving the frame back: while it
// has caught up with a load still under 0.9 it waits for the next frame, so
// the load goes on advancing.
#include <memory>

#include "platform/core/Component.hpp"

namespace engine {
class AsyncLoad;
class ProgressBar;
} // namespace engine

namespace game {

class LoadSceneScript : public engine::Component {
public:
    LoadSceneScript();

    void awake() override;
    void start() override;

    void LoadGame();
    engine::Routine StartLoading_4(int scene);
    void SetLoadingPercentage(float slider_num);

    float shownValue() const { return shown_; }

private:
    float shown_ = 0;
    float target_ = 0;
    std::shared_ptr<engine::AsyncLoad> load_;
};

} // namespace game
