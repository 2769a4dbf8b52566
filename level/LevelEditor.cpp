/*
 * Edits one level in memory and writes it out in a form the game's own loader accepts. The level
 * is split over layout_ (cells and walls), gm_ (size and board values) and doc_ (the JSON
 * sections), and document() joins them again. An edit method checks its arguments, then passes a
 * lambda to checked or checkedAny, which runs it, parses the whole level and rolls back if needed.
 * refuse and done set the message, and done also counts the revision. A level must be opened
 * first, and useKinds must supply the kinds before set, rotate or addLayer will work.
 */
#include "level/LevelEditor.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "level/LevelFile.hpp"
#include "level/LevelFileWriter.hpp"
#include "board/PanelDefinition.hpp"
#include "board/SubPanelDefinition.hpp"
#include "platform/io/AppFiles.hpp"

namespace game {

using nlohmann::ordered_json;

namespace {

constexpr int kBorder = 1;       // the border cell kind
constexpr int kMaxBoardSide = 12; // the loader's limit
// The highest strength setStrength takes, inclusive.
constexpr int kMaxStrength = 100;

// The six wall arrays, (w + 1) x (h + 1) each.
std::vector<std::vector<int>*> wallArrays(BoardLayout& L) {
    return {&L.subPanelTBArray, &L.spTBStrength, &L.subPanelLRArray, &L.spLRStrength, &L.subPanelLRAltArray, &L.spLRAltStrength};
}

// Compares addresses, not contents, so `a` must point at one of L's own arrays, as the pointers
// from wallArrays do.
bool isStrength(const BoardLayout& L, const std::vector<int>* a) {
    return a == &L.spTBStrength || a == &L.spLRStrength || a == &L.spLRAltStrength;
}

// Removes one whole row of `width` entries: row 1 at width 4 takes out entries 4 to 7. An array
// too short to hold the full row is left alone.
template <class V>
void eraseRow(V& v, size_t row, size_t width) {
    if ((row + 1) * width > v.size()) return;
    v.erase(v.begin() + std::ptrdiff_t(row * width), v.begin() + std::ptrdiff_t((row + 1) * width));
}

// Keeps the entries whose index modulo `width` is not `column`: at width 4, column 1 drops entries
// 1, 5, 9 and so on.
template <class V>
void eraseColumn(V& v, size_t column, size_t width) {
    // A width of 0 would make the modulo below divide by zero.
    if (width == 0) return;
    V out;
    for (size_t i = 0; i < v.size(); ++i)
        if (i % width != column) out.push_back(v[i]);
    v = std::move(out);
}

// Inserts `count` copies of `fill` before every row's entry `column` (or at its end).
template <class V>
void insertColumn(V& v, size_t width, bool atEnd, const typename V::value_type& fill) {
    if (width == 0) return;
    V out;
    // One `fill` goes in per row. At width 2 with fill 0, the entries 1 2 3 4 become 0 1 2 0 3 4,
    // or 1 2 0 3 4 0 with atEnd. The inner bound lets a short last row be copied as far as it
    // goes.
    for (size_t row = 0; row * width < v.size(); ++row) {
        if (!atEnd) out.push_back(fill);
        for (size_t x = 0; x < width && row * width + x < v.size(); ++x) out.push_back(v[row * width + x]);
        if (atEnd) out.push_back(fill);
    }
    v = std::move(out);
}

std::string cellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

} // namespace

// The layout works on this editor's own gm_, so both must describe the same board at all times.
LevelEditor::LevelEditor() { layout_.gm = &gm_; }
LevelEditor::~LevelEditor() = default;

// Only reads the file; openText does the parsing and fills the editor. A file that cannot be read
// marks the editor as closed, even if another level was open before.
bool LevelEditor::open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        open_ = false;
        message_ = "level file '" + path + "': (file): cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return openText(text.str(), path);
}

