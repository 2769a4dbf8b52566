#pragma once
// The level editor's working copy of one level file, with the editing
// operations of BoardLayout on its layout, the level's own values (goals and
// limits, board values), the checks of the level loader and the save.
//
// Cells are named as on the board: x the column from the left, y the row from
// the bottom. Every edit either changes the level and says what it did, or is
// refused with a message and changes nothing. An edit is refused when its
// values are out of range, when the board would grow past the loader's limit
// or lose its last row or column, or when the loader refuses the very entry
// the edit wrote; other problems (a portal still without its partner) are
// kept and reported by problem(), and the level is neither saved nor played
// until they are mended.
//
// BoardLayout's row and column operations move the five cell arrays only;
// the editor moves the walls and the colour weights with them, and gives new
// border cells an empty layer list and an empty weight entry, so that what it
// saves is the level it shows.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindCatalog.hpp"

namespace game {

class LevelEditor {
public:
    enum class Tool { Panel, Layer, Piece, Colour, WallBelow, WallLeft, WallAlt };
    enum class Part { All, Walls, Pieces, Colours, Panels };

    LevelEditor();
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    // Reads a level file; false (message() says why) when the loader refuses it.
    bool open(const std::string& path);
    bool openText(const std::string& text, const std::string& path);
    bool isOpen() const { return open_; }

    int level() const { return level_; }
    int width() const { return gm_.boardWidth; }
    int height() const { return gm_.boardHeight; }
    bool hexagon() const { return gm_.boardType == BoardType::Hexagon; }
    int colours() const { return gm_.NumOfActiveType; }
    const BoardLayout& layout() const { return layout_; }
    const KindOrder& order() const { return order_; }
    const std::string& path() const { return path_; }

    // The kinds the values name: the holders of the level scene the editor
    // shows. The counts and default strengths of the edits come from them.
    void useKinds(const std::vector<PanelDefinition*>& panels, const std::vector<PieceDefinition*>& pieces,
                  const std::vector<SubPanelDefinition*>& walls);
    bool hasKinds() const { return !layout_.panelScripts.empty(); }

    // Entries of the cell arrays and the wall arrays; -1 outside.
    int cellEntry(int x, int y) const;
    int wallEntry(int x, int y) const;

    // Set or rotate (by `by`, negative backwards) one value of a cell: its
    // panel, its top layer, its piece, its fixed colour (0 = none) or one of
    // its walls (below it, left of it, the hexagon's second diagonal).
    bool set(Tool tool, int x, int y, int value);
    bool rotate(Tool tool, int x, int y, int by);
    // Stack a layer on the cell's layer list, or take its top layer off.
    bool addLayer(int x, int y, int kind);
    bool removeLayer(int x, int y);
    // The strength of the cell's panel (of its top layer when it has layers).
    bool setStrength(int x, int y, int strength);
    // The cell's colour weights (one per colour slot), used when `use` is set
    // and the cell has no fixed colour.
    bool setWeights(int x, int y, bool use, const std::vector<int>& weights);
    bool rotateAllPanels(int by);
    // Rows count from 1 at the top, columns from 1 at the left.
    bool deleteRow(int rowFromTop);
    bool deleteColumn(int columnFromLeft);
    bool frameRows();
    bool frameColumns();
    bool shapeBorders();
    bool reset(Part part);
    // A value of the "gameManager" or the "goals" section; the board's size
    // changes only through the row and column edits.
    bool setValue(const std::string& section, const std::string& name, const nlohmann::json& value);
    // Several values of one section in one edit (a move level made a time level).
    bool setValues(const std::string& section, const nlohmann::json& values);
    // The values of "gameManager" or "goals" as the file has them (the board's
    // size is width() and height()); an empty object for any other name.
    const nlohmann::ordered_json& section(const std::string& name) const;
    bool removeValue(const std::string& section, const std::string& name);

    // What the loader says of the level as it stands; empty when it loads.
    std::string problem() const;
    // The level as it would be saved.
    nlohmann::ordered_json document() const;
    std::string text() const;
    // Writes <folder>/<level>.json through a temporary file in that folder,
    // flushed and renamed over the old one, and reads it back. Refused (the
    // old file untouched) while problem() is not empty; a failed write leaves
    // the old file whole.
    bool save(const std::filesystem::path& folder);
    // The level differs from the file as last opened or saved.
    bool unsaved() const { return unsaved_; }
    // Takes edits kept from an earlier session (a level file's text) as the
    // level being edited; the file it was opened from stays the saved one, so
    // they show as unsaved. False (nothing changed) when the loader refuses them.
    bool takeKeptEdits(const std::string& text);

    // What the last edit or save did, or why it was refused.
    const std::string& message() const { return message_; }
    void note(const std::string& text) { message_ = text; }
    // Counts the changes made (the editor's scene redraws the board on a change).
    int revision() const { return revision_; }

private:
    bool refuse(const std::string& why);
    bool done(const std::string& what, const std::string& problemNow);
    // Whether an edit may leave the level with a fault elsewhere than in the
    // fields it names. A cell painted mid-way through a layout may (the save
    // refuses it until the layout is whole); a typed value that breaks a
    // sound level anywhere is refused at once, as one the loader refuses is.
    enum class NewProblems { Shown, Refused };
    // Runs `edit`; when the loader then refuses `field`, puts everything back.
    template <class F>
    bool checked(const std::string& field, const std::string& what, F edit);
    template <class F>
    bool checkedAny(const std::vector<std::string>& fields, const std::string& what, F edit, NewProblems newProblems = NewProblems::Shown);
    std::string toolName(Tool tool) const;
    bool valueInRange(Tool tool, int value, std::string& why) const;
    int kindCount(Tool tool) const;
    void refillWeights();

    GameManager gm_; // the board values the operations read (size, type, colours)
    BoardLayout layout_;
    nlohmann::ordered_json doc_; // the file's other sections, in their order
    KindOrder order_;
    std::string path_;
    std::string message_;
    int level_ = 0;
    int revision_ = 0;
    std::string savedText_; // the level file as last opened or saved, in the writer's form
    bool unsaved_ = false;
    bool open_ = false;
};

} // namespace game
