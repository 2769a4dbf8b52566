#pragma once
// A row of three stars that follows the stored level number on its own:
// every sixth frame it shows the level's best stars from its own copy of the
// global record, and none for a level without a record.
#include <memory>

#include "platform/core/Component.hpp"
#include "state/GlobalDataItem.hpp"

namespace game {

class StarsManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> stars_1, stars_2, stars_3;
    std::unique_ptr<GlobalDataItem> data;

    void start() override;
    void update() override;
};

// Shows the first `stars` of the three (0 to 3); any other count leaves them
// as they are.
void showStarRow(const engine::Ref<engine::SceneObject>& first, const engine::Ref<engine::SceneObject>& second,
                 const engine::Ref<engine::SceneObject>& third, int stars);

} // namespace game
