#pragma once
// The level editor's window (immediate-mode GUI) over the editor scene's
// board: the outline and the chosen cell drawn over the board, the tool and
// value a click on a cell applies (left click sets the value, right click
// turns it on by one, with Shift back by one), the chosen cell's values,
// the row, column, frame and reset operations, the level's goals, limits and
// board values, and Save and Play; Escape leaves (asking first when there
// are edits not saved). It rebuilds the scene when the level changes.
// Headless runs draw it into their frames as well and take scripted clicks.

#include "level/LevelEditor.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/imgui/ImmediateGui.hpp"

namespace game {
class GameManager;
}

namespace content {

class EditorGuideDraw;

class LevelEditorWindow : public engine::Component, public engine::IImmediateGui {
public:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onImmediateGui() override;

private:
    void drawBoardGuides();
    void markCells();
    void handleBoardClick();
    void cellPanel();
    void operationsPanel();
    void valuesPanel(const char* section, const char* title);
    void limitControl();
    void weightsRow(int cell);
    void keptEditsOffer();
    void leaveQuestion();

    engine::Ref<game::GameManager> gm_;
    engine::Ref<EditorGuideDraw> guides_;
    int builtRevision_ = 0;
    bool rebuilding_ = false;
    bool askLeave_ = false; // Escape asked to leave with edits not saved
    bool listOpen_ = false; // an open list or a field being typed in, in the last pass
    engine::Vec2 windowMin_{}, windowMax_{}; // the editor window's rectangle in the last pass
    char newName_[64] = {};
    char newValue_[128] = {};
};

// What the author chose; it survives the rebuilds of the scene.
struct EditorChoices {
    int x = 0, y = 0; // the chosen cell
    game::LevelEditor::Tool tool = game::LevelEditor::Tool::Panel;
    int value = 0;
    int row = 1, column = 1;
    static EditorChoices& get();
};

} // namespace content
