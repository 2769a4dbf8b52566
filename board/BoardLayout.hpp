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

    // The cap on findPrematches calls before the removal gives up.
    static constexpr int kPrestartCallLimit = 10000;

private:
    void takeKindsFromManager();
    bool isFree(int x, int y) const;
    void recolour(int x, int y);
};

} // namespace game
