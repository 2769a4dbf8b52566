#pragma once
// Boards for the special kinds: built through the real level loader and scene
// builder, then painted cell by cell.
//
// The game is left pending (the level intro is stopped), so neither gravity, refill nor the match pass
// runs: whatever a power clears stays empty and can be read off the grid.
// Swaps go through the board's own swap (GameManager::draggedFromHere) with
// canMove set by hand.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/GamePiece.hpp"
#include "game_harness/KindNumbers.hpp"
#include "kinds/pieces/BombPiece.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/SpecialFive.hpp"
#include "kinds/pieces/SpecialSix.hpp"
#include "kinds/pieces/VerticalPiece.hpp"
#include "level/MoveMe.hpp"
#include "platform/render/Graphics.hpp"
#include "tests/board/BoardTestSupport.hpp"

namespace kinds_tests {

using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

// Kind indices of the project's piece holder.
inline const int Normal = testing_support::pieceKind("NormalPiece"), Horizontal = testing_support::pieceKind("HorizontalPiece"),
                 Vertical = testing_support::pieceKind("VerticalPiece"), Bomb = testing_support::pieceKind("BombPiece"),
                 Five = testing_support::pieceKind("SpecialFive"), Six = testing_support::pieceKind("SpecialSix");

// The quiet colour of a cell: no run of three and no swap that makes one.
inline int quietColour(int x, int y) { return (x + 2 * y) % 5; }

struct Fixture {
    testing_support::Harness h;
    game::GameManager* gm = nullptr;

    bool drawing = false;

    // A w x h board (0 square, 1 hexagon) painted with quiet colours; with
    // `software` the frames are drawn on the software surface.
    Fixture(int w, int h, int boardType = 0, nlohmann::json level = {}, bool software = false) : drawing(software) {
        if (drawing) engine::Graphics::init(this->h.engine(), engine::BackendKind::Software);
        if (level.is_null()) level = board_tests::blankLevel(w, h, boardType);
        static int serial = 0;
        gm = board_tests::buildFixture(this->h, level, "kinds_" + std::to_string(serial++));
        if (!gm) return;
        // The level intro would start the game once it has played.
        if (auto* intro = gm->getComponent<game::MoveMe>()) {
            intro->stopAllRoutines();
            intro->setEnabled(false);
        }
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) put(x, y, Normal, quietColour(x, y));
        gm->canMove = true;
    }

    ~Fixture() {
        if (drawing) engine::Graphics::shutdown();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    game::Board* cell(int x, int y) const { return gm->board(x, y); }

    void put(int x, int y, int kind, int slot) const {
        game::Board* b = cell(x, y);
        b->reset(gm->pieceTypes[size_t(kind)], slot);
        b->isActive = false;
    }

    std::string kindAt(int x, int y) const { return cell(x, y)->isFilled() ? cell(x, y)->pd()->kindClass() : "-"; }

    // A destroy reaching the cell, as another power's would.
    void hit(int x, int y) const { cell(x, y)->destroyBox(); }
    void swap(Cell a, Cell b) const { gm->draggedFromHere({a.first, a.second}, {b.first, b.second}); }

    CellSet emptyCells() const {
        CellSet out;
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y)
                if (!cell(x, y)->isFilled()) out.insert({x, y});
        return out;
    }

    CellSet cellsOfColour(int slot) const {
        CellSet out;
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y)
                if (cell(x, y)->isFilled() && cell(x, y)->piece()->slotNum == slot) out.insert({x, y});
        return out;
    }

    // (kind, colour) -> how many pieces of it stand on the board.
    std::map<std::pair<std::string, int>, int> census() const {
        std::map<std::pair<std::string, int>, int> out;
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y)
                if (cell(x, y)->isFilled()) ++out[{kindAt(x, y), cell(x, y)->piece()->slotNum}];
        return out;
    }

    // Piece objects shown under the piece holder.
    int shownPieceObjects() const {
        int n = 0;
        for (engine::SceneObject* c : gm->pieceManager->transform().children())
            if (c->activeSelf()) ++n;
        return n;
    }

    bool hasMove() const {
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y) {
                game::Board* b = cell(x, y);
                if (b->isFilled() && b->panel->isSwitchable() && gm->checkNeighbourMatch(b, b->piece()->slotNum)) return true;
            }
        return false;
    }
};

inline CellSet row(int y, int w) {
    CellSet s;
    for (int x = 0; x < w; ++x) s.insert({x, y});
    return s;
}
inline CellSet column(int x, int h) {
    CellSet s;
    for (int y = 0; y < h; ++y) s.insert({x, y});
    return s;
}
inline CellSet block(int cx, int cy, int r, int w, int h) {
    CellSet s;
    for (int x = cx - r; x <= cx + r; ++x)
        for (int y = cy - r; y <= cy + r; ++y)
            if (x >= 0 && y >= 0 && x < w && y < h) s.insert({x, y});
    return s;
}
inline CellSet unite(std::initializer_list<CellSet> sets) {
    CellSet out;
    for (const CellSet& s : sets) out.insert(s.begin(), s.end());
    return out;
}
inline CellSet all(int w, int h) { return block(0, 0, std::max(w, h), w, h); }

inline std::string show(const CellSet& s) {
    std::ostringstream o;
    for (const Cell& c : s) o << "(" << c.first << "," << c.second << ")";
    return o.str();
}

} // namespace kinds_tests
