/*
 * Draws the level editor's controls on each GUI pass and turns clicks in the window or on the
 * board into calls on the session's LevelEditor. The board on screen is not patched after an edit:
 * start() records the revision it was built from, and update() reloads the whole scene once the
 * editor's revision differs. That reload is why the chosen cell, tool and value sit in
 * EditorChoices and the level in LevelEditorSession, not in this component. Within a pass the
 * window comes first; its rectangle and popup state are recorded, and handleBoardClick() runs last
 * so it can tell board clicks from window clicks.
 */
#include "content/scenes/LevelEditorWindow.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "board/VisualizedGrid.hpp"
#include "content/scenes/EditorGuideDraw.hpp"
#include "content/scenes/LevelEditorScene.hpp"
#include "platform/core/Engine.hpp"
#include "platform/imgui/GuiButtons.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"

namespace content {

using Tool = game::LevelEditor::Tool;
using Part = game::LevelEditor::Part;

// One object for the whole program, made on the first call, so the component a scene reload
// creates finds the choices of the one before it.
EditorChoices& EditorChoices::get() {
    static EditorChoices c;
    return c;
}

namespace {

// The order must follow the Tool enumerators, because the Tool list casts its index straight to
// Tool. The diagonal wall stands last so that square boards can drop it by passing a count of 6.
const char* const kToolNames[] = {"Panel", "Layer", "Piece", "Colour", "Wall below", "Wall left", "Wall diagonal"};

game::LevelEditor& editor() { return LevelEditorSession::get().editor(); }

// Builds the text for a value from the editor's kind lists: Panel and Layer share the panel names,
// the wall tools share the wall names, and Colour has no list. A value past its list falls back to
// the bare number, so 3 in a list of three names reads "3".
std::string kindName(Tool tool, int v) {
    const game::KindOrder& o = editor().order();
    const std::vector<std::string>* names = tool == Tool::Panel || tool == Tool::Layer ? &o.panels
                                            : tool == Tool::Piece                     ? &o.pieces
                                            : tool == Tool::Colour                    ? nullptr
                                                                                      : &o.walls;
    if (!names) return v == 0 ? "none" : "colour " + std::to_string(v);
    // Tested ahead of the list lookup, so this text replaces whatever name the list holds at entry
    // 0.
    if (tool == Tool::Piece && v == 0) return "0 normal piece (kept)";
    return v >= 0 && size_t(v) < names->size() ? std::to_string(v) + " " + (*names)[size_t(v)] : std::to_string(v);
}

// How many entries the Value list offers for a tool; they run from 0 to one less than this.
int valueCount(Tool tool) {
    const game::KindOrder& o = editor().order();
    switch (tool) {
    case Tool::Panel:
    case Tool::Layer: return int(o.panels.size());
    case Tool::Piece: return int(o.pieces.size());
    // One more than the colours, for the 0 that kindName() shows as "none": 5 colours give the
    // values 0 to 5.
    case Tool::Colour: return editor().colours() + 1;
    default: return int(o.walls.size());
    }
}

// The walls around a cell: its own (below, left and on hexagon boards the
// second diagonal) and those its neighbours hold on its other sides.
std::string wallsText(int x, int y) {
    const game::LevelEditor& ed = editor();
    const game::BoardLayout& L = ed.layout();
    // Describes one side, or gives an empty string when there is no entry, the index is past the
    // kinds, or the kind is 0. A strength list shorter than the kinds counts as strength 0.
    auto wall = [&](const char* side, const std::vector<int>& kinds, const std::vector<int>& strengths, int wx, int wy) {
        const int at = ed.wallEntry(wx, wy);
        if (at < 0 || size_t(at) >= kinds.size() || kinds[size_t(at)] == 0) return std::string();
        const int strength = size_t(at) < strengths.size() ? strengths[size_t(at)] : 0;
        // WallBelow serves for each side here, since kindName() uses the same list for the wall
        // tools.
        return std::string(side) + " " + kindName(Tool::WallBelow, kinds[size_t(at)]) + " (" + std::to_string(strength) + ")";
    };
    // A wall is stored once, with the cell it lies below or left of. For cell (2, 3) the wall
    // above is therefore the below wall of (2, 4), and the right one is the left wall of (3, 3).
    std::vector<std::string> sides = {wall("below", L.subPanelTBArray, L.spTBStrength, x, y),
                                      wall("left", L.subPanelLRArray, L.spLRStrength, x, y),
                                      wall("above", L.subPanelTBArray, L.spTBStrength, x, y + 1),
                                      wall("right", L.subPanelLRArray, L.spLRStrength, x + 1, y)};
    if (ed.hexagon()) sides.push_back(wall("second diagonal", L.subPanelLRAltArray, L.spLRAltStrength, x, y));
    std::string out;
    // Empty sides are skipped and the comma goes in only after some text, so the list neither
    // starts nor ends with one.
    for (const std::string& side : sides)
        if (!side.empty()) out += (out.empty() ? "" : ", ") + side;
    return out.empty() ? "none" : out;
}

bool isNumberList(const nlohmann::ordered_json& v) {
    if (!v.is_array() || v.empty()) return false;
    for (const auto& e : v)
        if (!e.is_number_integer()) return false;
    return true;
}

// A list of whole numbers (a goal per colour slot and the like): one field a
// slot, Enter sets it.
void listControl(const char* section, const std::string& name, const nlohmann::ordered_json& list) {
    constexpr size_t kPerRow = 9;
    ImGui::TextUnformatted(name.c_str());
    for (size_t i = 0; i < list.size(); ++i) {
        // Slots 0 and 9 start a new line, the others continue the current one.
        if (i % kPerRow != 0) ImGui::SameLine();
        ImGui::SetNextItemWidth(34);
        // The fields share the label "##slot", so the index is what keeps their ids apart.
        ImGui::PushID(int(i));
        int n = list[i].get<int>();
        if (ImGui::InputInt("##slot", &n, 0, 0, ImGuiInputTextFlags_EnterReturnsTrue)) {
            // The section is held as ordered_json while the edit is passed as plain json, so the
            // list is converted through its text. The whole list is sent back with one entry
            // replaced: [5, 0, 3] with 7 typed in slot 1 becomes [5, 7, 3].
            nlohmann::json changed = nlohmann::json::parse(list.dump());
            changed[i] = n;
            editor().setValue(section, name, changed);
        }
        ImGui::PopID();
    }
}

} // namespace

void LevelEditorWindow::start() {
    gm_ = game::RunningLevel::gm.get();
    guides_ = gameObject()->addComponent<EditorGuideDraw>();
    // The revision this board stands for; update() reloads the scene as soon as the editor's
    // differs from it.
    builtRevision_ = editor().revision();
    if (game::GameManager* gm = gm_.get()) {
        editor().useKinds(gm->panelTypes, gm->pieceTypes, gm->subPanelTypes);
        const LevelEditorSession& s = LevelEditorSession::get();
        // The switches are kept in the session, so a freshly built board is given them again after
        // each reload.
        gm->showCorners = s.showCorners;
        gm->showGrid = s.showGrid;
        gm->showPaddedTile = s.showPaddedTile;
        // The board laid itself out in its own start(), ahead of this one.
        LevelEditorSession::get().checkStart(*gm);
    }
}

void LevelEditorWindow::lateUpdate() { drawBoardGuides(); }

void LevelEditorWindow::update() {
    // Once a reload has been asked for, nothing more happens here, so the scene is not requested a
    // second time.
    if (rebuilding_ || LevelEditorSession::get().playing()) return;
    // Escape leaves the editor, asking first when there are edits not saved;
    // an open list or a field being typed in takes its own Escape.
    if (engine::Input::getKeyDown(engine::Key::Escape) && !listOpen_) {
        // Only a flag is set here; leaveQuestion() opens the popup in the next GUI pass, inside
        // the window whose id scope it needs.
        if (editor().unsaved()) askLeave_ = true;
        else engine::Graphics::get().requestQuit();
    }
    // Several edits made within one frame still lead to a single reload.
    if (editor().revision() != builtRevision_) {
        rebuilding_ = true;
        engine::Engine::get().loadScene(kLevelEditorScene);
    }
}

void LevelEditorWindow::drawBoardGuides() {
    EditorGuideDraw* draw = guides_.get();
    if (!draw) return;
    // Cleared ahead of the checks below, so the old guides vanish when a test play starts or no
    // level is open.
    draw->clear();
    game::GameManager* gm = gm_.get();
    LevelEditorSession& s = LevelEditorSession::get();
    if (!gm || s.playing() || !s.editor().isOpen()) return;
    // Under the walls (cell + size + 2), over the cells' back layers (cell + size + 5).
    if (game::Board* any = gm->board(0, 0)) draw->setDepth(any->position.z + gm->size + 3);
    if (auto* grid = gm->getComponent<game::VisualizedGrid>()) grid->OnDrawGizmos(*draw);
}

// The chosen cell and the cell of a refused start, marked over the pieces but
// inside the cell, clear of the walls along its edges.
void LevelEditorWindow::markCells() {
    game::GameManager* gm = gm_.get();
    engine::Camera* cam = engine::Camera::main();
    if (!gm || !cam) return;
    // The background list is drawn behind the GUI windows, so the marks do not cover the editor
    // window.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // On hexagon boards the marks are scaled down: a size of 1 gives a side of 0.865.
    const float side = gm->size * (gm->boardType == game::BoardType::Hexagon ? 0.865f : 1.0f);
    auto box = [&](const game::Board* b, float share, ImU32 colour) {
        const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
        // Goes from world to screen to output pixels, then divides by the framebuffer scale to
        // reach GUI units: with a scale of 2, output pixel 800 becomes 400. A scale of 0 is
        // treated as 1 to avoid dividing by it.
        auto gui = [&](float x, float y) {
            const engine::Vec3 screen = cam->worldToScreenPoint({x, y, b->position.z});
            const engine::Vec2 out = engine::Graphics::get().screenToOutput({screen.x, screen.y});
            return ImVec2(out.x / (scale.x > 0 ? scale.x : 1), out.y / (scale.y > 0 ? scale.y : 1));
        };
        // Half the box's side: a share of 0.82 on a square cell of size 1 gives 0.41 each way from
        // the centre.
        const float h = side * share / 2;
        // World y grows upwards and GUI y downwards, so the upper left corner takes +h in y.
        list.AddRect(gui(b->position.x - h, b->position.y + h), gui(b->position.x + h, b->position.y - h), colour, 0, 0, 2.0f);
    };
    // Smaller than the chosen cell's box, so both stay visible when they fall on the same cell.
    if (const auto cell = LevelEditorSession::get().startProblemCell())
        if (game::Board* b = gm->board(cell->first, cell->second)) box(b, 0.72f, IM_COL32(255, 50, 50, 255));
    const EditorChoices& c = EditorChoices::get();
    if (game::Board* b = gm->board(c.x, c.y)) box(b, 0.82f, IM_COL32(255, 255, 0, 255));
}

void LevelEditorWindow::handleBoardClick() {
    const ImGuiIO& io = ImGui::GetIO();
    game::GameManager* gm = gm_.get();
    engine::Camera* cam = engine::Camera::main();
    // Clicks on the editor window, its open lists or a field being typed in are the window's.
    const bool overWindow = io.MousePos.x >= windowMin_.x && io.MousePos.y >= windowMin_.y && io.MousePos.x < windowMax_.x &&
                            io.MousePos.y < windowMax_.y;
    // The rectangle alone is not enough: an open list can hang out over the board, and a click
    // there must not edit the cell beneath.
    if (overWindow || ImGui::IsAnyItemActive() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) || !gm || !cam) return;
    const bool left = ImGui::IsMouseClicked(ImGuiMouseButton_Left), right = ImGui::IsMouseClicked(ImGuiMouseButton_Right);
    if (!left && !right) return;
    const engine::Vec2 screen = engine::Graphics::get().windowToScreen({io.MousePos.x, io.MousePos.y});
    // The z handed over is the distance from the camera to the plane z = 0; a camera at z = -10
    // gives 10.
    const engine::Vec3 world = cam->screenToWorldPoint({screen.x, screen.y, -cam->transform().position().z});
    int bestX = -1, bestY = -1;
    // A click counts only within 0.6 of a cell's size from its centre. On a square cell the middle
    // of an edge (0.5) is still a hit, while the exact corner (about 0.71) chooses nothing.
    float best = gm->size * 0.6f;
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y)
            if (game::Board* b = gm->board(x, y)) {
                const float d = std::hypot(b->position.x - world.x, b->position.y - world.y);
                // Lowering the limit with each hit leaves the nearest centre at the end; on a tie
                // the cell found first stays.
                if (d < best) best = d, bestX = x, bestY = y;
            }
    if (bestX < 0) return;
    EditorChoices& c = EditorChoices::get();
    // Either button also moves the choice, so the cell panel follows the cell just edited.
    c.x = bestX, c.y = bestY;
    // When both buttons go down in the same frame, the left one wins.
    if (left) editor().set(c.tool, c.x, c.y, c.value);
    else editor().rotate(c.tool, c.x, c.y, io.KeyShift ? -1 : 1);
}

