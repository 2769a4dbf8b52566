#pragma once
// The captions of a result dialog's buttons, which show a while after the
// dialog does (once its stars are lit, or an offer is over), laid out and
// made into pictures ahead, a step a frame, once the dialog has slid in and
// stands: the frame the buttons show in shapes and rasterises none of them.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"

namespace engine {
class Label;
}

namespace game {

class ButtonCaptionsAhead : public engine::Cloneable<ButtonCaptionsAhead> {
public:
    engine::Ref<engine::SceneObject> group; // scene value: the buttons, hidden until they show

    // Each time the dialog shows, the work waits for its slide-in again
    // (what was made already is found at once).
    void onEnable() override;
    void update() override;

    // The frames the dialog slides in over: they have work enough of their own.
    static constexpr int kFramesFirst = 30;

private:
    std::vector<engine::Ref<engine::Label>> captions_;
    int waited_ = 0;
    size_t next_ = 0;
    bool laidOut_ = false; // the next caption's layout is made: its picture comes next
};

} // namespace game
