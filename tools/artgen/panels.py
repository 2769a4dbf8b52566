"""Board cells, obstacles and walls (sets "board", "panels", "walls").

A cell is 52 x 52 reference pixels. Art that sits in front of a piece (lock,
frost, monster) keeps the middle see-through so the candy stays readable.
"""
import math
from svgkit import (Doc, CANDY, emit, poly, star_points, ngon, rrect, circle, ellipse,
                    lighten, darken, mix, f, GOLD)
from pieces import shape

C = 52


def tile(light):
    d = Doc(C, C)
    base = '#b9c8f5' if light else '#9fb0e8'
    d.path(rrect(1, 1, 50, 50, 7), fill=d.lin([(0, lighten(base, 0.2), 0.92), (1, base, 0.92)]))
    d.path(rrect(1.5, 1.5, 49, 49, 6.5), stroke='#ffffff', sw=1, op=0.35)
    return d


def tile_hex():
    d = Doc(C, C)
    h = ngon(26, 26, 25, 6, -90)
    d.path(poly(h), fill=d.lin([(0, '#c9d5f8', 0.92), (1, '#a9b8ec', 0.92)]), stroke='#ffffff', sw=1, op=1)
    return d


def jelly(level):
    d = Doc(C, C)
    col = '#ff7ac8' if level == 1 else '#e0409a'
    d.path(rrect(3, 5, 46, 44, 11), fill=darken(col, 0.25), op=0.9)
    d.path(rrect(3, 3, 46, 43, 11), fill=d.glossy(col), op=0.92)
    if level >= 2:
        d.path(rrect(9, 9, 34, 31, 8), fill=d.glossy(lighten(col, 0.15)), stroke=darken(col, 0.3), sw=1.4, op=0.95)
    d.path(rrect(3, 3, 46, 43, 11), stroke=darken(col, 0.45), sw=1.8)
    d.shine(16, 12, 9, 4)
    d.path(circle(38, 35, 2.2), fill='#ffffff', op=0.7)
    d.path(circle(33, 39, 1.3), fill='#ffffff', op=0.6)
    return d


def shade(level):
    """The tint under a piece; the piece is drawn over it."""
    d = Doc(C, C)
    col = '#5ad1ff' if level == 1 else '#2a8cff'
    d.path(rrect(2, 2, 48, 48, 9), fill=d.rad([(0, lighten(col, 0.5), 0.55), (1, col, 0.85)]))
    d.path(rrect(2, 2, 48, 48, 9), stroke=darken(col, 0.3), sw=1.6, op=0.9)
    if level >= 2:
        d.path(rrect(6, 6, 40, 40, 6), stroke='#ffffff', sw=1.4, op=0.6)
    d.shine(14, 9, 8, 2.5, op=0.6)
    return d


def lock():
    d = Doc(C, C)
    chain = '#c9ccd8'
    for a in (1, -1):
        pts = [(4, 4), (48, 48)] if a == 1 else [(48, 4), (4, 48)]
        for k in range(5):
            t = (k + 0.5) / 5
            x = pts[0][0] + (pts[1][0] - pts[0][0]) * t
            y = pts[0][1] + (pts[1][1] - pts[0][1]) * t
            d.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" transform="rotate(%s %s %s)"/>'
                  % (ellipse(x, y, 6, 3.4), darken(chain, 0.45), 45 * a + (90 if k % 2 else 0), f(x), f(y)))
            d.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.2" transform="rotate(%s %s %s)"/>'
                  % (ellipse(x, y, 6, 3.4), chain, 45 * a + (90 if k % 2 else 0), f(x), f(y)))
    padlock(d, 26, 29, 0.8)
    return d


