"""Campaign levels 35 to 69: the families of the middle guided levels
(the strawberries of 34 on 35, chocolate 39, trees 44, flowerpots 50, countdown bombs 62) practised and
mixed with the earlier ones, on square and hexagon boards, with time levels
between; and the ideas that have no guided level, each on a level made for
it and practised on the next before anything is mixed with it: the boss
(51, and 61 where the board's shape shields it; the map marks every tenth
level from 51 as a boss level), pop pieces (53, 54), portals (56, 57),
coins in the end-of-level bonus (58, 59) and colour jelly (65, 66).
generate.py writes them."""
from campaign import Campaign, mirror, BLOCK, ROCK, JELLY
from generate import BLUE, YELLOW, GREEN, RED
from guided_levels import STRAWBERRY, SAUCE, ONLY


def level35():
    # The strawberries of level 34 again: on each side three of them a swap
    # from a run, which leaves a bottle of sauce, and two bottles below,
    # which the new one joins when it is brought down.
    lv = Campaign(35, moves=22)
    for slot, cells in ((STRAWBERRY, mirror(9, (1, 4), (3, 4), (2, 3))), (SAUCE, mirror(9, (2, 1), (2, 2)))):
        for c in cells:
            lv.weights[c] = ONLY[slot]
    return lv.collect(red=15, green=15)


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
    lv = Campaign(41, moves=17, colours=6)
    lv.holes([(x, y) for x in (0, 8) for y in range(9)])
    lv.chocolate([(7, 0)])
    lv.wall_below(1, [(5, 2), (7, 2)])
    lv.wall_left(1, [(5, 0), (5, 1)])
    # The bear waits beside it, its life green and purple candies.
    return lv.bear(5).collect(green=15, purple=15)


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
    # Trees behind walls (laid out in the level editor): each lower tree
    # stands in a walled room of the bottom four rows, three columns wide,
    # whose one door is the gap in its roof straight above the tree. Pieces
    # come in only through the door, so the runs beside a tree are the few
    # the room's own cells make until the walls break. The rooms stand as
    # two legs: the bottom two rows between them are cut away, and above
    # that a wall on each inner side still closes them. A third tree stands
    # in the open near the top.
    lv = Campaign(46, moves=28)
    lv.own_shape = True
    lv.holes([(x, y) for x in (3, 4, 5) for y in range(2)])
    lv.wall_below(1, mirror(9, (0, 4), (2, 4)))
    lv.wall_left(1, [(x, y) for x in (3, 6) for y in (2, 3)])
    return lv.trees(mirror(9, (1, 2)) + [(4, 6)])


def level47():
    # Trees on a hexagon board, six of them up its two sides, where a cell
    # has fewer neighbours to match beside it.
    lv = Campaign(47, moves=16, width=8, hexagon=True)
    return lv.trees(mirror(8, (0, 2), (1, 5), (0, 7)))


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
    # The boss, alone: a 2 x 2 figure in the middle of the board, hurt by
    # every match beside it.
    lv = Campaign(51, moves=16)
    return lv.boss((3, 4), blood=16)


def level52():
    # Two flowerpots whose vines grow after every move.
    lv = Campaign(52, moves=20)
    lv.flowerpots((2, 6))
    return lv.collect(blue=20, red=20)


def level53():
    # Pop pieces, alone: four of them, closed after even moves and open (and
    # matchable) after odd ones, and a few more to come.
    lv = Campaign(53, moves=20)
    lv.pops([((2, 3), RED), ((6, 3), YELLOW), ((2, 6), YELLOW), ((6, 6), RED)], spawn=5)
    return lv.collect(red=20, yellow=20)


def level54():
    # Pop pieces on a hexagon board.
    lv = Campaign(54, moves=20, width=8, hexagon=True)
    lv.pops([((1, 4), GREEN), ((6, 4), BLUE), ((3, 6), GREEN), ((4, 2), BLUE)], spawn=6)
    return lv.collect(green=22, blue=22)