// Nothing of the open level is replaced until the loader has accepted the text. After a failure
// the editor counts as closed, and edits then meet problem()'s answer that no level is open.
bool LevelEditor::openText(const std::string& text, const std::string& path) {
    LevelLoad load = parseLevelFile(text, path);
    if (!load.level) {
        open_ = false;
        message_ = load.error;
        return false;
    }
    // Parsed a second time as ordered JSON, so the keys keep the order they have in the file. The
    // last argument turns exceptions off, which is why failure is tested with is_discarded.
    doc_ = ordered_json::parse(text, nullptr, false);
    if (doc_.is_discarded() || !doc_.is_object()) return refuse("level file '" + path + "': (file): is not valid JSON");
    // From here on the layout lives in layout_ alone, and document() writes it back. A copy left
    // in doc_ would fall behind with the first edit.
    doc_.erase("layout");
    if (!doc_.contains("gameManager")) doc_["gameManager"] = ordered_json::object();
    if (!doc_.contains("goals")) doc_["goals"] = ordered_json::object();
    applyGameManagerValues(gm_, load.level->gameManager);
    applyLayout(layout_, *load.level->layout);
    // Set again after applyLayout, so that the layout refers to this editor's board whatever the
    // parsed level's layout pointed at.
    layout_.gm = &gm_;
    order_ = load.level->order;
    level_ = load.level->level;
    path_ = path;
    open_ = true;
    revision_ = 0;
    // Holds the level as this editor would write it, not the text it was given. A file that
    // differs only in spacing therefore does not count as edited.
    savedText_ = this->text();
    unsaved_ = false;
    message_ = "Opened level " + std::to_string(level_);
    return true;
}

// The kept text is parsed and its level number compared before openText is called, because
// openText would close the open level on a text that does not load.
bool LevelEditor::takeKeptEdits(const std::string& kept) {
    if (!open_) return refuse("Refused: no level is open");
    const LevelLoad load = parseLevelFile(kept, path_);
    if (!load.level) return refuse("The kept edits do not load: " + load.error);
    if (load.level->level != level_)
        return refuse("The kept edits are of level " + std::to_string(load.level->level) + ", not " + std::to_string(level_));
    // openText treats the text it gets as the saved one and sets the revision to 0. Both are put
    // back afterwards, so done() compares the kept edits with the real saved text and marks them
    // unsaved if they differ.
    const std::string saved = savedText_, path = path_;
    const int revision = revision_;
    if (!openText(kept, path)) return false;
    savedText_ = saved;
    revision_ = revision;
    return done("Took the edits kept when the editor last closed", problem());
}

// A kind's index in its list is the value that a tool sets, so the lengths of these lists bound
// what valueInRange accepts.
void LevelEditor::useKinds(const std::vector<PanelDefinition*>& panels, const std::vector<PieceDefinition*>& pieces,
                           const std::vector<SubPanelDefinition*>& walls) {
    layout_.panelScripts = panels;
    layout_.pieceScripts = pieces;
    layout_.subPanelScripts = walls;
}

// y counts from the bottom while the cell arrays start with the top row, hence the flip. On a 9 by
// 9 board (0, 8) is entry 0 and (2, 0) is 8 * 9 + 2 = 74. Off the board it answers -1, which
// callers must test before using it as an index.
int LevelEditor::cellEntry(int x, int y) const {
    const int w = width(), h = height();
    if (x < 0 || y < 0 || x >= w || y >= h) return -1;
    return (h - 1 - y) * w + x;
}

// Wall arrays start with the bottom row, so y is not flipped. They have one more column and row
// than the cells, so x = w and y = h are valid. On a board 9 wide, (2, 1) is 1 * 10 + 2 = 12.
int LevelEditor::wallEntry(int x, int y) const {
    const int w = width(), h = height();
    if (x < 0 || y < 0 || x > w || y > h) return -1;
    return y * (w + 1) + x;
}

// Answers false so that a caller can return it directly. It sets only the message; undoing an edit
// is up to the caller.
bool LevelEditor::refuse(const std::string& why) {
    message_ = why;
    return false;
}

// Ends an edit that stands, even when the level still has a problem. `p` is that problem, and it
// is added to the message so the user knows that save would refuse.
bool LevelEditor::done(const std::string& what, const std::string& p) {
    ++revision_;
    // An edit undone by hand leaves nothing to save.
    unsaved_ = text() != savedText_;
    message_ = p.empty() ? what : what + ". Not ready to save: " + p;
    return true;
}

