#pragma once
// The floating score of a board cell: the cell's own object stays invisible
// (scale 0); display(score) shows a copy with "+score" that floats up for a
// moment and is gone 0.7 s later.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class TextMesh;
}

namespace game {

class HUDPopUp : public engine::Cloneable<HUDPopUp> {
public:
    engine::Ref<engine::TextMesh> ScoreLabel;
    // The shown copy's scale and how far it floats (world units).
    engine::Vec3 shownScale{1, 1, 1};
    float rise = 0.35f;
    bool isCopy = false;
    // A shown score takes at most this share of its cell's width (the copies
    // are the board's children, as the cells' places are), written at one of
    // these sizes in turn (the least last) where its own is too wide.
    static constexpr float kShareOfACell = 0.9f;
    static constexpr int kSmallerSizes[] = {22, 18, 12};

    HUDPopUp();
    HUDPopUp(const HUDPopUp& o);
    void awake() override;
    void setUp();
    void display(int score);

private:
    void fitToCell(engine::TextMesh& text) const;
    engine::Routine HideScore(engine::Ref<engine::SceneObject> copy);
    void registerMethods();
};

} // namespace game
