"""Map, pets, characters, rewards and particles."""
import math
from svgkit import (Doc, CANDY, emit, poly, star_points, ngon, rrect, circle, ellipse,
                    lighten, darken, mix, f, GOLD, INK)
from ui import star

# ------------------------------------------------------------------ map

MAP_THEMES = [
    ('meadow', '#7fd65a', '#4fae3a', '#2f8a2a'),
    ('candyland', '#ffb6d8', '#ff8ac0', '#d85a9a'),
    ('beach', '#ffe2a0', '#f6c870', '#5ac8f0'),
]


def map_tile(name, light, mid, accent, seed):
    """480 x 400; the road enters and leaves at x = 240 so tiles stack."""
    d = Doc(480, 400)
    d.path('M0 0 H480 V400 H0 Z', fill=d.lin([(0, light), (0.5, mid), (1, light)]))
    rnd = _lcg(seed)
    # Everything stays clear of the top and bottom edges, so stacked tiles
    # meet without a cut-off patch or tree at the seam.
    for _ in range(7):
        x, y, r = rnd() * 480, 40 + rnd() * 320, 40 + rnd() * 50
        y = min(max(y, r + 4), 400 - r - 4)
        d.path(ellipse(x, y, r * 1.6, r), fill=lighten(mid, 0.25), op=0.55)
    # The road crosses the tiles' edges on a slant: each tile also draws the ends of its neighbours'
    # road (the same curve a tile above and below), so the band runs on across the seam.
    road = ('M240 800 C420 730 420 650 240 600 C60 550 60 470 240 400 '
            'C420 330 420 250 240 200 C60 150 60 70 240 0 C420 -70 420 -150 240 -200')
    d.path(road, stroke=darken(mid, 0.25), sw=46, op=0.5)
    d.path(road, stroke='#fff2d0', sw=36)
    d.path(road, stroke='#ffffff', sw=4, op=0.8, extra='stroke-dasharray="14 %s"' % f(29.4715 - 14))  # 24 dashes a tile: they run on across the seam
    for _ in range(8):
        x, y = rnd() * 480, 20 + rnd() * 360
        y = min(max(y, 62), 360)
        if abs(x - 240) < 150 and 0 < y:
            x = (x + 240) % 480
        decor(d, name, x, y, accent, rnd)
    return d


def decor(d, theme, x, y, accent, rnd):
    if theme == 'meadow':
        d.path(rrect(x - 4, y, 8, 22, 3), fill='#8a5a2a')
        d.path(circle(x, y - 6, 20), fill=d.glossy(accent), stroke=darken(accent, 0.4), sw=2)
    elif theme == 'candyland':
        d.path(rrect(x - 3, y, 6, 34, 3), fill='#ffffff', stroke='#c0a0b0', sw=1.2)
        col = CANDY[int(rnd() * 6)][1]
        d.path(circle(x, y - 4, 16), fill=d.glossy(col), stroke=darken(col, 0.4), sw=2)
        d.path('M%s %s A8 8 0 1 1 %s %s' % (f(x - 8), f(y - 4), f(x + 8), f(y - 4)), stroke='#ffffff', sw=3, op=0.8)
    else:
        d.path('M%s %s Q%s %s %s %s' % (f(x), f(y + 24), f(x - 6), f(y - 6), f(x + 10), f(y - 30)), stroke='#a06a2a', sw=5)
        for a in (-150, -100, -40, 10):
            r = math.radians(a)
            d.path('M%s %s Q%s %s %s %s' % (f(x + 10), f(y - 30), f(x + 10 + 16 * math.cos(r)), f(y - 44 + 16 * math.sin(r)),
                                            f(x + 10 + 28 * math.cos(r)), f(y - 30 + 28 * math.sin(r))),
                   stroke='#2fae4a', sw=6)
        d.path(ellipse(x + 40, y + 10, 18, 8), fill=accent, op=0.7)


def _lcg(seed):
    state = [seed * 2654435761 % 2 ** 32]

    def nxt():
        state[0] = (state[0] * 1664525 + 1013904223) % 2 ** 32
        return state[0] / 2 ** 32
    return nxt


