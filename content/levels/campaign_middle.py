"""Campaign levels 35 to 69: the families of the middle guided levels
(chocolate 39, trees 44, flowerpots 50, countdown bombs 62) practised and
mixed with the earlier ones, on square and hexagon boards, with time levels
between. generate.py writes them."""
from campaign import Campaign, mirror, ROCK, JELLY
from generate import BLUE, YELLOW, GREEN, RED


def level35():
    # Double wafers in the middle of the board.
    lv = Campaign(35, moves=22)
    lv.wafers([(x, y) for x in range(3, 6) for y in range(3, 6)], strength=2)
    return lv.collect(red=15)


def level36():
    # A time level: clear the wafers of the bottom row, inside the corners.
    lv = Campaign(36, seconds=110)
    return lv.wafers([(x, 0) for x in range(1, 8)])


def level37():
    # Iced candies on a hexagon board.
    lv = Campaign(37, moves=16, width=8, hexagon=True)
    lv.ice(1, mirror(8, (1, 2), (2, 4), (0, 6), (3, 6)))
    return lv.collect(blue=20, yellow=20)


def level38():
    # The bear attacks every fourth move; rocks wait in the bottom corners.
    lv = Campaign(38, moves=20)
    lv.panels(ROCK, 3, mirror(9, (0, 0)))
    return lv.bear(4).collect(red=22, green=22)


def level40():
    # One chocolate in the middle of the bottom row.
    lv = Campaign(40, moves=18)
    lv.chocolate([(4, 0)])
    return lv.collect(blue=20, green=20)


def level41():
    # Chocolate in a corner pocket, on a board seven columns wide (laid out in
    # the level editor): walls close the three cells of the lower-right
    # corner's bottom two rows off on their left and above, but for the
    # middle column, the pocket's one mouth. The chocolate starts in the
    # pocket's corner; matches reach it only through the mouth, or across the
    # walls once they break, and it climbs out over them if left alone.
    lv = Campaign(41, moves=17)
    lv.holes([(x, y) for x in (0, 8) for y in range(9)])
    lv.chocolate([(7, 0)])
    lv.wall_below(1, [(5, 2), (7, 2)])
    lv.wall_left(1, [(5, 0), (5, 1)])
    return lv.collect(red=22)


def level42():
    # Chocolate on a hexagon board.
    lv = Campaign(42, moves=17, width=8, hexagon=True)
    lv.chocolate(mirror(8, (3, 0)))
    return lv.collect(yellow=20, red=20)


def level43():
    # Wafers high up while chocolate grows from below.
    lv = Campaign(43, moves=19)
    lv.chocolate([(4, 0)])
    return lv.wafers([(x, y) for x in range(2, 7) for y in (6, 7)])


def level45():
    # Two trees to grow.
    lv = Campaign(45, moves=17)
    lv.trees(mirror(9, (2, 4)))
    return lv.collect(green=15)


def level46():
    # Three trees, each with a rock beside it.
    lv = Campaign(46, moves=28)
    lv.trees(mirror(9, (1, 2)) + [(4, 6)])
    lv.panels(ROCK, 2, mirror(9, (0, 6)) + [(4, 2)])
    return lv


def level47():
    # Trees on a hexagon board.
    lv = Campaign(47, moves=16, width=8, hexagon=True)
    return lv.trees(mirror(8, (2, 3)) + [(3, 6)])


def level48():
    # A time level with two trees.
    lv = Campaign(48, seconds=50)
    return lv.trees(mirror(9, (2, 5)))


def level49():
    # Trees high up and chocolate below them.
    lv = Campaign(49, moves=18)
    lv.chocolate([(4, 0)])
    return lv.trees(mirror(9, (2, 6)))


def level51():
    # Two flowerpots whose vines grow after every move.
    lv = Campaign(51, moves=20)
    lv.flowerpots((2, 6))
    return lv.collect(blue=20, red=20)


def level52():
    # Three flowerpots, and wafers where their vines would grow.
    lv = Campaign(52, moves=20)
    lv.flowerpots((1, 4, 7))
    return lv.wafers([(x, y) for x in (2, 3, 5, 6) for y in (3, 4)])


def level53():
    # Climbers under a walled ceiling in the middle.
    lv = Campaign(53, moves=16)
    lv.wall_below(2, [(x, 5) for x in range(3, 6)])
    return lv.climbers([((2, 1), YELLOW), ((6, 1), GREEN)], [0, 1, 1])