// The form for edits that touch at most one named field. An empty `field` names nothing, so no
// loader error can be pinned on the edit by name.
template <class F>
bool LevelEditor::checked(const std::string& field, const std::string& what, F edit) {
    return checkedAny(field.empty() ? std::vector<std::string>{} : std::vector<std::string>{field}, what, edit);
}

// Runs the edit, checks the whole level and undoes the edit on either of two grounds: the loader's
// error names one of `fields`, or NewProblems::Refused was asked for and a sound level became
// unsound. Any other problem leaves the edit standing, so a level that is already unsound can be
// mended step by step.
template <class F>
bool LevelEditor::checkedAny(const std::vector<std::string>& fields, const std::string& what, F edit, NewProblems newProblems) {
    // The snapshot holds the layout, the document and four board values. An edit that changes any
    // other state needs that state added here and to the rollback below.
    BoardLayout before;
    applyLayout(before, layout_);
    const ordered_json docBefore = doc_;
    const int w = gm_.boardWidth, h = gm_.boardHeight, colours = gm_.NumOfActiveType;
    const BoardType type = gm_.boardType;
    // Must be worked out before edit() runs. The mode is tested first because problem() writes and
    // parses the whole level.
    const bool wasSound = newProblems == NewProblems::Refused && problem().empty();
    edit();
    // A field matches as the start of the loader's field name. The closing bracket in names such
    // as layout.panelArray[7] keeps cell 7 from matching an error about cell 70.
    const std::string p = problem();
    // The loader names the entry it refuses: "<file>': <field>: <what>".
    const bool named = std::any_of(fields.begin(), fields.end(), [&](const std::string& field) { return p.find("': " + field) != std::string::npos; });
    if (named || (wasSound && !p.empty())) {
        applyLayout(layout_, before);
        doc_ = docBefore;
        gm_.boardWidth = w, gm_.boardHeight = h, gm_.NumOfActiveType = colours, gm_.boardType = type;
        return refuse("Refused: " + p);
    }
    return done(what, p);
}

std::string LevelEditor::toolName(Tool tool) const {
    switch (tool) {
    case Tool::Panel: return "panel";
    case Tool::Layer: return "top layer";
    case Tool::Piece: return "piece";
    case Tool::Colour: return "colour";
    case Tool::WallBelow: return "wall below";
    case Tool::WallLeft: return "wall left";
    case Tool::WallAlt: return "second diagonal wall";
    }
    return "value";
}

// The number of values a tool can set, counted from 0. The default case covers the three wall
// tools, which share one list of kinds.
int LevelEditor::kindCount(Tool tool) const {
    switch (tool) {
    case Tool::Panel:
    case Tool::Layer: return int(layout_.panelScripts.size());
    case Tool::Piece: return int(layout_.pieceScripts.size());
    // Colour values run from 0 to NumOfActiveType inclusive: 5 active colours give 6 values, the
    // highest being 5.
    case Tool::Colour: return gm_.NumOfActiveType + 1;
    default: return int(layout_.subPanelScripts.size());
    }
}

// `why` is written only when the value is refused. With no kinds loaded the count is 0 and no
// panel, piece or wall value passes.
bool LevelEditor::valueInRange(Tool tool, int value, std::string& why) const {
    const int count = kindCount(tool);
    if (value >= 0 && value < count) return true;
    why = "Refused: " + toolName(tool) + " " + std::to_string(value) + " does not exist (0 to " + std::to_string(count - 1) + ")";
    return false;
}