def node(kind):
    d = Doc(64, 64)
    cols = {'open': '#ff5a8a', 'won': '#3cc84a', 'current': '#ffb21a', 'locked': '#9a92b0',
            'boss': '#a44dff', 'boss_locked': '#6a6280'}
    col = cols[kind]
    if kind == 'current':
        d.path(circle(32, 32, 31), fill=d.rad([(0, '#ffffff', 0.9), (0.7, '#fff3a0', 0.5), (1, '#ffd21a', 0)]))
    d.path(circle(32, 35, 24), fill=darken(col, 0.45))
    d.path(circle(32, 32, 24), fill=d.glossy(col), stroke=darken(col, 0.5), sw=2.4)
    d.path(circle(32, 32, 18), stroke='#ffffff', sw=2, op=0.5)
    d.path(ellipse(32, 20, 13, 6), fill='#ffffff', op=0.35)
    if kind in ('locked', 'boss_locked'):
        from panels import padlock
        padlock(d, 32, 33, 0.7)
    if kind.startswith('boss'):
        d.path('M16 14 L20 2 L27 10 L32 0 L37 10 L44 2 L48 14 Z', fill=d.vgloss(GOLD), stroke='#9a5a00', sw=1.6)
    return d


def marker():
    d = Doc(48, 64)
    pin = 'M24 62 C14 46 4 36 4 22 A20 20 0 0 1 44 22 C44 36 34 46 24 62 Z'
    d.path(pin, fill=d.glossy('#ff3b6a'), stroke='#8a1030', sw=2.2)
    d.path(circle(24, 22, 12), fill='#ffffff')
    from pieces import shape
    d.path(shape('heart', 0.38, 24, 23), fill=d.glossy('#ff3b6a'))
    d.shine(15, 12, 5, 3)
    return d


def dot(col, size=16):
    d = Doc(size, size)
    d.path(circle(size / 2, size / 2, size / 2 - 1.5), fill=d.glossy(col), stroke=darken(col, 0.4), sw=1.4)
    return d


# ------------------------------------------------------------------ pets

PETS = [
    # name, fur, ear kind, extra
    ('kitten', '#ffb04a', 'cat', 'stripes'),
    ('puppy', '#d8a06a', 'floppy', 'spot'),
    ('bunny', '#f4eef8', 'long', 'none'),
    ('bear_cub', '#b0703a', 'round', 'none'),
    ('panda', '#ffffff', 'round_dark', 'patches'),
    ('fox', '#ff7a2a', 'cat', 'muzzle'),
    ('owl', '#9a7a5a', 'tufts', 'owl'),
    ('frog', '#6ad04a', 'none', 'frog'),
    ('penguin', '#3a4a6a', 'none', 'penguin'),
    ('piglet', '#ffb0c8', 'cat_small', 'snout'),
    ('chick', '#ffd84a', 'none', 'beak'),
]


