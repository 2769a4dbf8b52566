#pragma once
// The three stars under a level button: its best result.
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "state/GlobalDataItem.hpp"

namespace engine {
class UISprite;
}

namespace game {

class ScoreStarFromMemory : public engine::Component {
public:
    std::string fullStar = "node_star", emptyStar = "node_star_empty";
    engine::Ref<engine::UISprite> stars_1, stars_2, stars_3;
    // Shared by the buttons that start in one frame while nothing is stored
    // in between: the map's hundred buttons read the record once, not a hundred times.
    std::shared_ptr<const GlobalDataItem> data;

    void start() override;
    void ShowStar();
};

} // namespace game