// All guards run before the layout is touched. Panel, layer, piece and colour edits name their
// array entry, so a loader error about that very cell undoes them; wall edits name no field.
bool LevelEditor::set(Tool tool, int x, int y, int value) {
    if (!hasKinds()) return refuse("Refused: the level's kinds are not loaded");
    const int cell = cellEntry(x, y);
    if (cell < 0) return refuse("Refused: " + cellName(x, y) + " is not on the board");
    if (tool == Tool::WallAlt && !hexagon()) return refuse("Refused: square boards have no second diagonal wall");
    std::string why;
    if (!valueInRange(tool, value, why)) return refuse(why);
    // The cell was found on the board, so this entry is valid too. It also means that the walls
    // reached here are those below and left of a real cell, not the outer top or right edge.
    const int wall = wallEntry(x, y);
    const std::string what = "Set the " + toolName(tool) + " of " + cellName(x, y) + " to " + std::to_string(value);
    const std::string at = "[" + std::to_string(cell) + "]";
    switch (tool) {
    case Tool::Panel: return checked("layout.panelArray" + at, what, [&] { layout_.setPanel(cell, value); });
    case Tool::Layer: {
        auto& layers = layout_.multiPanelArray[size_t(cell)].panelArray;
        // A bare cell has no top layer to replace, so its first one is stacked instead.
        if (layers.empty()) return addLayer(x, y, value);
        const int top = int(layers.size()) - 1;
        return checked("layout.multiPanelArray" + at, what, [&] { layout_.setMultiPanel(cell, value, top); });
    }
    case Tool::Piece: return checked("layout.pieceArray" + at, what, [&] { layout_.setPiece(cell, value); });
    case Tool::Colour: return checked("layout.colorArray" + at, what, [&] { layout_.colorArray[size_t(cell)] = value; });
    case Tool::WallBelow: return checked({}, what, [&] { layout_.setSubPanelTB(wall, value); });
    case Tool::WallLeft: return checked({}, what, [&] { layout_.setSubPanelLR(wall, value); });
    case Tool::WallAlt: return checked({}, what, [&] { layout_.setSubPanelLRAlt(wall, value); });
    }
    return false;
}

// Takes the same guards as set, except that `by` is a step and not a value, so it has no range to
// check. The layout's toggle methods work out the new value.
bool LevelEditor::rotate(Tool tool, int x, int y, int by) {
    if (!hasKinds()) return refuse("Refused: the level's kinds are not loaded");
    const int cell = cellEntry(x, y);
    if (cell < 0) return refuse("Refused: " + cellName(x, y) + " is not on the board");
    if (tool == Tool::WallAlt && !hexagon()) return refuse("Refused: square boards have no second diagonal wall");
    const int wall = wallEntry(x, y);
    const std::string what = "Turned the " + toolName(tool) + " of " + cellName(x, y) + " by " + std::to_string(by);
    const std::string at = "[" + std::to_string(cell) + "]";
    switch (tool) {
    case Tool::Panel: return checked("layout.panelArray" + at, what, [&] { layout_.togglePanel(cell, by); });
    case Tool::Layer: {
        const auto& layers = layout_.multiPanelArray[size_t(cell)].panelArray;
        // Where set would stack a first layer, turning refuses: there is no kind to start from.
        if (layers.empty()) return refuse("Refused: " + cellName(x, y) + " has no layers to turn");
        const int top = int(layers.size()) - 1;
        return checked("layout.multiPanelArray" + at, what, [&] { layout_.toggleMultiPanel(cell, by, top); });
    }
    case Tool::Piece: return checked("layout.pieceArray" + at, what, [&] { layout_.togglePiece(cell, by); });
    case Tool::Colour: return checked("layout.colorArray" + at, what, [&] { layout_.toggleColor(cell, by); });
    case Tool::WallBelow: return checked({}, what, [&] { layout_.toggleSubPanelTB(wall, by); });
    case Tool::WallLeft: return checked({}, what, [&] { layout_.toggleSubPanelLR(wall, by); });
    case Tool::WallAlt: return checked({}, what, [&] { layout_.toggleSubPanelLRAlt(wall, by); });
    }
    return false;
}

