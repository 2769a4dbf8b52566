#pragma once
// The boss's blood bar under its figure: "current/total" as text and a bar
// filled to their ratio. The goal model writes current_count and calls
// setBoolBarStatus as the boss panel reports the blood it has left.
#include <string>

#include "platform/core/Component.hpp"

namespace engine {
class TextMesh;
class ProgressBar;
} // namespace engine

namespace game {

class BossHealthBar : public engine::Component {
public:
    std::string current_count = "99", total_count = "99";
    std::string bloodText = "99/99";
    engine::Ref<engine::TextMesh> blood_label;
    engine::Ref<engine::ProgressBar> slider;
    // The bar's fill: its x scale follows the ratio (when the bar has no slider).
    engine::Ref<engine::SceneObject> fill;
    // The fill's full width in its parent's units (it shrinks towards its left end).
    float fillSpan = 0;
    // Written as the boss loses blood; not shown.
    float bloodValue = 1;

    BossHealthBar();
    void start() override;
    void setBoolBarStatus();
    // The level's blood at start: both counts, and as many slider steps.
    void setTotal(int total);

private:
    float ratio_ = 1;
    float fillWidth_ = -1, fillX_ = 0;
};

} // namespace game
