"""The levels of the goal and obstacle pieces and of the portals: the guided
levels that teach them (15 treasure, 23 climbing monster, 27 lollipop,
62 countdown bomb) and levels 70, 73 and 77. generate.py writes them.

Piece kinds (index on the piece holder): 6 wrapped lollipop, 7 climbing
monster, 8 coin, 9 lollipop, 10 countdown bomb, 11 closed pop piece,
12 open pop piece, 13 treasure. Panel kinds 16 and 17 are the portal
entrance and exit; a pair shares its strength.
"""
import shapes
from generate import BLOCK, Level, lay_out_guided, BLUE, YELLOW, GREEN, RED, BROWN

WRAPPED, MONSTER, COIN, LOLLIPOP, COUNTDOWN, POP_OFF, POP_ON, TREASURE = 6, 7, 8, 9, 10, 11, 12, 13
ENTRANCE, EXIT = 16, 17
SPECIAL_KINDS = (WRAPPED, LOLLIPOP, TREASURE)  # runs pass them by


class PieceLevel(Level):
    """A level with placed obstacle pieces and goals of its own."""

    def __init__(self, number, width, height, **kw):
        Level.__init__(self, number, width, height, **kw)
        self.pieces = {}   # (x, y) -> (kind, colour slot)
        self.goals = {}    # goal settings beyond the move limit and the score
        self.kinds = {}    # kind scene values, {"pieces": {...}}
        self.size = 0.52

    def put(self, kind, slot, *cells):
        for c in cells:
            self.pieces[c] = (kind, slot)
            if kind not in SPECIAL_KINDS:
                self.colour[c] = slot

    def guide_pieces(self):
        """The placed pieces as the guide simulator sees them: the pieces
        runs pass by have no colour, coloured obstacle pieces are their colour."""
        return {c: ("special", k) for c, (k, _) in self.pieces.items() if k in SPECIAL_KINDS}

    def goal_settings(self):
        goals = Level.goal_settings(self)
        if not self.targets:
            goals.update({"isGetTypesGame": False, "typeEndsGame": False})
        goals.update(self.goals)
        return goals

    def to_json(self):
        data = Level.to_json(self)
        cells = self.cell_arrays()
        data["layout"]["pieceArray"] = [self.pieces.get(c, (0, 0))[0] for c in cells]
        data["gameManager"]["size"] = self.size
        if self.kinds:
            data["kinds"] = self.kinds
        return data


def guided(lv, steps, refused=0):
    """lay_out_guided with the level's special pieces standing in the grid."""
    specials = lv.guide_pieces()
    lv.colour.update(specials)
    lay_out_guided(lv, steps, refused=refused)
    for c in specials:
        del lv.colour[c]


def border(lv, *, rows=(), columns=()):
    for y in rows:
        for x in range(lv.w):
            lv.panel[(x, y)] = (BLOCK, 1)
    for x in columns:
        for y in range(lv.h):
            lv.panel[(x, y)] = (BLOCK, 1)


def level15():
    # Guided: the cream (a treasure) stands at the top of column 1 and the
    # bottom row is its goal; two matches in columns 3 to 5 show the player
    # how pieces drop. Blocks close the bottom row and the right column; the
    # left column stays open, so runs beside the cream can clear under it.
    lv = PieceLevel(15, 10, 10, moves=35)
    lv.size = 0.47
    border(lv, rows=(0,), columns=(9,))
    lv.put(TREASURE, YELLOW, (1, 9))
    lv.fix(RED, (3, 1), (3, 3), (2, 2), (3, 5), (4, 2), (5, 3))
    lv.fix(GREEN, (3, 2), (5, 2))
    # On some seeds of the game the first layout leaves the second step without
    # its run; on the next two the simple player brings the chests down on 2 or 3
    # seeds of 16, a hard lesson.
    guided(lv, [((2, 2), (3, 2), [(3, 1), (3, 2), (3, 3)], None),
                ((5, 2), (5, 3), [(3, 2), (4, 2), (5, 2)], None)], refused=3)
    # Two more chests come after the lesson's.
    lv.goals = {"isTreasureGame": True, "treasureEndsGame": True, "spawnTreasuerType": [0, 3],
                "treasureGoal": [[x, 1] for x in range(0, 9)], "maxOnScreen": 1, "chanceToSpawn": 20}
    lv.score = 2000
    return lv


def climb(cell):
    """After a move the monster at `cell` swaps with the piece above it."""
    def step(sim):
        x, y = cell
        sim.g[(x, y)], sim.g[(x, y + 1)] = sim.g[(x, y + 1)], sim.g[(x, y)]
        return not sim.runs()
    return step


