/*
 * Turns the stored level number into a row of pictures and counts. A rebuild runs in a fixed
 * order: splitData() fills tarData from the level's file, ClearTarget() hides the slots, and
 * InitTarget() shows and spaces the ones needed. Between rebuilds, update() spends its frames on
 * reading the same file ahead. The static helpers dataOf() and countText() hold the rules on
 * goals, so the panel and countTexts() agree.
 */
#include "map/TargetManager.hpp"

#include <algorithm>
#include <tuple>

#include "level/LevelFile.hpp"
#include "map/FrontKit.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/l10n/Localize.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

namespace game {

void TargetManager::start() {
    // The row's ends are measured once, before adjustPos() first moves a slot; measured later,
    // they would be the positions of the last layout and the row would shrink.
    if (TargetGroup[0] && TargetGroup[5]) {
        startTargetAniPos = TargetGroup[0]->transform().localPosition();
        endTargetAniPos = TargetGroup[5]->transform().localPosition();
        distance = std::abs(startTargetAniPos.x - endTargetAniPos.x);
        measured_ = true;
    }
    splitData();
    ClearTarget();
    InitTarget();
}

void TargetManager::update() {
    // The frame that rebuilds does no reading ahead; the other frames do.
    if (engine::Time::frameCount() % 6 != 0 || !Commondata::isGotoPlayPanel) return readAhead();
    rebuild();
}

void TargetManager::readAhead() {
    // With a wait of 24, the next 24 calls only count down and the 25th starts reading. The level
    // is kept until prepareLevelFile() returns true, so the work goes on over as many frames as it
    // takes.
    if (aheadLevel_ == 0 || aheadWait_-- > 0) return;
    if (prepareLevelFile(front::levelFile(aheadLevel_))) aheadLevel_ = 0;
}

void TargetManager::setLevelTarget() {
    // Lets a caller rebuild at once instead of waiting for the sixth frame; with the flag already
    // consumed it does nothing.
    if (Commondata::isGotoPlayPanel) rebuild();
}

void TargetManager::rebuild() {
    Commondata::isGotoPlayPanel = false;
    splitData();
    // InitTarget() only switches slots on, so without this step going from four goals to two would
    // leave the last two slots showing.
    ClearTarget();
    InitTarget();
}

void TargetManager::ClearData() {
    tarData.targetType = 0;
    tarData.pieceNumbers = 0;
    tarData.rows.clear();
}

void TargetManager::splitData() {
    ClearData();
    const GameDataManager* hub = GameDataManager::Instance.get();
    const int level = hub ? hub->getLevelNumber() : 0;
    // A read still pending for an earlier level is dropped here, even when the new level turns out
    // to have no targets.
    aheadLevel_ = 0;
    if (!front::levelAvailable(level)) return;
    const auto rows = targetRowsOfFile(front::levelFile(level), level);
    if (!rows) return;
    aheadLevel_ = level;
    aheadWait_ = kReadAheadAfterFrames;
    tarData = dataOf(*rows, level);
}

TargetManager::TargetData TargetManager::dataOf(const TargetRows& rows, int level) {
    TargetData d;
    d.rows = rows;
    constexpr size_t slots = std::tuple_size_v<decltype(TargetGroup)>;
    // Rows beyond the six slots are cut, since later loops use the row number as an index into
    // TargetGroup.
    if (d.rows.size() > slots) d.rows.resize(slots);
    d.pieceNumbers = int(d.rows.size());
    // The levels whose map button shows the boss look face a boss or the
    // bear there, and their panel names the fight rather than a count.
    const auto& weapon = GameData::weaponLevel;
    d.targetType = std::find(weapon.begin(), weapon.end(), level) != weapon.end() ? 2 : 1;
    return d;
}

std::string TargetManager::countText(const TargetData& d, size_t i) {
    const auto [kind, index, count] = d.rows[i];
    // A boss has no count to reach, and a fight's row names what the
    // player fights with, not how many: its counts stay blank.
    const bool counted = count > 0 && kind != 5 && d.targetType != 2;
    return counted ? "x " + std::to_string(count) : "";
}

// Works on a local TargetData, so asking about another level leaves the panel's own tarData
// untouched.
std::vector<std::string> TargetManager::countTexts(int level) const {
    std::vector<std::string> out;
    if (!front::levelAvailable(level)) return out;
    const auto rows = keptTargetRows(front::levelFile(level), level);
    if (!rows) return out;
    const TargetData d = dataOf(*rows, level);
    for (size_t i = 0; i < d.rows.size(); ++i) out.push_back(countText(d, i));
    return out;
}

std::string TargetManager::pictureOf(int kind, int index) const {
    if (kind < 1 || kind > 12) return {};
    const auto& names = skin[size_t(kind)];
    if (names.empty()) return {};
    // An index outside the list falls back to the first picture: with five names, index 7 gives
    // names[0].
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : names[0];
}

void TargetManager::InitTarget() {
    if (tarData.pieceNumbers == 0) return; // a level without a file shows no targets
    if (TargetName)
        if (auto* term = TargetName->getComponent<engine::Localize>()) {
            if (tarData.targetType == 1) term->setTerm("TARGET");
            else if (tarData.targetType == 2) term->setTerm("WEAPON");
            else engine::Log::error("targetType config error");
        }
    for (int i = 0; i < tarData.pieceNumbers; ++i) {
        const auto [kind, index, count] = tarData.rows[size_t(i)];
        engine::SceneObject* slot = TargetGroup[size_t(i)].get();
        if (!slot) continue;
        slot->setActive(true);
        // Slot 0 holds its picture in a child named "bg", slot 3 in "bg 3".
        engine::SceneObject* picture = slot->findChild(i == 0 ? "bg" : "bg " + std::to_string(i));
        if (auto* s = picture ? picture->getComponent<engine::UISprite>() : nullptr) s->setSprite(skinSet[size_t(kind)], pictureOf(kind, index));
        if (TargetTypeUILabel[size_t(i)]) TargetTypeUILabel[size_t(i)]->setText(countText(tarData, size_t(i)));
    }
    adjustPos();
}

void TargetManager::ClearTarget() {
    for (auto& slot : TargetGroup) front::show(slot, false);
}

void TargetManager::adjustPos() {
    const int n = tarData.pieceNumbers;
    if (!measured_ || n <= 0) return;
    // The span is cut into n equal parts and each item stands in the middle of its part. With a
    // start x of 0 and a distance of 600, two items stand at 150 and 450, three at 100, 300 and
    // 500.
    for (int i = 0; i < n; ++i)
        if (TargetGroup[size_t(i)])
            TargetGroup[size_t(i)]->transform().setLocalPosition(
                {startTargetAniPos.x + distance * float(2 * i + 1) / float(2 * n), startTargetAniPos.y, startTargetAniPos.z});
}

} // namespace game