def padlock(d, cx, cy, s):
    d.path('M%s %s V%s A%s %s 0 0 1 %s %s V%s' % (f(cx - 9 * s), f(cy - 4 * s), f(cy - 11 * s), f(9 * s), f(9 * s),
                                                f(cx + 9 * s), f(cy - 11 * s), f(cy - 4 * s)),
           stroke='#6d6f7c', sw=4.6 * s)
    d.path('M%s %s V%s A%s %s 0 0 1 %s %s V%s' % (f(cx - 9 * s), f(cy - 4 * s), f(cy - 11 * s), f(9 * s), f(9 * s),
                                                f(cx + 9 * s), f(cy - 11 * s), f(cy - 4 * s)),
           stroke='#c9ccd8', sw=2.2 * s)
    body = rrect(cx - 14 * s, cy - 5 * s, 28 * s, 22 * s, 5 * s)
    d.path(body, fill=d.vgloss(GOLD), stroke='#9a5a00', sw=1.6 * s)
    d.path(circle(cx, cy + 4 * s, 3.2 * s), fill='#6a3a00')
    d.path(rrect(cx - 1.3 * s, cy + 4 * s, 2.6 * s, 7 * s, 1 * s), fill='#6a3a00')
    d.shine(cx - 6 * s, cy - 1 * s, 5 * s, 2 * s)


def rock(level):
    d = Doc(C, C)
    col = ['#b8aa98', '#9a8b78', '#7d6f60', '#645a50'][min(level, 4) - 1]
    outline = poly([(6, 20), (13, 7), (28, 4), (42, 9), (48, 24), (45, 42), (30, 49), (12, 46), (4, 34)])
    d.path(outline, fill=darken(col, 0.3))
    d.path(outline, fill=d.glossy(col), extra='transform="translate(0 -1.5)"')
    d.path('M13 7 L22 20 L6 20 M22 20 L28 4 M22 20 L33 29 L48 24 M33 29 L30 49 M33 29 L42 9',
           stroke=lighten(col, 0.35), sw=1.2, op=0.7)
    for k in range(level - 1):
        cracks = ['M16 30 L22 36 L19 42', 'M36 14 L31 20 L35 24', 'M10 24 L15 27']
        d.path(cracks[k % 3], stroke=darken(col, 0.6), sw=1.6)
    d.path(outline, stroke=darken(col, 0.55), sw=1.8, extra='transform="translate(0 -1.5)"')
    d.shine(18, 12, 7, 3, op=0.6)
    return d


def frost(level):
    d = Doc(C, C)
    op = 0.45 + 0.15 * level
    d.path(rrect(2, 2, 48, 48, 8), fill=d.lin([(0, '#eafaff', op), (1, '#8fd8ff', op)]))
    for x, y in ((9, 9), (43, 12), (12, 42), (41, 41)):
        d.path(poly(star_points(x, y, 4, 1.2, 6)), fill='#ffffff', op=0.9)
    d.path('M6 20 L18 6 M34 46 L47 32 M8 34 L15 27', stroke='#ffffff', sw=2, op=0.7)
    for k in range(level - 1):
        d.path(rrect(4 + 3 * k, 4 + 3 * k, 44 - 6 * k, 44 - 6 * k, 7), stroke='#ffffff', sw=1.6, op=0.8)
    d.path(rrect(2, 2, 48, 48, 8), stroke='#5ab6e8', sw=1.8)
    return d


def chocolate(level):
    d = Doc(C, C)
    col = '#7a4526' if level == 1 else '#5e3119'
    d.path(rrect(3, 5, 46, 44, 6), fill=darken(col, 0.35))
    d.path(rrect(3, 3, 46, 44, 6), fill=d.vgloss(col))
    for x in (3, 26.5):
        for y in (3, 25):
            d.path(rrect(x + 3, y + 3, 17.5, 16, 3), fill=d.vgloss(lighten(col, 0.15)), stroke=darken(col, 0.4), sw=1)
    if level >= 2:
        d.path('M5 15 Q12 10 18 16 Q26 22 33 14 Q40 8 47 15 L47 5 L5 5 Z', fill='#4a2510', op=0.8)
    d.path(rrect(3, 3, 46, 44, 6), stroke='#2e160a', sw=1.8)
    d.shine(14, 10, 6, 2, op=0.5)
    return d