def level55():
    # Specials to make and fire: two striped candies and a bomb.
    lv = Campaign(55, moves=27, colours=4)
    return lv.make_specials(striped=2, bombs=1).collect(blue=20)


def level56():
    # Portals, alone: three blocks across the middle row, and the pieces of
    # their columns jump over them through a portal pair.
    lv = Campaign(56, moves=20)
    lv.jumps((1, 4, 7), 4)
    return lv.collect(blue=20, green=20)


def level57():
    # Portals on a hexagon board: pieces that fall into the top corners come
    # out in the middle columns, under the blocks there.
    lv = Campaign(57, moves=20, width=8, hexagon=True)
    lv.panels(BLOCK, 1, [(x, 5) for x in (0, 3, 4, 7)])
    lv.portals([((0, 6), (3, 4)), ((7, 6), (4, 4))])
    return lv.collect(yellow=20, red=20)


def level58():
    # Coins: a plain board whose moves left turn into specials and drop
    # coins, so every move saved pays.
    lv = Campaign(58, moves=20, width=8, hexagon=True)
    lv.goals["CoinSpawn"] = 40
    return lv.collect(blue=22, red=22)


def level59():
    # A time level that drops coins for the seconds left.
    lv = Campaign(59, seconds=60)
    lv.goals["CoinSpawn"] = 40
    return lv.collect(green=25, yellow=25)


def level60():
    # The bear and two trees, with six colours.
    lv = Campaign(60, moves=24, colours=6)
    lv.trees(mirror(9, (2, 6)))
    return lv.bear(4).collect(brown=18, purple=18)


def level61():
    # The boss at the bottom of a pit (laid out in the level editor): holes
    # on both its sides and the floor under it, and a rock on each rim, so
    # only matches from above reach it until the rocks break.
    lv = Campaign(61, moves=18)
    lv.own_shape = True
    lv.holes([(x, y) for x in (2, 5) for y in (0, 1)])
    lv.panels(ROCK, 2, [(2, 2), (5, 2)])
    return lv.boss((3, 0), blood=6)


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
    # Colour jelly, alone: six cells in three colours, each broken only by
    # a match of its own colour beside it.
    lv = Campaign(65, moves=20)
    return lv.colour_jelly([((2, 2), RED), ((6, 2), RED), ((2, 5), BLUE), ((6, 5), BLUE), ((4, 7), GREEN),
                            ((4, 3), GREEN)])


def level66():
    # Colour jelly on a hexagon board.
    lv = Campaign(66, moves=18, width=8, hexagon=True)
    return lv.colour_jelly([((1, 2), RED), ((6, 2), BLUE), ((2, 5), GREEN), ((5, 5), YELLOW), ((3, 7), RED),
                            ((4, 7), BLUE), ((0, 4), GREEN), ((7, 4), YELLOW)])


def level67():
    # A time level with countdown bombs: they count moves, not seconds.
    lv = Campaign(67, seconds=70)
    lv.countdowns([((4, 6), RED)], spawn=2, moves=12)
    return lv.collect(red=25, green=25)


def level68():
    # Trees to grow while countdown bombs come down.
    lv = Campaign(68, moves=19)
    lv.trees(mirror(9, (2, 4)) + [(4, 6)])
    return lv.countdowns([((4, 7), BLUE)], spawn=2, moves=10)


def level69():
    # Lollipops among pop pieces: the pops open every other move.
    lv = Campaign(69, moves=16, colours=6)
    lv.pops([((2, 4), RED), ((6, 4), YELLOW)], spawn=4)
    return lv.lollipops(mirror(9, (1, 2), (3, 6), (1, 7), (0, 4)) + [(4, 7)], wrapped=mirror(9, (4, 4), (3, 1)))


LEVELS = (level35, level36, level37, level38, level40, level41, level42, level43, level45, level46, level47, level48,
          level49, level51, level52, level53, level54, level55, level56, level57, level58, level59, level60, level61,
          level63, level64, level65, level66, level67, level68, level69)
