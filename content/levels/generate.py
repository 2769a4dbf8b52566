#!/usr/bin/env python3
"""Writes the level files of this folder: 1.json .. 4.json from the levels
below, the obstacle-piece levels of obstacle_levels.py, the guided levels of
guided_levels.py and the obstacle-panel levels of panel_levels.py.

Edit the level descriptions below and run the script; the files are its
output. Cells are (x, y) with x the column from the left and y the row from
the bottom. Cell arrays are written top row first, wall arrays bottom row
first, as the board reads them.

Panel kinds (index on the panel holder): 0 BasicPanel, 1 BlockPanel,
2 EmptyPanel, 3 EmptyNoFallingPanel, 4 RockPanel, 5 LockedPanel,
6 JellyPanel, 7 FrostPanel, 8 FlowerpotPanel. Wall kinds: 0 BlankSubPanel,
1 WallSubPanel. Colours: slot 0 blue, 1 yellow, 2 green, 3 red, 4 brown,
5 purple; a fixed colour value v gives slot v mod NumOfActiveType, so with
five colours blue is written 5.
"""
import json
import os

import shapes

BASIC, BLOCK, HOLE, HOLE_STILL, ROCK, LOCK, JELLY, FROST, POT = range(9)
SHADE = 9
# Grounds whose piece swaps and matches like on a plain cell.
PIECE_GROUNDS = (BASIC, SHADE)
BLANK, WALL = 0, 1
BLUE, YELLOW, GREEN, RED, BROWN, PURPLE = range(6)
# The levels the in-level tutorial teaches (its table in tutorial/GuideTypeData.cpp).
GUIDED = {1, 2, 3, 4, 7, 8, 9, 10, 12, 15, 18, 23, 27, 34, 39, 44, 50, 62}


class Level:
    def __init__(self, number, width, height, hexagon=False, colours=5, moves=20):
        self.number, self.w, self.h = number, width, height
        self.hexagon, self.colours, self.moves = hexagon, colours, moves
        self.panel = {}     # (x, y) -> (kind, strength)
        self.layers = {}    # (x, y) -> [(kind, strength), ...] on top of the basic layer
        self.colour = {}    # (x, y) -> colour slot
        self.tb, self.lr, self.lr_alt = {}, {}, {}  # wall position -> (kind, strength)
        self.notes = ""
        self.targets = {}   # colour slot -> pieces to collect
        self.score = 1000   # the score to pass
        self.seconds = 0    # a time level when set (instead of the move limit)
        self.specials = {}  # (x, y) -> (piece kind index, kind name, colour slot): authored specials
        self.weights = {}   # (x, y) -> colour weights: places slots beyond the active colours (6, 7)

    def goal_settings(self):
        # Every level: the intro starts the game, collecting the targets ends
        # it and wins it (the targets the HUD shows are what the player must
        # reach; the score counts, but is no hidden condition of the win),
        # and leftover moves or seconds become striped pieces.
        goals = {"startGameImmediately": False, "isGetTypesGame": True, "typeEndsGame": True,
                 "numToGet": [self.targets.get(slot, 0) for slot in range(9)],
                 "isScoreGame": True, "scoreRequiredWin": False, "scoreToReach": self.score,
                 "scoreMilestone2": self.score * 2, "scoreMilestone3": self.score * 3}
        if self.seconds:
            goals.update({"isTimerGame": True, "TimeGiven": self.seconds})
        else:
            goals.update({"isMaxMovesGame": True, "allowedMoves": self.moves})
        return goals

    def fix(self, slot, *cells):
        for c in cells:
            self.colour[c] = slot

    def value_of(self, slot):
        return slot if slot % self.colours else self.colours

    def cell_arrays(self):
        order = [(x, y) for y in range(self.h - 1, -1, -1) for x in range(self.w)]
        return order

    def wall_arrays(self, grid):
        kinds, strengths = [], []
        for y in range(self.h + 1):
            for x in range(self.w + 1):
                k, s = grid.get((x, y), (BLANK, 0))
                kinds.append(k)
                strengths.append(s)
        return kinds, strengths

    def to_json(self):
        cells = self.cell_arrays()
        layout = {
            "panelArray": [self.panel.get(c, (BASIC, 0))[0] for c in cells],
            "pStrength": [self.panel.get(c, (BASIC, 0))[1] for c in cells],
            "multiPanelArray": [{"panelArray": [k for k, _ in self.layers.get(c, [])],
                                 "pStrength": [s for _, s in self.layers.get(c, [])]} for c in cells],
            "pieceArray": [self.specials[c][0] if c in self.specials else 0 for c in cells],
            "colorArray": [self.value_of(self.specials[c][2]) if c in self.specials else
                           self.value_of(self.colour[c]) if c in self.colour and c not in self.weights else 0
                           for c in cells],
            "colorWeight": [{"useWeights": c in self.weights, "weights": self.weights.get(c, [])} for c in cells],
        }
        for name, grid in (("subPanelTBArray", self.tb), ("subPanelLRArray", self.lr), ("subPanelLRAltArray", self.lr_alt)):
            kinds, strengths = self.wall_arrays(grid)
            layout[name] = kinds
            layout[{"subPanelTBArray": "spTBStrength", "subPanelLRArray": "spLRStrength",
                    "subPanelLRAltArray": "spLRAltStrength"}[name]] = strengths
        return {
            "level": self.number,
            "gameManager": {"boardType": 1 if self.hexagon else 0, "boardWidth": self.w, "boardHeight": self.h,
                            "size": 0.52, "NumOfActiveType": self.colours, "eliminatePreStartMatch": True},
            "layout": layout,
            "goals": one_end_for_every_goal(self.goal_settings()),
            **({"tutorial": True} if self.number in GUIDED else {}),
        }