def colour_jelly(name, col, kind):
    d = Doc(C, C)
    d.path(rrect(3, 5, 46, 44, 12), fill=darken(col, 0.3), op=0.85)
    d.path(rrect(3, 3, 46, 43, 12), fill=d.glossy(col), op=0.85)
    d.path(shape(kind, 0.5, 26, 25), fill=lighten(col, 0.5), stroke=darken(col, 0.3), sw=1.2, op=0.9)
    d.path(rrect(3, 3, 46, 43, 12), stroke=darken(col, 0.45), sw=1.8)
    d.shine(16, 11, 9, 3.5)
    return d


def tree(level):
    d = Doc(C, C)
    d.path(rrect(22, 38, 8, 11, 2), fill='#8a5a2a', stroke='#4a2a10', sw=1.3)
    tiers = [(26, 4, 12, 20), (26, 14, 17, 32), (26, 24, 22, 42)][:4 - min(level, 3) + 0]
    tiers = [(26, 4, 12, 20), (26, 14, 17, 32), (26, 24, 22, 42)]
    for cx, top, hw, bot in reversed(tiers):
        d.path(poly([(cx, top), (cx + hw, bot), (cx - hw, bot)]), fill=d.vgloss('#2fae4a'), stroke='#166a28', sw=1.6)
    if level >= 2:
        for x, y, c in ((20, 30, '#ff3b4e'), (33, 36, '#2f8cff'), (28, 22, '#ffc61a'), (16, 39, '#a44dff')):
            d.path(circle(x, y, 2.6), fill=d.glossy(c))
    if level >= 3:
        d.path('M10 36 Q26 30 42 37', stroke='#ffffff', sw=2, op=0.9)
        d.path(poly(star_points(26, 5, 5.5, 2.4, 5)), fill=GOLD, stroke='#b07000', sw=1)
    return d


def flowerpot():
    d = Doc(C, C)
    d.path('M10 18 H42 L37 48 H15 Z', fill=d.vgloss('#e0703a'), stroke='#7a3010', sw=1.8)
    d.path(rrect(7, 12, 38, 9, 3), fill=d.vgloss('#f08a50'), stroke='#7a3010', sw=1.6)
    d.path(ellipse(26, 14, 15, 3), fill='#5a3419')
    d.path('M26 14 Q24 8 26 3', stroke='#2f9a3a', sw=2.6)
    d.path('M26 9 Q19 5 17 9 Q21 12 26 9 Z M26 8 Q33 3 35 7 Q31 11 26 8 Z', fill='#45c250', stroke='#1d7a2a', sw=1)
    d.shine(18, 26, 3, 7, rot=10, op=0.5)
    return d


def flower(level):
    d = Doc(C, C)
    d.path('M26 52 V28', stroke='#1d7a2a', sw=5)
    d.path('M26 52 V28', stroke='#45c250', sw=2.6)
    d.path('M26 42 Q15 34 11 40 Q17 46 26 42 Z', fill='#45c250', stroke='#1d7a2a', sw=1.2)
    petal = '#ff6fae' if level == 1 else '#ffb21a'
    for k in range(6):
        a = math.radians(k * 60)
        x, y = 26 + 9 * math.cos(a), 18 + 9 * math.sin(a)
        d.path(circle(x, y, 7), fill=d.glossy(petal), stroke=darken(petal, 0.4), sw=1.2)
    d.path(circle(26, 18, 6), fill=d.glossy('#ffe04a'), stroke='#b07a00', sw=1.2)
    d.path(circle(24, 17, 0.9), fill='#5a3a10')
    d.path(circle(28, 17, 0.9), fill='#5a3a10')
    d.path('M24 20 Q26 21.5 28 20', stroke='#5a3a10', sw=0.8)
    return d