def pet(fur, ears, extra):
    d = Doc(96, 96)
    d.path(circle(48, 48, 46), fill=d.rad([(0, '#ffffff'), (1, '#ffe4f4')]), stroke='#ffb0d8', sw=2.5)
    ink = darken(fur, 0.55) if fur != '#ffffff' else '#3a3a44'
    if ears in ('cat', 'cat_small'):
        k = 1 if ears == 'cat' else 0.7
        for sx in (-1, 1):
            d.path(poly([(48 + sx * 12, 30), (48 + sx * (30 * k + 6), 30 - 26 * k), (48 + sx * 32, 42)]),
                   fill=d.glossy(fur), stroke=ink, sw=2)
            d.path(poly([(48 + sx * 18, 32), (48 + sx * (28 * k + 4), 32 - 18 * k), (48 + sx * 28, 40)]), fill='#ffb0c8')
    elif ears == 'long':
        for sx in (-1, 1):
            d.add('<g transform="rotate(%d %s 30)">' % (sx * 12, f(48 + sx * 12)))
            d.path(ellipse(48 + sx * 12, 16, 8, 20), fill=d.glossy(fur), stroke='#8a7a9a', sw=2)
            d.path(ellipse(48 + sx * 12, 17, 4, 14), fill='#ffb0c8')
            d.add('</g>')
    elif ears in ('round', 'round_dark'):
        ec = '#2a2a34' if ears == 'round_dark' else fur
        for sx in (-1, 1):
            d.path(circle(48 + sx * 24, 26, 10), fill=d.glossy(ec), stroke=ink, sw=2)
    elif ears == 'floppy':
        for sx in (-1, 1):
            d.path(ellipse(48 + sx * 28, 46, 9, 18), fill=d.glossy(darken(fur, 0.25)), stroke=ink, sw=2)
    elif ears == 'tufts':
        for sx in (-1, 1):
            d.path(poly([(48 + sx * 14, 28), (48 + sx * 30, 12), (48 + sx * 28, 34)]), fill=d.glossy(fur), stroke=ink, sw=2)
    head = ellipse(48, 52, 28, 25)
    d.path(head, fill=d.glossy(fur), stroke=ink, sw=2.2)
    if extra == 'stripes':
        d.path('M40 28 L42 36 M48 27 V35 M56 28 L54 36', stroke=darken(fur, 0.3), sw=2.6)
    if extra == 'patches':
        for sx in (-1, 1):
            d.add('<path d="%s" fill="#2a2a34" transform="rotate(%d %s 50)"/>' % (ellipse(48 + sx * 12, 50, 7, 9), sx * -25, f(48 + sx * 12)))
    if extra == 'penguin':
        d.path(ellipse(48, 58, 20, 17), fill='#ffffff')
    if extra == 'owl':
        for sx in (-1, 1):
            d.path(circle(48 + sx * 11, 48, 10), fill='#fff4e0', stroke=ink, sw=1.6)
    if extra in ('muzzle', 'spot'):
        d.path(ellipse(48, 62, 14, 10), fill='#fff4e8')
    if extra == 'spot':
        d.path(circle(34, 44, 6), fill=darken(fur, 0.3), op=0.7)
    if extra == 'frog':
        for sx in (-1, 1):
            d.path(circle(48 + sx * 14, 32, 10), fill=d.glossy(fur), stroke=ink, sw=2)
    # eyes
    ey = 33 if extra == 'frog' else 49
    for sx in (-1, 1):
        x = 48 + sx * (14 if extra == 'frog' else 11)
        d.path(ellipse(x, ey, 5, 6), fill='#2a1a10')
        d.path(circle(x + 1.6, ey - 2.2, 1.9), fill='#ffffff')
    for sx in (-1, 1):
        d.path(ellipse(48 + sx * 19, 60, 5, 3), fill='#ff7aa0', op=0.5)
    if extra == 'beak' or extra == 'penguin' or extra == 'owl':
        d.path(poly([(43, 56), (53, 56), (48, 63)]), fill='#ff9a1a', stroke='#b05a00', sw=1.2)
    elif extra == 'snout':
        d.path(ellipse(48, 60, 9, 6.5), fill=darken(fur, 0.15), stroke=ink, sw=1.4)
        d.path(circle(45, 60, 1.6) + ' ' + circle(51, 60, 1.6), fill=ink)
    elif extra == 'frog':
        d.path('M36 56 Q48 66 60 56', stroke=ink, sw=2.4)
    else:
        d.path(ellipse(48, 58, 3.5, 2.5), fill=ink)
        d.path('M42 62 Q45 65 48 62 Q51 65 54 62', stroke=ink, sw=1.8)
    d.shine(34, 36, 8, 4, op=0.6)
    return d


