"""Candies and the special pieces (sprite set "pieces", 48 x 48 each)."""
import math
from svgkit import (Doc, CANDY, emit, poly, star_points, ngon, rrect, circle, ellipse,
                    lighten, darken, mix, f, GOLD)

S = 48


def shape(kind, s=1.0, cx=24, cy=24):
    """Outline of a candy shape, scaled by s about (cx, cy)."""
    def t(x, y):
        return cx + (x - 24) * s, cy + (y - 24) * s
    if kind == 'drop':
        p = [t(24, 3), t(33, 16), t(41, 25), t(41, 30), t(24, 45), t(7, 30), t(7, 25), t(15, 16)]
        a0, a1, b0, b1 = t(24, 3), t(41, 28), t(24, 45), t(7, 28)
        r = 17 * s
        return ('M%s %s C%s %s %s %s %s %s A%s %s 0 0 1 %s %s A%s %s 0 0 1 %s %s C%s %s %s %s %s %s Z'
                % (f(a0[0]), f(a0[1]), f(p[1][0]), f(p[1][1] - 1 * s), f(a1[0]), f(a1[1] - 7 * s), f(a1[0]), f(a1[1]),
                   f(r), f(r), f(b0[0]), f(b0[1]), f(r), f(r), f(b1[0]), f(b1[1]),
                   f(b1[0]), f(b1[1] - 7 * s), f(p[7][0]), f(p[7][1] - 1 * s), f(a0[0]), f(a0[1])))
    if kind == 'star':
        return poly([t(x, y) for x, y in star_points(24, 25.5, 22, 11, 5)])
    if kind == 'leaf':
        return rrect(cx - 17 * s, cy - 17 * s, 34 * s, 34 * s, 10 * s)
    if kind == 'heart':
        a, b, c = t(24, 43), t(24, 13), t(4, 18)
        return ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z'
                % (f(a[0]), f(a[1]),
                   *map(f, t(14, 36) + t(4, 28) + t(4, 18)),
                   *map(f, t(4, 9) + t(17, 3) + t(24, 12)),
                   *map(f, t(31, 3) + t(44, 9) + t(44, 18)),
                   *map(f, t(44, 28) + t(34, 36) + t(24, 43))))
    if kind == 'hexagon':
        return poly([t(x, y) for x, y in ngon(24, 24, 21, 6, -90)])
    if kind == 'diamond':
        return poly([t(24, 3), t(42, 20), t(24, 45), t(6, 20)])
    if kind == 'round':
        return circle(cx, cy, 19 * s)
    raise ValueError(kind)


def _details(d, kind, c, s=1.0, cx=24, cy=24):
    """Per-shape surface detail: facets on gems, squares on chocolate."""
    def t(x, y):
        return cx + (x - 24) * s, cy + (y - 24) * s
    hi = lighten(c, 0.45)
    lo = darken(c, 0.2)
    if kind == 'diamond':
        d.path(poly([t(24, 3), t(30, 20), t(24, 45), t(18, 20)]), fill=hi, op=0.35)
        d.path(poly([t(6, 20), t(42, 20), t(24, 45)]), fill=lo, op=0.25)
        d.path('M%s %s L%s %s' % (*map(f, t(6, 20)), *map(f, t(42, 20))), stroke=lighten(c, 0.6), sw=1.2 * s, op=0.7)
    elif kind == 'hexagon':
        d.path(poly([t(x, y) for x, y in ngon(24, 24, 13, 6, -90)]), fill='none',
               stroke=darken(c, 0.35), sw=1.6 * s, op=0.6)
        for a in range(6):
            p0 = ngon(24, 24, 13, 6, -90)[a]
            p1 = ngon(24, 24, 21, 6, -90)[a]
            d.path('M%s %s L%s %s' % (*map(f, t(*p0)), *map(f, t(*p1))), stroke=darken(c, 0.35), sw=1.3 * s, op=0.5)
    elif kind == 'leaf':
        d.path('M%s %s Q%s %s %s %s' % (*map(f, t(14, 34)), *map(f, t(20, 20)), *map(f, t(34, 14))),
               stroke=lighten(c, 0.55), sw=2.2 * s, op=0.75)
        for k in (0.35, 0.6):
            bx, by = 14 + 20 * k, 34 - 20 * k
            d.path('M%s %s L%s %s' % (*map(f, t(bx, by)), *map(f, t(bx + 6, by + 4))), stroke=lighten(c, 0.55), sw=1.6 * s, op=0.6)
    elif kind == 'star':
        d.path(poly([t(x, y) for x, y in star_points(24, 25.5, 12, 6, 5)]), fill=lighten(c, 0.5), op=0.45)
    elif kind == 'heart':
        d.path(shape('heart', 0.55 * s, cx, cy + 1 * s), fill=lighten(c, 0.35), op=0.35)
    elif kind == 'drop':
        d.path(circle(*t(24, 31), 7 * s), fill=lighten(c, 0.4), op=0.3)


