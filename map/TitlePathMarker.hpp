#pragma once
// The player marker on the level map: it stands on the newest open level, and
// after a newly won level it starts on the level before and walks there.
// (The flag the level sets for the walk is TitlePath::isMoved.)
//
// `path` holds one point per level and one more past the last level, where
// the marker waits once every level is won; a newest level past the path's
// end puts the marker on the path's last point.
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class TitlePathMarker : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> path; // entry k: the point of level k + 1
    engine::Ref<engine::SceneObject> levelOneButton;
    float levelOneButtonPos = 0;
    float dogPos = 0;
    float lift = 110; // the marker's height above a point
    int current_level = 1;

    TitlePathMarker();

    void start() override;
    void DogMove();
    engine::Routine playNextLevel();
    bool walking() const { return walking_; }

private:
    void placeOn(int entry);
    engine::Vec3 pointOf(int entry) const;
    bool walking_ = false;
};

} // namespace game