void LevelEditorWindow::cellPanel() {
    EditorChoices& c = EditorChoices::get();
    game::LevelEditor& ed = editor();
    const int cell = ed.cellEntry(c.x, c.y);
    // The choice outlives the level it was made on, so it may name a cell the present board lacks.
    // It goes back to (0, 0), and the panel stays empty for this pass.
    if (cell < 0) {
        c.x = c.y = 0;
        return;
    }
    const game::BoardLayout& L = ed.layout();
    const auto& layers = L.multiPanelArray[size_t(cell)];
    ImGui::Text("Cell (%d, %d): panel %s, strength %d", c.x, c.y, kindName(Tool::Panel, L.panelArray[size_t(cell)]).c_str(),
                L.pStrength[size_t(cell)]);
    std::string stack;
    // The strengths may be fewer than the layers; a layer without one is shown with 0.
    for (size_t k = 0; k < layers.panelArray.size(); ++k)
        stack += (k ? ", " : "") + kindName(Tool::Layer, layers.panelArray[k]) + " (" +
                 std::to_string(k < layers.pStrength.size() ? layers.pStrength[k] : 0) + ")";
    ImGui::Text("Layers: %s", stack.empty() ? "none" : stack.c_str());
    ImGui::Text("Piece %s, %s", kindName(Tool::Piece, L.pieceArray[size_t(cell)]).c_str(),
                kindName(Tool::Colour, L.colorArray[size_t(cell)]).c_str());
    ImGui::TextWrapped("Walls: %s", wallsText(c.x, c.y).c_str());
    if (engine::gui::button("Stack layer")) ed.addLayer(c.x, c.y, c.value);
    ImGui::SameLine();
    if (engine::gui::button("Take top layer off")) ed.removeLayer(c.x, c.y);
    ImGui::SameLine();
    // With layers on the cell the field starts from the last layer's strength, otherwise from the
    // panel's own: layer strengths 1 and 2 show 2.
    int strength = layers.panelArray.empty() ? L.pStrength[size_t(cell)] : (layers.pStrength.empty() ? 0 : layers.pStrength.back());
    ImGui::SetNextItemWidth(90);
    if (ImGui::InputInt("Strength", &strength, 1, 5, ImGuiInputTextFlags_EnterReturnsTrue)) ed.setStrength(c.x, c.y, strength);
    weightsRow(cell);
}

