"""Campaign levels 5 to 33: each simple obstacle on a board of its own
(jelly 5, rocks 6, walls 11, frost 17), then practice of what the guided
levels teach, one new thing at a time (wandering monsters, treasures, time
levels, wafers, climbers, lollipops, shaped boards), on square and hexagon
boards; each idea met again soon after its first level (the ice of 9 on 11
and 13, the colour bomb of 7 on 13 and 21, the frost of 17 on 19 and 22); the bear
again on 14 and 31, where the map shows the boss look.
generate.py writes them."""
import shapes
from campaign import Campaign, mirror, ROCK, JELLY, FROST, WANDERER
from generate import BLUE, YELLOW, GREEN, RED


def level5():
    # Jelly, alone: two blocks of it at the sides of the middle, the lower
    # row single and the upper one double, so a match beside it shows both.
    # Pieces slide past the blocks into the cells under them. The board's
    # sides are pinched in beside the blocks, an hourglass whose waist
    # the jelly narrows further.
    lv = Campaign(5, moves=25)
    lv.panels(JELLY, 1, mirror(9, (1, 3), (2, 3)))
    lv.panels(JELLY, 2, mirror(9, (1, 4), (2, 4)))
    lv.outline(shapes.waist)
    return lv.collect(blue=14, yellow=14)


def level6():
    # Rocks, alone: every other cell of the middle row, one to three hits
    # each, on a board with its top corners cut off. The columns between them
    # keep the bottom half filled.
    lv = Campaign(6, moves=25)
    lv.holes(mirror(9, (0, 8), (1, 8), (0, 7)))
    lv.panels(ROCK, 1, mirror(9, (0, 4)))
    lv.panels(ROCK, 2, mirror(9, (2, 4)))
    lv.panels(ROCK, 3, [(4, 4)])
    return lv.collect(blue=15, green=15)


def level11():
    # Walls, alone: a shelf of wood over each lower corner, a cell wide, so
    # pieces still slide in beside it; each shelf breaks after its hits.
    # Above them a wall at each side of the middle column, which runs
    # cannot cross. The board stands on two legs, a shelf over each, and the
    # iced candies of level 9 wait at its sides: a match that takes one
    # breaks its ice.
    lv = Campaign(11, moves=22)
    lv.wall_below(1, mirror(9, (1, 3)))
    lv.wall_below(2, mirror(9, (3, 5)))
    lv.wall_left(1, [(4, 6), (5, 6), (4, 7), (5, 7)])
    lv.ice(1, mirror(9, (0, 4), (2, 6)))
    lv.outline(shapes.arch)
    return lv.collect(red=20, green=20)


def level13():
    # The wandering monsters again, five of them, the outer four each between
    # two iced candies (the ice of level 9): a match that takes the candy
    # breaks its ice. And a colour bomb to make, as on level 7: with four
    # colours, long runs come often enough to find one.
    lv = Campaign(13, moves=18)
    lv.wanderers(mirror(9, (2, 6), (2, 2)) + [(4, 4)])
    lv.ice(2, mirror(9, (1, 6), (3, 6), (1, 2), (3, 2)))
    return lv.make_specials(colour_bombs=1)


def level14():
    # The bear on a hexagon board, its life green and purple candies, with
    # six colours; it lays a rock every fifth move.
    lv = Campaign(14, moves=28, width=8, hexagon=True, colours=6)
    return lv.bear(5).collect(green=20, purple=20)


def level16():
    # Chests down a funnel: the lower corners are cut away in steps, so the
    # bottom two rows (where a chest is taken) are the funnel's neck; a chest
    # that comes down an outer column lands on a step and must be swapped in.
    lv = Campaign(16, moves=22, height=8)
    lv.holes(mirror(9, (0, 0), (1, 0), (0, 1)))
    return lv.treasures([((4, 7), YELLOW)], [0, 3])


def level17():
    # Frost, alone, on a time level: a band of it over the candies of the
    # middle rows, which a match beside it thaws one layer at a time; under
    # it the candies cannot be moved.
    lv = Campaign(17, seconds=100)
    lv.panels(FROST, 1, [(x, 4) for x in range(1, 8)])
    lv.panels(FROST, 2, [(x, 3) for x in range(3, 6)])
    return lv.collect(blue=22, red=22)


def level19():
    # Wafers again, in the bottom rows, and the frost of level 17 again at
    # their sides: the candies under it cannot be moved until a match beside
    # them thaws it.
    lv = Campaign(19, moves=25)
    lv.panels(FROST, 1, mirror(9, (1, 0), (1, 1)))
    return lv.wafers([(x, y) for x in range(2, 7) for y in range(3)])