def boss(look):
    """The boss figure spans two by two cells; its look follows its blood."""
    d = Doc(104, 104)
    col = ['#7a4dd8', '#8f5ad0', '#9b6ab8'][look]
    d.shadow(52, 96, 38, 6)
    body = 'M14 90 Q6 40 30 22 Q52 8 74 22 Q98 40 90 90 Q80 82 70 90 Q62 82 52 90 Q42 82 34 90 Q24 82 14 90 Z'
    d.path(body, fill=d.glossy(col), stroke=darken(col, 0.5), sw=2.5)
    d.path('M28 26 L22 6 L40 18 Z M76 26 L82 6 L64 18 Z', fill=d.vgloss('#ffd24a'), stroke='#9a6a00', sw=2)
    d.path('M32 4 L40 14 L52 2 L64 14 L72 4 L70 20 H34 Z', fill=d.vgloss(GOLD), stroke='#9a6a00', sw=1.8)
    for x in (38, 66):
        d.path(circle(x, 46, 10), fill='#ffffff', stroke=darken(col, 0.5), sw=1.6)
        if look == 2:
            d.path('M%s 40 L%s 52 M%s 40 L%s 52' % (f(x - 6), f(x + 6), f(x + 6), f(x - 6)), stroke='#2a1a10', sw=2.6)
        else:
            d.path(circle(x + 2, 47, 4.5), fill='#2a1a10')
            d.path(circle(x + 3.5, 45, 1.5), fill='#ffffff')
    if look == 0:
        d.path('M30 32 L46 38 M74 32 L58 38', stroke='#2a1a10', sw=3)
        d.path('M36 66 Q52 78 68 66 Q52 72 36 66 Z', fill='#5a1020', stroke='#2a1a10', sw=2)
        d.path('M42 67 L44 72 L47 68 M57 68 L60 72 L62 67', fill='#ffffff')
    elif look == 1:
        d.path('M38 70 Q52 64 66 70', stroke='#2a1a10', sw=2.6)
        d.path(rrect(68, 56, 16, 5, 2), fill='#ffffff', stroke='#c0c0c0', sw=1)
        d.path('M76 56 V61', stroke='#ff6a8a', sw=2)
    else:
        d.path(ellipse(52, 70, 8, 6), fill='#5a1020', stroke='#2a1a10', sw=2)
        d.path('M20 30 Q14 24 18 18', stroke='#ffffff', sw=2, op=0.8)
        for x, y in ((22, 60), (84, 44)):
            d.path(rrect(x - 8, y - 2.5, 16, 5, 2), fill='#ffffff', stroke='#c0c0c0', sw=1)
    d.shine(34, 30, 10, 4)
    return d


def boss_cell():
    """Under the boss figure each covered cell keeps a faint purple floor."""
    d = Doc(C, C)
    d.path(rrect(2, 2, 48, 48, 8), fill='#7a4dd8', op=0.35)
    d.path(rrect(2, 2, 48, 48, 8), stroke='#5a2dc0', sw=1.4, op=0.6)
    return d


def wandering_monster(level):
    """Sits in front of its piece: eyes and horns over the top, body round the rim."""
    d = Doc(C, C)
    col = ['#3fbf8f', '#2fa0d8', '#3f6fd8'][level - 1]
    ring = rrect(3, 3, 46, 46, 14) + ' ' + rrect(11, 15, 30, 28, 10)
    d.path(ring, fill=d.glossy(col), stroke=darken(col, 0.5), sw=1.6, extra='fill-rule="evenodd"')
    for x in (18, 34):
        d.path(circle(x, 9, 6), fill='#ffffff', stroke=darken(col, 0.5), sw=1.2)
        d.path(circle(x + 1, 10, 2.8), fill='#2a1a10')
    d.path('M16 46 L19 42 L22 46 M30 46 L33 42 L36 46', fill='#ffffff', stroke=darken(col, 0.5), sw=1)
    if level >= 3:
        helm = 'M5 14 Q5 2 26 2 Q47 2 47 14 L42 14 Q40 7 26 7 Q12 7 10 14 Z'
        d.path(helm, fill=d.vgloss('#c9ccd8'), stroke='#5a5c6a', sw=1.6)
        d.path(poly([(22, 3), (26, -4), (30, 3)]), fill='#c9ccd8', stroke='#5a5c6a', sw=1.2)
    if level == 1:
        d.path('M13 6 L23 12 M23 6 L13 12', stroke='#2a1a10', sw=1.2, op=0.6)
    return d