// The chosen cell's colour weights, one per active colour (Enter sets one).
void LevelEditorWindow::weightsRow(int cell) {
    EditorChoices& c = EditorChoices::get();
    game::LevelEditor& ed = editor();
    const game::BoardLayout::WeightedLayout& w = ed.layout().colorWeight[size_t(cell)];
    bool use = w.useWeights;
    std::vector<int> weights = w.weights;
    // Pads with zeros so that each active colour has a field to edit, and never shortens: 3
    // weights with 5 colours become 5, while 7 weights stay 7 and the extra ones are passed back
    // unchanged.
    weights.resize(std::max(weights.size(), size_t(ed.colours())), 0);
    bool changed = ImGui::Checkbox("Weights", &use);
    for (int l = 0; l < ed.colours(); ++l) {
        ImGui::SameLine();
        ImGui::SetNextItemWidth(30);
        ImGui::PushID(l);
        // The field must stand left of the ||. The other way round, a change already noted would
        // skip the call, and the remaining fields would not be drawn in that pass.
        changed = ImGui::InputInt("##w", &weights[size_t(l)], 0, 0, ImGuiInputTextFlags_EnterReturnsTrue) || changed;
        ImGui::PopID();
    }
    // The switch and all the weights go over together, so a change to one field carries the others
    // along.
    if (changed) ed.setWeights(c.x, c.y, use, weights);
}

