"""The guided levels that teach specials and simple obstacles: 7, 9, 10, and
34 (the strawberries that make a bottle of sauce).
Their taught swaps are in the tutorial table (tutorial/GuideTypeData.cpp);
lay_out_guided checks on paper that each swap makes what its text promises."""
import shapes
from generate import (Level, lay_out_guided, LOCK, BLUE, YELLOW, GREEN, RED, BROWN)

HORIZONTAL = 1  # piece kind index of the horizontal striped piece


def level7():
    # "Match 5 candies": five blues in row 6 once (5, 7) comes down to (5, 6)
    # make a colour bomb there; then the colour bomb and the yellow candy
    # below it gather every yellow on the board.
    lv = Level(7, 9, 9, moves=25)
    lv.fix(BLUE, (3, 6), (4, 6), (6, 6), (7, 6), (5, 7))
    lv.fix(RED, (5, 6))
    lv.fix(GREEN, (2, 6), (8, 6))
    lv.fix(YELLOW, (5, 5))
    shapes.cut(lv, shapes.diamond)
    lay_out_guided(lv, [((5, 6), (5, 7), [(3, 6), (4, 6), (5, 6), (6, 6), (7, 6)], ((5, 6), "SpecialFive", BLUE)),
                        ((5, 5), (5, 6), "combination", None)])
    lv.targets = {YELLOW: 20, RED: 15}
    lv.score = 3000
    return lv


def level9():
    # "Remove the ice": the two iced greens at (5, 3), (6, 3) join the green
    # that (7, 4) brings down to (7, 3). More iced candies wait higher up.
    lv = Level(9, 9, 9, moves=25)
    lv.fix(GREEN, (5, 3), (6, 3), (7, 4))
    lv.fix(RED, (7, 3))
    lv.fix(YELLOW, (4, 3), (8, 3))
    for c in ((5, 3), (6, 3)):
        lv.layers[c] = [(LOCK, 1)]
    # Every other cell of the row, so the columns between feed the cells below.
    for i, c in enumerate((x, 6) for x in range(1, 8, 2)):
        lv.layers[c] = [(LOCK, 1)]
        lv.fix((BLUE, BROWN)[i % 2], c)
    shapes.cut(lv, shapes.funnel)  # the bottom corners cut
    lay_out_guided(lv, [((7, 3), (7, 4), [(5, 3), (6, 3), (7, 3)], None)])
    lv.targets = {GREEN: 18, BLUE: 15}
    lv.score = 3000
    return lv


def level10():
    # An L of greens around (5, 3) makes a bomb; the striped candy authored
    # at (6, 4) falls beside it, and the two specials are swapped together.
    lv = Level(10, 9, 9, moves=25)
    lv.fix(GREEN, (5, 2), (5, 4), (5, 5), (6, 3), (7, 3))
    lv.fix(RED, (5, 3))
    lv.fix(YELLOW, (4, 3), (8, 3), (5, 6))
    lv.specials[(6, 4)] = (HORIZONTAL, "HorizontalPiece", BLUE)
    shapes.cut(lv, shapes.cross)
    # The first layout lets a refill's cascade set off the two specials on some seeds.
    lay_out_guided(lv, [((5, 2), (5, 3), [(5, 3), (5, 4), (5, 5), (6, 3), (7, 3)], ((5, 3), "BombPiece", GREEN)),
                        ((5, 3), (6, 3), "combination", None)], refused=1)
    lv.targets = {GREEN: 20, BLUE: 20}
    lv.score = 4000
    return lv


STRAWBERRY, SAUCE = 6, 7  # the colour slots past the play colours
ONLY = {STRAWBERRY: [0] * 6 + [1], SAUCE: [0] * 7 + [1]}  # weights that place just that slot


def sauce_made(sim):
    """Step 0 of level 34: the strawberry of (5, 3) goes up into the row of
    (4, 4), (6, 4); the run leaves a bottle of sauce in the swapped cell."""
    a, b = (5, 3), (5, 4)
    sim.g[a], sim.g[b] = sim.g[b], sim.g[a]
    if sim.runs() != {((4, 4), (5, 4), (6, 4))}:
        return False
    sim.g[(4, 4)] = sim.g[(6, 4)] = "gone"
    sim.g[b] = SAUCE
    sim.fall()
    return not sim.runs()


def level34():
    # "We use 3 strawberries to make a bottle of strawberry sauce!", then the
    # bottle goes down into the column of the two bottles of (5, 1), (5, 2).
    # Strawberries and sauce are colour slots 6 and 7, past the five colours
    # in play, so the level places them by weights; nothing else ever has them.
    lv = Level(34, 9, 9, moves=20)
    for slot, cells in ((STRAWBERRY, [(4, 4), (6, 4), (5, 3)]), (SAUCE, [(5, 1), (5, 2)])):
        for c in cells:
            lv.colour[c] = slot
            lv.weights[c] = ONLY[slot]
    shapes.cut(lv, shapes.funnel)
    lay_out_guided(lv, [sauce_made, ((5, 3), (5, 4), [(5, 1), (5, 2), (5, 3)], None)])
    lv.targets = {RED: 15, GREEN: 15}
    lv.score = 2500
    return lv


LEVELS = (level7, level9, level10, level34)
