// The tutorial table, written as one row per step and expanded into the
// fixed-size tables at start-up.
#include "tutorial/GuideTypeData.hpp"

#include <vector>

namespace game {

namespace {

// One row of the tutorial table. The five tables below are indexed straight from level and step
// with no range check, so a row must keep level within 1 to kLevels and step within 0 to kSteps -
// 1.
struct Step {
    // Counted from 1 here, while the tables are indexed from 0: level 1 lands at index 0 and level
    // 62 at index 61, the last one.
    int level; // level number
    // Counted from 0 and without gaps within a level, because the step count is taken from the
    // highest number. A skipped number would still count as a step, with no cells, no swap and the
    // filler text.
    int step;
    // Board cells as {x, y}. At most kPoints of them reach the table; further ones are dropped
    // silently.
    std::vector<std::array<int, 2>> raised;
    // In each row that has a swap, the two cells are neighbours and both also appear in raised.
    // Keep that when editing a row, so the cells to swap stand above the overlay.
    std::array<int, 4> swap; // x1, y1, x2, y2; -1 for none
    const char* text;
};

// Keeping the rows inside a function means they are built on the first call, so they exist before
// the first table initialiser loops over them.
const std::vector<Step>& steps() {
    static const std::vector<Step> table = {
        {1, 0, {{2, 2}, {3, 2}, {4, 2}, {3, 3}}, {3, 3, 3, 2}, "Drag the blue candy down to make a match of 3."},
        {1, 1, {{6, 4}, {6, 5}, {6, 6}, {5, 5}}, {5, 5, 6, 5}, "Good job! keep matching 3 candies to collect them!"},
        {2, 0, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {3, 6}}, {3, 5, 3, 6}, "Now Let us try matching 4 of the same candies in one row and see what happens!"},
        // The greens of level 2 stand one row lower than the row of four leaves
        // them (so that no refill completes the column early): the column
        // raised is the one the striped candy is swapped into.
        {2, 1, {{2, 4}, {2, 5}, {2, 6}, {3, 5}}, {2, 5, 3, 5}, "Greate! Now trigger it by matching with the same color again."},
        {3, 0, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {3, 3}}, {3, 3, 4, 3}, "Try to match 4 of the same candies in one column and see what happens!"},
        {3, 1, {{4, 2}, {5, 2}, {6, 2}, {7, 2}}, {4, 2, 5, 2}, "Perfect! Now match it with the same candy again and watch what it does."},
        {4, 0, {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {6, 6}, {6, 7}}, {5, 5, 6, 5}, "Now try to make an L shaped match!"},
        {4, 1, {{6, 2}, {6, 3}, {6, 4}, {6, 5}}, {6, 5, 6, 4}, "Looks amazing? Let us trigger it in a match for more happiness!"},
        {7, 0, {{3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {5, 7}}, {5, 6, 5, 7}, "Match 5 candies to make a very special candy!"},
        {7, 1, {{5, 6}, {5, 5}}, {5, 5, 5, 6}, "Swap the Rainbow candy with any candy to gather all of that candy!"},
        {8, 0, {}, {-1, -1, -1, -1}, "Oh no! it is the greedy tiger!"},
        {8, 1, {}, {-1, -1, -1, -1}, "Match brown or purple candy to defeat this greedy tiger!"},
        {8, 2, {{3, 3}, {4, 3}, {5, 3}, {4, 2}}, {4, 2, 4, 3}, "Let us do it! Make a match with purple candies."},
        {9, 0, {{5, 3}, {6, 3}, {7, 3}, {7, 4}}, {7, 3, 7, 4}, "Make a match to remove the ice on candies!"},
        {10, 0, {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {6, 3}, {7, 3}}, {5, 2, 5, 3}, "I will show you the ultimate skills!Now make an L-shape match for a special candy."},
        {10, 1, {{5, 3}, {6, 3}}, {5, 3, 6, 3}, "Now swap 2 special candies and see what happens!"},
        {10, 2, {}, {-1, -1, -1, -1}, "And any 2 special candies can be swapped!"},
        {12, 0, {{3, 2}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}, {3, 2, 4, 2}, "Make a match next to the monster to hurt it!"},
        {12, 1, {{3, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}, {3, 4, 4, 4}, "Hurt the monster again to destroy it!"},
        {15, 0, {{1, 9}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}, {-1, -1, -1, -1}, "Drop the Cream to the bottom for collection!"},
        {15, 1, {{2, 2}, {3, 1}, {3, 2}, {3, 3}}, {2, 2, 3, 2}, "For dropping it down,Let us make a match."},
        {15, 2, {{3, 2}, {4, 2}, {5, 2}, {5, 3}}, {5, 2, 5, 3}, "Then make another match..."},
        {18, 0, {{3, 2}, {4, 2}, {5, 2}, {4, 3}}, {4, 2, 4, 3}, "Some wafers are covered by candies.Make matching on them for collection!"},
        {23, 0, {{4, 1}}, {-1, -1, -1, -1}, "Notice the monster!It will climb up one grid after you every match."},
        {23, 1, {{4, 1}, {4, 2}, {5, 4}, {6, 4}, {7, 4}, {7, 5}}, {7, 4, 7, 5}, "Now make a match and see what the monster acts."},
        {23, 2, {{4, 1}, {4, 2}}, {-1, -1, -1, -1}, "You see? It climbs up after the match! DO NOT let it reach the top of the board,or game over!"},
        {23, 3, {{4, 2}, {4, 3}, {4, 4}, {5, 3}}, {4, 3, 5, 3}, "Let us use a match to destroy the monster!"},
        {27, 0, {}, {-1, -1, -1, -1}, "Ahh.lollipop!! Make a match next to a lollipop to collect it!"},
        {27, 1, {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}, {5, 6}}, {5, 5, 5, 6}, "Try to make a match next the lollipop!"},
        {34, 0, {{4, 4}, {5, 4}, {6, 4}, {5, 3}}, {5, 3, 5, 4}, "We use 3 strawberries to make a bottle of strawberry sauce!"},
        {34, 1, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}, {5, 3, 5, 4}, "Good Job!Now let us collect these strawberry sauce!"},
        {39, 0, {{4, 4}, {4, 5}, {4, 6}, {5, 5}, {5, 1}, {5, 2}}, {4, 5, 5, 5}, "The chocolate will spread itself after every match."},
        {39, 1, {{4, 3}, {5, 3}, {6, 3}, {5, 1}, {5, 2}, {5, 4}}, {5, 3, 5, 4}, "Make a match next to the chocolate to destroy it!"},
        {44, 0, {{4, 5}, {5, 5}, {6, 5}, {5, 4}, {5, 6}}, {5, 5, 5, 6}, "Make a match next to the plant to help it growing!"},
        {44, 1, {{3, 6}, {4, 4}, {4, 5}, {4, 6}, {5, 4}}, {3, 6, 4, 6}, "Perfect! Let us do it again to make it blinking!"},
        {44, 2, {{5, 4}, {6, 4}, {7, 4}, {8, 4}, {7, 5}}, {7, 4, 7, 5}, "Make the third matching to collect the tree!"},
        {50, 0, {{1, 1}, {1, 2}, {5, 1}, {5, 2}, {9, 1}, {9, 2}, {5, 7}, {6, 7}, {7, 7}, {5, 8}}, {5, 7, 5, 8}, "The vines will grow up and wrap candies after every match!"},
        {50, 1, {{7, 3}, {8, 3}, {9, 1}, {9, 2}, {9, 3}, {9, 4}}, {9, 3, 9, 4}, "Make a match next to the vine to push it down!"},
        {62, 0, {{3, 5}, {3, 6}, {5, 1}}, {3, 5, 3, 6}, "This is a bomb. The number will become smaller after every match."},
        {62, 1, {{5, 3}, {5, 4}, {5, 1}, {5, 2}}, {5, 3, 5, 4}, "Match the bomb within a limited number of steps, otherwise it will explode."},
    };
    return table;
}