def candy_body(d, kind, c, s=1.0, cx=24, cy=24, outline=True, shadow=True):
    sd = shape(kind, s, cx, cy)
    if shadow:
        d.shadow(cx, cy + 20 * s, 15 * s, 3.5 * s)
    d.path(sd, fill=d.glossy(c))
    _details(d, kind, c, s, cx, cy)
    return sd


def candy_finish(d, sd, c, s=1.0, cx=24, cy=24):
    d.path(sd, stroke=darken(c, 0.45), sw=1.8 * s)
    d.shine(cx - 6 * s, cy - 9 * s, 7 * s, 4 * s)
    d.path(circle(cx + 9 * s, cy + 8 * s, 1.6 * s), fill='#ffffff', op=0.6)


def candy(kind, c):
    d = Doc(S, S)
    sd = candy_body(d, kind, c)
    candy_finish(d, sd, c)
    return d


def striped(kind, c, horizontal):
    d = Doc(S, S)
    sd = candy_body(d, kind, c)
    cl = d.clip(sd)

    def stripes():
        for k in (-1, 0, 1):
            o = 24 + k * 11
            if horizontal:
                d.path(rrect(0, o - 3, 48, 6, 1), fill='#ffffff', op=0.85)
                d.path('M0 %s H48' % f(o + 3.4), stroke=darken(c, 0.3), sw=1, op=0.5)
            else:
                d.path(rrect(o - 3, 0, 6, 48, 1), fill='#ffffff', op=0.85)
                d.path('M%s 0 V48' % f(o + 3.4), stroke=darken(c, 0.3), sw=1, op=0.5)
    d.group(stripes, clip=cl)
    candy_finish(d, sd, c)
    return d


def wrapped(kind, c):
    """The bomb: the candy in a twisted wrapper."""
    d = Doc(S, S)
    d.shadow(24, 44, 17, 3.5)
    w = lighten(c, 0.25)
    for sx in (1, -1):
        pts = [(24 + sx * 12, 24), (24 + sx * 23, 12), (24 + sx * 20, 24), (24 + sx * 23, 36)]
        d.path(poly(pts), fill=d.glossy(w), stroke=darken(c, 0.4), sw=1.5)
        d.path('M%s 18 L%s 24 L%s 30' % (f(24 + sx * 19), f(24 + sx * 15), f(24 + sx * 19)),
               stroke=lighten(c, 0.6), sw=1.2, op=0.8)
    sd = candy_body(d, kind, c, 0.72, shadow=False)
    cl = d.clip(sd)
    d.group(lambda: [d.path('M%s 0 L%s 48' % (f(x), f(x - 14)), stroke='#ffffff', sw=3.2, op=0.45)
                     for x in (14, 24, 34, 44)], clip=cl)
    candy_finish(d, sd, c, 0.72)
    d.sparkle(38, 9, 4)
    return d


