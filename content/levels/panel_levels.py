"""The levels of the goal obstacle panels: the guided levels that teach them (8, 12,
18, 39, 44, 50) and levels 80 to 83 (colour jelly, the boss, the bear's attack,
and one with the obstacle families mixed). generate.py writes them.

Panel kinds beyond generate.py's: 9 ShadedPanel, 10 ChristmasTreePanel,
11 ColorJellyPanel (strength = colour slot + 1), 12 ChocolatePanel,
13 BossPanel (strength 3), 14 FlowerPanel, 15 RandomMonsterPanel
(3 armoured, 2 bare). A guided level's steps are those of
tutorial/GuideTypeData.cpp; each taught swap is laid out so that it makes the
run its text promises.
"""
import generate as g
import shapes
from generate import BLUE, YELLOW, GREEN, RED, BROWN, PURPLE, ROCK, LOCK, JELLY, POT, BLOCK

SHADE, TREE, CJELLY, CHOCOLATE, BOSS, FLOWER, MONSTER = range(9, 16)


class ObstacleLevel(g.Level):
    """A level whose goals may be obstacles rather than colours: `extra`
    holds the goal settings of its obstacle families. A level with goals
    beyond the colours ends, won, once every goal on it is met."""

    def __init__(self, *args, **kw):
        super().__init__(*args, **kw)
        self.extra = {}
        self.cell_size = 0.52  # 0.52 fits nine columns on the screen

    def to_json(self):
        data = super().to_json()
        data["gameManager"]["size"] = self.cell_size
        return data

    def goal_settings(self):
        goals = super().goal_settings()
        if not self.targets:
            goals.update({"isGetTypesGame": False, "typeEndsGame": False})
        if self.extra:
            # The obstacle goals decide the level; the score only gives the stars.
            goals.update({"isMultiCollectGame": True, "scoreRequiredWin": False})
        goals.update(self.extra)
        return goals


def cells(lv, kind):
    return sum(1 for k, _ in lv.panel.values() if k == kind)


def level8():
    # The greedy bear: its life is the brown and purple candies to collect.
    # Taught: the purple candy at (4, 2) goes up into the purple row of (3, 3), (5, 3).
    lv = ObstacleLevel(8, 9, 9, colours=6, moves=25)
    lv.fix(PURPLE, (3, 3), (5, 3), (4, 2))
    lv.fix(GREEN, (4, 3))
    shapes.cut(lv, shapes.short)  # a board two rows lower
    g.lay_out_guided(lv, [((4, 2), (4, 3), [(3, 3), (4, 3), (5, 3)], None)])
    lv.targets = {BROWN: 15, PURPLE: 15}
    lv.score = 2000
    lv.extra = {"isAttackBearGame": True, "isHaveAttackCount": True, "AttackCount": 5}
    return lv


def level12():
    # The armoured monster at (5, 3) sits beside column 4. Taught: red into
    # (4, 2) clears (4, 1)..(4, 3), which takes its armour (and stuns it, so it
    # stays); the column falls three rows, and blue into (4, 4) completes the
    # blues that fell to (4, 2), (4, 3), which kills it.
    lv = ObstacleLevel(12, 9, 9, moves=25)
    lv.panel[(5, 3)] = (MONSTER, 3)
    # Four more wander the corners and the left side, for the moves after the lesson.
    for c in ((7, 7), (1, 7), (7, 1), (4, 8)):
        lv.panel[c] = (MONSTER, 3)
    lv.fix(RED, (3, 2), (4, 1), (4, 3))
    lv.fix(BLUE, (3, 4), (4, 5), (4, 6))
    lv.fix(GREEN, (4, 2), (4, 4))
    lv.fix(YELLOW, (4, 7))
    # A diagonal band: the two far corners cut, the corner monsters on its edges.
    shapes.cut(lv, shapes.diagonal)
    g.lay_out_guided(lv, [((3, 2), (4, 2), [(4, 1), (4, 2), (4, 3)], None),
                          ((3, 4), (4, 4), [(4, 2), (4, 3), (4, 4)], None)])
    lv.score = 1500
    lv.extra = {"isRandomMonsterGame": True, "randomMonsterNeed": cells(lv, MONSTER)}
    return lv


