#pragma once
// The level's layout, applied once before the first frame by
// GameManager::preGameSetup, after the grid is built and before the cells are
// dressed: panels (with an optional random fill), then walls, then piece kinds
// and colours, then (when the level asks) removal of pre-start runs of three.
//
// Indexing (w, h = board width and height):
//   cell arrays  w * h entries, top row first, each row left to right:
//                cell (x, y) is entry (h - 1 - y) * w + x
//   wall arrays  (w + 1) * (h + 1) entries, bottom row first: position [x, y]
//                is entry y * (w + 1) + x
//   subPanelTBArray    -> gm.subPanelV[x, y]      (the edge below cell (x, y))
//   subPanelLRArray    -> gm.subPanelH[x, y, 0]   (left of (x, y); TRBL on hexagons)
//   subPanelLRAltArray -> gm.subPanelH[x, y, 1]   (TLBR, hexagon boards only)
// Kind values index panelScripts, pieceScripts (0 = keep the normal piece) and
// subPanelScripts; in this game these are the holders' own kind lists.
// The level loader checks every size and value before the layout is applied.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class GameManager;
class PanelDefinition;
class PieceDefinition;
class SubPanelDefinition;

class BoardLayout : public engine::Component {
public:
    struct MultiPanelArray {
        std::vector<int> panelArray; // stacking order, first entry lowest
        std::vector<int> pStrength;
    };
    struct WeightedLayout {
        std::string name;
        bool useWeights = false;
        std::vector<int> weights; // index = colour slot
    };
    struct PanelLimit {
        std::string name;
        int randomLimit = 0;
    };

    GameManager* gm = nullptr;
    bool randomOnStart = false;
    std::vector<PanelDefinition*> panelScripts;
    std::vector<PieceDefinition*> pieceScripts;
    std::vector<SubPanelDefinition*> subPanelScripts;
    std::vector<PanelLimit> randomPanelLimit;
    std::vector<int> randomPanelCount;
    std::vector<int> panelArray;
    std::vector<int> pStrength;
    std::vector<MultiPanelArray> multiPanelArray;
    std::vector<int> subPanelTBArray, spTBStrength;
    std::vector<int> subPanelLRArray, spLRStrength;
    std::vector<int> subPanelLRAltArray, spLRAltStrength;
    std::vector<int> pieceArray;
    std::vector<int> colorArray;
    // isManual[x][y]: the layout fixed or drew this cell's colour; the
    // pre-start removal never recolours it.
    std::vector<std::vector<bool>> isManual;
    std::vector<WeightedLayout> colorWeight;
    int totalWeight = 0, selected = 0, addedWeight = 0;

    void setupGamePanels();
    void setupGameSubPanels();
    void setupGamePieces();
    void postPrestartMatch();
    bool findPrematches(int xPos, int yPos);
    void randomize();
    int generateNumber();
    void setDefaultStrength(int position);

    // --- editing operations of the level editor (board/BoardLayoutEditing.cpp).
    // They change the arrays only; the level applies them at start. Rotating
    // by val: (old + val) remainder the count, a negative result giving the
    // count - 1.
    int rowToDelete = 1;    // the row deleteRow deletes, 1 = the top row
    int columnToDelete = 1; // the column deleteColumn deletes, 1 = the left column
    void togglePanel(int position, int val);
    void setPanel(int position, int val);
    void toggleMultiPanel(int position, int val, int arrayNum);
    void setMultiPanel(int position, int val, int arrayNum);
    void setDefaultStrengthMultiPanel(int position, int arrayNum);
    void togglePiece(int position, int val);
    void setPiece(int position, int val);
    void toggleColor(int position, int val);
    void toggleSubPanelTB(int position, int val);
    void setSubPanelTB(int position, int val);
    void toggleSubPanelLR(int position, int val);
    void setSubPanelLR(int position, int val);
    void toggleSubPanelLRAlt(int position, int val);
    void setSubPanelLRAlt(int position, int val);
    void setDefaultStrengthSubPanel(int position, const std::vector<int>& subPanelArray, std::vector<int>& strengthArray);
    void clickAll(int val);
    void deleteRow();
    void deleteColumn();
    void frameWithBorderRows();
    void frameWithBorderColumns();
    void shapeBorderCells();
    void ChangeStrength(int x, int y);
    void resetMe();
    void resetSubPanelOnly();
    void resetPieceOnly();
    void resetColorOnly();
    void resetPanelOnly();
    // The rotation rule of the toggles.
    static int rotate(int value, int val, int count);
    void editWall(std::vector<int>& kinds, std::vector<int>& strengths, int position, int val, bool toggle);

    // The cap on findPrematches calls before the removal gives up.
    static constexpr int kPrestartCallLimit = 10000;

private:
    void takeKindsFromManager();
    bool isFree(int x, int y) const;
    void recolour(int x, int y);
};

} // namespace game
