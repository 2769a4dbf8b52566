"""Campaign levels 71 to 100 beside the showcase ones: the boss, pop
pieces, portals, colour jelly and the bear mixed with everything before
them, a few with layouts made for their obstacle (chests that fall
through a funnel, trees behind walls, chocolate in corner pockets, the
boss between rocks), up to the finale that asks for four obstacle goals
at once. The boss stands only on the levels the map marks as boss levels
(71, 81, 91). generate.py writes them."""
import shapes
from campaign import Campaign, mirror, BLOCK, ROCK
from generate import BLUE, YELLOW, GREEN, RED


def level71():
    # The boss, with chocolate growing from the bottom corners.
    lv = Campaign(71, moves=16, colours=6)
    lv.chocolate(mirror(9, (0, 0)))
    return lv.boss((3, 5), blood=12)


def level72():
    # Pop pieces among three trees.
    lv = Campaign(72, moves=16, colours=6)
    lv.trees(mirror(9, (2, 5), (1, 2)) + [(4, 7)])
    return lv.pops([((4, 3), GREEN), ((1, 2), RED), ((7, 2), YELLOW)], spawn=5)


def level74():
    # Chests that must fall through a funnel: the board narrows from the
    # full width at the top to three columns over the two goal rows, and
    # the chests start over that neck (a chest beside it would rest on the
    # funnel's side for ever, so none comes later).
    lv = Campaign(74, moves=15)
    lv.own_shape = True
    lv.holes([(x, 5) for x in (0, 8)] + [(x, 4) for x in (0, 1, 7, 8)]
             + [(x, y) for y in range(4) for x in (0, 1, 2, 6, 7, 8)])
    return lv.treasures([((x, 8), YELLOW) for x in (3, 4, 5)], [0, 3], on_screen=3, chance=0)


def level75():
    # Lollipops to collect around three portals over blocks high on the board.
    lv = Campaign(75, moves=16, colours=6)
    lv.jumps((0, 4, 8), 5)
    return lv.lollipops(mirror(9, (2, 6), (2, 2), (0, 7)) + [(4, 7)], wrapped=[(4, 1)])


def level76():
    # The portals of the top corners on a hexagon board, and iced candies.
    lv = Campaign(76, moves=20, width=8, hexagon=True)
    lv.panels(BLOCK, 1, [(x, 5) for x in (0, 3, 4, 7)])
    lv.portals([((0, 6), (3, 4)), ((7, 6), (4, 4))])
    lv.ice(1, mirror(8, (1, 2), (2, 7)))
    return lv.collect(yellow=18, red=18)


def level78():
    # Pop pieces under a row of iced candies.
    lv = Campaign(78, moves=18)
    lv.ice(1, [(x, 5) for x in range(1, 9, 2)])
    lv.pops([((2, 3), RED), ((6, 3), YELLOW), ((4, 6), GREEN)], spawn=6)
    return lv.collect(red=20, yellow=20)


def level79():
    # Portals over three blocks, and wafers below them.
    lv = Campaign(79, moves=26)
    lv.jumps((1, 4, 7), 4)
    return lv.wafers([(x, y) for x in range(1, 8) for y in range(2)])


def level84():
    # Colour jelly between the vines of two flowerpots, on a hexagon board.
    lv = Campaign(84, moves=16, width=8, hexagon=True, colours=6)
    lv.flowerpots((1, 6))
    return lv.colour_jelly([((2, 4), RED), ((5, 4), BLUE), ((3, 6), GREEN), ((4, 6), YELLOW), ((2, 7), BLUE),
                            ((5, 7), RED), ((3, 2), YELLOW), ((4, 2), GREEN)])


def level85():
    # Trees behind walls: each is reached from above and one side only;
    # chocolate grows from the bottom corners (laid out in the level
    # editor): the bottom row's middle is cut away, so the two chocolates
    # grow up the sides towards the lower trees rather than along the row
    # to each other, and a notch in the top middle narrows the way down to
    # the walled tree in the middle.
    lv = Campaign(85, moves=15, colours=6)
    lv.own_shape = True
    lv.holes([(3, 0), (4, 0), (5, 0), (4, 8)])
    lv.trees([(1, 6), (7, 6), (4, 4), (1, 2), (7, 2)])
    lv.wall_below(2, [(1, 6), (7, 6), (4, 4)])
    lv.wall_left(2, [(2, 6), (7, 6), (4, 4), (5, 4)])
    return lv.chocolate(mirror(9, (0, 0)))


