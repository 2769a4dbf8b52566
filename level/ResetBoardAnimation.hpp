#pragma once
// The reshuffle announcement: a title, the jar the pieces pour into and the
// jar's lid. The board calls showAnimation by message when it runs out of
// moves. The announcement takes itself down again once the reshuffle has had
// its time, so the jar never stays over the board after play goes on; a new
// announcement while one is up starts that time over.
#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class ResetBoardAnimation : public engine::Component {
public:
    engine::Ref<engine::SceneObject> title;
    engine::Ref<engine::SceneObject> jar;    // the jar
    engine::Ref<engine::SceneObject> jarLid; // the jar's lid
    // From the announcement until the pieces are back on their cells.
    float showSeconds = 4.5f;

    ResetBoardAnimation();

    void showAnimation();
    void hideAnimation();
    bool isShowing() const { return showing_; }

private:
    engine::Routine hideLater();
    void setShown(bool on);
    bool showing_ = false;
};

} // namespace game