void LevelEditorWindow::operationsPanel() {
    EditorChoices& c = EditorChoices::get();
    game::LevelEditor& ed = editor();
    ImGui::SetNextItemWidth(80);
    ImGui::InputInt("##row", &c.row);
    ImGui::SameLine();
    if (engine::gui::button("Delete row")) ed.deleteRow(c.row);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80);
    ImGui::InputInt("##column", &c.column);
    ImGui::SameLine();
    if (engine::gui::button("Delete column")) ed.deleteColumn(c.column);
    if (engine::gui::button("Frame rows")) ed.frameRows();
    ImGui::SameLine();
    if (engine::gui::button("Frame columns")) ed.frameColumns();
    ImGui::SameLine();
    if (engine::gui::button("Shape borders")) ed.shapeBorders();
    ImGui::SameLine();
    if (engine::gui::button("Turn all panels")) ed.rotateAllPanels(1);
    ImGui::Text("Reset:");
    // Pairs each caption with the part it resets; a further entry is all another button needs.
    const std::pair<const char*, Part> resets[] = {
        {"All", Part::All}, {"Walls", Part::Walls}, {"Pieces", Part::Pieces}, {"Colours", Part::Colours}, {"Panels", Part::Panels}};
    for (const auto& [label, part] : resets) {
        ImGui::SameLine();
        if (engine::gui::button(label)) ed.reset(part);
    }
}