def portal(entrance):
    d = Doc(C, C)
    col = '#a44dff' if entrance else '#ff8a1a'
    d.path(ellipse(26, 26, 23, 23), fill=d.rad([(0, '#1a0a30'), (0.6, darken(col, 0.4)), (1, col)]))
    for k in range(3):
        r = 20 - k * 5
        d.path('M%s 26 A%s %s 0 0 1 26 %s' % (f(26 - r), f(r), f(r), f(26 - r)), stroke=lighten(col, 0.5), sw=2, op=0.8)
        d.path('M%s 26 A%s %s 0 0 1 26 %s' % (f(26 + r), f(r), f(r), f(26 + r)), stroke=lighten(col, 0.5), sw=2, op=0.8)
    arrow = [(26, 44), (18, 34), (23, 34), (23, 26), (29, 26), (29, 34), (34, 34)] if entrance else \
            [(26, 24), (18, 34), (23, 34), (23, 42), (29, 42), (29, 34), (34, 34)]
    d.path(poly(arrow), fill='#ffffff', op=0.9, extra='transform="translate(0 %s)"' % ('-10' if entrance else '-14'))
    d.path(ellipse(26, 26, 23, 23), stroke=darken(col, 0.4), sw=2)
    return d


def hole():
    d = Doc(C, C)
    return d


def block():
    d = Doc(C, C)
    d.path(rrect(2, 2, 48, 48, 8), fill=d.vgloss('#8a6fc0'), op=0.55)
    d.path('M8 44 L44 8', stroke='#ffffff', sw=2, op=0.3)
    return d


def border(code, rules):
    """A cell just outside the board: it draws the frame on the sides that
    face open cells, so the board outline reads as one rounded shape."""
    d = Doc(C, C)
    open_ = rules.get(code, set())
    t = 8
    fill = '#ffffff'
    parts = []
    if 'N' in open_:
        parts.append(rrect(0, 0, C, t, 2))
    if 'S' in open_:
        parts.append(rrect(0, C - t, C, t, 2))
    if 'W' in open_:
        parts.append(rrect(0, 0, t, C, 2))
    if 'E' in open_:
        parts.append(rrect(C - t, 0, t, C, 2))
    corners = {'NW': (0, 0), 'NE': (C, 0), 'SW': (0, C), 'SE': (C, C)}
    for k, (x, y) in corners.items():
        if k in open_ and k[0] not in open_ and k[1] not in open_:
            parts.append(circle(x, y, t))
    for p in parts:
        d.path(p, fill='#6a4ab8', op=0.9)
    for p in parts:
        d.path(p, fill=fill, op=0.85, extra='transform="translate(26 26) scale(0.8) translate(-26 -26)"')
    return d


# Open neighbours of each border code, as the layout tool assigns them.
BORDER_RULES = {
    2: {'N', 'S', 'W', 'E', 'NW', 'NE', 'SW', 'SE'},
    3: {'W', 'E', 'SW', 'S', 'SE'}, 4: {'N', 'W', 'NW', 'SW', 'S'}, 5: {'N', 'NE', 'E', 'S', 'SE'},
    6: {'N', 'NW', 'NE', 'W', 'E'},
    29: {'N', 'NE', 'E', 'SW'}, 30: {'NE', 'W', 'SW', 'S'}, 31: {'NW', 'E', 'S', 'SE'}, 32: {'N', 'W', 'NW', 'SE'},
    15: {'W', 'SW', 'S'}, 16: {'E', 'S', 'SE'}, 17: {'N', 'W', 'NW'}, 18: {'N', 'NE', 'E'},
    23: {'W', 'E'}, 24: {'N', 'S'}, 25: {'W', 'SE'}, 26: {'E', 'SW'}, 27: {'NE', 'W'}, 28: {'NW', 'E'},
    34: {'N', 'SW'}, 36: {'NE', 'S'}, 38: {'N', 'SE'}, 40: {'NW', 'S'},
    19: {'NE', 'SE'}, 20: {'NW', 'SW'}, 21: {'NW', 'NE'}, 22: {'SW', 'SE'},
    7: {'N'}, 8: {'W'}, 9: {'E'}, 10: {'S'}, 11: {'NE'}, 12: {'NW'}, 13: {'SE'}, 14: {'SW'},
    1: set(),
}


