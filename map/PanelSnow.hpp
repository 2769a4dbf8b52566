#pragma once
// The snow level panel: a paged grid (four columns by three rows a page) of
// every won level that still lacks stars, then the next level to play, with
// the stars these levels still hold. A swipe pages sideways, with a dot per
// page. Opened from the star milestones, whose panel it hides.
//
// Each opening builds the grid anew (the earlier one goes); the grid lists
// levels of the game only, so once level 100 is won there is no "next" button.
// Swipes are measured in UI units: the container moves with the pointer and
// may be pulled at most half a page past either end.
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "state/GlobalDataItem.hpp"

namespace engine {
class Label;
}

namespace engine {
class UIRoot;
}

namespace game {

class AudioPlayer;

class PanelSnow : public engine::Component {
public:
    static constexpr float kPageWidth = 480;

    engine::Ref<engine::SceneObject> GameMap, snowLevel;
    std::unique_ptr<GlobalDataItem> data;
    engine::Ref<engine::Label> snowNum;
    engine::Ref<engine::SceneObject> shieldLayer, btnPanel, di, snowMission;
    // The hint under the grid that more levels lie a swipe away; shown only when they do.
    engine::Ref<engine::SceneObject> swipeHint;
    engine::Ref<AudioPlayer> ap;
    // The last pointer position, the current one (screen), and the container's place at the press (UI units).
    engine::Vec2 pressbeginPoint, pressendPoint, beginPoint;
    float min_x = -240, max_x = 240;
    int pages = 0; // page breaks made: the pages are 0 to pages
    int z = 0;     // the page shown
    int total = 0; // stars still to win on the listed levels

    PanelSnow();
    void update() override;

    void snowPanelShow();
    void addLevelSprite();
    void CloseLayer();
    void buttonClicked();
    // The paging by mouse button 0, and by the first touch when fingers are
    // on the screen (a press is followed by the variant that saw it begin).
    void DesktopUpdate();
    void MobileUpdate();
    // Whether the press now held has moved the grid: its release is a swipe, no click.
    bool swiping() const;

private:
    void clearGrid();
    void placeButton(int level, int stars, int& c, int& r);
    void addPage();
    void moveBy(float units);
    // The drag from pressbeginPoint to pressendPoint.
    void dragTo(const engine::UIRoot& root);
    void release();
    // The dot of the page shown is dimmed.
    void showDots();
    float containerX() const;

    bool restKnown_ = false;
    engine::Vec3 rest_{};
    bool pressed_ = false;
    bool touched_ = false;
    std::vector<engine::Ref<engine::SceneObject>> made_; // the buttons and dots of the last build
    std::vector<engine::Ref<engine::SceneObject>> dots_; // by page
};

} // namespace game
