// The level editor's operations on the layout arrays: set or rotate a cell's
// panel, layers, piece and colour and the walls, delete a row or a column,
// frame the layout with border cells and shape their borders, reset parts.
#include <algorithm>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "board/PanelDefinition.hpp"
#include "board/SubPanelDefinition.hpp"

namespace game {

namespace {

constexpr int kBorder = 1; // the border cell kind on the panel holder

bool inside(const std::vector<int>& a, int position) { return position >= 0 && size_t(position) < a.size(); }

// A kind outside the list and an empty place in the list both give strength 0.
template <class T>
int defaultOf(const std::vector<T*>& kinds, int kind) {
    return kind >= 0 && size_t(kind) < kinds.size() && kinds[size_t(kind)] ? kinds[size_t(kind)]->defaultStrength : 0;
}

} // namespace

// The remainder keeps the sign of a negative sum, hence the extra test. With count 5, 4 + 1 wraps
// to 0 and 0 - 1 gives 4, but 1 - 3 also gives 4, not 3. An empty kind list gives 0 and avoids a
// remainder by zero.
int BoardLayout::rotate(int value, int val, int count) {
    if (count <= 0) return 0;
    const int r = (value + val) % count;
    return r < 0 ? count - 1 : r;
}

// The strength is set again after the kind changes, so a strength given earlier, such as a border
// shape from ChangeStrength, is lost.
void BoardLayout::togglePanel(int position, int val) {
    if (!inside(panelArray, position)) return;
    panelArray[size_t(position)] = rotate(panelArray[size_t(position)], val, int(panelScripts.size()));
    setDefaultStrength(position);
}

// `val` is stored as given, without wrapping; a value outside the kind list gets strength 0.
void BoardLayout::setPanel(int position, int val) {
    if (!inside(panelArray, position)) return;
    panelArray[size_t(position)] = val;
    setDefaultStrength(position);
}

// Changes a layer that exists already; a layer number past the end of the list is ignored, so this
// cannot add one.
void BoardLayout::toggleMultiPanel(int position, int val, int arrayNum) {
    if (position < 0 || size_t(position) >= multiPanelArray.size()) return;
    std::vector<int>& layers = multiPanelArray[size_t(position)].panelArray;
    if (!inside(layers, arrayNum)) return;
    layers[size_t(arrayNum)] = rotate(layers[size_t(arrayNum)], val, int(panelScripts.size()));
    setDefaultStrengthMultiPanel(position, arrayNum);
}

void BoardLayout::setMultiPanel(int position, int val, int arrayNum) {
    if (position < 0 || size_t(position) >= multiPanelArray.size()) return;
    std::vector<int>& layers = multiPanelArray[size_t(position)].panelArray;
    if (!inside(layers, arrayNum)) return;
    layers[size_t(arrayNum)] = val;
    setDefaultStrengthMultiPanel(position, arrayNum);
}

void BoardLayout::setDefaultStrengthMultiPanel(int position, int arrayNum) {
    if (position < 0 || size_t(position) >= multiPanelArray.size()) return;
    MultiPanelArray& m = multiPanelArray[size_t(position)];
    if (!inside(m.panelArray, arrayNum)) return;
    // The strength list may be shorter than the layer list. It is grown with zeros before the
    // write, so the index below is valid and the other layers keep their strengths.
    if (m.pStrength.size() < m.panelArray.size()) m.pStrength.resize(m.panelArray.size(), 0);
    m.pStrength[size_t(arrayNum)] = defaultOf(panelScripts, m.panelArray[size_t(arrayNum)]);
}

void BoardLayout::togglePiece(int position, int val) {
    if (!inside(pieceArray, position)) return;
    pieceArray[size_t(position)] = rotate(pieceArray[size_t(position)], val, int(pieceScripts.size()));
}

void BoardLayout::setPiece(int position, int val) {
    if (inside(pieceArray, position)) pieceArray[size_t(position)] = val;
}

// The count is one more than the active colours because 0 stands for "no fixed colour". With 5
// colours the values run from 0 to 5, and 5 + 1 returns to 0. The colour count comes from the
// manager, so without one nothing changes.
void BoardLayout::toggleColor(int position, int val) {
    if (!inside(colorArray, position) || !gm) return;
    colorArray[size_t(position)] = rotate(colorArray[size_t(position)], val, gm->NumOfActiveType + 1);
}

// The arrays come in as arguments so that the three wall sets share this. The strength array grows
// to the length of the kinds when it is shorter.
void BoardLayout::setDefaultStrengthSubPanel(int position, const std::vector<int>& subPanelArray, std::vector<int>& strengthArray) {
    if (!inside(subPanelArray, position)) return;
    if (strengthArray.size() < subPanelArray.size()) strengthArray.resize(subPanelArray.size(), 0);
    strengthArray[size_t(position)] = defaultOf(subPanelScripts, subPanelArray[size_t(position)]);
}

// One wall array and its strengths: rotate or set the kind, then its default strength.
void BoardLayout::editWall(std::vector<int>& kinds, std::vector<int>& strengths, int position, int val, bool toggle) {
    if (!inside(kinds, position)) return;
    int& k = kinds[size_t(position)];
    // The new kind goes into the array through the reference before the next call, which reads it
    // back from there to find the strength.
    k = toggle ? rotate(k, val, int(subPanelScripts.size())) : val;
    setDefaultStrengthSubPanel(position, kinds, strengths);
}

void BoardLayout::toggleSubPanelTB(int position, int val) { editWall(subPanelTBArray, spTBStrength, position, val, true); }
void BoardLayout::setSubPanelTB(int position, int val) { editWall(subPanelTBArray, spTBStrength, position, val, false); }
void BoardLayout::toggleSubPanelLR(int position, int val) { editWall(subPanelLRArray, spLRStrength, position, val, true); }
void BoardLayout::setSubPanelLR(int position, int val) { editWall(subPanelLRArray, spLRStrength, position, val, false); }
void BoardLayout::toggleSubPanelLRAlt(int position, int val) {
    editWall(subPanelLRAltArray, spLRAltStrength, position, val, true);
}
void BoardLayout::setSubPanelLRAlt(int position, int val) {
    editWall(subPanelLRAltArray, spLRAltStrength, position, val, false);
}

// Each cell rotates from its own kind, so cells that differ go on differing. Layer lists are not
// touched.
void BoardLayout::clickAll(int val) {
    for (int p = 0; p < int(panelArray.size()); ++p) togglePanel(p, val);
}

namespace {

// The five cell arrays the row and column operations move together.
struct CellArrays {
    // The members are references: passing the struct by value still reads and writes the layout's
    // own arrays.
    std::vector<int>& panel;
    std::vector<int>& piece;
    std::vector<int>& colour;
    std::vector<BoardLayout::MultiPanelArray>& layers;
    std::vector<int>& strength;
};

// The cell arrays may differ in length. A missing entry reads as 0, or as an empty layer list, so
// the callers can walk all five with one index.
template <class V>
typename V::value_type entry(const V& v, size_t i) {
    return i < v.size() ? v[i] : typename V::value_type{};
}

// Keeps the entries `keep` says, in order, at the front; the tail keeps its old values.
void compact(CellArrays a, const std::vector<bool>& drop) {
    // The kept entries are gathered in separate lists first and written back afterwards. With
    // width 3 and entries 1 2 3 4 5 6, dropping the first row leaves 4 5 6 4 5 6.
    std::vector<int> panel, piece, colour, strength;
    std::vector<BoardLayout::MultiPanelArray> layers;
    for (size_t i = 0; i < drop.size(); ++i) {
        if (drop[i]) continue;
        panel.push_back(entry(a.panel, i));
        piece.push_back(entry(a.piece, i));
        colour.push_back(entry(a.colour, i));
        layers.push_back(entry(a.layers, i));
        strength.push_back(entry(a.strength, i));
    }
    auto copyFront = [](auto& to, const auto& from) {
        // Stops at the shorter of the two, so no array changes its length and one that was short
        // stays short.
        for (size_t i = 0; i < from.size() && i < to.size(); ++i) to[i] = from[i];
    };
    copyFront(a.panel, panel);
    copyFront(a.piece, piece);
    copyFront(a.colour, colour);
    copyFront(a.layers, layers);
    copyFront(a.strength, strength);
}

} // namespace

// Does nothing for a row outside the board or when one row is left, so the height never falls
// below 1 here.
void BoardLayout::deleteRow() {
    if (!gm || rowToDelete < 1 || rowToDelete > gm->boardHeight || gm->boardHeight <= 1) return;
    const int w = gm->boardWidth;
    std::vector<bool> drop(panelArray.size(), false);
    // Row 2 on a board 9 wide covers entries 9 to 17.
    for (int i = w * (rowToDelete - 1); i < w * rowToDelete && size_t(i) < drop.size(); ++i) drop[size_t(i)] = true;
    compact({panelArray, pieceArray, colorArray, multiPanelArray, pStrength}, drop);
    // The arrays keep their length; the smaller height is what puts the old entries at the tail
    // out of use.
    gm->boardHeight -= 1;
}

void BoardLayout::deleteColumn() {
    if (!gm || columnToDelete < 1 || columnToDelete > gm->boardWidth || gm->boardWidth <= 1) return;
    const int w = gm->boardWidth;
    std::vector<bool> drop(panelArray.size(), false);
    // Steps one row at a time: column 2 of a board 4 wide and 3 high drops entries 1, 5 and 9. The
    // bound by board size leaves alone a tail that an earlier deletion left behind.
    for (size_t i = size_t(columnToDelete - 1); i < drop.size() && i < size_t(w * gm->boardHeight); i += size_t(w)) drop[i] = true;
    compact({panelArray, pieceArray, colorArray, multiPanelArray, pStrength}, drop);
    // With one entry gone from each row, the kept entries fit the narrower width: the start of the
    // second row moves from entry 4 to entry 3 when the width goes from 4 to 3.
    gm->boardWidth -= 1;
}

namespace {

// A row or column of border cells: panel 1, piece 0, colour 0, strength 0, no layer list.
struct NewArrays {
    std::vector<int> panel, piece, colour, strength;
    std::vector<BoardLayout::MultiPanelArray> layers;
    // Adds one entry to each of the five lists, as copy does, so one index means the same cell in
    // all of them.
    void border() {
        panel.push_back(kBorder);
        piece.push_back(0);
        colour.push_back(0);
        strength.push_back(0);
        layers.push_back({});
    }
    void copy(const CellArrays& a, size_t i) {
        panel.push_back(entry(a.panel, i));
        piece.push_back(entry(a.piece, i));
        colour.push_back(entry(a.colour, i));
        strength.push_back(entry(a.strength, i));
        layers.push_back(entry(a.layers, i));
    }
    // Replaces the arrays whole, length included, unlike compact, because framing makes the board
    // larger.
    void into(CellArrays a) {
        a.panel = panel;
        a.piece = piece;
        a.colour = colour;
        a.strength = strength;
        a.layers = layers;
    }
};

} // namespace

// A border row is added only on a side whose edge row has a cell that is not a border, so a second
// call adds nothing. Only panelArray is tested here; a border that exists just as a layer does not
// count.
void BoardLayout::frameWithBorderRows() {
    if (!gm) return;
    const int w = gm->boardWidth, h = gm->boardHeight;
    bool top = false, bottom = false;
    for (int x = 0; x < w; ++x) {
        top = top || entry(panelArray, size_t(x)) != kBorder;
        bottom = bottom || entry(panelArray, size_t((h - 1) * w + x)) != kBorder;
    }
    if (!top && !bottom) return;
    const CellArrays old{panelArray, pieceArray, colorArray, multiPanelArray, pStrength};
    NewArrays n;
    // The top row comes first in the arrays, so its border cells must go in before the old
    // entries. A board 3 wide and 2 high framed on both sides grows from 6 to 12 entries.
    if (top)
        for (int x = 0; x < w; ++x) n.border();
    // Copies exactly the cells of the current board, so a tail left by an earlier deletion is
    // dropped and the bottom border lands directly after the last row.
    for (int i = 0; i < w * h; ++i) n.copy(old, size_t(i));
    if (bottom)
        for (int x = 0; x < w; ++x) n.border();
    n.into(old);
    gm->boardHeight = h + (top ? 1 : 0) + (bottom ? 1 : 0);
}

void BoardLayout::frameWithBorderColumns() {
    if (!gm) return;
    const int w = gm->boardWidth, h = gm->boardHeight;
    bool left = false, right = false;
    for (int y = 0; y < h; ++y) {
        left = left || entry(panelArray, size_t(y * w)) != kBorder;
        right = right || entry(panelArray, size_t(y * w + w - 1)) != kBorder;
    }
    if (!left && !right) return;
    const CellArrays old{panelArray, pieceArray, colorArray, multiPanelArray, pStrength};
    NewArrays n;
    // The new cells go in row by row, since a column is spread over the array. With width 3 and
    // both sides added, old entry 4, at row 1 and column 1, moves to entry 1 * 5 + 2 = 7.
    for (int y = 0; y < h; ++y) {
        if (left) n.border();
        for (int x = 0; x < w; ++x) n.copy(old, size_t(y * w + x));
        if (right) n.border();
    }
    n.into(old);
    gm->boardWidth = w + (left ? 1 : 0) + (right ? 1 : 0);
}

// The shape of a border cell depends on the kinds around it and not on their strengths, so the
// order of the visits does not matter and a cell visited twice gets the same result.
void BoardLayout::shapeBorderCells() {
    if (!gm) return;
    const int w = gm->boardWidth, h = gm->boardHeight;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const size_t i = size_t(row * w + col);
            if (entry(panelArray, i) == kBorder) ChangeStrength(row, col);
            if (i < multiPanelArray.size())
                for (int layer : multiPanelArray[i].panelArray)
                    if (layer == kBorder) ChangeStrength(row, col);
        }
}