# The goal families a level can be won by (beside the colour targets), and
# the settings that let one of them end the level on its own.
GOAL_FAMILIES = ("isRandomMonsterGame", "isTreasureGame", "isClearShadedGame", "isBossGame", "isUpMonsterGame",
                 "isLollipopGame", "isChristmasTreeGame", "isColorJellyGame", "isCollectSpecialHV",
                 "isCollectSpecialBoom", "isCollectSpecialRainbow")
ENDS_ALONE = ("typeEndsGame", "treasureEndsGame", "shadesEndsGame", "bossEndGame", "upMonsterEndsGame",
              "christmasTreeEndsGame", "isColorJellyEnd")


def one_end_for_every_goal(goals):
    """A level with several goal families ends when all of them are met, so
    meeting one first never ends it lost with moves to spare."""
    families = sum(1 for f in GOAL_FAMILIES if goals.get(f)) + (1 if goals.get("isGetTypesGame") else 0)
    if families > 1:
        goals.update({flag: False for flag in ENDS_ALONE if flag in goals})
        goals["isMultiCollectGame"] = True
    return goals


def rows(values, width):
    return ",\n".join("      " + ", ".join(str(v) for v in values[i:i + width]) for i in range(0, len(values), width))


def write(level):
    data = level.to_json()
    lay = data["layout"]
    out = ["{", '  "level": %d,' % data["level"]]
    if data.get("tutorial"):
        out.append('  "tutorial": true,')
    for key in ("gameManager", "kinds", "goals"):
        if key in data:
            out.append('  "%s": ' % key + json.dumps(data[key]) + ",")
    out.append('  "layout": {')
    parts = []
    for key in ("panelArray", "pStrength", "pieceArray", "colorArray"):
        parts.append('    "%s": [\n%s\n    ]' % (key, rows(lay[key], level.w)))
    for key in ("multiPanelArray", "colorWeight"):
        entries = [json.dumps(e) for e in lay[key]]
        parts.append('    "%s": [\n%s\n    ]' % (key, ",\n".join("      " + e for e in entries)))
    for key in ("subPanelTBArray", "spTBStrength", "subPanelLRArray", "spLRStrength", "subPanelLRAltArray", "spLRAltStrength"):
        parts.append('    "%s": [\n%s\n    ]' % (key, rows(lay[key], level.w + 1)))
    out.append(",\n".join(parts))
    out.append("  }")
    out.append("}")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "%d.json" % level.number)
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


REFILL = "refill"  # a piece the refill brings: any colour
# The specials that carry a colour (colour bombs, six-match pieces and the
# obstacle pieces that runs pass by have none).
COLOURED_SPECIALS = ("HorizontalPiece", "VerticalPiece", "BombPiece")


def colour(v):
    """The colour a cell's piece stands in runs with, or None."""
    if isinstance(v, int):
        return v
    if isinstance(v, tuple) and v[0] in COLOURED_SPECIALS:
        return v[1]
    return None