def level23():
    # Guided: the red monster at (4, 1) climbs one cell after the run of
    # step 1 (row 4, away from its column); step 3 completes the red column
    # (4, 2) .. (4, 4) through the monster, which collects it.
    lv = PieceLevel(23, 9, 9, moves=25)
    lv.put(MONSTER, RED, (4, 1))
    lv.fix(GREEN, (5, 4), (6, 4), (7, 5))
    lv.fix(YELLOW, (7, 4))
    lv.fix(RED, (4, 4), (5, 3))
    lv.fix(BLUE, (4, 2), (4, 3))
    # A vase: the lower corners step in. The climbers come into columns 1 to
    # 7 and go straight up to the top row, which keeps its full width.
    shapes.cut(lv, lambda w, h: {(x, y) for x in (0, w - 1) for y in range(3)} | {(1, 0), (w - 2, 0)})
    # On the first layout a red climber that the refill brings into row 1
    # completes a run and breaks up the lesson's column on some seeds.
    guided(lv, [((7, 4), (7, 5), [(5, 4), (6, 4), (7, 4)], None), climb((4, 1)),
                ((4, 3), (5, 3), [(4, 2), (4, 3), (4, 4)], None)], refused=1)
    # The lesson's monster and seven more to catch, two on the board at a time.
    lv.goals = {"isUpMonsterGame": True, "upMonsterEndsGame": True, "upMonsterCollected": [0, 0, 0, 8],
                "numOfupMonster": [False, False, False, True], "upMonsterGoal": [[x, 8] for x in range(9)],
                "upMonsterMaxOnScreen": 2, "upMonsterChanceToSpawn": 20}
    lv.score = 2000
    return lv


def splash_collects(a, b, run, lollipops):
    """A swap whose run collects the lollipops beside it; then nothing cascades."""
    def step(sim):
        if not isinstance(sim.g.get(a), (int, tuple)) or not isinstance(sim.g.get(b), (int, tuple)):
            return False
        sim.g[a], sim.g[b] = sim.g[b], sim.g[a]
        lines = sim.runs()
        cleared = set(c for line in lines for c in line)
        if cleared != set(run):
            return False
        for c in cleared | set(lollipops):
            sim.g[c] = "gone"
        sim.fall()
        return not sim.runs()
    return step


def level27():
    # Guided: three lollipops under the yellow row (4, 5) .. (6, 5), which
    # the swap of (5, 6) down completes; each lollipop touches a run cell.
    lv = PieceLevel(27, 9, 9, moves=24)
    lollipops = [(4, 4), (5, 4), (6, 4)]
    lv.put(LOLLIPOP, 0, *lollipops)
    lv.put(LOLLIPOP, 0, (1, 7), (7, 7))
    lv.put(WRAPPED, 0, (1, 2), (7, 2))
    lv.fix(YELLOW, (4, 5), (6, 5), (5, 6))
    lv.fix(BROWN, (5, 5))
    shapes.cut(lv, shapes.cross)
    guided(lv, [splash_collects((5, 5), (5, 6), [(4, 5), (5, 5), (6, 5)], lollipops)])
    lv.goals = {"isLollipopGame": True, "lollipopNeed": 7}
    lv.targets = {GREEN: 10}
    lv.score = 2000
    return lv


def level62():
    # Guided: a red countdown bomb at (5, 1). The first swap makes the blue
    # row (3, 5) .. (5, 5), so the count drops; the second brings a red
    # candy into (5, 3) and the column (5, 1) .. (5, 3) matches the bomb away.
    lv = PieceLevel(62, 9, 9, moves=20)
    lv.put(COUNTDOWN, RED, (5, 1))
    lv.fix(RED, (5, 2), (5, 4))
    lv.fix(GREEN, (5, 3))
    lv.fix(BLUE, (3, 6), (4, 5), (5, 5))
    lv.fix(YELLOW, (3, 5))
    shapes.cut(lv, shapes.cross)
    guided(lv, [((3, 5), (3, 6), [(3, 5), (4, 5), (5, 5)], None),
                ((5, 3), (5, 4), [(5, 1), (5, 2), (5, 3)], None)])
    lv.goals = {"isHaveCountDownBoom": True, "countDownBoomSpawn": 4, "BoomMoves": 10}
    lv.targets = {RED: 15, BLUE: 15}
    lv.score = 2500
    return lv


def level70():
    # Lollipops, plain and wrapped, spread over the board.
    lv = PieceLevel(70, 9, 9, moves=22)
    lv.put(LOLLIPOP, 0, (1, 1), (7, 1), (4, 4), (1, 7), (7, 7), (2, 5), (6, 5))
    lv.put(WRAPPED, 0, (4, 1), (1, 4), (7, 4), (4, 7))
    lv.goals = {"isLollipopGame": True, "lollipopNeed": 11, "isScoreGame": True}
    lv.score = 3000
    return lv


def level73():
    # Countdown bombs: match each one before its count runs out.
    lv = PieceLevel(73, 9, 9, moves=30)
    lv.put(COUNTDOWN, BLUE, (2, 6))
    lv.put(COUNTDOWN, RED, (6, 3))
    lv.goals = {"isHaveCountDownBoom": True, "countDownBoomSpawn": 3, "BoomMoves": 12}
    lv.targets = {BLUE: 25, RED: 25}
    lv.score = 3500
    return lv


def level77():
    # Everything together: pop pieces and countdown bombs in play, coins in
    # the bonus that turns the moves left into specials.
    lv = PieceLevel(77, 9, 9, moves=28)
    lv.put(POP_OFF, GREEN, (2, 3), (6, 3))
    lv.put(COUNTDOWN, YELLOW, (4, 6))
    lv.goals = {"isHavePopPiece": True, "PopPieceSpawn": 6, "isHaveCountDownBoom": True, "countDownBoomSpawn": 2,
                "BoomMoves": 14, "CoinSpawn": 25}
    lv.targets = {GREEN: 20, YELLOW: 20}
    lv.score = 4000
    return lv


LEVELS = (level15, level23, level27, level62, level70, level73, level77)