void BoardLayout::ChangeStrength(int x, int y) {
    if (!gm) return;
    const int w = gm->boardWidth, h = gm->boardHeight;
    // Here x is the row, counted from the top, and y the column. That is why x is checked against
    // the height and y against the width.
    if (x < 0 || y < 0 || x >= h || y >= w) return;
    // Open: inside the layout, not a border cell and no border layer.
    auto open = [&](int row, int col) {
        // Cells outside the layout count as closed, so a border on the outer edge takes its shape
        // from the inside alone.
        if (row < 0 || col < 0 || row >= h || col >= w) return false;
        const size_t i = size_t(row * w + col);
        if (entry(panelArray, i) == kBorder) return false;
        if (i < multiPanelArray.size())
            for (int layer : multiPanelArray[i].panelArray)
                if (layer == kBorder) return false;
        return true;
    };
    // Rows count from the top, so N is the row before this one and S the row after it.
    const bool N = open(x - 1, y), S = open(x + 1, y), W = open(x, y - 1), E = open(x, y + 1);
    const bool NW = open(x - 1, y - 1), NE = open(x - 1, y + 1), SW = open(x + 1, y - 1), SE = open(x + 1, y + 1);
    // Stays 1 when none of the eight neighbours is open.
    int code = 1;
    // The first match wins, and the tests go from many open neighbours to few; moving a short test
    // up would hide the longer ones. With only N, W and NW open the result is 17, but testing N
    // alone first would give 7. In a plain frame, the top left corner has only SE open and gets
    // 13, and a cell in the middle of the top edge has SW, S and SE open and gets 10.
    if (N && S && W && E && NW && NE && SW && SE) code = 2;
    else if (W && E && SW && S && SE) code = 3;
    else if (N && W && NW && SW && S) code = 4;
    else if (N && NE && E && S && SE) code = 5;
    else if (N && NW && NE && W && E) code = 6;
    else if (N && NE && E && SW) code = 29;
    else if (NE && W && SW && S) code = 30;
    else if (NW && E && S && SE) code = 31;
    else if (N && W && NW && SE) code = 32;
    else if (W && SW && S) code = 15;
    else if (E && S && SE) code = 16;
    else if (N && W && NW) code = 17;
    else if (N && NE && E) code = 18;
    else if (W && E) code = 23;
    else if (N && S) code = 24;
    else if (W && SE) code = 25;
    else if (E && SW) code = 26;
    else if (NE && W) code = 27;
    else if (NW && E) code = 28;
    else if (N && SW) code = 34;
    else if (NE && S) code = 36;
    else if (N && SE) code = 38;
    else if (NW && S) code = 40;
    else if (NE && SE && !E) code = 19;
    else if (NW && SW && !W) code = 20;
    else if (NW && NE && !N) code = 21;
    else if (SW && SE && !S) code = 22;
    else if (N) code = 7;
    else if (W) code = 8;
    else if (E) code = 9;
    else if (S) code = 10;
    else if (NE) code = 11;
    else if (NW) code = 12;
    else if (SE) code = 13;
    else if (SW) code = 14;
    // The code goes to the cell's single strength and to each of its border layers. For a cell
    // with layers, setupGamePanels reads only the layer strengths.
    const size_t i = size_t(x * w + y);
    if (i < pStrength.size()) pStrength[i] = code;
    if (i < multiPanelArray.size()) {
        MultiPanelArray& m = multiPanelArray[i];
        if (m.pStrength.size() < m.panelArray.size()) m.pStrength.resize(m.panelArray.size(), 0);
        // Only border layers take the code; the other layers of the cell keep their own strength.
        for (size_t k = 0; k < m.panelArray.size(); ++k)
            if (m.panelArray[k] == kBorder) m.pStrength[k] = code;
    }
}