def level20():
    # Wafers down the middle of a hexagon board, double in the lower half,
    # on a board leaning on its diagonal: two opposite corners cut in steps.
    lv = Campaign(20, moves=20, width=8, hexagon=True)
    lv.wafers([(x, y) for x in (2, 3, 4, 5) for y in range(3, 7)])
    lv.outline(shapes.stairs)
    return lv.wafers([(x, y) for x in (2, 3, 4, 5) for y in range(3)], strength=2)


def level21():
    # A colour bomb to make: four colours only, so long runs come more often,
    # under a notch in the top middle that the refill comes down beside.
    lv = Campaign(21, moves=30, colours=4)
    lv.outline(shapes.vee)
    return lv.make_specials(colour_bombs=1).collect(green=20)


def level22():
    # The bear again, with six colours, and the frost of level 17 again over
    # the bottom corners: the candies under it cannot be moved until a match
    # beside them thaws it. The board's sides are pinched in at the middle,
    # an hourglass the bear's rocks soon crowd.
    lv = Campaign(22, moves=28, colours=6)
    lv.panels(FROST, 2, mirror(9, (0, 0), (1, 0), (0, 1)))
    lv.outline(shapes.waist)
    return lv.bear(5).collect(brown=18, purple=18)


def level24():
    # Climbing monsters again, a blue one and a red one on the board and
    # more of each to come, on a board with two bays cut into each side
    # (the monsters climb the columns between them).
    lv = Campaign(24, moves=18)
    lv.outline(shapes.bays)
    return lv.climbers([((2, 1), RED), ((6, 1), BLUE)], [2, 0, 0, 2], on_screen=2)


def level25():
    # A time level with ice on every other cell of the middle row.
    lv = Campaign(25, seconds=65)
    lv.ice(1, [(x, 4) for x in range(0, 9, 2)])
    return lv.collect(yellow=20, green=20)


def level26():
    # Climbers on a hexagon board: eight green ones to catch, two at a time,
    # its bottom corners cut into a funnel under them.
    lv = Campaign(26, moves=20, width=8, hexagon=True)
    lv.outline(shapes.funnel)
    return lv.climbers([((2, 1), GREEN), ((5, 1), GREEN)], [0, 0, 8], on_screen=2)


def level28():
    # Lollipops again, round the board: one in from each corner and at the
    # middle of each side, the two in the middle of the top and bottom wrapped.
    lv = Campaign(28, moves=18)
    return lv.lollipops(mirror(9, (1, 1), (1, 7), (0, 4)), wrapped=[(4, 0), (4, 8)])


def level29():
    # Lollipops in the lower corners, each behind a block of jelly that a
    # match must break before one can reach it.
    lv = Campaign(29, moves=19)
    lv.panels(JELLY, 1, mirror(9, (1, 2), (2, 2), (2, 1)))
    return lv.lollipops(mirror(9, (0, 0), (1, 1), (0, 2)) + [(4, 5)])


def level30():
    # A shaped board: a notch at the top and the bottom corners cut.
    lv = Campaign(30, moves=20)
    lv.holes([(3, 8), (4, 8), (5, 8)] + mirror(9, (0, 0), (1, 0)))
    return lv.collect(red=22, blue=22)


def level31():
    # The bear on a hexagon board, its life green and yellow candies; it
    # lays a rock every fifth move.
    lv = Campaign(31, moves=18, width=8, hexagon=True)
    return lv.bear(5).collect(green=18, yellow=18)


def level32():
    # Red chests behind walls at the sides, a column apart: two walls side by
    # side at the edge would leave the cell under the outer one unreachable.
    # Two opposite corners are cut in steps: a chest that comes down the
    # cut columns on the left rests above the goal rows and must be swapped
    # over to them.
    lv = Campaign(32, moves=26)
    lv.wall_below(1, mirror(9, (0, 4), (0, 6)))
    lv.outline(shapes.stairs)
    return lv.treasures([((4, 8), RED)], [0, 0, 0, 3])


def level33():
    # Wafers along the bottom and a monster wandering above them.
    lv = Campaign(33, moves=34)
    lv.wafers([(x, 0) for x in range(9)] + [(x, 1) for x in range(3, 6)])
    lv.wanderers([(4, 5)])
    return lv


LEVELS = (level5, level6, level11, level13, level14, level16, level17, level19, level20, level21, level22, level24, level25,
          level26, level28, level29, level30, level31, level32, level33)
