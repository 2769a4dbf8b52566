#pragma once
// The count badge of one booster button (the object bears the button's
// name). Every sixth frame it shows the booster's count, or the price badge
// instead while the count is 0. The HUD's changePropertystatus does the same
// at once when a count changes.
#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class BoosterCountBadge : public engine::Component {
public:
    engine::Ref<engine::SceneObject> text_num; // the count badge, with a child "Text"
    engine::Ref<engine::Label> text;
    engine::Ref<engine::SceneObject> coin;     // the price badge
    int num = 0;

    void start() override;
    void update() override;
};

} // namespace game