// Puts a kind on top of the cell's stack. The last entry of the layer array is the top one, which
// set, rotate, removeLayer and setStrength rely on.
bool LevelEditor::addLayer(int x, int y, int kind) {
    if (!hasKinds()) return refuse("Refused: the level's kinds are not loaded");
    const int cell = cellEntry(x, y);
    if (cell < 0) return refuse("Refused: " + cellName(x, y) + " is not on the board");
    std::string why;
    if (!valueInRange(Tool::Layer, kind, why)) return refuse(why);
    const std::string what = "Stacked layer " + std::to_string(kind) + " on " + cellName(x, y);
    return checked("layout.multiPanelArray[" + std::to_string(cell) + "]", what, [&] {
        BoardLayout::MultiPanelArray& m = layout_.multiPanelArray[size_t(cell)];
        // Evens out the two arrays first, so that the new kind and its strength get the same
        // index. With three layers and one strength, the strengths are filled up with zeros to
        // three and the new pair lands at index 3.
        m.pStrength.resize(m.panelArray.size(), 0);
        m.panelArray.push_back(kind);
        m.pStrength.push_back(0);
        // The 0 pushed above makes room for the new layer's strength, and this call is given the
        // index of that new top entry.
        layout_.setDefaultStrengthMultiPanel(cell, int(m.panelArray.size()) - 1);
    });
}

bool LevelEditor::removeLayer(int x, int y) {
    const int cell = cellEntry(x, y);
    if (cell < 0) return refuse("Refused: " + cellName(x, y) + " is not on the board");
    // The lambda below uses this reference. It stays valid because checkedAny only copies the
    // layout before it runs the edit.
    BoardLayout::MultiPanelArray& m = layout_.multiPanelArray[size_t(cell)];
    if (m.panelArray.empty()) return refuse("Refused: " + cellName(x, y) + " has no layers");
    return checked({}, "Took the top layer off " + cellName(x, y), [&] {
        m.panelArray.pop_back();
        // Keeps one strength for each layer that is left, whatever length the array had.
        m.pStrength.resize(m.panelArray.size());
    });
}

bool LevelEditor::setStrength(int x, int y, int strength) {
    const int cell = cellEntry(x, y);
    if (cell < 0) return refuse("Refused: " + cellName(x, y) + " is not on the board");
    if (strength < 0 || strength > kMaxStrength)
        return refuse("Refused: strengths are from 0 to " + std::to_string(kMaxStrength));
    BoardLayout::MultiPanelArray& m = layout_.multiPanelArray[size_t(cell)];
    const std::string what = "Set the strength of " + cellName(x, y) + " to " + std::to_string(strength);
    return checked({}, what, [&] {
        // The strength goes to the top layer if the cell has layers, and to the cell's own panel
        // only if it has none.
        if (m.panelArray.empty()) layout_.pStrength[size_t(cell)] = strength;
        else m.pStrength.back() = strength;
    });
}

bool LevelEditor::setWeights(int x, int y, bool use, const std::vector<int>& weights) {
    const int cell = cellEntry(x, y);
    if (cell < 0) return refuse("Refused: " + cellName(x, y) + " is not on the board");
    for (int w : weights)
        if (w < 0) return refuse("Refused: colour weights are 0 or more");
    // Zeros at the end are dropped, but zeros in between stay, since removing them would shift the
    // weights after them: 3, 0, 2, 0, 0 becomes 3, 0, 2. A list of nothing but zeros becomes
    // empty.
    std::vector<int> trimmed = weights;
    while (!trimmed.empty() && trimmed.back() == 0) trimmed.pop_back();
    const std::string what = std::string(use ? "Colours of " : "No colour weights for ") + cellName(x, y) + (use ? " drawn by weight" : "");
    return checked("layout.colorWeight[" + std::to_string(cell) + "]", what, [&] {
        BoardLayout::WeightedLayout& w = layout_.colorWeight[size_t(cell)];
        w.useWeights = use;
        w.weights = trimmed;
    });
}

bool LevelEditor::rotateAllPanels(int by) {
    if (!hasKinds()) return refuse("Refused: the level's kinds are not loaded");
    return checked({}, "Turned every cell's panel by " + std::to_string(by), [&] { layout_.clickAll(by); });
}