class Guide:
    """Plays a guided level's taught swaps on paper, so that a layout whose
    steps would not fit is caught when the files are written.

    Pieces are colour slots; a special piece is a (kind, slot) pair that joins
    runs of its colour (colour bombs and six-match pieces have none), fires
    when a run clears it and is never the centre of a new special; None is a
    piece nobody can predict (a cell that is not a basic cell) and REFILL a
    piece the refill brings. Gravity is straight down the column."""

    def __init__(self, level, grid):
        self.lv, self.g = level, dict(grid)
        self.fired = False

    def runs(self):
        out = set()
        for (x, y), v in self.g.items():
            c = colour(v)
            if c is None:
                continue
            for dx, dy in ((1, 0), (0, 1)):
                if colour(self.g.get((x - dx, y - dy))) == c:
                    continue  # inside a line that starts further back
                line = [(x, y)]
                while colour(self.g.get((x + dx * len(line), y + dy * len(line)))) == c:
                    line.append((x + dx * len(line), y + dy * len(line)))
                if len(line) >= 3:
                    out.add(tuple(line))
        return out

    def power(self, cell):
        """The cells a special's power clears (a bomb's first blast)."""
        kind, (x, y) = self.g[cell][0], cell
        if kind == "HorizontalPiece":
            area = [(i, y) for i in range(self.lv.w)]
        elif kind == "VerticalPiece":
            area = [(x, j) for j in range(self.lv.h)]
        else:
            area = [(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1)]
        return [c for c in area if c in self.g]

    def swap(self, a, b):
        """Swaps, clears the runs and what the specials in them fire, lets the
        columns fall, and answers the cells of the runs."""
        self.g[a], self.g[b] = self.g[b], self.g[a]
        lines = self.runs()
        cleared = set(c for line in lines for c in line)
        special = None
        for centre in (b, a):
            through = [line for line in lines if centre in line]
            if not through or isinstance(self.g[centre], tuple):
                continue
            if len(through) > 1:
                special = (centre, ("BombPiece", self.g[centre]))
            elif len(through[0]) >= 5:
                special = (centre, ("SpecialFive", self.g[centre]))
            elif len(through[0]) == 4:
                vertical = through[0][0][0] == through[0][1][0]
                special = (centre, ("HorizontalPiece" if vertical else "VerticalPiece", self.g[centre]))
            break
        swept = set()
        for c in cleared:
            if colour(self.g[c]) is not None and isinstance(self.g[c], tuple):
                swept.update(self.power(c))
                self.fired = True
        for c in cleared | swept:
            self.g[c] = "gone"
        if special:
            self.g[special[0]] = special[1]
        self.fall()
        return cleared

    def refill_risk(self):
        """Whether one refilled piece could complete a run with two pieces
        already there: a cascade the layout cannot rule out."""
        for (x, y) in self.g:
            for dx, dy in ((1, 0), (0, 1)):
                window = [self.g.get((x + dx * i, y + dy * i), "off") for i in range(3)]
                if window.count(REFILL) != 1:
                    continue
                colours = [colour(v) for v in window if v != REFILL]
                if None not in colours and colours[0] == colours[1]:
                    return True
        return False

    def fall(self):
        for x in range(self.lv.w):
            column = [(x, y) for y in range(self.lv.h) if (x, y) in self.g]
            kept = [self.g[c] for c in column if self.g[c] != "gone"]
            kept += [REFILL] * (len(column) - len(kept))
            for c, v in zip(column, kept):
                self.g[c] = v