def level18():
    # Wafers under the candies: the shades cover rows 1 to 3. Taught: the
    # candy at (4, 3) goes down into the row of (3, 2), (5, 2), on shades.
    lv = ObstacleLevel(18, 9, 9, moves=28)
    for x in range(1, 8):
        for y in range(1, 4):
            lv.panel[(x, y)] = (SHADE, 1)
    lv.fix(YELLOW, (3, 2), (5, 2), (4, 3))
    lv.fix(RED, (4, 2))
    # The top corners cut in slopes: the wafers lie on the board's wide floor.
    shapes.cut(lv, shapes.roof)
    g.lay_out_guided(lv, [((4, 2), (4, 3), [(3, 2), (4, 2), (5, 2)], None)])
    lv.score = 1500
    lv.extra = {"isClearShadedGame": True, "shadesRequiredNeed": cells(lv, SHADE), "shadesEndsGame": True}
    return lv


def level39():
    # One chocolate at (5, 1). Taught: a column of three away from it, after
    # which it spreads up into (5, 2) (its first free neighbour); then a row of
    # three beside (5, 2), which clears the new chocolate and stops that move's spread.
    lv = ObstacleLevel(39, 9, 9, moves=25)
    lv.panel[(5, 1)] = (CHOCOLATE, 1)
    lv.fix(GREEN, (5, 5), (4, 4), (4, 6))
    lv.fix(BLUE, (4, 5))
    lv.fix(RED, (5, 4), (4, 3), (6, 3))
    lv.fix(YELLOW, (5, 3))
    shapes.cut(lv, shapes.heart)
    g.lay_out_guided(lv, [((4, 5), (5, 5), [(4, 4), (4, 5), (4, 6)], None),
                          ((5, 3), (5, 4), [(4, 3), (5, 3), (6, 3)], None)])
    lv.targets = {GREEN: 18, RED: 18}
    lv.score = 2000
    return lv


def level44():
    # The tree at (5, 4) fills out with every match beside it: a row above
    # it, a column to its left, a row to its right; the third cuts it down.
    lv = ObstacleLevel(44, 9, 9, moves=25)
    lv.panel[(5, 4)] = (TREE, 3)
    lv.panel[(1, 7)] = (TREE, 3)
    lv.panel[(7, 1)] = (TREE, 3)
    lv.fix(RED, (5, 6), (4, 5), (6, 5))
    lv.fix(BLUE, (5, 5))
    lv.fix(GREEN, (4, 4), (4, 6), (3, 6))
    lv.fix(YELLOW, (4, 7))
    lv.fix(BROWN, (6, 4), (8, 4), (7, 5))
    lv.fix(RED, (7, 4))
    shapes.cut(lv, shapes.four_holes)
    g.lay_out_guided(lv, [((5, 5), (5, 6), [(4, 5), (5, 5), (6, 5)], None),
                          ((3, 6), (4, 6), [(4, 4), (4, 5), (4, 6)], None),
                          ((7, 4), (7, 5), [(6, 4), (7, 4), (8, 4)], None)])
    lv.score = 1500
    lv.extra = {"isChristmasTreeGame": True, "christmasTreeRequiredNeed": cells(lv, TREE), "christmasTreeEndsGame": True}
    return lv


def level50():
    # Three flowerpots on the bottom row, each with a flower above it. The
    # first taught match is far away, and every pot's stalk grows a flower;
    # the second is beside the stalk of column 9, which is cut back.
    lv = ObstacleLevel(50, 10, 9, moves=25)
    lv.cell_size = 0.468
    for x in (1, 5, 9):
        lv.panel[(x, 0)] = (POT, 1)
        lv.panel[(x, 1)] = (FLOWER, 1)
    lv.fix(RED, (5, 8), (6, 7), (7, 7))
    lv.fix(BLUE, (5, 7))
    lv.fix(GREEN, (9, 4), (7, 3), (8, 3))
    lv.fix(YELLOW, (9, 3))
    # A roof over the garden: the top corners cut in slopes, the first
    # lesson's row under its ridge and the pots' columns standing full below.
    shapes.cut(lv, shapes.roof)
    g.lay_out_guided(lv, [((5, 7), (5, 8), [(5, 7), (6, 7), (7, 7)], None),
                          ((9, 3), (9, 4), [(7, 3), (8, 3), (9, 3)], None)])
    lv.targets = {RED: 18, GREEN: 18}
    lv.score = 2000
    return lv


