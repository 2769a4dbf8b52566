"""Board shapes of their own: each level past the first ten that has room for
it gets one of these outlines, cut out of its grid as holes that pieces fall
through (so gravity joins the parts). The first twelve take turns by level
number, so no two levels within ten share one; a cell an obstacle, a fixed
colour, a placed piece or a wall stands on is never cut. A level whose goals
name cells (treasure and climber goal rows, portals), whose walls shape the
board, or whose idea wants a particular outline picks one in its description
instead (`cut_own`, or holes of its own: a boss in a pit, a funnel, rooms on
two legs), which its turn then leaves alone (`own_shape`)."""

HOLE = 2  # the panel kind of a hole that pieces fall through


def cut_corners(w, h):
    return {(x, y) for x in range(w) for y in range(h)
            if min(x, w - 1 - x) + min(y, h - 1 - y) <= 1 and (x in (0, w - 1) or y in (0, h - 1))
            and min(x, w - 1 - x) + min(y, h - 1 - y) < 2}


def diamond(w, h):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    return {(x, y) for x in range(w) for y in range(h) if abs(x - cx) + abs(y - cy) > (w + h) / 3.2}


def cross(w, h):
    return {(x, y) for x in range(w) for y in range(h)
            if (x < 2 or x > w - 3) and (y < 2 or y > h - 3)}


def heart(w, h):
    cx = (w - 1) / 2
    out = {(x, y) for x in range(w) for y in range(h) if y < 4 and abs(x - cx) > y + 1}
    out |= {(int(cx), h - 1), (0, h - 1), (w - 1, h - 1)}
    return out


def steps(w, h):
    drop = [0, 1, 2, 1, 0, 1, 2, 1, 0, 1]
    return {(x, y) for x in range(w) for y in range(h) if y >= h - drop[x]}


def narrow(w, h):
    return {(x, y) for x in (0, w - 1) for y in range(h)}


def short(w, h):
    return {(x, y) for x in range(w) for y in (h - 1, h - 2)}


def split(w, h):
    return {(w // 2, y) for y in range(2, h - 2)}


def four_holes(w, h):
    return {(2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)}


def diagonal(w, h):
    return {(x, y) for x in range(w) for y in range(h) if abs(x - y) > 5}


def funnel(w, h):
    cx = w // 2
    return {(x, y) for x in range(w) for y in range(h) if y < 3 and abs(x - cx) > y + 2}


def towers(w, h):
    return {(x, y) for x in range(w) for y in range(h) if x in (2, w - 3) and y >= h - 3}


# The outlines below take no turn: a level picks one in its description
# (`cut_own`) where it suits the level's idea.
def arch(w, h):
    # The bottom middle cut away: a board standing on two legs.
    cx = (w - 1) / 2
    return {(x, y) for x in range(w) for y in range(h) if abs(x - cx) <= 1 and (y <= 1 or y == 2 and abs(x - cx) < 1)}


def waist(w, h):
    # Both sides pinched in at the middle rows: an hourglass.
    cy = h // 2
    return {(x, y) for x in range(w) for y in range(h)
            if min(x, w - 1 - x) + abs(y - cy) <= 1 and min(x, w - 1 - x) <= 1}


def roof(w, h):
    # The top corners cut in slopes, like the roof of a house.
    cx = (w - 1) / 2
    return {(x, y) for x in range(w) for y in range(h) if abs(x - cx) > (h - 1 - y) + 1.5}


def ring(w, h):
    # A hole in the middle, which the pieces above fall through.
    cx, cy = (w - 1) / 2, h // 2
    return {(x, y) for x in range(w) for y in range(h) if abs(x - cx) <= 1 and abs(y - cy) <= 1}


def islands(w, h):
    # The middle row cut but for its ends: two islands, the upper one
    # feeding the lower one through the gap.
    cy = h // 2
    return {(x, cy) for x in range(1, w - 1)}


def skyline(w, h):
    # Columns of unequal height, cut from the top.
    drop = [1, 0, 2, 0, 1, 3, 0, 1, 2, 0]
    return {(x, y) for x in range(w) for y in range(h) if y >= h - drop[x]}


def vee(w, h):
    # A notch in the top middle, narrowing downwards.
    cx = (w - 1) / 2
    return {(x, y) for x in range(w) for y in range(h) if abs(x - cx) <= y - (h - 3) + 0.5}


def bays(w, h):
    # Two bays cut into each side, a row between them.
    return {(x, y) for x in (0, w - 1) for y in range(h) if y in (2, 3, 5, 6)}


def stairs(w, h):
    # Two opposite corners cut in steps: a board leaning on its diagonal.
    return {(x, y) for x in range(w) for y in range(h) if x + y < 3 or (w - 1 - x) + (h - 1 - y) < 3}


def windows(w, h):
    # Four slots round the middle cell: four window panes joined at the corners.
    cx, cy = w // 2, h // 2
    return {(x, y) for x in range(w) for y in range(h) if (x == cx) != (y == cy) and 1 <= abs(x - cx) + abs(y - cy) <= 2}


SQUARE = (cut_corners, diamond, cross, heart, steps, narrow, short, split, four_holes, diagonal, funnel, towers)
HEXAGON = SQUARE  # the grid of a hexagon board takes the same outlines


def cut(lv, outline):
    """Cuts the outline out of the level's board as holes, but for the cells
    an obstacle, a fixed colour, a placed piece or a wall stands on."""
    walls = set(lv.tb) | set(lv.lr) | set(lv.lr_alt)
    placed = set(getattr(lv, "pieces", {}))
    for c in outline(lv.w, lv.h):
        x, y = c
        if c in lv.panel or c in lv.layers or c in lv.colour or c in placed:
            continue
        if any(wall in walls for wall in (c, (x + 1, y), (x, y + 1))):
            continue
        lv.panel[c] = (HOLE, 0)
    return lv


def cut_own(lv, outline):
    """Cuts the outline the level chose for itself, in place of the one of its turn."""
    lv.own_shape = True
    return cut(lv, outline)


def shaped(lv, guided):
    """The level with the outline of its turn cut out, where it fits."""
    if lv.number <= 10 or lv.number in guided or getattr(lv, "own_shape", False):
        return lv
    goals = getattr(lv, "goals", {}) or {}
    extra = getattr(lv, "extra", {}) or {}
    if any(k in goals or k in extra for k in ("treasureGoal", "upMonsterGoal")):
        return lv
    if any(kind in (16, 17) for kind, _ in getattr(lv, "pieces", {}).values()) or \
            any(kind in (16, 17) for kind, _ in lv.panel.values()):
        return lv
    if lv.tb or lv.lr or lv.lr_alt:
        return lv  # walls already shape where pieces go
    outlines = HEXAGON if lv.hexagon else SQUARE
    return cut(lv, outlines[lv.number % len(outlines)])
