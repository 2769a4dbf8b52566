#pragma once
// The map's feature guide: at level 5 it points once at the lucky wheel, at
// 8 at the star milestones, at 11 at the missions. Opening the feature's
// panel closes it and stores that it was seen, so it never shows again.
#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class MapGuideManager : public engine::Component {
public:
    engine::Ref<engine::Label> label;
    int current_tag = -1; // 0 lucky wheel, 1 star milestones, 2 missions

    MapGuideManager();

    // The guide the map shows on an arrival with `level` the stored one (0
    // lucky wheel, 1 star milestones, 2 missions), or -1 for none.
    static int dueAt(int level);

    void start() override;
    void TrigerGuideLayer();
    void closeGuideLayer();
    engine::Routine levelGuideUpdate();
};

} // namespace game