def level80():
    # Colour jelly in two rings: each breaks only to a match of its own colour
    # beside it. The columns are of unequal height, cut from the top.
    lv = ObstacleLevel(80, 9, 9, moves=34)
    for i, c in enumerate([(2, 2), (3, 2), (5, 2), (6, 2), (2, 6), (3, 6), (5, 6), (6, 6), (2, 4), (6, 4)]):
        lv.panel[c] = (CJELLY, 1 + i % 5)
    lv.panel[(4, 4)] = (LOCK, 1)
    shapes.cut_own(lv, shapes.skyline)
    lv.score = 2500
    lv.extra = {"isColorJellyGame": True, "needColorJelly": cells(lv, CJELLY), "isColorJellyEnd": True}
    return lv


def level81():
    # The boss fills the 2 x 2 cells in the middle and has 12 blood points;
    # the candies at its sides are iced, so the first matches there only
    # break the ice.
    lv = ObstacleLevel(81, 9, 9, moves=20)
    for c in ((3, 4), (4, 4), (3, 5), (4, 5)):
        lv.panel[c] = (BOSS, 3)
    for c in ((2, 4), (2, 5), (5, 4), (5, 5)):
        lv.layers[c] = [(LOCK, 1)]
    for c in ((0, 0), (8, 0)):
        lv.panel[c] = (ROCK, 2)
    lv.score = 2500
    lv.extra = {"isBossGame": True, "totalbloodcount": 12, "bossEndGame": True}
    return lv


def level82():
    # The bear attacks every fourth move and lays a rock on a plain cell.
    lv = ObstacleLevel(82, 9, 9, colours=5, moves=22)
    lv.targets = {RED: 25, GREEN: 25}
    lv.score = 3000
    lv.extra = {"isAttackBearGame": True, "isHaveAttackCount": True, "AttackCount": 4}
    return lv


def level83():
    # The obstacle families on one board, and the bear attacking: shades,
    # chocolate, trees, colour jelly, flowers and their pots, and the simple
    # blocks (the boss and the wandering monsters have levels of their own).
    lv = ObstacleLevel(83, 9, 9, moves=34)
    for c in ((1, 5), (1, 6), (7, 5), (7, 6)):
        lv.panel[c] = (SHADE, 1)
    lv.panel[(6, 3)] = (SHADE, 2)
    # The chocolate starts low: grown over the top row it would stop the refill.
    lv.panel[(0, 2)] = (CHOCOLATE, 1)
    lv.panel[(8, 2)] = (CHOCOLATE, 2)
    # The trees stand one cell in from the chocolate: beside it they would
    # close the corner below it to every piece that could fall in.
    lv.panel[(2, 2)] = (TREE, 3)
    lv.panel[(6, 2)] = (TREE, 2)
    lv.panel[(1, 4)] = (CJELLY, 4)
    lv.panel[(6, 4)] = (CJELLY, 1)
    lv.panel[(4, 0)] = (POT, 1)
    lv.panel[(4, 1)] = (FLOWER, 1)
    lv.panel[(0, 0)] = (ROCK, 2)
    lv.panel[(8, 8)] = (JELLY, 1)
    lv.layers[(5, 2)] = [(LOCK, 1)]
    lv.targets = {BLUE: 20}
    lv.score = 3000
    lv.extra = {"isClearShadedGame": True, "shadesRequiredNeed": cells(lv, SHADE),
                "isAttackBearGame": True, "isHaveAttackCount": True, "AttackCount": 4}
    return lv


LEVELS = (level8, level12, level18, level39, level44, level50, level80, level81, level82, level83)