def level54():
    # Flowerpots on a hexagon board.
    lv = Campaign(54, moves=17, width=8, hexagon=True)
    lv.flowerpots((1, 6))
    return lv.collect(green=20, yellow=20)


def level55():
    # Specials to make and fire: two striped candies and a bomb.
    lv = Campaign(55, moves=27, colours=4)
    return lv.make_specials(striped=2, bombs=1).collect(blue=20)


def level56():
    # A green chest, with chocolate in the bottom corners.
    lv = Campaign(56, moves=18)
    lv.chocolate(mirror(9, (0, 0)))
    return lv.treasures([((4, 8), GREEN)], [0, 0, 1])


def level57():
    # Three wandering monsters under a row of iced candies.
    lv = Campaign(57, moves=19)
    lv.ice(1, [(x, 7) for x in range(1, 9, 2)])
    return lv.wanderers(mirror(9, (2, 5)) + [(4, 2)])


def level58():
    # A time level on a hexagon board, with rocks at the sides.
    lv = Campaign(58, seconds=60, width=8, hexagon=True)
    lv.panels(ROCK, 1, mirror(8, (0, 4)))
    return lv.collect(blue=22, red=22, green=15)


def level59():
    # Wafers along the bottom inside the corners, double in the bottom row;
    # jelly at the sides.
    lv = Campaign(59, moves=38)
    lv.panels(JELLY, 2, mirror(9, (0, 4)))
    lv.wafers([(x, 1) for x in range(1, 8)])
    return lv.wafers([(x, 0) for x in range(1, 8)], strength=2)


def level60():
    # The bear and two trees, with six colours.
    lv = Campaign(60, moves=24, colours=6)
    lv.trees(mirror(9, (2, 6)))
    return lv.bear(4).collect(brown=18, purple=18)


def level61():
    # Lollipops high up, flowerpots below.
    lv = Campaign(61, moves=14)
    lv.flowerpots((2, 6))
    return lv.lollipops(mirror(9, (1, 5), (3, 3)) + [(4, 7)])


def level63():
    # One countdown bomb to start with, and more to come.
    lv = Campaign(63, moves=22)
    lv.countdowns([((4, 6), BLUE)], spawn=3, moves=12)
    return lv.collect(blue=20, yellow=20)


def level64():
    # Two countdown bombs above a row of iced candies.
    lv = Campaign(64, moves=22)
    lv.ice(1, [(x, 2) for x in range(1, 9, 2)])
    lv.countdowns([((2, 5), RED), ((6, 5), GREEN)], spawn=2, moves=12)
    return lv.collect(red=20, green=20)


def level65():
    # Countdown bombs on a hexagon board.
    lv = Campaign(65, moves=16, width=8, hexagon=True)
    lv.countdowns([((3, 6), YELLOW)], spawn=3, moves=12)
    return lv.collect(yellow=25, blue=25)


def level66():
    # Wafers to clear before the countdown bombs go off.
    lv = Campaign(66, moves=25)
    lv.countdowns([((4, 7), RED)], spawn=2, moves=14)
    return lv.wafers([(x, y) for x in range(1, 8) for y in range(2)])


def level67():
    # A time level with countdown bombs: they count moves, not seconds.
    lv = Campaign(67, seconds=70)
    lv.countdowns([((4, 6), RED)], spawn=2, moves=12)
    return lv.collect(red=25, green=25)


def level68():
    # Trees to grow while countdown bombs come down.
    lv = Campaign(68, moves=19)
    lv.trees(mirror(9, (2, 4)) + [(4, 6)])
    return lv.countdowns([((4, 7), BLUE)], spawn=2, moves=14)


def level69():
    # Lollipops, a countdown bomb and rocks.
    lv = Campaign(69, moves=19)
    lv.panels(ROCK, 2, mirror(9, (0, 6)))
    lv.countdowns([((4, 7), GREEN)], spawn=2, moves=14)
    return lv.lollipops(mirror(9, (1, 2)), wrapped=[(4, 4)])


LEVELS = (level35, level36, level37, level38, level40, level41, level42, level43, level45, level46, level47, level48,
          level49, level51, level52, level53, level54, level55, level56, level57, level58, level59, level60, level61,
          level63, level64, level65, level66, level67, level68, level69)