def wall(level, horizontal):
    """An upright bar (the engine turns it along its edge); _h is pre-turned."""
    w, h = (52, 10) if horizontal else (10, 52)
    d = Doc(w, h)
    col = ['#c98a4a', '#9a6a3a', '#6d6f7c'][level - 1]
    d.path(rrect(0.5, 0.5, w - 1, h - 1, 4), fill=d.lin([(0, lighten(col, 0.3)), (1, darken(col, 0.2))],
                                                       0, 0, 1 if not horizontal else 0, 0 if not horizontal else 1),
           stroke=darken(col, 0.5), sw=1.2)
    n = level + 1
    for k in range(1, n):
        p = k * (h if not horizontal else w) / n
        d.path(('M1.5 %s H%s' % (f(p), f(w - 1.5))) if not horizontal else ('M%s 1.5 V%s' % (f(p), f(h - 1.5))),
               stroke=darken(col, 0.5), sw=1.2)
    if level == 3:
        for k in range(n):
            p = (k + 0.5) * (h if not horizontal else w) / n
            d.path(circle(5, p, 1.4) if not horizontal else circle(p, 5, 1.4), fill='#e8e8f0')
    return d


def marker(kind):
    d = Doc(C, C)
    if kind == 'tap_marker':
        d.path(rrect(2, 2, 48, 48, 10), stroke='#ffffff', sw=3.5)
        d.path(rrect(2, 2, 48, 48, 10), stroke='#ffd21a', sw=2)
        for x, y in ((6, 6), (46, 6), (6, 46), (46, 46)):
            d.sparkle(x, y, 4)
    elif kind == 'cell_highlight':
        d.path(rrect(1, 1, 50, 50, 9), fill=d.rad([(0, '#ffffff', 0.05), (0.7, '#fff7b0', 0.35), (1, '#ffe14a', 0.7)]))
    elif kind == 'hint_glow':
        d.path(circle(26, 26, 25), fill=d.rad([(0, '#ffffff', 0.9), (0.5, '#fff3a0', 0.55), (1, '#ffd21a', 0)]))
    elif kind == 'booster_marker':
        d.path(rrect(2, 2, 48, 48, 9), fill='#ff4a6a', op=0.35, stroke='#ffffff', sw=2.4)
    elif kind == 'goal_cell':
        d.path(rrect(3, 3, 46, 46, 9), stroke='#ffd21a', sw=2.6, extra='stroke-dasharray="6 4"')
        d.path('M26 42 V14 M17 23 L26 14 L35 23', stroke='#ffd21a', sw=4)
    return d