def pet_egg(shaking):
    d = Doc(64, 80)
    d.shadow(32, 74, 18, 4)
    eg = ellipse(32, 42, 22, 30)
    tr = 'rotate(-8 32 70)' if shaking else None

    def body():
        d.path(eg, fill=d.glossy('#fff4f8'), stroke='#c08aa8', sw=2)
        d.path('M10 44 L18 38 L26 46 L34 38 L42 46 L50 38 L54 44', stroke='#ff8ac0', sw=4)
        for x, y in ((22, 26), (40, 20), (44, 58), (20, 60)):
            d.path(circle(x, y, 3.5), fill='#8ad0ff')
        d.shine(22, 22, 6, 4)
        if not shaking:
            d.path('M40 10 L44 6 M46 14 L52 12', stroke='#8a7aa0', sw=1.6, op=0.7)
    d.group(body, transform=tr)
    if shaking:
        d.path('M6 30 Q2 36 6 42 M58 30 Q62 36 58 42', stroke='#c08aa8', sw=2)
    return d


# ------------------------------------------------------------------ characters


def girl(pose):
    d = Doc(120, 160)
    d.shadow(60, 154, 30, 5)
    lift = -14 if pose == 'jump' else 0
    d.add('<g transform="translate(0 %d)">' % lift)
    skin, hair, dress = '#ffd8b8', '#8a3a1a', '#ff5a9a'
    # arms
    if pose in ('win', 'jump'):
        arms = 'M40 86 L22 58 M80 86 L98 58'
    elif pose == 'lose':
        arms = 'M42 90 L36 120 M78 90 L84 120'
    else:
        arms = 'M42 88 L30 112 M78 88 L90 112'
    d.path(arms, stroke=darken(skin, 0.35), sw=11)
    d.path(arms, stroke=skin, sw=7.5)
    d.path('M38 80 Q60 72 82 80 L94 132 Q60 142 26 132 Z', fill=d.vgloss(dress), stroke='#9a1a4a', sw=2.2)
    d.path('M48 132 V148 M72 132 V148', stroke=darken(skin, 0.35), sw=9)
    d.path('M48 132 V148 M72 132 V148', stroke=skin, sw=6)
    d.path(ellipse(46, 150, 8, 4) + ' ' + ellipse(74, 150, 8, 4), fill='#c02a5a')
    d.path(circle(60, 48, 34), fill=d.glossy(hair))
    d.path(ellipse(60, 54, 26, 25), fill=d.glossy(skin), stroke=darken(skin, 0.35), sw=1.8)
    d.path('M34 44 Q40 22 60 22 Q82 22 86 44 Q72 32 60 38 Q46 30 34 44 Z', fill=hair)
    d.path(circle(26, 40, 9) + ' ' + circle(94, 40, 9), fill=d.glossy(hair))
    d.path(poly(star_points(88, 26, 9, 4, 5)), fill=GOLD, stroke='#b07000', sw=1.2)
    for x in (50, 70):
        if pose == 'lose':
            d.path('M%s 56 Q%s 52 %s 56' % (f(x - 5), f(x), f(x + 5)), stroke='#2a1a10', sw=2.4)
        elif pose == 'win':
            d.path('M%s 56 Q%s 50 %s 56' % (f(x - 5), f(x), f(x + 5)), stroke='#2a1a10', sw=2.6)
        else:
            d.path(ellipse(x, 55, 4, 5), fill='#2a1a10')
            d.path(circle(x + 1.4, 53, 1.5), fill='#ffffff')
    d.path(ellipse(44, 64, 5, 3) + ' ' + ellipse(76, 64, 5, 3), fill='#ff7aa0', op=0.55)
    mouth = {'lose': 'M53 70 Q60 65 67 70', 'win': 'M52 66 Q60 76 68 66 Z', 'jump': 'M53 66 Q60 74 67 66 Z'}.get(pose, 'M54 67 Q60 71 66 67')
    d.path(mouth, fill='#c02a3a' if pose in ('win', 'jump') else 'none', stroke='#7a1a1a', sw=1.8)
    if pose == 'lose':
        d.path('M48 62 Q46 70 48 72 Q50 70 48 62 Z', fill='#8ad0ff')
    d.add('</g>')
    if pose == 'win':
        for x, y in ((14, 30), (106, 24), (100, 70)):
            d.sparkle(x, y, 7)
    return d