def lay_out_guided(lv, steps, attempts=5000, refused=0):
    """Fills every free basic cell of a guided level with a fixed colour, so
    that the level starts without a run, each taught swap clears exactly the
    run it teaches (and makes the special it names), and no cascade follows
    that could move the cells of a later step, not even one a refilled piece
    could start. steps: (a, b, run cells, (cell, kind, slot) of the special
    after the fall, or None), or a function of the simulator that plays a step
    of its own and answers whether it fitted. refused: how many of the first
    layouts that fit on paper to pass over, because the level checker found
    a seed of the real game on which one of their steps could not be made
    (a refill's cascade, a climber or a chest the paper does not play)."""
    import random
    rng = random.Random(lv.number)
    free = [(x, y) for y in range(lv.h) for x in range(lv.w)
            if (x, y) not in lv.colour and lv.panel.get((x, y), (BASIC, 0))[0] in PIECE_GROUNDS
            and (x, y) not in lv.layers and (x, y) not in lv.specials]

    def plays(sim):
        for i, step in enumerate(steps):
            if not (step(sim) if callable(step) else fits(sim, *step)):
                return False
            if i + 1 < len(steps) and sim.refill_risk():
                return False
        return True

    for _ in range(attempts):
        grid = {(x, y): None for y in range(lv.h) for x in range(lv.w)
                if lv.panel.get((x, y), (BASIC, 0))[0] not in (HOLE, HOLE_STILL, BLOCK, ROCK)}
        grid.update(lv.colour)
        grid.update({c: (name, slot) for c, (_, name, slot) in lv.specials.items()})
        sim = Guide(lv, grid)
        if not all(fill_cell(sim, c, rng) for c in free):
            continue
        filled = {c: sim.g[c] for c in free}
        if sim.runs() or not plays(sim):
            continue
        if refused > 0:
            refused -= 1
            continue
        lv.colour.update(filled)
        return
    raise SystemExit("level %d: no layout fits its tutorial steps" % lv.number)


def fill_cell(sim, cell, rng):
    """Gives the cell a colour that makes no run with the cells already set."""
    slots = list(range(sim.lv.colours))
    rng.shuffle(slots)
    for v in slots:
        sim.g[cell] = v
        if not any(cell in line for line in sim.runs()):
            return True
    return False


def fits(sim, a, b, run, special):
    if run == "combination":
        # Two specials, or a special and a piece, that fire together: the
        # step only needs both in place (nothing is played after it).
        return isinstance(sim.g.get(a), (int, tuple)) and isinstance(sim.g.get(b), (int, tuple)) and \
            (isinstance(sim.g[a], tuple) or isinstance(sim.g[b], tuple))
    # What a fired special sets going afterwards is past the lesson.
    if sim.swap(a, b) != set(run) or (sim.runs() and not sim.fired):
        return False
    if special:
        cell, kind, slot = special
        return sim.g.get(cell) == (kind, slot)
    return True


def level1():
    # Guided: drag the blue candy at (3, 3) down onto (3, 2); then move the
    # yellow candy at (5, 5) right onto (6, 5). The first run drops only
    # columns 2 to 4, so the second step's pieces stay where they were laid.
    lv = Level(1, 9, 9, moves=25)
    lv.fix(BLUE, (2, 2), (4, 2), (3, 3))
    lv.fix(RED, (3, 2))
    lv.fix(GREEN, (1, 2), (5, 2))
    lv.fix(YELLOW, (6, 4), (6, 6), (5, 5))
    lv.fix(RED, (6, 5))
    lv.fix(GREEN, (6, 3), (6, 7))
    shapes.cut(lv, shapes.cut_corners)  # the first board: only its corners cut
    lay_out_guided(lv, [((3, 3), (3, 2), [(2, 2), (3, 2), (4, 2)], None),
                        ((5, 5), (6, 5), [(6, 4), (6, 5), (6, 6)], None)])
    lv.targets = {BLUE: 12, YELLOW: 12}
    lv.score = 1500
    return lv


def level2():
    # Guided: a row of four green candies through (3, 5) makes a striped
    # candy there, and column 2 drops the green of (2, 7) to (2, 6). The
    # second swap sends the striped candy between that green and the green
    # of (2, 4): the column clears and fires it, while the blue candy it
    # trades places with completes the blue column below (3, 5).
    lv = Level(2, 9, 9, moves=25)
    lv.fix(GREEN, (2, 5), (4, 5), (5, 5), (3, 6), (2, 4), (2, 7))
    lv.fix(RED, (3, 5))
    lv.fix(YELLOW, (1, 5), (6, 5))
    lv.fix(BLUE, (2, 6), (3, 4), (3, 3))
    for c in ((0, 0), (8, 0), (0, 1), (8, 1)):
        lv.layers[c] = [(LOCK, 1)]
    # A board split down the middle, joined by the one cell of the row of four.
    shapes.cut(lv, shapes.split)
    lay_out_guided(lv, [((3, 5), (3, 6), [(2, 5), (3, 5), (4, 5), (5, 5)], ((3, 5), "VerticalPiece", GREEN)),
                        ((2, 5), (3, 5), [(2, 4), (2, 5), (2, 6), (3, 3), (3, 4), (3, 5)], None)])
    lv.targets = {GREEN: 18, RED: 15}
    lv.score = 2500
    return lv


