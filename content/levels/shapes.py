"""Board shapes of their own: each level past the first ten that has room for
it gets one of these outlines, cut out of its grid as holes that pieces fall
through (so gravity joins the parts). The outlines take turns by level
number, twelve of them, so no two levels within ten share one; a cell an
obstacle, a fixed colour, a placed piece or a wall stands on is never cut,
and levels whose goals name cells (treasure and climber goal rows, portals)
or whose walls already shape the board keep their full board, as do levels
that cut an outline of their own (`own_shape`: a boss in a pit, a funnel)."""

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


SQUARE = (cut_corners, diamond, cross, heart, steps, narrow, short, split, four_holes, diagonal, funnel, towers)
HEXAGON = SQUARE  # the grid of a hexagon board takes the same outlines


# Levels that play as they should only on their full board: level 21's colour
# bomb goal is decided in its first moves on any cut-out board.
KEEP_FULL = {21}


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


def shaped(lv, guided):
    """The level with the outline of its turn cut out, where it fits."""
    if lv.number <= 10 or lv.number in guided or lv.number in KEEP_FULL or getattr(lv, "own_shape", False):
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