def level86():
    # A green chest that must pass the portals on its way down.
    lv = Campaign(86, moves=16)
    lv.jumps((2, 6), 4)
    return lv.treasures([((4, 8), GREEN)], [0, 0, 2])


def level87():
    # Pop pieces over double wafers in the middle.
    lv = Campaign(87, moves=20)
    lv.wafers([(x, y) for x in range(3, 6) for y in (2, 3)], strength=2)
    return lv.pops([((1, 3), GREEN), ((7, 3), RED), ((4, 6), GREEN)], spawn=5)


def level88():
    # Colour jelly between rocks.
    lv = Campaign(88, moves=30)
    lv.panels(ROCK, 1, mirror(9, (0, 3)))
    return lv.colour_jelly([((1, 1), YELLOW), ((7, 1), GREEN), ((2, 4), RED), ((6, 4), BLUE), ((3, 6), GREEN),
                            ((5, 6), YELLOW), ((4, 2), RED), ((4, 7), BLUE)])


def level89():
    # Chocolate in corner pockets on a hexagon board: a rock beside each
    # leaves it one way out, up the side, towards the top corners, which are
    # cut in slopes like a roof.
    lv = Campaign(89, moves=20, width=8, hexagon=True)
    lv.own_shape = True
    lv.chocolate(mirror(8, (0, 0)))
    lv.panels(ROCK, 2, mirror(8, (1, 0)))
    lv.outline(shapes.roof)
    return lv.collect(brown=25, green=25)


def level90():
    # A time level against the bear.
    lv = Campaign(90, seconds=45)
    return lv.bear(4).collect(red=22, blue=22)


def level91():
    # The boss in the bottom middle, rocks on both its sides, and two
    # wandering monsters.
    lv = Campaign(91, moves=20)
    lv.panels(ROCK, 2, [(x, y) for x in (2, 5) for y in (0, 1)])
    lv.wanderers(mirror(9, (1, 5)))
    return lv.boss((3, 0), blood=6)


def level92():
    # Wafers along the bottom and colour jelly above them.
    lv = Campaign(92, moves=32)
    lv.wafers([(x, 0) for x in range(1, 8)])
    return lv.colour_jelly([((2, 3), RED), ((6, 3), GREEN), ((1, 6), BLUE), ((7, 6), YELLOW), ((4, 5), RED),
                            ((4, 7), GREEN)])


def level93():
    # A yellow chest past the vines of two flowerpots, on a board with two
    # bays cut into each side (the goal rows below them keep their width).
    lv = Campaign(93, moves=16)
    lv.flowerpots((2, 6))
    lv.outline(shapes.bays)
    return lv.treasures([((4, 8), YELLOW)], [0, 2])


def level94():
    # Red climbers and a countdown bomb, on a board two columns narrower.
    lv = Campaign(94, moves=20)
    lv.countdowns([((6, 6), BLUE)], spawn=2, moves=12)
    lv.outline(shapes.narrow)
    return lv.climbers([((2, 1), RED)], [0, 0, 0, 4])


def level95():
    # Lollipops behind walls, and chocolate growing from three cells of the
    # bottom row, on a board pinched in at the middle of its sides.
    lv = Campaign(95, moves=16, colours=6)
    lv.chocolate([(0, 0), (4, 0), (8, 0)])
    lv.wall_below(2, mirror(9, (1, 5)))
    lv.outline(shapes.waist)
    return lv.lollipops(mirror(9, (1, 6), (3, 3), (2, 8), (0, 7), (2, 1)), wrapped=[(4, 6), (4, 3)])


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
    lv = Campaign(98, moves=16, colours=6)
    lv.jumps((1, 4, 7), 4)
    return lv.climbers([((4, 1), YELLOW)], [0, 4])


def level99():
    # Wafers and the bear, with chocolate in the bottom corners.
    lv = Campaign(99, moves=28)
    lv.wafers([(x, 0) for x in range(1, 8)])
    lv.chocolate(mirror(9, (0, 5)))
    return lv.bear(5).collect(red=15)


def level100():
    # The finale: wafers, trees, colour jelly and two wandering monsters on one board.
    lv = Campaign(100, moves=34)
    lv.wafers([(x, 0) for x in range(1, 8)])
    lv.trees(mirror(9, (1, 4)))
    lv.colour_jelly([((2, 7), RED), ((6, 7), BLUE)])
    return lv.wanderers(mirror(9, (3, 5)))


LEVELS = (level71, level72, level74, level75, level76, level78, level79, level84, level85, level86, level87, level88,
          level89, level90, level91, level92, level93, level94, level95, level96, level97, level98, level99,
          level100)