def bear(pose):
    d = Doc(140, 140)
    d.shadow(70, 132, 40, 6)
    fur = '#a0602a' if pose != 'dead' else '#8a6a4a'
    ink = '#4a2208'
    tilt = {'hit': 'rotate(-8 70 120)', 'dead': 'translate(70 92) rotate(-90) scale(0.78) translate(-70 -72)', 'attack': 'translate(0 -4)'}.get(pose)

    def body():
        d.path(ellipse(70, 98, 38, 32), fill=d.glossy(fur), stroke=ink, sw=2.4)
        d.path(ellipse(70, 104, 22, 20), fill='#f0c890')
        arms = 'M36 90 L18 66 M104 90 L122 66' if pose == 'attack' else 'M38 92 L30 114 M102 92 L110 114'
        d.path(arms, stroke=ink, sw=18)
        d.path(arms, stroke=fur, sw=14)
        for sx in (-1, 1):
            d.path(circle(70 + sx * 30, 24, 12), fill=d.glossy(fur), stroke=ink, sw=2.2)
            d.path(circle(70 + sx * 30, 24, 6), fill='#f0c890')
        d.path(circle(70, 50, 34), fill=d.glossy(fur), stroke=ink, sw=2.4)
        d.path(ellipse(70, 62, 16, 12), fill='#f0c890', stroke=ink, sw=1.4)
        d.path(ellipse(70, 56, 6, 4.5), fill='#2a1208')
        for x in (56, 84):
            if pose == 'dead':
                d.path('M%s 40 L%s 50 M%s 40 L%s 50' % (f(x - 5), f(x + 5), f(x + 5), f(x - 5)), stroke='#2a1208', sw=3)
            elif pose == 'hit':
                d.path('M%s 42 L%s 46 L%s 50' % (f(x - 5), f(x + 4), f(x - 5)), stroke='#2a1208', sw=3)
            else:
                d.path(circle(x, 44, 5), fill='#2a1208')
                d.path(circle(x + 1.5, 42.5, 1.6), fill='#ffffff')
        if pose == 'attack':
            d.path('M48 32 L62 38 M92 32 L78 38', stroke='#2a1208', sw=3.5)
            d.path('M60 68 Q70 78 80 68 Z', fill='#8a1020', stroke='#2a1208', sw=1.8)
            d.path('M64 69 L66 73 L68 69.5 M72 69.5 L74 73 L76 69', fill='#ffffff')
        elif pose == 'idle':
            d.path('M64 67 Q70 72 76 67', stroke='#2a1208', sw=2)
        else:
            d.path(ellipse(70, 70, 5, 4), fill='#8a1020')
        d.shine(54, 30, 9, 4, op=0.5)
    d.group(body, transform=tilt)
    if pose == 'hit':
        for x, y in ((118, 30), (20, 40), (110, 60)):
            d.path(poly(star_points(x, y, 9, 4, 5)), fill=GOLD, stroke='#b07000', sw=1.2)
    if pose == 'attack':
        d.path('M8 20 L20 30 M4 44 L18 46 M132 20 L120 30 M136 44 L122 46', stroke='#ff5a3a', sw=3)
    return d


# ------------------------------------------------------------------ rewards


def gift(open_):
    d = Doc(96, 96)
    d.shadow(48, 90, 34, 5)
    box, rib = '#ff4a7a', GOLD
    d.path(rrect(14, 42, 68, 46, 6), fill=d.vgloss(box), stroke='#8a1040', sw=2.2)
    d.path(rrect(42, 42, 12, 46, 2), fill=d.vgloss(rib), stroke='#a06a00', sw=1.4)
    lid = rrect(8, 28, 80, 16, 5)
    tr = 'translate(2 -6) rotate(-14 12 36)' if open_ else None

    def top():
        d.path(lid, fill=d.vgloss(lighten(box, 0.1)), stroke='#8a1040', sw=2.2)
        d.path(rrect(42, 28, 12, 16, 2), fill=rib, stroke='#a06a00', sw=1.4)
        d.path('M48 28 Q30 4 24 18 Q22 28 48 28 Z M48 28 Q66 4 72 18 Q74 28 48 28 Z', fill=d.vgloss(rib), stroke='#a06a00', sw=1.6)
    d.group(top, transform=tr)
    if open_:
        d.path(ellipse(48, 42, 30, 10), fill=d.rad([(0, '#ffffff', 0.95), (1, '#fff3a0', 0)]))
        for x, y in ((30, 14), (66, 10), (50, 4)):
            d.sparkle(x, y, 7)
    return d