def colour_bomb():
    d = Doc(S, S)
    d.shadow(24, 44, 16, 3.5)
    body = circle(24, 24, 19)
    d.path(body, fill=d.glossy('#5a3221'))
    sprinkles = [(15, 17, 20), (27, 12, -30), (33, 22, 60), (19, 29, -70), (29, 32, 15), (13, 24, 80),
                 (23, 22, 40), (35, 30, -45), (22, 36, 5), (31, 17, 100), (17, 11, -10), (26, 28, -80)]
    for i, (x, y, a) in enumerate(sprinkles):
        col = CANDY[i % 6][1]
        d.add('<path d="%s" fill="%s" stroke="%s" stroke-width="0.6" transform="rotate(%s %s %s)"/>'
              % (rrect(x - 3.2, y - 1.3, 6.4, 2.6, 1.3), lighten(col, 0.1), darken(col, 0.3), a, x, y))
    d.path(body, stroke='#2e170d', sw=1.8)
    d.shine(17, 14, 7, 4)
    return d


def six_match():
    d = Doc(S, S)
    d.path(circle(24, 24, 23), fill=d.rad([(0, '#ffffff', 0.9), (0.6, '#fff6a0', 0.5), (1, '#ffe066', 0)]))
    d.shadow(24, 44, 16, 3.5)
    for i, (_, col, _) in enumerate(CANDY):
        a0, a1 = math.radians(-90 + i * 60), math.radians(-30 + i * 60)
        d.path('M24 24 L%s %s A19 19 0 0 1 %s %s Z' % (f(24 + 19 * math.cos(a0)), f(24 + 19 * math.sin(a0)),
                                                    f(24 + 19 * math.cos(a1)), f(24 + 19 * math.sin(a1))),
               fill=d.glossy(col))
    d.path(circle(24, 24, 19), stroke='#6a3a8a', sw=1.8)
    d.path(poly(star_points(24, 24, 12, 5.5, 6)), fill='#ffffff', stroke='#ffb800', sw=1.2)
    d.shine(17, 14, 7, 4, op=0.7)
    d.sparkle(40, 8, 4)
    d.sparkle(8, 38, 3)
    return d


def egg():
    d = Doc(S, S)
    d.shadow(24, 44, 13, 3)
    e = ellipse(24, 25, 15, 19)
    d.path(e, fill=d.glossy('#f4efe6'))
    for x, y, r in ((18, 20, 2), (29, 16, 1.5), (30, 30, 2.2), (20, 34, 1.6), (25, 25, 1.3)):
        d.path(circle(x, y, r), fill='#d9a86a', op=0.8)
    d.path(e, stroke='#9b8a70', sw=1.6)
    d.shine(18, 14, 5, 3.5)
    return d


def hatched():
    """What a matched egg leaves behind: a chick in the lower shell."""
    d = Doc(S, S)
    d.shadow(24, 44, 14, 3)
    d.path(circle(24, 22, 13), fill=d.glossy('#ffd84a'), stroke='#c98f00', sw=1.6)
    d.path(circle(19, 20, 2), fill='#3b2412')
    d.path(circle(29, 20, 2), fill='#3b2412')
    d.path(poly([(22, 25), (26, 25), (24, 28.5)]), fill='#ff8a1a', stroke='#c25a00', sw=0.8)
    d.path('M24 9 Q22 5 25 4 M24 9 Q27 5 29 6', stroke='#c98f00', sw=1.5)
    sh = 'M9 28 L13 33 L17 28 L21 33 L24 28 L27 33 L31 28 L35 33 L39 28 Q40 44 24 44 Q8 44 9 28 Z'
    d.path(sh, fill=d.glossy('#f4efe6'), stroke='#9b8a70', sw=1.5)
    return d


