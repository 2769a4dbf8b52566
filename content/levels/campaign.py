"""The builder of the campaign levels (campaign_early.py, campaign_middle.py,
campaign_late.py): the levels between the guided and showcase ones, each a
short description on top of the helpers here. generate.py writes them.

Cells are (x, y) with x the column from the left and y the row from the
bottom. Every helper that places an obstacle goal also sets its goal to
what it placed, so a level never asks for more than its board holds.
"""
import shapes
from generate import BASIC, BLOCK, HOLE, ROCK, LOCK, JELLY, FROST, POT, WALL
from obstacle_levels import PieceLevel, WRAPPED, MONSTER as CLIMBER, LOLLIPOP, COUNTDOWN, POP_OFF, TREASURE, \
    ENTRANCE, EXIT

SHADE, TREE, CJELLY, CHOCOLATE, BOSS, FLOWER, WANDERER = range(9, 16)

# The goal families whose settings make a level one to clear rather than a
# colour hunt: their goals decide it, the score only gives the stars.
FAMILY_FLAGS = ("isClearShadedGame", "isChristmasTreeGame", "isColorJellyGame", "isBossGame", "isRandomMonsterGame",
                "isLollipopGame", "isTreasureGame", "isUpMonsterGame", "isCollectSpecialHV", "isCollectSpecialBoom",
                "isCollectSpecialRainbow")

__all__ = ["Campaign", "mirror", "BASIC", "BLOCK", "HOLE", "ROCK", "LOCK", "JELLY", "FROST", "POT", "WALL", "SHADE",
           "TREE", "CJELLY", "CHOCOLATE", "BOSS", "FLOWER", "WANDERER", "WRAPPED", "CLIMBER", "LOLLIPOP",
           "COUNTDOWN", "POP_OFF", "TREASURE", "ENTRANCE", "EXIT"]


def mirror(width, *cells):
    """The cells and their mirror images across the board's middle column."""
    out = []
    for x, y in cells:
        for c in ((x, y), (width - 1 - x, y)):
            if c not in out:
                out.append(c)
    return out