def wheel():
    d = Doc(300, 300)
    d.path(circle(150, 154, 146), fill='#5a2a8a', op=0.4)
    d.path(circle(150, 150, 146), fill=d.vgloss('#ff5a9a'), stroke='#8a1a5a', sw=3)
    cols = ['#ffc61a', '#2f8cff', '#35c24a', '#ff3b4e', '#a44dff', '#ff9a1a', '#5ad1ff', '#ff6fae']
    # The prize sectors meet straight up (the pointer's rest at angle 0) and every 45 degrees from there.
    for i in range(8):
        a0, a1 = math.radians(-90 + i * 45), math.radians(-90 + (i + 1) * 45)
        d.path('M150 150 L%s %s A128 128 0 0 1 %s %s Z' % (f(150 + 128 * math.cos(a0)), f(150 + 128 * math.sin(a0)),
                                                        f(150 + 128 * math.cos(a1)), f(150 + 128 * math.sin(a1))),
               fill=d.glossy(cols[i]), stroke='#ffffff', sw=2.5)
    for i in range(16):
        a = math.radians(i * 22.5)
        d.path(circle(150 + 137 * math.cos(a), 150 + 137 * math.sin(a), 4.5), fill='#fff6c0', stroke='#b07a00', sw=1)
    d.path(circle(150, 150, 24), fill=d.glossy(GOLD), stroke='#9a5a00', sw=2.5)
    d.path(poly(star_points(150, 151, 13, 6, 5)), fill='#fff3a0')
    return d


def wheel_pointer():
    d = Doc(48, 64)
    d.path('M24 62 L6 20 A18 18 0 1 1 42 20 Z', fill=d.vgloss('#ff3b4e'), stroke='#8a1020', sw=2.2)
    d.path(circle(24, 18, 7), fill='#ffffff', op=0.85)
    return d


def scroll():
    d = Doc(96, 96)
    d.shadow(48, 90, 34, 4)
    d.path(rrect(16, 14, 64, 68, 4), fill=d.lin([(0, '#fff4d8'), (1, '#f4dca8')]), stroke='#a0703a', sw=2)
    for y in (14, 82):
        d.path(rrect(10, y - 7, 76, 14, 7), fill=d.vgloss('#c9873a'), stroke='#5a2c0c', sw=2)
    for y in (32, 44, 56, 68):
        d.path('M26 %d H70' % y, stroke='#c0a070', sw=3)
    d.path('M26 44 L30 48 L36 40', stroke='#3cc84a', sw=3)
    return d


def ad_frame():
    d = Doc(320, 240)
    d.path(rrect(2, 2, 316, 236, 24), fill='#2a2a3a', stroke='#ffffff', sw=4)
    d.path(rrect(14, 40, 292, 186, 14), fill='#40405a')
    d.path(rrect(14, 10, 64, 22, 8), fill='#ffc61a')
    d.path(poly([(140, 100), (190, 130), (140, 160)]), fill='#ffffff', op=0.8)
    return d


def day_tile(kind):
    d = Doc(96, 112)
    col = {'future': '#ffb6d8', 'past': '#c8c0d8', 'today': '#ffd21a'}[kind]
    d.path(rrect(2, 6, 92, 104, 16), fill=darken(col, 0.35))
    d.path(rrect(2, 2, 92, 104, 16), fill=d.vgloss(col), stroke=darken(col, 0.5), sw=2)
    d.path(rrect(10, 30, 76, 68, 10), fill='#ffffff', op=0.55)
    return d


