"""Campaign levels 6 to 33: practice of what the guided levels teach, one
new thing at a time (specials as goals, wandering monsters, treasures, time
levels, wafers, climbers, lollipops, shaped boards), on square and hexagon
boards. generate.py writes them."""
from campaign import Campaign, mirror, ROCK, JELLY, FROST, WANDERER
from generate import BLUE, YELLOW, GREEN, RED


def level6():
    # A board with its top corners cut off and rocks to break at the sides.
    lv = Campaign(6, moves=25)
    lv.holes(mirror(9, (0, 8), (1, 8), (0, 7)))
    lv.panels(ROCK, 1, mirror(9, (0, 3)))
    return lv.collect(blue=15, green=15)


def level11():
    # A striped candy to fire (specials never join a run: another special's
    # power, or two specials swapped together, sets it off), with jelly in
    # the bottom corners.
    lv = Campaign(11, moves=30, colours=4)
    lv.panels(JELLY, 1, mirror(9, (0, 0)))
    return lv.make_specials(striped=1).collect(red=15)


def level13():
    # Two wandering monsters, and rocks that shelter them.
    lv = Campaign(13, moves=25)
    lv.wanderers(mirror(9, (2, 6)))
    lv.panels(ROCK, 2, mirror(9, (1, 2)))
    return lv


def level14():
    # Bombs as a goal on a hexagon board.
    lv = Campaign(14, moves=28, width=8, hexagon=True)
    return lv.make_specials(bombs=2).collect(yellow=15)


def level16():
    # A chest to bring down past ice in the bottom rows, on a board one row lower.
    lv = Campaign(16, moves=22, height=8)
    lv.ice(1, mirror(9, (2, 1), (1, 2)))
    return lv.treasures([((4, 7), YELLOW)], [0, 1])


def level17():
    # The second time level: 100 seconds, frost at the sides.
    lv = Campaign(17, seconds=100)
    lv.panels(FROST, 1, mirror(9, (0, 4), (0, 5)))
    return lv.collect(blue=22, red=22)


def level19():
    # Wafers in the bottom rows; walls shelter the corners above them.
    lv = Campaign(19, moves=25)
    lv.wafers([(x, y) for x in range(2, 7) for y in range(3)])
    lv.wall_below(1, mirror(9, (0, 5), (1, 5)))
    return lv


def level20():
    # Wafers down the middle of a hexagon board.
    lv = Campaign(20, moves=20, width=8, hexagon=True)
    return lv.wafers([(x, y) for x in (3, 4) for y in range(6)])


def level21():
    # A colour bomb to make: four colours only, so long runs come more often.
    lv = Campaign(21, moves=30, colours=4)
    return lv.make_specials(colour_bombs=1).collect(green=20)


def level22():
    # The bear again, with six colours and rocks in the bottom corners.
    lv = Campaign(22, moves=28, colours=6)
    lv.panels(ROCK, 2, mirror(9, (0, 0)))
    return lv.bear(5).collect(brown=18, purple=18)


def level24():
    # Two climbing monsters, a blue one and a red one.
    lv = Campaign(24, moves=18)
    return lv.climbers([((2, 1), RED), ((6, 1), BLUE)], [1, 0, 0, 1])


def level25():
    # A time level with ice on every other cell of the middle row.
    lv = Campaign(25, seconds=65)
    lv.ice(1, [(x, 4) for x in range(0, 9, 2)])
    return lv.collect(yellow=20, green=20)


def level26():
    # Climbers on a hexagon board: two green ones to catch.
    lv = Campaign(26, moves=20, width=8, hexagon=True)
    return lv.climbers([((3, 1), GREEN)], [0, 0, 2])


def level28():
    # Lollipops to collect, one of them wrapped.
    lv = Campaign(28, moves=18)
    return lv.lollipops([(1, 2), (7, 2), (4, 5)], wrapped=[(4, 1)])


def level29():
    # Lollipops around the board and jelly at the sides.
    lv = Campaign(29, moves=19)
    lv.panels(JELLY, 2, mirror(9, (0, 4)))
    return lv.lollipops(mirror(9, (2, 3), (2, 7)) + [(4, 5)])


def level30():
    # A shaped board: a notch at the top and the bottom corners cut.
    lv = Campaign(30, moves=20)
    lv.holes([(3, 8), (4, 8), (5, 8)] + mirror(9, (0, 0), (1, 0)))
    return lv.collect(red=22, blue=22)


def level31():
    # Lollipops on a hexagon board.
    lv = Campaign(31, moves=18, width=8, hexagon=True)
    return lv.lollipops([(1, 2), (6, 2), (3, 5), (4, 5)], wrapped=[(3, 1)])


def level32():
    # Red chests behind walls at the sides, a column apart: two walls side by
    # side at the edge would leave the cell under the outer one unreachable.
    lv = Campaign(32, moves=26)
    lv.wall_below(1, mirror(9, (0, 4), (0, 6)))
    return lv.treasures([((4, 8), RED)], [0, 0, 0, 2])


def level33():
    # Wafers along the bottom and a monster wandering above them.
    lv = Campaign(33, moves=34)
    lv.wafers([(x, 0) for x in range(9)] + [(x, 1) for x in range(3, 6)])
    lv.wanderers([(4, 5)])
    return lv


LEVELS = (level6, level11, level13, level14, level16, level17, level19, level20, level21, level22, level24, level25,
          level26, level28, level29, level30, level31, level32, level33)
