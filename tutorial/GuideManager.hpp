#pragma once
// The in-level tutorial: in the levels of the tutorial table it shows each
// step over the board (a dark overlay, the step's cells raised above it, the
// hand moving between the two cells to swap, a text), lets the player make
// only that swap (or press the next button in a step without one), waits a
// second between steps, and stores the level once its last step is done, so
// a tutorial runs once per player.
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "tutorial/GuideTypeData.hpp"

namespace game {

class GameManager;

class GuideManager : public engine::Component {
public:
    // Sorting order of raised cells; the board overlay sits just below it.
    static constexpr int kRaised = 2;
    static constexpr int kOverlayOrder = 1;

    engine::Ref<engine::SceneObject> obj_bg;    // over the board: "bg_mormal", "bg_one", "bg_nine", "bg_h", "bg_v"
    engine::Ref<engine::SceneObject> obj_topbg; // over the HUD: "bg_mormal", "bg_8_0", "bg_8_1"
    engine::Ref<engine::SceneObject> obj_thumb; // the hand (a TweenPosition), child "propertySprite"
    engine::Ref<engine::SceneObject> obj_showlabelSprite, obj_label;
    engine::Ref<engine::SceneObject> obj_nextbutton;
    engine::Ref<engine::SceneObject> obj_showlabelSprite_10_3, obj_label_10_3;
    engine::Ref<engine::SceneObject> obj_showlabelSprite_15_1, obj_label_15_1;
    // The booster icons of booster steps: one cell, 3 by 3, row, column ("icons" sprite names).
    std::array<std::string, 4> property{"booster_hammer", "booster_bomb", "booster_row", "booster_column"};

    int current_level = 0;
    GuideType type = GuideType::Guide_null;
    // False on a level scene without a tutorial: its set-up only ends what
    // the shared guide flags still hold (the map's feature guide sets them
    // too), so no guide gates this level's board.
    bool teaches = true;

    GuideManager();
    void start() override;

    void initData();
    void ChangeGuideState(GuideType type);
    void resetBoardSortLayer(int tag);
    void HideAllSprite();
    void ShowNextGuide();
    void ChangeToSelectLayer();
    // The world box the board's overlay covers once a step has shown it (the
    // HUD's shade pieces meet its edges); false before the first step.
    bool shadeBox(engine::Vec3& lo, engine::Vec3& hi) const {
        lo = shadeLo_;
        hi = shadeHi_;
        return hasShadeBox_;
    }

private:
    void ChangeToGameLayer();
    void ChangeToGameLayerproperty();
    void holdBoard(bool hold);
    void fitShade();
    // A step is shown (not the pause between two).
    bool stepOnScreen() const;
    // The shown step's taught swap is no move on the settled board.
    bool stepCannotBeMade() const;
    // Ends the tutorial without storing it: the player plays freely.
    void letGo();
    engine::Routine GuideUpdate();
    engine::Routine guideWaitTime();
    GameManager* gm() const;

    int impossibleFor_ = 0; // polls in a row that found the shown step impossible
    engine::Vec3 shadeLo_{}, shadeHi_{};
    bool hasShadeBox_ = false;
};

} // namespace game
