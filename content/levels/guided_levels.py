"""The guided levels that teach specials and simple obstacles: 7, 9 and 10.
Their taught swaps are in the tutorial table (tutorial/GuideTypeData.cpp);
lay_out_guided checks on paper that each swap makes what its text promises."""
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
    lay_out_guided(lv, [((5, 2), (5, 3), [(5, 3), (5, 4), (5, 5), (6, 3), (7, 3)], ((5, 3), "BombPiece", GREEN)),
                        ((5, 3), (6, 3), "combination", None)])
    lv.targets = {GREEN: 20, BLUE: 20}
    lv.score = 4000
    return lv


LEVELS = (level7, level9, level10)
