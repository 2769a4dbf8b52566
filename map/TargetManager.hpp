#pragma once
// The play panel's preview of the chosen level's goals, read from the level's
// own file, so it always shows what the level asks: up to six pictures with
// their counts, laid out evenly over the slot row, under the heading
// "TARGET", or "WEAPON" on a boss level. A level without a file (not in the
// game yet, or a number past the last level) shows no targets.
//
// The preview is rebuilt within six frames after an opener sets
// Commondata::isGotoPlayPanel, and consumes the flag. Once the panel has
// grown to its size, the level's file is read ahead (a part a frame) for the
// level's scene, so that its load parses nothing.
#include <array>
#include <string>
#include <vector>

#include "level/LevelTargets.hpp"
#include "platform/core/Component.hpp"

namespace engine {
class Label;
class UISprite;
} // namespace engine

namespace game {

class TargetManager : public engine::Component {
public:
    struct TargetData {
        int targetType = 0; // 1 collect targets, 2 boss level
        int pieceNumbers = 0;
        TargetRows rows;    // [target kind, colour slot or index, count] per item
    };

    std::array<engine::Ref<engine::SceneObject>, 6> TargetGroup;
    std::array<engine::Ref<engine::Label>, 6> TargetTypeUILabel;
    // The pictures of the target kinds 1..12 (by colour slot where a kind has several).
    std::array<std::string, 13> skinSet;
    std::array<std::vector<std::string>, 13> skin;
    engine::Ref<engine::Label> TargetName;
    float distance = 0;
    engine::Vec3 startTargetAniPos{}, endTargetAniPos{};
    TargetData tarData;

    void start() override;
    void update() override;

    void splitData();
    void InitTarget();
    void ClearTarget();
    void ClearData();
    void adjustPos();
    void setLevelTarget();

    std::string pictureOf(int kind, int index) const;
    // What each count label shows for the level's goals, when they are read
    // already (see keptTargetRows); nothing otherwise.
    std::vector<std::string> countTexts(int level) const;

    // Frames after a rebuild before the level's file is read ahead: the panel's grow and its bar's slide.
    static constexpr int kReadAheadAfterFrames = 24;

private:
    void rebuild();
    static TargetData dataOf(const TargetRows& rows, int level);
    static std::string countText(const TargetData& data, size_t i);
    void readAhead();
    bool measured_ = false;
    int aheadLevel_ = 0, aheadWait_ = 0; // the level whose file is read ahead, 0 when none
};

} // namespace game
