#include "map/PlayPanelAhead.hpp"

#include <algorithm>

#include "level/LevelTargets.hpp"
#include "map/FrontKit.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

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
    if (panel) {
        std::vector<int> shown(levels_.begin(), levels_.begin() + std::min<size_t>(2, levels_.size()));
        texts_ = panel->openingTexts(shown);
        std::reverse(texts_.begin(), texts_.end());
    }
}

void PlayPanelAhead::update() {
    if (done_ || waited_++ < kFramesFirst) return;
    // A frame that opens a panel, drags the map or loads sprite sets ahead has work enough of its own.
    if (GameData::isPanelOpen || MapMoveEvent::isDragging()) return;
    if (engine::Graphics::get().sprites().preloading()) return;
    if (!started_) return plan();
    if (!texts_.empty()) {
        const PanelPlay::OpeningText& t = texts_.back();
        if (const engine::Label* label = t.label.get()) label->prepare(t.text, {t.scale, t.closedScale});
        texts_.pop_back();
        return;
    }
    if (levels_.empty()) {
        done_ = true;
        setEnabled(false);
        return;
    }
    const int n = levels_.front();
    if (prepareTargetRows(front::levelFile(n), n)) levels_.erase(levels_.begin());
}

} // namespace game