// Gives an array with v in each slot. The array starts out uninitialised for plain types such as
// int, so the fill has to come before any read.
template <class T>
T filled(typename T::value_type v) {
    T t;
    t.fill(v);
    return t;
}

} // namespace

// A level with several rows is simply set several times to the same value. Each row yields
// Guide_gameLayer, so a level has a guide exactly when it has at least one row.
const std::array<GuideType, GuideTypeData::kLevels> GuideTypeData::level_have_guide = [] {
    auto t = filled<std::array<GuideType, kLevels>>(GuideType::Guide_null);
    for (const Step& s : steps()) t[size_t(s.level - 1)] = GuideType::Guide_gameLayer;
    return t;
}();

// Number of steps per level, found as the highest step plus one, so the order of the rows does not
// matter. Level 23 has steps 0 to 3 and gets 4; a level without rows keeps 0.
const std::array<int, GuideTypeData::kLevels> GuideTypeData::guidegamelnewplay_num = [] {
    auto t = filled<std::array<int, kLevels>>(0);
    for (const Step& s : steps())
        if (s.step + 1 > t[size_t(s.level - 1)]) t[size_t(s.level - 1)] = s.step + 1;
    return t;
}();

const std::array<std::array<std::array<std::array<int, 2>, GuideTypeData::kPoints>, GuideTypeData::kSteps>, GuideTypeData::kLevels>
    GuideTypeData::guidegamelnewplay_point = [] {
        std::array<std::array<std::array<std::array<int, 2>, kPoints>, kSteps>, kLevels> t;
        // The array has no initial values, so each slot is set to -1 before the rows are copied
        // in; the untouched slots then mark the end of a list.
        for (auto& level : t)
            for (auto& step : level)
                for (auto& p : step) p = {-1, -1};
        // Level 7 step 1 raises two cells, so slots 0 and 1 are filled and the -1 in slot 2 ends
        // the list. Level 50 step 0 fills all ten slots and leaves no end mark, so a reader must
        // also stop at kPoints.
        for (const Step& s : steps())
            for (size_t i = 0; i < s.raised.size() && i < size_t(kPoints); ++i) t[size_t(s.level - 1)][size_t(s.step)][i] = s.raised[i];
        return t;
    }();

