#include "map/PlayPanelAhead.hpp"

#include <algorithm>

#include "level/LevelTargets.hpp"
#include "map/FrontKit.hpp"
#include "map/MapMoveEvent.hpp"
#include "map/MapView3D.hpp"
#include "map/PanelPlay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

bool mapFreeForWorkAhead() {
    // A frame whose end replaces the map has its new scene to build, and what it made ahead would go with the map.
    // The play panel sets the open-panel flag only once its level button's pop is over, and Escape clears
    // it as the panel starts to slide out: both stretches are the panel's too.
    return !GameData::isPanelOpen && !Commondata::isGotoPlayPanel && !PanelPlay::shown() && !MapMoveEvent::isDragging() &&
           !MapMoveEvent::movedLately() &&
           !MapView3D::movedLately() &&
           !engine::Graphics::get().sprites().preloading() && !engine::Engine::get().sceneChangesAtFrameEnd();
}

void PlayPanelAhead::plan() {
    started_ = true;
    // The tables load with the first lookup: the panel's heading is the map's first localised text.
    engine::Localization::has("TARGET");
    const GameDataManager* hub = GameDataManager::Instance.get();
    const int stored = hub ? hub->getLevelNumber() : 0, newest = hub ? hub->getCurrentLevelNum() : 0;
    auto add = [this](int n) {
        if (front::levelAvailable(n) && std::find(levels_.begin(), levels_.end(), n) == levels_.end()) levels_.push_back(n);
    };
    add(stored);
    for (int n = newest; n >= 1; --n) add(n);
    shown_.assign(levels_.begin(), levels_.begin() + std::min<size_t>(2, levels_.size()));
}

void PlayPanelAhead::update() {
    if (done_ || waited_++ < kFramesFirst) return;
    if (!mapFreeForWorkAhead()) return;
    if (!started_) return plan();
    // The texts once the goals of the levels they show are read (their counts are texts too).
    const auto unread = [this](int n) { return std::find(levels_.begin(), levels_.end(), n) != levels_.end(); };
    if (!textsPlanned_ && std::none_of(shown_.begin(), shown_.end(), unread)) {
        // Setting the panel's texts on those levels takes a frame of its own.
        textsPlanned_ = true;
        if (panel) texts_ = panel->openingTexts(shown_);
        std::reverse(texts_.begin(), texts_.end());
        return;
    }
    // Past the panel's own texts and the nearest levels' goals, the rest waits for the other work ahead.
    const bool othersWork = textsPlanned_ && texts_.empty() && othersAhead && othersAhead();
    if (textsPlanned_ && texts_.empty() && !othersWork && !levelTextsPlanned_) {
        levelTextsPlanned_ = true;
        if (levelTexts) texts_ = levelTexts();
        std::reverse(texts_.begin(), texts_.end());
    }
    if (!texts_.empty()) {
        // A text's layout, then each of its pictures (at the screen's size,
        // the opening's, the closing's) a frame of its own: a font's first
        // text at a size is slow to shape, and every size a picture is made
        // at runs the font's hinting anew (a font readied at that size
        // first, in a frame before the picture's).
        const PanelPlay::OpeningText& t = texts_.back();
        const engine::Label* label = t.label.get();
        const float scales[] = {1, t.scale, t.closedScale};
        // The layout a step a frame: a font readied at a size, the text measured at one.
        if (label && stage_ == 0 && !label->layOutStep(t.text)) return;
        if (label && stage_ > 0 && !label->pictureSizesReady(t.text, {scales[stage_ - 1]}))
            return label->readyPictureSize(t.text, {scales[stage_ - 1]});
        if (label && stage_ > 0) label->prepare(t.text, {scales[stage_ - 1]});
        // A size met before makes nothing: its frame goes to the next.
        do ++stage_;
        while (stage_ <= 3 && std::find(scales, scales + stage_ - 1, scales[stage_ - 1]) != scales + stage_ - 1);
        if (stage_ > 3) stage_ = 0, texts_.pop_back();
        return;
    }
    if (othersWork && levelsRead_ >= kLevelsFirst) return;
    if (levels_.empty()) {
        if (!levelTextsPlanned_) return;
        done_ = true;
        setEnabled(false);
        return;
    }
    const int n = levels_.front();
    if (prepareTargetRows(front::levelFile(n), n)) levels_.erase(levels_.begin()), ++levelsRead_;
}

} // namespace game