class Campaign(PieceLevel):
    def __init__(self, number, moves=25, width=9, height=9, hexagon=False, colours=5, seconds=0):
        PieceLevel.__init__(self, number, width, height, hexagon=hexagon, colours=colours, moves=moves)
        self.seconds = seconds
        self.score = 1000 + 50 * number

    # --- the board
    def panels(self, kind, strength, cells):
        for c in cells:
            self.panel[c] = (kind, strength)
        return self

    def ice(self, strength, cells):
        """Ice over the candies of the cells (a layer above the plain panel)."""
        for c in cells:
            self.layers[c] = [(LOCK, strength)]
        return self

    def holes(self, cells):
        return self.panels(HOLE, 0, cells)

    def outline(self, shape):
        """Cuts one of shapes.py's outlines round the obstacles placed so far,
        in place of the outline of the level's turn."""
        shapes.cut_own(self, shape)
        return self

    def tops(self):
        """The highest open cell of each column that has one (a hole or a
        block is not open)."""
        out = []
        for x in range(self.w):
            open_ = [y for y in range(self.h) if self.panel.get((x, y), (BASIC, 0))[0] not in (HOLE, BLOCK)]
            if open_:
                out.append([x, max(open_)])
        return out

    def wall_below(self, strength, cells):
        """A wall under each cell (between it and the cell below)."""
        for c in cells:
            self.tb[c] = (WALL, strength)
        return self

    def wall_left(self, strength, cells):
        """A wall on the left side of each cell."""
        for c in cells:
            self.lr[c] = (WALL, strength)
        return self

    def count(self, kind):
        return sum(1 for k, _ in self.panel.values() if k == kind)

    # --- goals of the obstacle families, each set to what the board holds
    def wafers(self, cells, strength=1):
        self.panels(SHADE, strength, cells)
        self.goals.update({"isClearShadedGame": True, "shadesRequiredNeed": self.count(SHADE), "shadesEndsGame": True})
        return self

    def trees(self, cells, strength=3):
        self.panels(TREE, strength, cells)
        self.goals.update({"isChristmasTreeGame": True, "christmasTreeRequiredNeed": self.count(TREE),
                           "christmasTreeEndsGame": True})
        return self

    def colour_jelly(self, cells_and_slots):
        for c, slot in cells_and_slots:
            self.panel[c] = (CJELLY, slot + 1)
        self.goals.update({"isColorJellyGame": True, "needColorJelly": self.count(CJELLY), "isColorJellyEnd": True})
        return self

    def boss(self, corner, blood):
        x, y = corner
        self.panels(BOSS, 3, [(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)])
        self.goals.update({"isBossGame": True, "totalbloodcount": blood, "bossEndGame": True})
        return self

    def wanderers(self, cells, strength=3):
        self.panels(WANDERER, strength, cells)
        self.goals.update({"isRandomMonsterGame": True, "randomMonsterNeed": self.count(WANDERER)})
        return self

    def chocolate(self, cells, strength=1):
        return self.panels(CHOCOLATE, strength, cells)

    def flowerpots(self, columns):
        for x in columns:
            self.panel[(x, 0)] = (POT, 1)
            self.panel[(x, 1)] = (FLOWER, 1)
        return self

    def portals(self, pairs):
        """(entrance, exit) pairs; pair i shares strength i + 1."""
        for i, (entrance, exit_) in enumerate(pairs):
            self.panel[entrance] = (ENTRANCE, i + 1)
            self.panel[exit_] = (EXIT, i + 1)
        return self

    def jumps(self, columns, row):
        """A block in each column of the row, and a portal pair that carries
        the column's pieces over it."""
        self.panels(BLOCK, 1, [(x, row) for x in columns])
        return self.portals([((x, row + 1), (x, row - 1)) for x in columns])

    def lollipops(self, plain, wrapped=()):
        self.put(LOLLIPOP, 0, *plain)
        self.put(WRAPPED, 0, *wrapped)
        self.goals.update({"isLollipopGame": True, "lollipopNeed": len(plain) + len(wrapped)})
        return self

    def treasures(self, start, counts, on_screen=1, chance=20):
        """start: (cell, slot) chests on the board; counts: chests to bring
        down per colour slot. A chest is taken on the two lowest rows of open
        cells: under a chest on the bottom row's neighbour only a run along
        that row could clear the way, so one row alone would hold it there."""
        for c, slot in start:
            self.put(TREASURE, slot, c)
        bottom = min(y for x in range(self.w) for y in range(self.h) if self.panel.get((x, y), (BASIC, 0))[0] == BASIC)
        self.goals.update({"isTreasureGame": True, "treasureEndsGame": True, "spawnTreasuerType": counts,
                           "treasureGoal": [[x, y] for y in (bottom, bottom + 1) for x in range(self.w)
                                            if self.panel.get((x, y), (BASIC, 0))[0] == BASIC],
                           "maxOnScreen": on_screen, "chanceToSpawn": chance})
        return self

    def climbers(self, start, collected, on_screen=1, chance=15):
        """start: (cell, slot) monsters; collected: monsters to catch per slot.
        A monster that climbs to the top of its column reaches its goal."""
        for c, slot in start:
            self.put(CLIMBER, slot, c)
        self.goals.update({"isUpMonsterGame": True, "upMonsterEndsGame": True, "upMonsterCollected": collected,
                           "numOfupMonster": [n > 0 for n in collected],
                           "upMonsterGoal": self.tops(),
                           "upMonsterMaxOnScreen": on_screen, "upMonsterChanceToSpawn": chance})
        return self

    def countdowns(self, start, spawn, moves):
        for c, slot in start:
            self.put(COUNTDOWN, slot, c)
        self.goals.update({"isHaveCountDownBoom": True, "countDownBoomSpawn": spawn, "BoomMoves": moves})
        return self

    def pops(self, start, spawn):
        for c, slot in start:
            self.put(POP_OFF, slot, c)
        self.goals.update({"isHavePopPiece": True, "PopPieceSpawn": spawn})
        return self

    def bear(self, every):
        self.goals.update({"isAttackBearGame": True, "isHaveAttackCount": True, "AttackCount": every})
        return self

    def make_specials(self, striped=0, bombs=0, colour_bombs=0):
        if striped:
            self.goals.update({"isCollectSpecialHV": True, "SpecialHVNeed": striped})
        if bombs:
            self.goals.update({"isCollectSpecialBoom": True, "SpecialBoomNeed": bombs})
        if colour_bombs:
            self.goals.update({"isCollectSpecialRainbow": True, "SpecialRainbowNeed": colour_bombs})
        return self

    def collect(self, **targets):
        """Colour targets by name: collect(red=20, blue=15)."""
        names = {"blue": 0, "yellow": 1, "green": 2, "red": 3, "brown": 4, "purple": 5}
        self.targets.update({names[k]: v for k, v in targets.items()})
        return self

    def goal_settings(self):
        goals = PieceLevel.goal_settings(self)
        if any(goals.get(f) for f in FAMILY_FLAGS):
            goals.update({"isMultiCollectGame": True, "scoreRequiredWin": False})
        return goals