// Every value of a section, edited by its type; a new one by name and JSON value.
void LevelEditorWindow::valuesPanel(const char* section, const char* title) {
    if (!ImGui::CollapsingHeader(title)) return;
    game::LevelEditor& ed = editor();
    // A copy: an edit below changes the section under the loop.
    const nlohmann::ordered_json values = ed.section(section);
    // Both sections draw the same "name", "value" and "Set" controls, so the section's name is
    // needed to keep their ids apart.
    ImGui::PushID(section);
    if (std::string(section) == "goals") limitControl();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& name = it.key();
        if (name == "boardWidth" || name == "boardHeight") continue;
        const auto& v = it.value();
        ImGui::PushID(name.c_str());
        ImGui::SetNextItemWidth(160);
        // The order of these tests matters: is_number() holds for whole numbers too, so they must
        // be caught before the float branch, or 20 would be edited as 20.000.
        if (v.is_boolean()) {
            bool b = v.get<bool>();
            if (ImGui::Checkbox(name.c_str(), &b)) ed.setValue(section, name, b);
        } else if (v.is_number_integer()) {
            int n = v.get<int>();
            if (ImGui::InputInt(name.c_str(), &n, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) ed.setValue(section, name, n);
        } else if (v.is_number()) {
            float f = v.get<float>();
            // Rounding to three decimals as a double removes the noise of the float: 0.1f widens
            // to about 0.1000000015 and is stored as 0.1.
            if (ImGui::InputFloat(name.c_str(), &f, 0, 0, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
                ed.setValue(section, name, std::round(double(f) * 1000) / 1000);
        } else if (isNumberList(v)) {
            listControl(section, name, v);
        } else {
            // Strings, objects and lists with other contents are shown only; the name and value
            // fields below can still set them as JSON.
            ImGui::Text("%s: %s", name.c_str(), v.dump().c_str());
        }
        if (std::string(section) == "goals") {
            ImGui::SameLine();
            if (ImGui::SmallButton("remove")) ed.removeValue(section, name);
        }
        ImGui::PopID();
    }
    ImGui::SetNextItemWidth(150);
    // The two text buffers belong to the window, not to a section, so what is typed under one
    // header also appears under the other.
    ImGui::InputText("name", newName_, sizeof newName_);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(150);
    ImGui::InputText("value", newValue_, sizeof newValue_);
    ImGui::SameLine();
    if (engine::gui::button("Set")) {
        // With exceptions turned off, text that is not valid JSON gives a discarded value and the
        // button does nothing. A string therefore needs its quotes.
        const nlohmann::json value = nlohmann::json::parse(newValue_, nullptr, false);
        if (!value.is_discarded()) ed.setValue(section, newName_, value);
    }
    ImGui::PopID();
}

// The level's limit: moves or seconds.
void LevelEditorWindow::limitControl() {
    game::LevelEditor& ed = editor();
    const nlohmann::ordered_json& goals = ed.section("goals");
    // A level without these keys counts as a moves game with 20 moves; a timed one without an
    // amount shows 60 seconds.
    const bool timed = goals.value("isTimerGame", false);
    int amount = timed ? goals.value("TimeGiven", 60) : goals.value("allowedMoves", 20);
    int kind = timed ? 1 : 0;
    ImGui::Text("Limit:");
    ImGui::SameLine();
    // A radio button also reports a click when it is already chosen, which is why the condition
    // below compares with the stored kind.
    const bool toMoves = ImGui::RadioButton("moves", &kind, 0);
    ImGui::SameLine();
    const bool toTime = ImGui::RadioButton("seconds", &kind, 1);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(110);
    const bool changed = ImGui::InputInt("##limit", &amount, 1, 5, ImGuiInputTextFlags_EnterReturnsTrue);
    if ((toMoves && timed) || (toTime && !timed) || changed) {
        const bool time = kind == 1;
        // The flags are written together so they stay opposite. The amount is carried over on a
        // switch: with 25 moves, choosing seconds writes isTimerGame true, isMaxMovesGame false
        // and TimeGiven 25.
        ed.setValues("goals", {{"isTimerGame", time}, {"isMaxMovesGame", !time}, {time ? "TimeGiven" : "allowedMoves", amount}});
    }
    ImGui::Separator();
}

// Edits a close kept apart, offered when the level is opened again.
void LevelEditorWindow::keptEditsOffer() {
    LevelEditorSession& s = LevelEditorSession::get();
    if (!s.keptEditsOffered()) return;
    ImGui::TextColored({1, 0.85f, 0.3f, 1}, "Edits kept from the last close:");
    ImGui::SameLine();
    if (engine::gui::button("Take them")) s.takeKeptEdits();
    ImGui::SameLine();
    if (engine::gui::button("Discard them")) s.discardKeptEdits();
}

// Escape with edits not saved: save and leave, leave (they are kept apart
// and offered the next time), or stay.
void LevelEditorWindow::leaveQuestion() {
    constexpr const char* kQuestion = "Leave the level editor?";
    // Opened once per request and the flag dropped at once; otherwise the question would come back
    // right after "Stay".
    if (askLeave_) ImGui::OpenPopup(kQuestion);
    askLeave_ = false;
    if (!ImGui::BeginPopupModal(kQuestion, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::Text("Level %d has edits not saved.", editor().level());
    bool close = false;
    if (engine::gui::button("Save and leave")) {
        close = true;
        // Quits only if the save succeeded. After a failed one the question closes and the editor
        // stays open with its edits.
        if (LevelEditorSession::get().save()) engine::Graphics::get().requestQuit();
    }
    ImGui::SameLine();
    if (engine::gui::button("Leave without saving")) {
        close = true;
        engine::Graphics::get().requestQuit();
    }
    ImGui::SameLine();
    if (engine::gui::button("Stay")) close = true;
    ImGui::TextDisabled("Edits left unsaved are kept apart and offered the next time.");
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void LevelEditorWindow::onImmediateGui() {
    LevelEditorSession& s = LevelEditorSession::get();
    game::LevelEditor& ed = s.editor();
    if (!ed.isOpen() || s.playing()) return;
    markCells();

    const ImGuiIO& io = ImGui::GetIO();
    // On first use the window takes the lower 38 percent: a display 1000 high puts it at 620 with
    // a height of 380. After that, its own position and size are kept.
    const float top = io.DisplaySize.y * 0.62f;
    ImGui::SetNextWindowPos({0, top}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({io.DisplaySize.x, io.DisplaySize.y - top}, ImGuiCond_FirstUseEver);
    // ImGui takes the window's id from "###" onwards, so the changing size and unsaved mark in the
    // title do not make it a new window.
    const std::string title = "Level " + std::to_string(ed.level()) + " (" + std::to_string(ed.width()) + " x " +
                              std::to_string(ed.height()) + (ed.hexagon() ? ", hexagon" : ", square") + ")" +
                              (ed.unsaved() ? " *" : "") + "###LevelEditor";
    ImGui::Begin(title.c_str());
    if (engine::gui::button("Save")) s.save();
    ImGui::SameLine();
    if (engine::gui::button("Play")) s.playTest();
    // Runs parallel to the captions below. A click writes into the session and then copies the
    // switches to the running board, so no reload is needed.
    bool* switches[] = {&s.showCorners, &s.showGrid, &s.showPaddedTile};
    const char* names[] = {"Corners", "Cells", "Padding"};
    for (int i = 0; i < 3; ++i) {
        ImGui::SameLine();
        if (ImGui::Checkbox(names[i], switches[i]))
            if (game::GameManager* gm = gm_.get()) gm->showCorners = s.showCorners, gm->showGrid = s.showGrid, gm->showPaddedTile = s.showPaddedTile;
    }
    // The messages keep a box of their own, so the controls below stay where
    // they are however the text wraps.
    ImGui::BeginChild("##messages", {0, ImGui::GetTextLineHeightWithSpacing() * 3}, false);
    if (!s.startProblem().empty())
        ImGui::TextColored({1, 0.35f, 0.35f, 1}, "Not ready to save: %s", s.startProblem().c_str());
    keptEditsOffer();
    ImGui::TextWrapped("%s", ed.message().c_str());
    ImGui::EndChild();
    ImGui::Separator();

    EditorChoices& c = EditorChoices::get();
    int tool = int(c.tool);
    ImGui::SetNextItemWidth(140);
    // The value goes back to 0 because the same number means something else, or nothing, in
    // another tool's list.
    if (ImGui::Combo("Tool", &tool, kToolNames, ed.hexagon() ? 7 : 6)) c.tool = Tool(tool), c.value = 0;
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200);
    if (ImGui::BeginCombo("Value", kindName(c.tool, c.value).c_str())) {
        for (int v = 0; v < valueCount(c.tool); ++v)
            if (ImGui::Selectable(kindName(c.tool, v).c_str(), v == c.value)) c.value = v;
        ImGui::EndCombo();
    }
    ImGui::TextDisabled("Click a cell: set the value. Right click: turn it on (Shift: back).");
    cellPanel();
    ImGui::Separator();
    operationsPanel();
    valuesPanel("goals", "Goals and limits");
    valuesPanel("gameManager", "Board values");
    // Must be read before End(), while these calls still refer to this window.
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    windowMin_ = {pos.x, pos.y};
    windowMax_ = {pos.x + size.x, pos.y + size.y};
    leaveQuestion();
    // Taken after leaveQuestion() so that its popup counts as well; update() then leaves the next
    // Escape to whatever is open.
    listOpen_ = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) || ImGui::GetIO().WantTextInput;
    ImGui::End();
    // Comes last, so the click is tested against the rectangle and popups of this same pass.
    handleBoardClick();
}

} // namespace content
