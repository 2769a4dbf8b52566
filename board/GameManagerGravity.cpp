// Gravity and refill: one pass over the grid per polling tick, plus chains of
// short routines that move one piece by one cell per step. A started
// routine's first step runs inside the starting call, so handing a piece down
// starts the refill of the emptied cell above within the same call.
#include <algorithm>
#include <utility>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"
#include "platform/core/Random.hpp"

namespace game {

namespace {

using BD = BoardDirection;

bool wallAllows(SubBoardPanel* w) { return !w || w->allowsGravity(); }

// The straight feeder of a target (its neighbour against gravity), the wall
// between them, and the refill's direction table: first side, second side,
// motion. Hexagon boards with sideways gravity draw 0 or 1 for each routine.
struct Feed {
    Board* feeder = nullptr;
    SubBoardPanel* wall = nullptr;
    std::vector<BD> bd;
};

// `draw` -1 draws the sideways hexagon choice at random; 0 or 1 fixes it.
Feed feedOf(const GameManager& g, Board* t, int draw = -1) {
    const bool hex = g.boardType == BoardType::Hexagon;
    auto pick = [draw] { return draw >= 0 ? draw : engine::Random::range(0, 2); };
    Feed f;
    switch (g.currentGravity) {
    case Gravity::UP:
        f = {t->bottom, t->subPanelBottom(), hex ? std::vector<BD>{BD::TopLeft, BD::TopRight, BD::Top} : std::vector<BD>{BD::Left, BD::Right, BD::Top}};
        break;
    case Gravity::DOWN:
        f = {t->top, t->subPanelTop(),
             hex ? std::vector<BD>{BD::BottomLeft, BD::BottomRight, BD::Bottom} : std::vector<BD>{BD::Left, BD::Right, BD::Bottom}};
        break;
    case Gravity::LEFT:
        if (!hex) {
            f = {t->right, t->subPanelRight(), {BD::Top, BD::Bottom, BD::Left}};
        } else if (pick() == 1) {
            f = {t->topRight, t->subPanelTopRight(), {BD::Top, BD::Bottom, BD::BottomLeft}};
        } else {
            f = {t->bottomRight, t->subPanelBottomRight(), {BD::Top, BD::Bottom, BD::TopLeft}};
        }
        break;
    case Gravity::RIGHT:
        if (!hex) {
            f = {t->left, t->subPanelLeft(), {BD::Top, BD::Bottom, BD::Right}};
        } else if (pick() == 1) {
            f = {t->topLeft, t->subPanelTopLeft(), {BD::Top, BD::Bottom, BD::BottomRight}};
        } else {
            f = {t->bottomLeft, t->subPanelBottomLeft(), {BD::Top, BD::Bottom, BD::TopRight}};
        }
        break;
    }
    return f;
}

engine::Vec3 gravityVectorOf(const GameManager& g) {
    switch (g.currentGravity) {
    case Gravity::UP: return {0, g.size, 0};
    case Gravity::DOWN: return {0, -g.size, 0};
    case Gravity::LEFT: return {-g.size, 0, 0};
    case Gravity::RIGHT: return {g.size, 0, 0};
    }
    return {};
}

// The direction along gravity as a neighbour direction (UP Top ... RIGHT Right).
BD alongGravity(const GameManager& g) { return BD(int(g.currentGravity)); }

bool hasLandslide(const Board* b) { return b && b->isFilled() && b->pd()->landslideEffect; }

// A side feeder that may slide into `target`. On square boards it must pass
// the walls beside the target and below itself; on hexagon boards the wall
// between the two cells.
bool canSlide(const GameManager& g, Board* target, Board* side, BD sideDir, BD motion) {
    if (!side || !side->allowGravity()) return false;
    if (g.boardType == BoardType::Hexagon) return wallAllows(target->getSubPanelBetween(side));
    return wallAllows(target->getSubPanelFrom(sideDir)) && wallAllows(side->getSubPanelFrom(motion));
}

// The kind and colour of a new piece: the first kind, in index order, that
// offers itself; else the normal kind with a random colour.
std::pair<PieceDefinition*, int> spawnOffer(GameManager& g, int x, int y) {
    for (PieceDefinition* k : g.pieceTypes)
        if (PieceDefinition* offer = k->chanceToSpawnThis(x, y)) return {offer, offer->skinToUseDuringSpawn(x, y)};
    if (g.pieceTypes.empty()) return {nullptr, 0};
    return {g.pieceTypes[0], g.ranType()};
}

bool reachable(const GameManager& g, Board* t, int depth);

// Nothing will ever come straight down the feeder into the target: the
// feeder's piece may not leave it, or the feeder is empty and no refill can
// reach it, or the wall between them keeps pieces back. The target is then fed
// from the sides as under a solid cell; waiting for the feeder would be for ever.
bool feederGivesNothing(const GameManager& g, Board* feeder, SubBoardPanel* wall, int depth) {
    if (!wallAllows(wall)) return true;
    if (feeder->isFilled()) return !feeder->isFalling && !feeder->allowGravity();
    return !(feeder->panel && feeder->panel->allowsGravity() && reachable(g, feeder, depth + 1));
}

// The fall routine's test for a feeder that sends no piece straight down:
// the blockers the rules name, and a feeder that gives nothing.
bool feederBlocked(const GameManager& g, Board* feeder, const Feed& f, int depth) {
    Board* c = feeder->boardEnumToReference(f.bd[0]);
    Board* d = feeder->boardEnumToReference(f.bd[1]);
    return hasLandslide(c) || hasLandslide(d) || (f.wall && f.wall->isSolid()) || (feeder->panel && feeder->panel->isSolid()) ||
           feederGivesNothing(g, feeder, f.wall, depth);
}

// Whether the fall routine will ever bring the empty target a piece, by the
// same choices it makes: a spawn at the edge, a straight fall from a feeder
// that is (or will be) filled, or a slide from a side once the feeder is
// blocked. The settled test asks it, so the two always agree.
bool reachable(const GameManager& g, Board* t, int depth) {
    if (!t || depth > g.boardWidth * g.boardHeight) return false;
    const bool sideways = g.boardType == BoardType::Hexagon && (g.currentGravity == Gravity::LEFT || g.currentGravity == Gravity::RIGHT);
    for (int draw = 0; draw < (sideways ? 2 : 1); ++draw) {
        const Feed f = feedOf(g, t, draw);
        Board* feeder = f.feeder;
        if (!feeder) {
            if (wallAllows(f.wall)) return true;
            continue;
        }
        if (feeder->isFilled() && (feeder->isFalling || (feeder->allowGravity() && wallAllows(f.wall)))) return true;
        if (!feederBlocked(g, feeder, f, depth)) return true; // straight, once the feeder is filled
        Board* c = feeder->boardEnumToReference(f.bd[0]);
        Board* d = feeder->boardEnumToReference(f.bd[1]);
        if (canSlide(g, t, c, f.bd[0], f.bd[2]) || canSlide(g, t, d, f.bd[1], f.bd[2])) return true;
    }
    return false;
}

} // namespace

bool GameManager::refillCanReach(int x, int y) const {
    if (newPieceMode == NewPieceMethod::Appear) return true;
    return reachable(*this, board(x, y), 0);
}

void GameManager::gravityCheck() {
    DotCheckGravity = true;
    bool started = false;
    for (const Board* b : cells())
        if (!dropPieces(b->x(), b->y())) started = true;
    if (started) DotCheckGravity = false;
}

bool GameManager::dropPieces(int x, int y) {
    Board* t = board(x, y);
    if (!t || !t->replacementNeeded()) return true;
    t->isBeingDelayed = true;
    if (newPieceMode == NewPieceMethod::Appear) startRoutine(appearModePieces(x, y));
    else startRoutine(movePieces(x, y));
    return false;
}

engine::Routine GameManager::movePieces(int x, int y) {
    Board* t = board(x, y);
    if (delayedGravity && t->mustWait) co_await engine::WaitForSeconds(gravityDelayTime);
    t->mustWait = false;
    t->isBeingDelayed = false;
    gravityVector = gravityVectorOf(*this);
    const Feed feed = feedOf(*this, t);
    bd = feed.bd;

    // Hands the source's piece to the target and lets both chains go on.
    auto handOver = [this](Board* source, Board* target) {
        if (target->piece() && !target->piece()->pd) target->piece()->removePiece();
        target->setPiece(source->piece());
        source->clearPiece();
        source->mustWait = false; // its piece moved on: the landing pause is the next piece's to earn
        startRoutine(animateMove(target->x(), target->y()));
        dropPieces(source->x(), source->y());
    };

    Board* f = feed.feeder;
    if (!f) {
        if (wallAllows(feed.wall) && t->replacementNeeded()) startRoutine(spawnNew(x, y, gravityVector));
        co_return;
    }
    if (!t->replacementNeeded()) co_return; // filled meanwhile by another chain
    Board* c = f->boardEnumToReference(feed.bd[0]);
    Board* d = f->boardEnumToReference(feed.bd[1]);
    if (f->isFilled() && f->allowGravity() && wallAllows(feed.wall)) {
        handOver(f, t);
        co_return;
    }
    if (!feederBlocked(*this, f, feed, 0)) {
        // The target waits for its feeder to be filled first. A feeder that
        // nothing refills (a hole under the edge whose last piece has just
        // passed) is refilled now, or the target would wait for ever.
        if (!f->isFilled()) dropPieces(f->x(), f->y());
        co_return;
    }
    if (canSlide(*this, t, c, feed.bd[0], feed.bd[2])) {
        handOver(c, t);
        co_return;
    }
    if (canSlide(*this, t, d, feed.bd[1], feed.bd[2])) {
        handOver(d, t);
        co_return;
    }
    // Neither side feeds the target: the nearest lower empty cell of its run
    // that a side can feed is filled instead.
    for (Board* n = t; n;) {
        Board* n2 = n->boardEnumToReference(feed.bd[2]);
        if (!n2 || !n2->replacementNeeded()) break;
        Board* c2 = n->boardEnumToReference(feed.bd[0]);
        Board* d2 = n->boardEnumToReference(feed.bd[1]);
        if (canSlide(*this, n2, c2, feed.bd[0], feed.bd[2])) {
            handOver(c2, n2);
            co_return;
        }
        if (canSlide(*this, n2, d2, feed.bd[1], feed.bd[2])) {
            handOver(d2, n2);
            co_return;
        }
        n = n2;
    }
}

engine::Routine GameManager::animateMove(int x, int y) {
    Board* t = board(x, y);
    t->isFalling = true;
    const int d = countBlockedUnfilled(x, y, false);
    float step = gravityDropSpeed;
    if (acceleratedVelocity) step /= float(std::max(d, 1));
    t->applyTweening(step);
    co_await engine::WaitForSeconds(step);
    t->isFalling = false;
    t->isActive = true;
    if (d > 0 && pullOn(t)) co_return;
    t->mustWait = true;
    if (pieceDropExtraEffect) t->applyTweeningAfterEffects(0.1f, getVectorEffect(x, y));
    if (drop_sound_play_time >= 2) {
        BoardFx::playSound(this, "DropSoundFx");
        drop_sound_play_time = 0;
    }
    landed();
}

bool GameManager::pullOn(Board* t) {
    Board* next = bd.size() >= 3 ? t->boardEnumToReference(bd[2]) : nullptr;
    if (!next) return false;
    return !dropPieces(next->x(), next->y()) || next->isBeingDelayed;
}

// A piece came to rest. The cells around may have given up on their refill
// while it was still moving, and its cell must be looked at for runs: both
// passes run again at the next tick.
void GameManager::landed() {
    DotCheckBoard = false;
    DotCheckGravity = false;
}

engine::Routine GameManager::spawnNew(int x, int y, engine::Vec3 spawnPoint) {
    Board* t = board(x, y);
    t->isFalling = true;
    const int d = countBlockedUnfilled(x, y, false);
    float step = gravityDropSpeed;
    if (acceleratedVelocity) step /= float(std::max(d, 1));
    const auto [kind, colour] = spawnOffer(*this, x, y);
    if (!kind) { // a level without piece kinds has nothing to spawn
        t->isFalling = false;
        co_return;
    }
    t->spawnNew(kind, spawnPoint, step, colour);
    co_await engine::WaitForSeconds(0);
    t->isFalling = false;
    t->isActive = true;
    if (!(d > 0 && pullOn(t))) {
        t->mustWait = true;
        if (pieceDropExtraEffect) t->applyTweeningAfterEffects(0.1f, getVectorEffect(x, y));
        BoardFx::playSound(this, "DropSoundFx");
        landed();
    }
    if (events().climbingMonsterLevel() && !t->isFalling) SpawnMonster();
}

engine::Routine GameManager::appearModePieces(int x, int y) {
    Board* t = board(x, y);
    t->isFalling = true;
    co_await engine::WaitForSeconds(appearModeDelay);
    const auto [kind, colour] = spawnOffer(*this, x, y);
    if (!kind) {
        t->isFalling = false;
        t->isBeingDelayed = false;
        co_return;
    }
    t->spawnNewAppear(kind, appearModeSpeed, colour);
    co_await engine::WaitForSeconds(appearModeSpeed);
    t->isFalling = false;
    t->isBeingDelayed = false;
    landed(); // the grown piece may complete a run
}

int GameManager::countBlockedUnfilled(int x, int y, bool ignoreTotalCount) const {
    Board* c = board(x, y);
    if (!c || !c->panel) return 0;
    const BD dir = alongGravity(*this);
    if (!c->panel->isStealable() || !wallAllows(c->getSubPanelFrom(dir))) return 0;
    int count = 0;
    for (Board* n = c->boardEnumToReference(dir); n; n = n->boardEnumToReference(dir)) {
        // A hole asks this same count for itself: ask each cell once.
        const bool allows = n->panel && n->panel->allowsGravity();
        if (allows && !n->isBeingDelayed && !n->isFilled() && !n->isFalling) {
            ++count;
            if (ignoreTotalCount && count > 0) return count;
        }
        if (!(allows && n->panel->isStealable() && wallAllows(n->getSubPanelFrom(dir)))) break;
        if (n->pnd() && !n->pnd()->hasStartingPiece) --count;
    }
    return count;
}

int GameManager::countUnfilled(int x, int y, bool ignoreTotalCount) const {
    Board* c = board(x, y);
    if (!c) return 0;
    const BD dir = alongGravity(*this);
    int count = 0;
    for (Board* n = c->boardEnumToReference(dir); n; n = n->boardEnumToReference(dir)) {
        if (n->replacementNeeded()) {
            ++count;
            if (ignoreTotalCount) return count;
        }
        if (!n->panel || !n->panel->isStealable()) break;
    }
    return count;
}

int GameManager::emptyBoxesBeyond(int x, int y) const {
    Board* c = board(x, y);
    if (!c) return 0;
    const BD dir = alongGravity(*this);
    int count = 0;
    for (Board* n = c->boardEnumToReference(dir); n && n->replacementNeeded(); n = n->boardEnumToReference(dir)) ++count;
    return count;
}

std::vector<engine::Vec3> GameManager::getVectorEffect(int x, int y) const {
    Board* c = board(x, y);
    if (!c) return {};
    const float a = 0.35f * size;
    engine::Vec3 p = c->position;
    if (c->isFilled() && c->piece()->thisPiece) p.z = c->piece()->thisPiece->transform().position().z;
    switch (currentGravity) {
    case Gravity::UP: return {p + engine::Vec3{0, a / 2.5f, 0}, p, p, p};
    case Gravity::DOWN: return {p, p + engine::Vec3{0, -a, 0}, p, p};
    case Gravity::LEFT: return {p + engine::Vec3{-a / 3, 0, 0}, p, p, p};
    case Gravity::RIGHT: return {p + engine::Vec3{a / 3, 0, 0}, p, p, p};
    }
    return {p, p, p, p};
}

void GameManager::SpawnMonster() {
    const std::vector<int> colours = events().climbingMonsterColours();
    if (colours.empty() || pieceTypes.size() <= 7) return;
    // No candidate column or colour means no monster (also on boards too
    // small to have a column between the outer ones).
    std::vector<int> columns;
    for (int a = 1; a <= boardWidth - 2; ++a)
        if (Board* b = board(a, 1); b && b->pnd() && b->pnd()->isBasicPanel()) columns.push_back(a);
    if (columns.empty() || colours.empty()) return;
    Board* cell = board(columns[size_t(engine::Random::range(0, int(columns.size())))], 1);
    const int colour = colours[size_t(engine::Random::range(0, int(colours.size())))];
    if (!cell->isFilled()) return; // a cell waiting for its refill is left to it
    if (cell->pd() && cell->pd()->isClimbingMonster()) return;
    cell->piece()->removePiece();
    cell->spawnNewAppear(pieceTypes[7], 0.1f, colour);
}

} // namespace game
