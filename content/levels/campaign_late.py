"""Campaign levels 78, 79 and 84 to 100: the families of the showcase levels
70 to 83 (pop pieces, portals, colour jelly, the boss, the bear) mixed with
everything before them, up to the finale that asks for four obstacle goals
at once. generate.py writes them."""
from campaign import Campaign, mirror, BLOCK, ROCK
from generate import BLUE, YELLOW, GREEN, RED


def jumps(lv, columns, row):
    """A block in each column of the row, and a portal pair that carries the
    column's pieces over it."""
    lv.panels(BLOCK, 1, [(x, row) for x in columns])
    return lv.portals([((x, row + 1), (x, row - 1)) for x in columns])


def level78():
    # Pop pieces under a row of iced candies.
    lv = Campaign(78, moves=18)
    lv.ice(1, [(x, 5) for x in range(1, 9, 2)])
    lv.pops([((2, 3), RED), ((6, 3), YELLOW), ((4, 6), GREEN)], spawn=6)
    return lv.collect(red=20, yellow=20)


def level79():
    # Portals over three blocks, and wafers below them.
    lv = Campaign(79, moves=26)
    jumps(lv, (1, 4, 7), 4)
    return lv.wafers([(x, y) for x in range(1, 8) for y in range(2)])


def level84():
    # Colour jelly on a hexagon board.
    lv = Campaign(84, moves=20, width=8, hexagon=True)
    return lv.colour_jelly([((1, 2), RED), ((6, 2), BLUE), ((2, 5), GREEN), ((5, 5), YELLOW), ((3, 7), RED),
                            ((4, 7), BLUE)])


def level85():
    # The boss, with chocolate growing from the bottom corners.
    lv = Campaign(85, moves=18)
    lv.chocolate(mirror(9, (0, 0)))
    return lv.boss((3, 5), blood=12)


def level86():
    # A green chest that must pass the portals on its way down.
    lv = Campaign(86, moves=22)
    jumps(lv, (2, 6), 4)
    return lv.treasures([((4, 8), GREEN)], [0, 0, 1])


def level87():
    # Pop pieces among three trees.
    lv = Campaign(87, moves=16)
    lv.trees(mirror(9, (2, 5)) + [(4, 7)])
    return lv.pops([((4, 3), GREEN)], spawn=5)


def level88():
    # Colour jelly between rocks.
    lv = Campaign(88, moves=30)
    lv.panels(ROCK, 2, mirror(9, (0, 3)))
    return lv.colour_jelly([((1, 1), YELLOW), ((7, 1), GREEN), ((2, 4), RED), ((6, 4), BLUE), ((3, 6), GREEN),
                            ((5, 6), YELLOW), ((4, 2), RED), ((4, 7), BLUE)])


def level89():
    # The boss on a hexagon board.
    lv = Campaign(89, moves=16, width=8, hexagon=True)
    return lv.boss((3, 4), blood=16)


def level90():
    # A time level against the bear.
    lv = Campaign(90, seconds=45)
    return lv.bear(4).collect(red=22, blue=22)


def level91():
    # Red climbers and a countdown bomb.
    lv = Campaign(91, moves=18)
    lv.countdowns([((6, 6), BLUE)], spawn=2, moves=12)
    return lv.climbers([((2, 1), RED)], [0, 0, 0, 4])


def level92():
    # Wafers along the bottom and colour jelly above them.
    lv = Campaign(92, moves=32)
    lv.wafers([(x, 0) for x in range(1, 8)])
    return lv.colour_jelly([((2, 3), RED), ((6, 3), GREEN), ((1, 6), BLUE), ((7, 6), YELLOW), ((4, 5), RED),
                            ((4, 7), GREEN)])


def level93():
    # A yellow chest past the vines of two flowerpots.
    lv = Campaign(93, moves=22)
    lv.flowerpots((2, 6))
    return lv.treasures([((4, 8), YELLOW)], [0, 1])


def level94():
    # The boss and two wandering monsters.
    lv = Campaign(94, moves=18)
    lv.wanderers(mirror(9, (1, 2)))
    return lv.boss((3, 5), blood=12)


def level95():
    # Lollipops behind walls, and chocolate below.
    lv = Campaign(95, moves=14)
    lv.chocolate([(4, 0)])
    lv.wall_below(2, mirror(9, (0, 5), (1, 5)))
    return lv.lollipops(mirror(9, (1, 6), (3, 3), (2, 8)))


def level96():
    # Colour jelly and iced candies on a hexagon board.
    lv = Campaign(96, moves=15, width=8, hexagon=True)
    lv.ice(1, mirror(8, (0, 3), (3, 1)))
    return lv.colour_jelly([((1, 5), YELLOW), ((6, 5), RED), ((2, 2), GREEN), ((5, 2), BLUE), ((3, 7), GREEN),
                            ((4, 7), YELLOW)])


def level97():
    # Every special to make and fire: striped candies, bombs, a colour bomb.
    lv = Campaign(97, moves=30, colours=4)
    return lv.make_specials(striped=2, bombs=2, colour_bombs=1).collect(green=20)


def level98():
    # Climbers that must pass the portals on their way up.
    lv = Campaign(98, moves=18)
    jumps(lv, (1, 4, 7), 4)
    return lv.climbers([((4, 1), YELLOW)], [0, 2])


def level99():
    # The boss, wafers and the bear, all at once.
    lv = Campaign(99, moves=28)
    lv.wafers([(x, 0) for x in range(1, 8)])
    lv.boss((3, 5), blood=10)
    return lv.bear(5).collect(red=15)


def level100():
    # The finale: wafers, trees, colour jelly and the boss on one board.
    lv = Campaign(100, moves=34)
    lv.wafers([(x, 0) for x in range(1, 8)])
    lv.trees(mirror(9, (1, 4)))
    lv.colour_jelly([((2, 7), RED), ((6, 7), BLUE)])
    return lv.boss((3, 5), blood=8)


LEVELS = (level78, level79, level84, level85, level86, level87, level88, level89, level90, level91, level92, level93,
          level94, level95, level96, level97, level98, level99, level100)
