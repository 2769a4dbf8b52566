#pragma once
// What the map's play panel needs the first time it opens, made while the map
// stands and no panel is up, a share a frame (from half a second after the
// map's load, once the sprite sets the map loads ahead are in), so that the frame the panel opens in feels no stall:
// the texts' tables; the goals of the levels the panel can open (their
// files read and checked, two frames a level): the stored level first, the
// newest next, then the rest down to the first (past the first few, after the bar panels' work ahead); once the first two are
// read, the texts the panel opens with on them, laid out and rasterised (a
// text over a frame and one for each size) at the sizes its opening and closing show them at.
#include <functional>
#include <vector>

#include "map/PanelPlay.hpp"
#include "platform/core/Component.hpp"

namespace game {

// Whether the map stands free for work ahead: no panel up, no drag, the map (or the 3D map's camera) not moving, no sprite set loading ahead
// (a frame with any of those has work enough of its own), no change of scene at the frame's end.
bool mapFreeForWorkAhead();

class PlayPanelAhead : public engine::Component {
public:
    engine::Ref<PanelPlay> panel;
    // Texts the scene the panel leads to shows on its first frame (a level's
    // booster prices), asked for in a frame of work ahead and made after the
    // panel's own and after the other work ahead (othersAhead).
    std::function<std::vector<PanelPlay::OpeningText>()> levelTexts;

    void update() override;

    // Whether everything is made (the component then stops working).
    bool done() const { return done_; }
    // Whether its first work is done: the texts the panel opens with (the goals
    // of the levels it opens on read first) and the nearest levels' goals.
    bool firstDone() const {
        return done_ || levelTextsPlanned_ ||
               (textsPlanned_ && texts_.empty() && (levelsRead_ >= kLevelsFirst || levels_.empty()));
    }
    // Whether other work ahead (the bar panels') is still going: the level's
    // texts and the goals of the levels past the first few (those nearest the
    // player's) wait for it. A panel opened on an older level before then
    // reads its file at the tap, and a level opened before then makes its
    // booster prices in its first frame.
    std::function<bool()> othersAhead;
    static constexpr int kLevelsFirst = 5;
    // The frames after the map's load that are its own: it draws itself whole and settles.
    static constexpr int kFramesFirst = 30;

private:
    void plan();
    int waited_ = 0, levelsRead_ = 0;
    bool started_ = false, done_ = false;
    std::vector<PanelPlay::OpeningText> texts_; // still to make, the next last
    std::vector<int> levels_;                    // still to read, the next first
    std::vector<int> shown_;                     // the levels whose texts are made
    bool textsPlanned_ = false, levelTextsPlanned_ = false;
    int stage_ = 0; // of the next text: its layout, then its pictures
};

} // namespace game