def mission_cover(released):
    d = Doc(96, 112)
    col = '#a44dff' if released else '#7a7290'
    d.path(rrect(2, 2, 92, 108, 14), fill=d.vgloss(col), stroke=darken(col, 0.5), sw=2)
    if released:
        d.path(poly(star_points(48, 56, 24, 11, 5)), fill=d.glossy(GOLD), stroke='#9a5a00', sw=1.6)
    else:
        from panels import padlock
        padlock(d, 48, 58, 1.2)
    return d


# ------------------------------------------------------------------ particles


def particle(kind):
    d = Doc(32, 32)
    if kind == 'spark':
        d.path(poly(star_points(16, 16, 15, 3, 4)), fill=d.rad([(0, '#ffffff'), (1, '#fff3a0')]))
    elif kind == 'star':
        d.path(poly(star_points(16, 17, 15, 7, 5)), fill='#ffffff', stroke='#ffe9a0', sw=1)
    elif kind == 'glow':
        d.path(circle(16, 16, 16), fill=d.rad([(0, '#ffffff', 1), (0.4, '#ffffff', 0.6), (1, '#ffffff', 0)]))
    elif kind == 'ring':
        d.path(circle(16, 16, 13), stroke='#ffffff', sw=3.5)
    elif kind == 'puff':
        for x, y, r in ((11, 18, 8), (20, 14, 9), (21, 22, 7), (14, 11, 6)):
            d.path(circle(x, y, r), fill='#ffffff', op=0.85)
    elif kind == 'heart':
        from pieces import shape
        d.path(shape('heart', 0.62, 16, 16), fill='#ffffff')
    elif kind == 'shard':
        d.path(poly([(6, 8), (26, 4), (22, 20), (10, 28)]), fill='#ffffff', op=0.9)
    return d


def confetti(i):
    col = ['#ff3b4e', '#2f8cff', '#ffc61a', '#35c24a', '#a44dff', '#ff8ac0'][i]
    d = Doc(16, 16)
    if i % 3 == 0:
        d.path(rrect(2, 5, 12, 6, 1.5), fill=col)
    elif i % 3 == 1:
        d.path(circle(8, 8, 6), fill=col)
    else:
        d.path(poly([(8, 1), (15, 14), (1, 14)]), fill=col)
    return d


# ------------------------------------------------------------------ more apps

# The games of the shipped more-apps page: sprite name "title,package id".
# The maker's other games (this one is not among them: it offers itself nothing).
MORE_APPS = [
    ('Pet Parade', 'com.example.petparade', '#6ad0ff', '#2a7ac8', 'paw'),
    ('Star Garden', 'com.example.stargarden', '#8ae06a', '#3a9a3a', 'star'),
    ('Gift Hunt', 'com.example.gifthunt', '#ffc84a', '#d8782a', 'gift'),
]


def app_icon(light, dark, motif):
    d = Doc(96, 96)
    d.path(rrect(4, 4, 88, 88, 20), fill=d.lin([(0, light), (1, dark)]), stroke=darken(dark, 0.25), sw=2.5)
    if motif == 'paw':
        d.path(ellipse(48, 58, 18, 15), fill='#ffffff')
        for x, y in ((30, 36), (42, 28), (54, 28), (66, 36)):
            d.path(circle(x, y, 7), fill='#ffffff')
    elif motif == 'star':
        d.path(poly(star_points(48, 50, 30, 13)), fill=d.lin([(0, '#fff6a0'), (1, '#ffc020')]), stroke='#b87a10', sw=2)
    else:
        d.path(rrect(24, 42, 48, 36, 5), fill='#ff5a7a', stroke='#a82a4a', sw=2)
        d.path(rrect(20, 32, 56, 14, 4), fill='#ff7a9a', stroke='#a82a4a', sw=2)
        d.path(rrect(44, 32, 8, 46, 1), fill='#fff0a0')
    d.shine(30, 22, 16, 7, op=0.45)
    return d