// Rows count from 1 at the top, unlike the y of a cell, which counts from 0 at the bottom. The
// last row cannot be deleted.
bool LevelEditor::deleteRow(int row) {
    const int w = width(), h = height();
    if (row < 1 || row > h) return refuse("Refused: there is no row " + std::to_string(row) + " (1 to " + std::to_string(h) + ")");
    if (h <= 1) return refuse("Refused: the board keeps at least one row");
    return checked({}, "Deleted row " + std::to_string(row) + " from the top", [&] {
        layout_.rowToDelete = row;
        layout_.deleteRow();
        // w and h were read before the edit, so h - 1 is the new height whatever deleteRow has
        // done to the board's size meanwhile.
        const size_t cells = size_t(w) * size_t(h - 1);
        layout_.panelArray.resize(cells), layout_.pieceArray.resize(cells), layout_.colorArray.resize(cells);
        layout_.pStrength.resize(cells), layout_.multiPanelArray.resize(cells);
        // Cell arrays start at the top and wall arrays at the bottom, so the same row has two
        // indexes. On a board 9 high, deleting row 1 erases cell row 0 and wall row 8, and
        // deleting row 9 erases cell row 8 and wall row 0.
        eraseRow(layout_.colorWeight, size_t(row - 1), size_t(w));
        // Wall row y holds the edges below and left of cell row y (from the bottom).
        for (std::vector<int>* a : wallArrays(layout_)) eraseRow(*a, size_t(h - row), size_t(w + 1));
    });
}

// Columns count from 1 at the left, and the last one cannot be deleted.
bool LevelEditor::deleteColumn(int column) {
    const int w = width(), h = height();
    if (column < 1 || column > w)
        return refuse("Refused: there is no column " + std::to_string(column) + " (1 to " + std::to_string(w) + ")");
    if (w <= 1) return refuse("Refused: the board keeps at least one column");
    return checked({}, "Deleted column " + std::to_string(column) + " from the left", [&] {
        layout_.columnToDelete = column;
        layout_.deleteColumn();
        const size_t cells = size_t(w - 1) * size_t(h);
        layout_.panelArray.resize(cells), layout_.pieceArray.resize(cells), layout_.colorArray.resize(cells);
        layout_.pStrength.resize(cells), layout_.multiPanelArray.resize(cells);
        // Cells and walls both run from left to right, so the index is the same and only the row
        // width differs. Deleting column 3 of 9 drops index 2 from every 9 weights and from every
        // 10 wall entries.
        eraseColumn(layout_.colorWeight, size_t(column - 1), size_t(w));
        for (std::vector<int>* a : wallArrays(layout_)) eraseColumn(*a, size_t(column - 1), size_t(w + 1));
    });
}

bool LevelEditor::frameRows() {
    const int w = width(), h = height();
    // These tell whether a new row is needed on that side: one cell that is not a border cell is
    // enough. An edge row made wholly of border cells gets no second frame.
    bool top = false, bottom = false;
    for (int x = 0; x < w; ++x) {
        top = top || layout_.panelArray[size_t(x)] != kBorder;
        bottom = bottom || layout_.panelArray[size_t((h - 1) * w + x)] != kBorder;
    }
    if (!top && !bottom) return refuse("Nothing to do: the top and bottom rows are border cells already");
    // Both sides are counted before the limit is tested: a height of 10 may grow to 12, but 11
    // with both rows missing would make 13 and is refused.
    const int newHeight = h + (top ? 1 : 0) + (bottom ? 1 : 0);
    if (newHeight > kMaxBoardSide) return refuse("Refused: a board has at most " + std::to_string(kMaxBoardSide) + " rows");
    // New walls get kind 0, so they take the default strength of the first wall kind, or 0 when
    // that kind is not loaded.
    const int strength = layout_.subPanelScripts.empty() || !layout_.subPanelScripts[0] ? 0 : layout_.subPanelScripts[0]->defaultStrength;
    return checked({}, "Framed the board with border rows", [&] {
        layout_.frameWithBorderRows();
        const BoardLayout::WeightedLayout none;
        // The new cells get empty colour weights. The array starts with the top row, so the top
        // frame goes in at the front.
        if (top) layout_.colorWeight.insert(layout_.colorWeight.begin(), size_t(w), none);
        if (bottom) layout_.colorWeight.insert(layout_.colorWeight.end(), size_t(w), none);
        for (std::vector<int>* a : wallArrays(layout_)) {
            const int fill = isStrength(layout_, a) ? strength : 0;
            // Here the order is the other way round: wall rows start at the bottom, so the bottom
            // frame goes in at the front. Each new row has w + 1 entries, one more than a row of
            // cells.
            if (bottom) a->insert(a->begin(), size_t(w + 1), fill);
            if (top) a->insert(a->end(), size_t(w + 1), fill);
        }
    });
}