def level3():
    # Guided: a column of four red candies through (4, 3); the striped candy
    # falls to (4, 2) beside the reds at (6, 2), (7, 2), and the second swap
    # sends it into them: the row clears and fires it, while the green candy
    # it trades places with completes the greens of (2, 2), (3, 2).
    lv = Level(3, 9, 9, moves=25)
    lv.fix(RED, (4, 2), (4, 4), (4, 5), (3, 3), (6, 2), (7, 2))
    lv.fix(BLUE, (4, 3))
    lv.fix(YELLOW, (4, 1), (4, 6))
    lv.fix(GREEN, (5, 2), (2, 2), (3, 2))
    # No obstacle yet: the lesson is the striped candy, and jelly and walls
    # come later on boards of their own (5 and 11). Two towers are cut out of
    # the top rows.
    shapes.cut(lv, shapes.towers)
    lay_out_guided(lv, [((3, 3), (4, 3), [(4, 2), (4, 3), (4, 4), (4, 5)], ((4, 2), "HorizontalPiece", RED)),
                        ((4, 2), (5, 2), [(5, 2), (6, 2), (7, 2), (2, 2), (3, 2), (4, 2)], None)])
    lv.targets = {RED: 18, BLUE: 15, YELLOW: 15}
    lv.score = 3500
    return lv


def level4():
    # Guided: an L of brown candies around (6, 5) makes a bomb, which the
    # second swap sends down onto the browns at (6, 2), (6, 3): the column
    # clears and sets it off, while the blue candy it trades places with
    # completes the blues of (4, 5), (5, 5) (the second came with the first swap).
    lv = Level(4, 9, 9, moves=25)
    lv.fix(BROWN, (5, 5), (7, 5), (8, 5), (6, 6), (6, 7), (6, 2), (6, 3))
    lv.fix(BLUE, (6, 5), (6, 4), (4, 5))
    lv.fix(GREEN, (6, 8))
    # The bomb and the first clock are enough for one level: no obstacles,
    # on a heart-shaped board.
    shapes.cut(lv, shapes.heart)
    lay_out_guided(lv, [((5, 5), (6, 5), [(6, 5), (7, 5), (8, 5), (6, 6), (6, 7)], ((6, 5), "BombPiece", BROWN)),
                        ((6, 5), (6, 4), [(6, 2), (6, 3), (6, 4), (4, 5), (5, 5), (6, 5)], None)])
    # The time level: 90 seconds instead of a move limit.
    lv.seconds = 90
    lv.targets = {BROWN: 20, GREEN: 20}
    lv.score = 3000
    return lv


def tuned(lv):
    """The level with the limit, added colour goals and colour-goal scale of tuning.py: the
    difficulty of the road, set against the level checker's simple player
    (its table in README.md shows what each level comes to)."""
    import tuning as road
    tuning = road.TUNING.get(lv.number)
    if not tuning:
        return lv
    # More colours make runs rarer: a harder board without a shorter limit.
    lv.colours = tuning.get("colours", lv.colours)
    if "limit" in tuning:
        if lv.seconds:
            lv.seconds = tuning["limit"]
        else:
            lv.moves = tuning["limit"]
    # A level whose own goals are done in a move or two also asks for colours.
    for slot, n in tuning.get("addTargets", {}).items():
        lv.targets[int(slot)] = lv.targets.get(int(slot), 0) + n
    scale = tuning.get("goalScale", 1)
    lv.targets = {slot: int(round(n * scale)) for slot, n in lv.targets.items()}
    return lv


if __name__ == "__main__":
    import campaign_early
    import campaign_late
    import campaign_middle
    import guided_levels
    import obstacle_levels
    import panel_levels
    import shapes
    for make in ((level1, level2, level3, level4) + obstacle_levels.LEVELS + guided_levels.LEVELS
                 + panel_levels.LEVELS + campaign_early.LEVELS + campaign_middle.LEVELS
                 + campaign_late.LEVELS):
        write(tuned(shapes.shaped(make(), GUIDED)))