def build():
    for i, (name, light, mid, acc) in enumerate(MAP_THEMES):
        emit('map', 'map_bg_' + name, map_tile(name, light, mid, acc, i + 1), name + ' map tile with a winding road',
             'level map background; tiles stack top to bottom')
    for k, what, where in (('open', 'pink level button', 'unlocked level (`fullbg`)'),
                           ('won', 'green level button', 'won level (`button_sprite_normal` entry 0)'),
                           ('current', 'orange glowing level button', 'newest level reached'),
                           ('locked', 'grey padlocked level button', 'locked level (`emptybg`)'),
                           ('boss', 'purple crowned level button', 'boss level unlocked (`button_sprite_boss` entry 0)'),
                           ('boss_locked', 'grey crowned padlocked button', 'boss level locked (`button_sprite_boss` entry 1)')):
        emit('map', 'node_' + k, node(k), what, where)
    emit('map', 'player_marker', marker(), 'pink map pin with a heart', 'player marker (`TitlePath`)')
    emit('map', 'path_dot', dot('#fff2d0'), 'cream dot', 'dots between level buttons')
    emit('map', 'page_dot', dot('#ffffff'), 'white dot', 'page dots "di0", "di1" ... of the level grid')
    emit('map', 'node_star', star(True, 20), 'tiny gold star', 'best stars under a level button ("Bg")')
    emit('map', 'node_star_empty', star(False, 20), 'tiny star socket', 'stars not yet won')

    for i, (name, fur, ears, extra) in enumerate(PETS):
        emit('pets', 'pet_%d' % (i + 1), pet(fur, ears, extra), 'portrait of a ' + name.replace('_', ' '),
             'pet id %d: pet panels, `PanelPetAds.bgs` entry %d, HUD "Pet%d"' % (i, i, i + 1))
    emit('pets', 'pet_egg', pet_egg(False), 'sleeping spotted egg', 'pet draw (`egg_sleep`)')
    emit('pets', 'pet_egg_shake', pet_egg(True), 'wobbling egg', 'pet draw (`egg_shake`)')

    for pose in ('idle', 'win', 'lose', 'jump'):
        emit('characters', 'girl_' + pose, girl(pose), 'girl with a star hairpin, ' + pose,
             '`GirlAnimationControl.%s` frame' % pose)
    for pose in ('idle', 'hit', 'attack', 'dead'):
        emit('characters', 'bear_' + pose, bear(pose), 'brown bear, ' + pose,
             '`BearAnimationControl.%s` frame' % pose)

    emit('rewards', 'gift_box', gift(False), 'pink gift box with a gold bow', 'daily reward, free pet, rewards')
    emit('rewards', 'gift_box_open', gift(True), 'gift box opening with sparkles', 'reward claimed')
    emit('rewards', 'lucky_wheel', wheel(), 'eight-sector prize wheel', 'lucky wheel (prize pictures drawn on top)')
    emit('rewards', 'lucky_pointer', wheel_pointer(), 'red wheel pointer', 'lucky wheel pointer')
    emit('rewards', 'mission_scroll', scroll(), 'paper scroll with ticks', 'missions panel button and cards')
    emit('rewards', 'mission_cover_open', mission_cover(True), 'purple cover with a star', 'mission cover child "daoju 1"')
    emit('rewards', 'mission_cover_locked', mission_cover(False), 'grey cover with a padlock', 'mission cover child "daoju 2"')
    emit('rewards', 'ad_frame', ad_frame(), 'dark frame with a play mark (nine-slice)', 'desktop ad placeholder')
    for k, where in (('future', '"Background 1" (a day still to come)'), ('past', '"Background 2" (a day gone)'),
                     ('today', 'the next day to claim')):
        emit('rewards', 'day_tile_' + k, day_tile(k), k + ' daily-reward tile', 'daily reward day tiles ' + where)

    for k in ('spark', 'star', 'glow', 'ring', 'puff', 'heart', 'shard'):
        emit('particles', k, particle(k), 'white ' + k, 'particle sprite (tinted by the effect)')
    for i in range(6):
        emit('particles', 'confetti_%d' % (i + 1), confetti(i), 'coloured confetti bit', 'win confetti')

    for title, pkg, light, dark, motif in MORE_APPS:
        emit('moreapps', title + ',' + pkg, app_icon(light, dark, motif), title + ' app icon',
             'shipped more-apps page: a row titled "%s" opening the store page of %s' % (title, pkg))