def build():
    emit('board', 'tile_light', tile(True), 'light board square', 'VisualManager `defaultSquareBackPanel` entry 0')
    emit('board', 'tile_dark', tile(False), 'darker board square', 'VisualManager `defaultSquareBackPanel` entry 1; `defaultAltSquareBackPanel`')
    emit('board', 'tile_hex', tile_hex(), 'hexagon board cell', 'VisualManager `defaultHexBackPanel`')
    emit('board', 'tap_marker', marker('tap_marker'), 'gold frame with sparkles', 'first-tap marker (`DianjiTishikuang`)')
    emit('board', 'cell_highlight', marker('cell_highlight'), 'warm glow filling a cell', 'tutorial raised cells, selection')
    emit('board', 'hint_glow', marker('hint_glow'), 'soft round glow', 'move hint (`suggest_panel`)')
    emit('board', 'booster_marker', marker('booster_marker'), 'red see-through cell', 'booster target markers (`property_di1`)')
    emit('board', 'goal_cell', marker('goal_cell'), 'dashed frame with an up arrow', 'treasure and climbing-monster goal cells')

    emit('panels', 'block', block(), 'faint purple slab', 'BlockPanel skin 0 (when no border code is set)')
    for code in range(1, 41):
        emit('panels', 'border_%02d' % code, border(code, BORDER_RULES),
             'board frame for border code %d (%s)' % (code, ', '.join(sorted(BORDER_RULES.get(code, set()))) or 'plain'),
             'BlockPanel skin %d: border cells take the code as strength' % (code - 1))
    emit('panels', 'hole', hole(), 'nothing (transparent cell)', 'EmptyPanel and EmptyNoFallingPanel')
    for lv in (1, 2):
        emit('panels', 'jelly_%d' % lv, jelly(lv), ('pink' if lv == 1 else 'double pink') + ' jelly block',
             'JellyPanel skin %d (durability %d)' % (lv - 1, lv))
    for lv in (1, 2):
        emit('panels', 'shade_%d' % lv, shade(lv), 'blue tint under a piece' + (' (double)' if lv == 2 else ''),
             'ShadedPanel skin %d; HUD `shade_skin` uses shade_1' % (lv - 1))
    emit('panels', 'lock', lock(), 'chains and a gold padlock over the piece', 'LockedPanel skin 0 (in front)')
    for lv in (1, 2, 3, 4):
        emit('panels', 'rock_%d' % lv, rock(lv), 'stone, %d crack%s' % (lv - 1, '' if lv == 2 else 's'),
             'RockPanel skin %d (durability %d)' % (lv - 1, lv))
    for lv in (1, 2, 3):
        emit('panels', 'frost_%d' % lv, frost(lv), 'ice over a piece, %d layer%s' % (lv, 's' if lv > 1 else ''),
             'FrostPanel skin %d (in front)' % (lv - 1))
    for lv in (1, 2):
        emit('panels', 'chocolate_%d' % lv, chocolate(lv), 'chocolate bar square' + (' with fudge' if lv == 2 else ''),
             'ChocolatePanel skin %d (kind index 12)' % (lv - 1))
    for i, (name, col, kind) in enumerate(CANDY):
        emit('panels', 'colour_jelly_' + name, colour_jelly(name, col, kind), '%s jelly with a %s mark' % (name, kind),
             'ColorJellyPanel skin %d (durability %d = colour slot %d); HUD `colorJelly_skin` uses colour_jelly_red' % (i, i + 1, i))
    for lv in (1, 2, 3):
        emit('panels', 'tree_%d' % lv, tree(lv), 'fir tree' + ['', ' with baubles', ' with baubles, tinsel and star'][lv - 1],
             'ChristmasTreePanel skin %d; HUD `Christmastree_skin` uses tree_3' % (lv - 1))
    emit('panels', 'flowerpot', flowerpot(), 'clay pot with a sprout', 'FlowerpotPanel skin 0')
    for lv in (1, 2):
        emit('panels', 'flower_%d' % lv, flower(lv), ('pink' if lv == 1 else 'orange') + ' smiling flower on a stalk',
             'FlowerPanel skin %d (kind index 14; strengths alternate)' % (lv - 1))
    for lv in (1, 2, 3):
        emit('panels', 'wandering_monster_%d' % lv, wandering_monster(lv),
             ['dazed monster', 'bare monster', 'monster in a helmet'][lv - 1],
             'RandomMonsterPanel skin %d (kind index 15; 3 armoured, 2 bare); HUD `randomMonster_skin` uses wandering_monster_3' % (lv - 1))
    emit('panels', 'boss_cell', boss_cell(), 'faint purple floor', 'BossPanel skin (each boss cell)')
    for lv, name in ((0, 'boss_idle'), (1, 'boss_hurt'), (2, 'boss_dead')):
        emit('panels', name, boss(lv), ['grinning crowned monster', 'bandaged monster', 'knocked-out monster'][lv],
             '`BossSprite` children "BossPanel", "BossPanel2", "BossPanel3" (2 x 2 cells, 104 px); HUD `boss_skin` uses boss_idle')
    emit('panels', 'portal_in', portal(True), 'purple swirl with a down arrow', 'PortalA skin (entrance)')
    emit('panels', 'portal_out', portal(False), 'orange swirl with an arrow out', 'PortalB skin (exit)')

    for lv in (1, 2, 3):
        emit('walls', 'wall_%d' % lv, wall(lv, False), ['wooden', 'dark wooden', 'iron-banded'][lv - 1] + ' upright bar',
             'WallSubPanel skin %d (turned along its edge by the board)' % (lv - 1))
        emit('walls', 'wall_h_%d' % lv, wall(lv, True), ['wooden', 'dark wooden', 'iron-banded'][lv - 1] + ' lying bar',
             'the same wall pre-turned, for art that is not rotated')