// The counterpart of frameRows for the left and right sides, with the same test for an existing
// frame and the same size limit.
bool LevelEditor::frameColumns() {
    const int w = width(), h = height();
    bool left = false, right = false;
    for (int y = 0; y < h; ++y) {
        // y * w is the first entry of a row and y * w + w - 1 the last.
        left = left || layout_.panelArray[size_t(y * w)] != kBorder;
        right = right || layout_.panelArray[size_t(y * w + w - 1)] != kBorder;
    }
    if (!left && !right) return refuse("Nothing to do: the left and right columns are border cells already");
    const int newWidth = w + (left ? 1 : 0) + (right ? 1 : 0);
    if (newWidth > kMaxBoardSide) return refuse("Refused: a board has at most " + std::to_string(kMaxBoardSide) + " columns");
    const int strength = layout_.subPanelScripts.empty() || !layout_.subPanelScripts[0] ? 0 : layout_.subPanelScripts[0]->defaultStrength;
    return checked({}, "Framed the board with border columns", [&] {
        layout_.frameWithBorderColumns();
        const BoardLayout::WeightedLayout none;
        // The row widths that insertColumn reads the arrays by. A left column makes every row one
        // longer, so the right column must be put in at the grown widths: on a board 9 wide, the
        // left uses 9 and 10, the right then 10 and 11. With stale widths the fills would land
        // inside the rows.
        size_t width = size_t(w), walls = size_t(w + 1);
        if (left) {
            insertColumn(layout_.colorWeight, width++, false, none);
            for (std::vector<int>* a : wallArrays(layout_)) insertColumn(*a, walls, false, isStrength(layout_, a) ? strength : 0);
            ++walls;
        }
        if (right) {
            insertColumn(layout_.colorWeight, width, true, none);
            for (std::vector<int>* a : wallArrays(layout_)) insertColumn(*a, walls, true, isStrength(layout_, a) ? strength : 0);
        }
    });
}

bool LevelEditor::shapeBorders() {
    return checked({}, "Shaped the border cells to their neighbours", [&] { layout_.shapeBorderCells(); });
}

// Brings the weights to one entry per cell, so that setWeights can index any cell after a reset.
// Entries that are already there are kept; only missing ones are added empty.
void LevelEditor::refillWeights() {
    layout_.colorWeight.resize(size_t(width()) * size_t(height()));
}

// Resets the named part as a single edit. The two cases that reset colours also call
// refillWeights, and they do so inside the edit, before the level is checked.
bool LevelEditor::reset(Part part) {
    switch (part) {
    case Part::All:
        return checked({}, "Reset the whole layout", [&] {
            layout_.resetMe();
            refillWeights();
        });
    case Part::Walls: return checked({}, "Reset every wall", [&] { layout_.resetSubPanelOnly(); });
    case Part::Pieces: return checked({}, "Reset every piece", [&] { layout_.resetPieceOnly(); });
    case Part::Colours:
        return checked({}, "Reset every colour", [&] {
            layout_.resetColorOnly();
            refillWeights();
        });
    case Part::Panels: return checked({}, "Reset every panel and layer", [&] { layout_.resetPanelOnly(); });
    }
    return false;
}

bool LevelEditor::setValue(const std::string& section, const std::string& name, const nlohmann::json& value) {
    // The braces hold one pair of name and value, which the JSON library reads as an object with a
    // single key.
    return setValues(section, nlohmann::json{{name, value}});
}

