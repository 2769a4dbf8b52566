// Applying the level's panels, walls, pieces and colours.
#include "board/BoardLayout.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/SubPanelDefinition.hpp"
#include "board/WeightedDraw.hpp"
#include "platform/core/Random.hpp"

namespace game {

namespace {
// An index past the end of `values` and a value outside the kind list both give null, so a short
// or empty layout array means "no kind" instead of a bad read. Value 0 is a real entry, list[0].
template <class T>
T* kindAt(const std::vector<T*>& list, const std::vector<int>& values, size_t i) {
    if (i >= values.size()) return nullptr;
    const int v = values[i];
    return v >= 0 && v < int(list.size()) ? list[size_t(v)] : nullptr;
}
int valueAt(const std::vector<int>& values, size_t i) { return i < values.size() ? values[i] : 0; }
} // namespace

// Fills only what is still empty: a kind list set beforehand stays in force, and the second call,
// from setupGamePieces, leaves the filled lists alone.
void BoardLayout::takeKindsFromManager() {
    if (!gm) gm = getComponent<GameManager>();
    if (!gm) return;
    // The layout names kinds by their place on the holders.
    if (panelScripts.empty()) panelScripts = gm->panelTypes;
    if (pieceScripts.empty()) pieceScripts = gm->pieceTypes;
    if (subPanelScripts.empty()) subPanelScripts = gm->subPanelTypes;
}

void BoardLayout::setupGamePanels() {
    takeKindsFromManager();
    if (!gm) return;
    // The random fill needs the kind lists taken above and must finish before the loop below reads
    // panelArray and pStrength, both of which it overwrites.
    if (randomOnStart) randomize();
    const int w = gm->boardWidth, h = gm->boardHeight;
    size_t i = 0;
    // The array starts at the top row while y counts from the bottom, so y runs down as i runs up.
    // On a board 3 wide and 4 high, entry 0 is cell (0, 3) and entry 4 is cell (1, 2).
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x, ++i) {
            Board* cell = gm->board(x, y);
            // A layer list with entries replaces the single panel: panelArray and pStrength are
            // not read for that cell.
            const bool hasLayers = i < multiPanelArray.size() && !multiPanelArray[i].panelArray.empty();
            if (!hasLayers) {
                cell->panel->setType(kindAt(panelScripts, panelArray, i), valueAt(pStrength, i));
                continue;
            }
            const MultiPanelArray& m = multiPanelArray[i];
            for (size_t k = 0; k < m.panelArray.size(); ++k)
                cell->panel->addType(kindAt(panelScripts, m.panelArray, k), valueAt(m.pStrength, k), false, false);
        }
    setupGameSubPanels();
}

void BoardLayout::setupGameSubPanels() {
    if (!gm) return;
    const int w = gm->boardWidth, h = gm->boardHeight;
    // Both loops include their upper bound, because walls also close the far edges. A board 3 wide
    // and 4 high has 4 * 5 = 20 positions, and position [0, 1] is entry 4.
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) {
            const size_t e = size_t(y) * size_t(w + 1) + size_t(x);
            gm->subPanelV(x, y)->setType(kindAt(subPanelScripts, subPanelTBArray, e), valueAt(spTBStrength, e));
            gm->subPanelH(x, y, 0)->setType(kindAt(subPanelScripts, subPanelLRArray, e), valueAt(spLRStrength, e));
            if (gm->boardType == BoardType::Hexagon)
                gm->subPanelH(x, y, 1)->setType(kindAt(subPanelScripts, subPanelLRAltArray, e), valueAt(spLRAltStrength, e));
        }
}

void BoardLayout::randomize() {
    // The counts restart at 0 here, so the limits hold for one fill of the board.
    randomPanelCount.assign(panelScripts.size(), 0);
    const size_t cells = size_t(gm->boardWidth) * size_t(gm->boardHeight);
    panelArray.resize(cells, 0);
    pStrength.resize(cells, 0);
    for (size_t p = 0; p < cells; ++p) {
        panelArray[p] = generateNumber();
        setDefaultStrength(int(p));
    }
}

// Kind 0 is the fallback: it is returned when the first draw gives it, when the second draw gives
// 1, and when the drawn kind has reached its limit. A kind without an entry in randomPanelLimit
// has limit 0 and is not placed.
int BoardLayout::generateNumber() {
    if (panelScripts.empty()) return 0;
    const int a = engine::Random::range(0, int(panelScripts.size()));
    if (a == 0) return 0;
    if (engine::Random::range(0, 2) == 1) return 0;
    const int limit = size_t(a) < randomPanelLimit.size() ? randomPanelLimit[size_t(a)].randomLimit : 0;
    if (size_t(a) >= randomPanelCount.size() || randomPanelCount[size_t(a)] >= limit) return 0;
    randomPanelCount[size_t(a)] += 1;
    return a;
}

// Looks the kind up in panelArray, so the kind must be written there first. A position without a
// kind gets strength 0.
void BoardLayout::setDefaultStrength(int position) {
    if (position < 0 || size_t(position) >= pStrength.size()) return;
    PanelDefinition* kind = kindAt(panelScripts, panelArray, size_t(position));
    pStrength[size_t(position)] = kind ? kind->defaultStrength : 0;
}

void BoardLayout::setupGamePieces() {
    takeKindsFromManager();
    if (!gm) return;
    // One offset serves the whole board, so cells that share a colour number in the layout still
    // share a colour after the shift.
    const int offset = gm->isRandomColor ? engine::Random::range(0, 9) : 0;
    const int w = gm->boardWidth, h = gm->boardHeight;
    isManual.assign(size_t(w), std::vector<bool>(size_t(h), false));
    size_t j = 0;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x, ++j) {
            Board* cell = gm->board(x, y);
            isManual[size_t(x)][size_t(y)] = false;
            if (valueAt(pieceArray, j) != 0) cell->setSpecialPiece(kindAt(pieceScripts, pieceArray, j));
            // Judged after the special kind was set, so a cell that now holds a special piece gets
            // no colour from the layout.
            const bool plain = cell->isFilled() && !cell->pd()->isSpecial;
            const int colour = valueAt(colorArray, j);
            if (colour != 0 && plain) {
                // With 5 active colours and offset 3, colour 4 becomes slot (4 + 3) % 5 = 2; with
                // offset 0, colour 5 becomes slot 0. The test for active colours avoids a
                // remainder by zero.
                cell->piece()->slotNum = gm->NumOfActiveType > 0 ? (colour + offset) % gm->NumOfActiveType : 0;
                isManual[size_t(x)][size_t(y)] = true;
            } else if (plain && j < colorWeight.size() && colorWeight[j].useWeights) {
                const std::vector<int>& weights = colorWeight[j].weights;
                totalWeight = 0;
                for (int wgt : weights) totalWeight += wgt > 0 ? wgt : 0;
                // Every entry may win, so a level can place the colours past
                // the active ones on purpose; no positive weight keeps the colour.
                const int pick = weightedPick(weights);
                selected = pick;
                if (pick >= 0) cell->piece()->slotNum = pick;
                // Set even when the draw picked nothing, so the colour the piece already had is
                // also kept from recolouring.
                isManual[size_t(x)][size_t(y)] = true;
            }
        }
    // Comes last because the removal of runs needs the final colours and the complete isManual
    // table.
    postPrestartMatch();
}

} // namespace game