const std::array<std::array<std::array<std::array<int, 2>, 2>, GuideTypeData::kSteps>, GuideTypeData::kLevels>
    GuideTypeData::guidegamelnewplay_exchangepoint = [] {
        std::array<std::array<std::array<std::array<int, 2>, 2>, kSteps>, kLevels> t;
        for (auto& level : t)
            for (auto& step : level) step = {{{-1, -1}, {-1, -1}}};
        // Splits the flat x1, y1, x2, y2 into two cells: 3, 3, 3, 2 of level 1 step 0 becomes {3,
        // 3} and {3, 2}. A row without a swap writes -1 four times, the same as a slot without a
        // row.
        for (const Step& s : steps())
            t[size_t(s.level - 1)][size_t(s.step)] = {{{s.swap[0], s.swap[1]}, {s.swap[2], s.swap[3]}}};
        return t;
    }();

const std::array<std::array<std::array<std::string, 1>, GuideTypeData::kSteps>, GuideTypeData::kLevels>
    GuideTypeData::guidegamelnewplay_label = [] {
        std::array<std::array<std::array<std::string, 1>, kSteps>, kLevels> t;
        // Slots without a row hold "A" rather than an empty string, so the text cannot tell
        // whether a step exists; guidegamelnewplay_num can.
        for (auto& level : t)
            for (auto& step : level) step = {"A"};
        for (const Step& s : steps()) t[size_t(s.level - 1)][size_t(s.step)] = {s.text};
        return t;
    }();

// Not built from the rows above. A text is known only by its position, so reordering them changes
// what an index means.
const std::array<std::string, 3> GuideTypeData::guideselectl_label = {
    "You have a free spin today ! Good luck!", "You have completed a star mission!",
    "You have completed a candy mission today!"};

} // namespace game