void BoardLayout::resetMe() {
    for (size_t i = 0; i < panelArray.size(); ++i) {
        panelArray[i] = 0;
        // The strength becomes the default of kind 0, which need not be 0.
        setDefaultStrength(int(i));
    }
    std::fill(pieceArray.begin(), pieceArray.end(), 0);
    std::fill(colorArray.begin(), colorArray.end(), 0);
    // Each layer list is emptied but the outer array keeps its length. With no layers, the cell
    // takes its panel from panelArray again.
    for (MultiPanelArray& m : multiPanelArray) m = {};
    colorWeight.clear();
    resetSubPanelOnly();
}

void BoardLayout::resetSubPanelOnly() {
    const int strength = defaultOf(subPanelScripts, 0);
    const std::pair<std::vector<int>*, std::vector<int>*> walls[] = {
        {&subPanelTBArray, &spTBStrength}, {&subPanelLRArray, &spLRStrength}, {&subPanelLRAltArray, &spLRAltStrength}};
    for (const auto& [kinds, strengths] : walls) {
        std::fill(kinds->begin(), kinds->end(), 0);
        // Besides setting the default of wall kind 0, this gives each strength array the same
        // length as its kinds.
        strengths->assign(kinds->size(), strength);
    }
}

void BoardLayout::resetPieceOnly() { std::fill(pieceArray.begin(), pieceArray.end(), 0); }

void BoardLayout::resetColorOnly() {
    std::fill(colorArray.begin(), colorArray.end(), 0);
    // The weights must go too: a cell with colour 0 would otherwise still have its colour drawn
    // from them at the start.
    colorWeight.clear();
}

void BoardLayout::resetPanelOnly() {
    for (size_t i = 0; i < panelArray.size(); ++i) {
        panelArray[i] = 0;
        setDefaultStrength(int(i));
    }
    // Needed as well as the loop above, because a layer list that still had entries would override
    // the cleared panel.
    for (MultiPanelArray& m : multiPanelArray) m = {};
}

} // namespace game