def lollipop(wrapped_layer):
    d = Doc(S, S)
    d.shadow(24, 45, 10, 2.5)
    d.path(rrect(22, 24, 4, 21, 2), fill=d.lin([(0, '#ffffff'), (1, '#d8cfc0')], 0, 0, 1, 0), stroke='#a89a86', sw=1)
    head = circle(24, 18, 14)
    d.path(head, fill=d.glossy('#ff5fa8'))
    cl = d.clip(head)

    def swirl():
        pts = []
        for i in range(60):
            a = i * 0.32
            r = 1 + i * 0.24
            pts.append((24 + r * math.cos(a), 18 + r * math.sin(a)))
        d.path('M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in pts), stroke='#ffffff', sw=3.2, op=0.9)
    d.group(swirl, clip=cl)
    d.path(head, stroke='#b0206a', sw=1.6)
    d.shine(18, 10, 5, 3)
    if wrapped_layer:
        film = circle(24, 18, 17)
        d.path(film, fill='#cfefff', op=0.35, stroke='#7fc8ef', sw=1.4)
        d.path('M19 33 L24 36 L29 33 L27 40 L21 40 Z', fill='#9fdcff', stroke='#5aa8d8', sw=1.2)
        d.sparkle(36, 6, 4)
        d.shine(14, 9, 4, 2.5)
    return d


def coin_shape(d, cx, cy, r):
    d.path(circle(cx, cy + r * 0.12, r), fill='#c98200')
    d.path(circle(cx, cy, r), fill=d.glossy(GOLD), stroke='#a86400', sw=max(1, r * 0.09))
    d.path(circle(cx, cy, r * 0.7), stroke='#e89a00', sw=max(0.8, r * 0.08))
    d.path(poly(star_points(cx, cy, r * 0.45, r * 0.2, 5)), fill='#fff2a8', stroke='#d68a00', sw=max(0.6, r * 0.05))
    d.shine(cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.2)


def coin_piece():
    d = Doc(S, S)
    d.shadow(24, 43, 14, 3)
    coin_shape(d, 24, 23, 18)
    d.sparkle(39, 9, 4)
    return d


def countdown_bomb(c):
    """A round fuse bomb with a clear face where the move count is written."""
    d = Doc(S, S)
    d.shadow(24, 44, 15, 3)
    d.path('M30 9 Q34 3 39 5', stroke='#8a6a40', sw=2.2)
    d.path(poly(star_points(40, 5, 4, 1.6, 6)), fill='#ffcf3a', stroke='#ff7a00', sw=0.8)
    d.path(rrect(26, 8, 8, 6, 2), fill='#7a7a86', stroke='#3a3a44', sw=1.2)
    body = circle(24, 27, 17)
    d.path(body, fill=d.glossy(darken(c, 0.15)))
    d.path(body, stroke=darken(c, 0.6), sw=1.8)
    d.path(circle(24, 28, 10), fill='#fffaf0', stroke=darken(c, 0.4), sw=1.4)
    d.shine(16, 19, 5, 3)
    return d


def pop_piece(c, open_):
    """A shell that opens and closes between moves; open, it shows its candy."""
    d = Doc(S, S)
    d.shadow(24, 44, 16, 3)
    base = rrect(5, 22, 38, 20, 9)
    d.path(base, fill=d.glossy('#e9e2f5'), stroke='#7d6a9a', sw=1.6)
    if open_:
        d.path(rrect(6, 6, 36, 12, 6), fill=d.glossy('#e9e2f5'), stroke='#7d6a9a', sw=1.6)
        d.path(circle(24, 26, 10), fill=d.glossy(c), stroke=darken(c, 0.45), sw=1.5)
        d.shine(20, 21, 4, 2.5)
        d.sparkle(38, 24, 3)
    else:
        lid = 'M5 28 Q5 8 24 8 Q43 8 43 28 Z'
        d.path(lid, fill=d.glossy(lighten(c, 0.2)), stroke=darken(c, 0.45), sw=1.6)
        for x in (14, 24, 34):
            d.path('M%s 12 L%s 27' % (f(x), f(x)), stroke=darken(c, 0.25), sw=1.2, op=0.6)
        d.shine(16, 14, 6, 3)
    return d


def treasure(c, kind):
    d = Doc(S, S)
    d.shadow(24, 44, 17, 3)
    d.path(rrect(6, 20, 36, 22, 4), fill=d.vgloss('#b0642a'), stroke='#5a2c0c', sw=1.6)
    d.path('M6 20 Q6 8 24 8 Q42 8 42 20 Z', fill=d.vgloss('#c9773a'), stroke='#5a2c0c', sw=1.6)
    for x in (14, 34):
        d.path(rrect(x - 2.5, 8.5, 5, 33, 1.5), fill=GOLD, stroke='#a06a00', sw=1)
    d.path(rrect(19, 17, 10, 11, 2), fill=d.glossy(GOLD), stroke='#a06a00', sw=1.2)
    d.path(shape(kind, 0.22, 24, 22.5),
           fill=d.glossy(c), stroke=darken(c, 0.5), sw=0.6)
    d.sparkle(40, 9, 4)
    return d


def climbing_monster(c):
    d = Doc(S, S)
    d.shadow(24, 44, 15, 3)
    body = 'M8 40 Q6 14 24 9 Q42 14 40 40 Q34 36 30 40 Q24 36 18 40 Q13 36 8 40 Z'
    d.path(body, fill=d.glossy(c), stroke=darken(c, 0.5), sw=1.7)
    for x in (17, 31):
        d.path(circle(x, 22, 5.5), fill='#ffffff', stroke=darken(c, 0.5), sw=1.1)
        d.path(circle(x + 1, 21, 2.6), fill='#2a1a10')
        d.path(circle(x + 2, 20, 0.9), fill='#ffffff')
    d.path('M18 31 Q24 36 30 31', stroke='#2a1a10', sw=1.7)
    d.path('M21 32 L22 34.5 L23 32.5', fill='#ffffff')
    d.path('M12 13 L9 5 L17 10 Z M36 13 L39 5 L31 10 Z', fill=lighten(c, 0.3), stroke=darken(c, 0.5), sw=1.2)
    d.shine(16, 14, 5, 2.5)
    return d


def build():
    where_n = 'NormalPiece skin, colour slot %d; HUD `normalpiece_skin` entry %d; goal fly-up kind 1'
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'candy_' + name, candy(kind, c), 'glossy %s %s candy' % (name, kind), where_n % (i, i))
    emit('pieces', 'candy_egg', egg(), 'speckled egg (colour slot 6)', 'NormalPiece skin, slot 6: leaves slot 7 when matched')
    emit('pieces', 'candy_hatched', hatched(), 'chick in a broken shell (colour slot 7)', 'NormalPiece skin, slot 7')
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'striped_h_' + name, striped(kind, c, True), '%s candy with horizontal stripes' % name,
             'HorizontalPiece skin, slot %d (clears its row)' % i + ('; HUD `specialHV_skin`' if i == 0 else ''))
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'striped_v_' + name, striped(kind, c, False), '%s candy with vertical stripes' % name,
             'VerticalPiece skin, slot %d (clears its column)' % i)
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'bomb_' + name, wrapped(kind, c), 'wrapped %s candy (area bomb)' % name,
             'BombPiece skin, slot %d' % i + ('; HUD `specialBoom_skin`' if i == 3 else ''))
    emit('pieces', 'colour_bomb', colour_bomb(), 'chocolate ball with rainbow sprinkles',
         'SpecialFive skin 0; HUD `specialRainbow_skin`')
    emit('pieces', 'six_match', six_match(), 'rainbow wheel with a white star', 'SpecialSix skin 0')
    emit('pieces', 'lollipop', lollipop(False), 'pink swirl lollipop', 'LollipopPiece skin; HUD `lollipop_skin`')
    emit('pieces', 'lollipop_wrapped', lollipop(True), 'lollipop in a clear wrapper',
         'LollipopPiece_2 skin (first hit unwraps it)')
    emit('pieces', 'coin_piece', coin_piece(), 'gold star coin', 'ConiPiece skin (end-of-level bonus drop)')
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'countdown_bomb_' + name, countdown_bomb(c), '%s fuse bomb with a blank face for the count' % name,
             'CountDownBoom skin, slot %d; the "CountDownText" label sits on the face' % i)
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'pop_off_' + name, pop_piece(c, False), 'closed %s shell' % name, 'PopPieceOff skin, slot %d' % i)
        emit('pieces', 'pop_on_' + name, pop_piece(c, True), 'open shell showing a %s candy' % name, 'PopPieceOn skin, slot %d' % i)
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'treasure_' + name, treasure(c, kind), 'treasure chest with a %s gem' % name,
             'TreasurePiece skin, slot %d; HUD `Treasure_skin` entry %d' % (i, i))
    for i, (name, c, kind) in enumerate(CANDY):
        emit('pieces', 'climbing_monster_' + name, climbing_monster(c), '%s horned blob monster' % name,
             'MoveUpMonster skin, slot %d; HUD `upMonster_skin` entry %d' % (i, i))