// Sets several values as one edit: they all stand or are all rolled back together. This lets
// values that are valid only in combination change at once. Sections and names are checked before
// anything is changed.
bool LevelEditor::setValues(const std::string& section, const nlohmann::json& values) {
    if (section != "gameManager" && section != "goals") return refuse("Refused: there is no section '" + section + "'");
    if (!values.is_object() || values.empty()) return refuse("Refused: no values to set");
    std::string what;
    std::vector<std::string> fields;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A field's name is a plain word; anything else (a stray byte typed
        // into the field) could not even be written into the file.
        const std::string& key = it.key();
        if (key.empty() || !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            return refuse("Refused: a value's name is letters, digits and '_'");
        // The size must match the length of the cell and wall arrays, which a bare number would
        // not change.
        if (section == "gameManager" && (it.key() == "boardWidth" || it.key() == "boardHeight"))
            return refuse("Refused: the board's size changes by adding or deleting rows and columns");
        what += (what.empty() ? "Set " : ", ") + section + "." + it.key() + " to " + it.value().dump();
        fields.push_back(section + "." + it.key());
    }
    // The HUD's count of target rows comes from several goal values at once:
    // a goal edit that makes it too many is refused, unless it was already so.
    if (section == "goals" && problem().find("': goals.targets") == std::string::npos) fields.push_back("goals.targets");
    return checkedAny(fields, what, [&] {
        // Writing the value out and parsing it again turns it into the ordered JSON type that doc_
        // uses.
        for (auto it = values.begin(); it != values.end(); ++it) doc_[section][it.key()] = ordered_json::parse(it.value().dump());
        // The layout and the colour range read the board values from gm_, not from doc_, so both
        // must be updated.
        if (section == "gameManager") applyGameManagerValues(gm_, values);
    }, NewProblems::Refused);
}

bool LevelEditor::removeValue(const std::string& section, const std::string& name) {
    if (!doc_.contains(section) || !doc_[section].contains(name))
        return refuse("Refused: " + section + "." + name + " is not set");
    // Erasing the key would change only doc_, while gm_ went on holding the value applied earlier.
    if (section == "gameManager") return refuse("Refused: the board's values are set, not removed");
    // No field is named, but the mode still refuses a removal that would make a sound level
    // unsound.
    return checkedAny({}, "Removed " + section + "." + name, [&] { doc_[section].erase(name); }, NewProblems::Refused);
}

// An unknown or absent section gives a shared empty object, so the reference is valid in either
// case. Use it before the next edit, since a rollback replaces doc_ as a whole.
const ordered_json& LevelEditor::section(const std::string& name) const {
    static const ordered_json none = ordered_json::object();
    return (name == "gameManager" || name == "goals") && doc_.contains(name) ? doc_[name] : none;
}

// Joins the three parts into one document. The size is taken from gm_ each time and replaces
// whatever doc_ holds, as row and column edits do not write it there.
ordered_json LevelEditor::document() const {
    ordered_json doc = doc_;
    doc["gameManager"]["boardWidth"] = gm_.boardWidth;
    doc["gameManager"]["boardHeight"] = gm_.boardHeight;
    doc["layout"] = layoutJson(layout_);
    return doc;
}

// The same text serves the check, the comparison with the saved state and the save itself, so what
// was checked is what gets written.
std::string LevelEditor::text() const { return levelFileText(document(), gm_.boardWidth); }

// Runs the real loader over the text the editor would write, and answers its error, or empty if
// the level loads. A level opened without a path goes by its number in the message, such as
// 7.json.
std::string LevelEditor::problem() const {
    if (!open_) return "no level is open";
    return parseLevelFile(text(), path_.empty() ? std::to_string(level_) + ".json" : path_).error;
}

// The file is named after the level's number, not after the path it was opened from: level 12 goes
// to 12.json in `folder`. A level with a problem is refused before anything is written.
bool LevelEditor::save(const std::filesystem::path& folder) {
    const std::string name = std::to_string(level_) + ".json";
    if (const std::string p = problem(); !p.empty()) return refuse("Not saved: " + p);
    const std::string content = text();
    if (!engine::AppFiles::writeSharedTextIn(folder, name, content))
        return refuse("Not saved: " + (folder / name).string() + " could not be written; the old file is as it was");
    // What the game will read is what the editor shows.
    const LevelLoad back = readLevelFile((folder / name).string());
    if (!back.level) return refuse("Saved, but the file does not load back: " + back.error);
    // Reached only once the written file has loaded back. Until then the edits stay marked as they
    // were, even if the write itself went through.
    savedText_ = content;
    unsaved_ = false;
    message_ = "Saved " + (folder / name).string();
    return true;
}

} // namespace game
