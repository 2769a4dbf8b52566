#pragma once
// The fixed tutorial tables of levels 1 to 62, indexed by level index
// (level number - 1) and step. A raised-cell list ends at its first -1
// entry; a swap with any -1 means the step has no swap and shows the next
// button. Entries of levels without a tutorial stay -1 / empty.
#include <array>
#include <string>

namespace game {

enum class GuideType { Guide_null = 0, Guide_selectLayer = 1, Guide_gameLayer = 2, Guide_gameLayerProperty = 3 };

class GuideTypeData {
public:
    static constexpr int kLevels = 62;
    static constexpr int kSteps = 4;
    static constexpr int kPoints = 10;

    static const std::array<GuideType, kLevels> level_have_guide;
    static const std::array<int, kLevels> guidegamelnewplay_num;
    // [level][step][point][x or y]
    static const std::array<std::array<std::array<std::array<int, 2>, kPoints>, kSteps>, kLevels> guidegamelnewplay_point;
    // [level][step][first or second cell][x or y]
    static const std::array<std::array<std::array<std::array<int, 2>, 2>, kSteps>, kLevels> guidegamelnewplay_exchangepoint;
    static const std::array<std::array<std::array<std::string, 1>, kSteps>, kLevels> guidegamelnewplay_label;
    static const std::array<std::string, 3> guideselectl_label;
};

} // namespace game
