"""Widgets and small icons (sets "ui" and "icons")."""
import math
from svgkit import (Doc, CANDY, emit, poly, star_points, ngon, rrect, circle, ellipse,
                    lighten, darken, f, GOLD, INK, CREAM)
from pieces import coin_shape
from panels import padlock

BUTTON_COLOURS = {'green': '#3cc84a', 'blue': '#2f8cff', 'orange': '#ff9a1a', 'red': '#ff4a5a'}


def pill(col, w=160, h=64):
    d = Doc(w, h)
    d.path(rrect(1, 5, w - 2, h - 6, (h - 6) / 2), fill=darken(col, 0.4))
    d.path(rrect(1, 1, w - 2, h - 8, (h - 8) / 2), fill=d.vgloss(col))
    d.path(rrect(10, 5, w - 20, (h - 8) * 0.38, (h - 8) * 0.19), fill='#ffffff', op=0.35)
    d.path(rrect(1, 1, w - 2, h - 6, (h - 6) / 2), stroke=darken(col, 0.5), sw=2)
    return d


def round_button(col, glyph, size=64):
    d = Doc(size, size)
    c = size / 2
    d.path(circle(c, c + 2.5, c - 2), fill=darken(col, 0.4))
    d.path(circle(c, c, c - 2.5), fill=d.glossy(col))
    d.path(circle(c, c, c - 2.5), stroke=darken(col, 0.5), sw=2)
    d.path(ellipse(c, c * 0.55, c * 0.6, c * 0.28), fill='#ffffff', op=0.3)
    d.group(lambda: glyph(d), transform='translate(%s %s) scale(%s)' % (f(c - 32 * size / 64), f(c - 32 * size / 64), f(size / 64)))
    return d


def white(d, path, sw=3.2):
    d.path(path, fill='#ffffff', stroke=INK, sw=sw)


def g_close(d):
    d.path('M20 20 L44 44 M44 20 L20 44', stroke=INK, sw=11)
    d.path('M20 20 L44 44 M44 20 L20 44', stroke='#ffffff', sw=6.5)


def g_pause(d):
    white(d, rrect(19, 17, 9, 30, 3) + ' ' + rrect(36, 17, 9, 30, 3))


def g_play(d):
    white(d, poly([(24, 16), (48, 32), (24, 48)]))


def g_back(d):
    white(d, 'M14 32 L30 16 V25 H48 V39 H30 V48 Z')


def g_plus(d):
    white(d, 'M27 14 H37 V27 H50 V37 H37 V50 H27 V37 H14 V27 H27 Z')


def g_minus(d):
    white(d, rrect(14, 27, 36, 10, 3))


def g_home(d):
    white(d, 'M32 13 L52 31 H46 V50 H36 V39 H28 V50 H18 V31 H12 Z')


def g_retry(d):
    d.path('M46 34 A14 14 0 1 1 40 21', stroke=INK, sw=10)
    d.path('M46 34 A14 14 0 1 1 40 21', stroke='#ffffff', sw=5.5)
    white(d, poly([(34, 13), (48, 16), (42, 28)]), sw=2.4)


def g_next(d):
    white(d, poly([(16, 16), (34, 32), (16, 48)]) + ' ' + poly([(32, 16), (50, 32), (32, 48)]), sw=2.8)


def g_share(d):
    # Three linked dots: the usual sign for handing something on.
    links = 'M21 32 L43 18 M21 32 L43 46'
    d.path(links, stroke=INK, sw=10)
    d.path(links, stroke='#ffffff', sw=5)
    white(d, circle(20, 32, 8) + ' ' + circle(44, 18, 8) + ' ' + circle(44, 46, 8), sw=2.6)


def g_settings(d):
    pts = []
    for i in range(16):
        r = 19 if i % 2 == 0 else 14
        a = math.radians(i * 22.5)
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    white(d, poly(pts) + ' ' + circle(32, 32, 6), sw=2.6)


def g_speaker(d, on, music):
    if music:
        white(d, 'M24 42 V18 L46 14 V38', sw=0)
        d.path('M24 42 V18 L46 14 V38', stroke=INK, sw=7)
        d.path('M24 42 V18 L46 14 V38', stroke='#ffffff', sw=3.5)
        white(d, ellipse(19, 43, 7, 5.5), sw=2.6)
        white(d, ellipse(41, 39, 7, 5.5), sw=2.6)
    else:
        white(d, 'M12 25 H21 L33 14 V50 L21 39 H12 Z', sw=2.8)
        d.path('M39 24 Q45 32 39 40 M44 19 Q53 32 44 45', stroke=INK, sw=6)
        d.path('M39 24 Q45 32 39 40 M44 19 Q53 32 44 45', stroke='#ffffff', sw=2.8)
    if not on:
        d.path('M12 12 L52 52', stroke=INK, sw=9)
        d.path('M12 12 L52 52', stroke='#ff4a5a', sw=5)


def g_friends(d):
    white(d, circle(24, 23, 7) + ' ' + 'M11 47 Q11 33 24 33 Q37 33 37 47 Z', sw=2.4)
    white(d, circle(41, 21, 6) + ' ' + 'M33 31 Q36 30 41 30 Q53 30 53 44 H39', sw=2.4)


def star(full, size=64):
    d = Doc(size, size)
    s = size / 64
    pts = star_points(32 * s, 34 * s, 29 * s, 14 * s, 5)
    if full:
        d.path(poly([(x, y + 2.5 * s) for x, y in pts]), fill='#c97a00')
        d.path(poly(pts), fill=d.glossy('#ffd21a'), stroke='#a65a00', sw=2 * s)
        d.path(poly(star_points(32 * s, 34 * s, 17 * s, 8 * s, 5)), fill='#fff3a0', op=0.5)
        d.shine(24 * s, 22 * s, 7 * s, 3.5 * s)
    else:
        d.path(poly(pts), fill='#5a4a7a', op=0.55, stroke='#3a2a5a', sw=2 * s)
        d.path(poly(star_points(32 * s, 34 * s, 20 * s, 9.5 * s, 5)), fill='#2a1a4a', op=0.3)
    return d


def heart(full, size=64):
    from pieces import shape
    d = Doc(size, size)
    s = size / 48 * 0.95
    hd = shape('heart', s, size / 2, size / 2)
    if full:
        d.path(hd, fill=d.glossy('#ff3b5e'), stroke='#a0102a', sw=2)
        d.shine(size * 0.33, size * 0.32, size * 0.12, size * 0.07)
    else:
        d.path(hd, fill='#7a6a8a', op=0.6, stroke='#4a3a5a', sw=2)
    return d


def coin(size=64):
    d = Doc(size, size)
    coin_shape(d, size / 2, size / 2 - 1, size * 0.44)
    return d


def coin_stack():
    d = Doc(80, 64)
    for x, y in ((22, 44), (40, 46), (58, 44), (31, 30), (50, 30), (40, 16)):
        coin_shape(d, x, y, 15)
    return d


def icon_lock():
    d = Doc(64, 64)
    padlock(d, 32, 34, 1.25)
    return d


def check(on):
    d = Doc(48, 48)
    d.path(rrect(3, 3, 42, 42, 10), fill=d.vgloss('#fff6e0'), stroke='#b07a3a', sw=2.4)
    if on:
        d.path('M12 25 L21 34 L38 13', stroke=INK, sw=9)
        d.path('M12 25 L21 34 L38 13', stroke='#3cc84a', sw=5)
    return d


def checkmark():
    d = Doc(48, 48)
    d.path(circle(24, 24, 21), fill=d.glossy('#3cc84a'), stroke='#156a20', sw=2)
    d.path('M13 25 L21 33 L36 15', stroke='#ffffff', sw=5.5)
    return d


def guide_hand():
    """A white glove pointing with its index finger, tilted; the fingertip is
    near the top left."""
    d = Doc(72, 80)
    glove = ('M22 6 C26 6 29 9 29 13 V32 C30 29.5 32.5 28 35.5 28 C38.5 28 41 30 41.5 33 '
             'C42.5 31 44.5 30 47 30 C50 30 52.5 32.5 52.5 35.5 C53.5 34 55.5 33 57.5 33 '
             'C60.5 33 63 35.5 63 38.5 V52 C63 64 55 72 43 72 H37 C29 72 23 68 19 61 '
             'L8 47 C6 44 7 40 10.5 38.5 C13.5 37.5 16 39 17 41 L15 42 V13 C15 9 18 6 22 6 Z')
    d.group(lambda: (d.path(glove, fill=d.glossy('#ffffff'), stroke=INK, sw=3),
                     d.path('M29 32 V44 M41.5 33 V45 M52.5 35.5 V46', stroke=INK, sw=2.4, op=0.55),
                     d.path(rrect(24, 60, 34, 8, 4), fill='#ff7aa8', op=0.9)),
            transform='rotate(-18 36 40)')
    return d


def solid_square():
    d = Doc(16, 16)
    d.path('M0 0 H16 V16 H0 Z', fill='#ffffff')
    return d


def badge(col, size=32):
    d = Doc(size, size)
    c = size / 2
    d.path(circle(c, c, c - 1.5), fill=d.glossy(col), stroke='#ffffff', sw=2.5)
    return d


def price_badge(col, w=64, h=24):
    """A pill with a coin at its left end; the engine writes the price beside it."""
    d = Doc(w, h)
    d.path(rrect(1.25, 1.25, w - 2.5, h - 2.5, (h - 2.5) / 2), fill=d.glossy(col), stroke='#ffffff', sw=2.5)
    coin_shape(d, h / 2 - 1, h / 2 - 0.5, 7.5)
    return d


def medal(col, rank):
    d = Doc(56, 56)
    d.path('M16 2 L26 24 L20 28 L8 6 Z', fill='#2f8cff', stroke='#14508a', sw=1.4)
    d.path('M40 2 L30 24 L36 28 L48 6 Z', fill='#ff4a5a', stroke='#8a1420', sw=1.4)
    d.path(circle(28, 35, 18), fill=d.glossy(col), stroke=darken(col, 0.5), sw=2)
    d.path(circle(28, 35, 12.5), stroke=darken(col, 0.25), sw=1.6)
    # rank pips instead of a number: the engine writes the label
    for k in range(rank):
        x = 28 + (k - (rank - 1) / 2) * 7
        d.path(poly(star_points(x, 35, 4, 1.8, 5)), fill='#ffffff', op=0.9)
    d.shine(21, 27, 5, 2.5)
    return d


def crown():
    d = Doc(64, 48)
    body = 'M6 40 L4 12 L20 26 L32 6 L44 26 L60 12 L58 40 Z'
    d.path(body, fill=d.vgloss(GOLD), stroke='#9a5a00', sw=2.2)
    for x, y, c in ((32, 30, '#ff3b4e'), (17, 33, '#2f8cff'), (47, 33, '#35c24a')):
        d.path(circle(x, y, 3.5), fill=d.glossy(c), stroke=darken(c, 0.4), sw=0.8)
    d.path(rrect(6, 38, 52, 6, 2), fill='#e8a000', stroke='#9a5a00', sw=1.6)
    return d


def dialog_frame():
    d = Doc(240, 240)
    d.path(rrect(2, 6, 236, 232, 36), fill='#5a2a8a', op=0.5)
    d.path(rrect(2, 2, 236, 232, 36), fill=d.vgloss('#ff9ad0'), stroke='#8a2a6a', sw=3)
    d.path(rrect(12, 40, 216, 182, 26), fill=d.lin([(0, '#fffaf0'), (1, '#fff0d6')]), stroke='#e070a8', sw=2.4)
    d.path(rrect(16, 8, 208, 22, 11), fill='#ffffff', op=0.35)
    for x, y in ((20, 20), (220, 20)):
        d.path(circle(x, y, 5), fill='#ffffff', op=0.75)
    return d


def panel_inner():
    d = Doc(120, 120)
    d.path(rrect(2, 2, 116, 116, 20), fill='#f3dcc0', stroke='#d8b088', sw=2)
    d.path(rrect(6, 8, 108, 108, 17), fill='#fff4e4')
    return d


def ribbon():
    d = Doc(240, 64)
    d.path('M0 22 H34 V58 H0 L12 40 Z', fill='#c02a5a', stroke='#6a0a2a', sw=2)
    d.path('M240 22 H206 V58 H240 L228 40 Z', fill='#c02a5a', stroke='#6a0a2a', sw=2)
    d.path(rrect(22, 4, 196, 46, 12), fill=d.vgloss('#ff4a7a'), stroke='#8a1040', sw=2.4)
    d.path(rrect(32, 8, 176, 12, 6), fill='#ffffff', op=0.3)
    return d


def tooltip():
    d = Doc(120, 72)
    d.path('M16 2 H104 Q118 2 118 16 V42 Q118 56 104 56 H44 L30 70 L32 56 H16 Q2 56 2 42 V16 Q2 2 16 2 Z',
           fill='#fffaf0', stroke='#b07a3a', sw=2.4)
    return d


def bar(kind):
    if kind == 'progress_frame':
        d = Doc(200, 28)
        d.path(rrect(1, 1, 198, 26, 13), fill='#4a2a6a', stroke='#2a1040', sw=2)
        d.path(rrect(4, 4, 192, 20, 10), fill='#2a1a3a', op=0.7)
    elif kind == 'progress_fill':
        d = Doc(196, 22)
        d.path(rrect(0, 0, 196, 22, 11), fill=d.vgloss('#ffc61a'))
        d.path(rrect(8, 3, 180, 6, 3), fill='#ffffff', op=0.45)
    elif kind == 'slider_track':
        d = Doc(200, 20)
        d.path(rrect(1, 1, 198, 18, 9), fill=d.lin([(0, '#c0a0e0'), (1, '#e8d8f8')]), stroke='#6a4a9a', sw=2)
    else:
        d = Doc(40, 40)
        d.path(circle(20, 21.5, 17), fill='#8a1040', op=0.5)
        d.path(circle(20, 20, 17), fill=d.glossy('#ff5a8a'), stroke='#8a1040', sw=2)
        d.path(circle(20, 20, 7), fill='#ffffff', op=0.6)
    return d


def booster(kind):
    d = Doc(64, 64)
    d.path(circle(32, 33, 29), fill=d.rad([(0, '#ffffff', 0.6), (1, '#ffffff', 0)]))
    if kind == 'refresh':
        for rot in (0, 180):
            def arrow(rot=rot):
                d.path('M14 34 A18 18 0 0 1 44 19', stroke='#1a5a10', sw=10)
                d.path('M14 34 A18 18 0 0 1 44 19', stroke='#5ae05a', sw=6)
                d.path(poly([(38, 10), (52, 14), (46, 28)]), fill='#5ae05a', stroke='#1a5a10', sw=2.4)
            d.group(arrow, transform='rotate(%d 32 32)' % rot)
    elif kind == 'hammer':
        d.add('<g transform="rotate(-35 32 32)">')
        d.path(rrect(28, 22, 8, 36, 3), fill=d.vgloss('#c9873a'), stroke='#5a2c0c', sw=2)
        d.path(rrect(12, 8, 40, 18, 5), fill=d.vgloss('#b0b4c4'), stroke='#3a3c4a', sw=2.2)
        d.path(rrect(16, 11, 32, 4, 2), fill='#ffffff', op=0.5)
        d.add('</g>')
        d.sparkle(50, 48, 6)
    elif kind == 'bomb':
        d.path(circle(30, 38, 19), fill=d.glossy('#4a4a5a'), stroke='#1a1a22', sw=2.4)
        d.path(rrect(34, 14, 10, 9, 2), fill='#8a8a96', stroke='#2a2a34', sw=1.6, extra='transform="rotate(35 39 18)"')
        d.path('M42 14 Q46 6 53 8', stroke='#8a6a40', sw=2.6)
        d.path(poly(star_points(54, 8, 6, 2.4, 6)), fill='#ffcf3a', stroke='#ff7a00', sw=1)
        d.shine(22, 30, 6, 3.5)
        for i in range(3):
            for j in range(3):
                d.path(rrect(19 + 7.5 * i, 30 + 7.5 * j, 6, 6, 1.5), fill='#ffffff', op=0.22)
    elif kind in ('row', 'column'):
        g = 'M6 32 L18 20 V27 H46 V20 L58 32 L46 44 V37 H18 V44 Z'
        tr = '' if kind == 'row' else 'transform="rotate(90 32 32)"'
        d.path(g, fill='#1a3a8a', extra=tr + ' ' if tr else '', op=1, stroke='#1a3a8a', sw=4)
        d.path(g, fill=d.vgloss('#5ab6ff'), extra=tr)
        d.path(shape_candy_small(), fill=d.glossy('#ff3b4e'), stroke='#8a1020', sw=1.4)
    return d


def shape_candy_small():
    from pieces import shape
    return shape('heart', 0.36, 32, 32)


def build():
    for name, col in BUTTON_COLOURS.items():
        emit('ui', 'button_' + name, pill(col), name + ' glossy pill button (nine-slice)', 'dialog buttons; label drawn by the engine')
    rb = [('button_close', '#ff4a5a', g_close, 'round close button with a cross', 'every dialog close'),
          ('button_pause', '#2f8cff', g_pause, 'round pause button', 'level HUD pause'),
          ('button_play', '#3cc84a', g_play, 'round play button', 'menu play, pause panel resume'),
          ('button_back', '#ff9a1a', g_back, 'round back arrow', 'map bottom bar, pet screens'),
          ('button_plus', '#3cc84a', g_plus, 'round plus', 'buy hearts, coins, boosters'),
          ('button_minus', '#ff9a1a', g_minus, 'round minus', 'counters'),
          ('button_home', '#a44dff', g_home, 'round house', 'pause panel exit to the map'),
          ('button_retry', '#2f8cff', g_retry, 'round circular arrow', 'pause and lose panel restart'),
          ('button_next', '#3cc84a', g_next, 'round double arrow', 'win panel next level'),
          ('button_share', '#2f8cff', g_share, 'round share sign (three linked dots)', 'play panel and menu share'),
          ('button_settings', '#7a6ad8', g_settings, 'round cog', 'settings'),
          ('sound_01', '#2f8cff', lambda d: g_speaker(d, True, False), 'speaker with waves', 'sound switch on ("sound_01")'),
          ('sound_02', '#a44dff', lambda d: g_speaker(d, True, True), 'music note', 'music switch on ("sound_02")'),
          ('sound_03', '#8a8a9a', lambda d: g_speaker(d, False, False), 'speaker crossed out', 'sound switch off ("sound_03")'),
          ('sound_04', '#8a8a9a', lambda d: g_speaker(d, False, True), 'music note crossed out', 'music switch off ("sound_04")'),
          ('f', '#3b6ad8', g_friends, 'round button with two friends', 'social sign-in button normal look ("f")')]
    for name, col, g, what, where in rb:
        emit('ui', name, round_button(col, g), what, where)
    emit('ui', 'dialog_frame', dialog_frame(), 'pink rounded dialog with a cream body (nine-slice)', 'every dialog background')
    emit('ui', 'panel_inner', panel_inner(), 'cream inset box (nine-slice)', 'lists and rows inside dialogs')
    emit('ui', 'ribbon', ribbon(), 'pink title ribbon (nine-slice horizontally)', 'dialog titles')
    emit('board', 'guide_shade', solid_square(), 'plain white square (tinted)', 'tutorial overlay over the board (`obj_bg`)')
    emit('ui', 'guide_hand', guide_hand(), 'white glove pointing up', 'tutorial hand (`obj_thumb`)')
    emit('ui', 'tooltip', tooltip(), 'speech bubble (nine-slice)', 'tutorial text bubble (`obj_showlabelSprite`)')
    for k in ('progress_frame', 'progress_fill', 'slider_track', 'slider_knob'):
        emit('ui', k, bar(k), k.replace('_', ' '), {'progress_frame': 'star bar frame, loading bar, boss and bear life frames',
                                                   'progress_fill': 'star bar `FillBar`, loading slider fill, life fills',
                                                   'slider_track': 'loading-scene slider', 'slider_knob': 'slider thumb ("SilderThumb")'}[k])
    emit('ui', 'star_full', star(True), 'gold star', 'win dialog, star bar `star_on`, map `fullStar`')
    emit('ui', 'star_empty', star(False), 'dim star socket', 'map `emptyStar`, unlit stars')
    emit('ui', 'star_small', star(True, 24), 'small gold star', 'level-node stars, snow-level marks "snow1", "snow2"')
    emit('ui', 'heart', heart(True), 'red heart', 'hearts (lives) counter and shop')
    emit('ui', 'heart_empty', heart(False), 'grey heart', 'no hearts left')
    emit('ui', 'coin', coin(), 'gold star coin', 'coin counter, prices')
    emit('ui', 'coin_small', coin(28), 'small coin', 'prices on buttons')
    emit('ui', 'coin_stack', coin_stack(), 'heap of coins', 'coin shop packages, lucky prize "x1000"')
    emit('ui', 'lock_icon', icon_lock(), 'gold padlock', 'locked pets, missions and levels')
    emit('ui', 'checkmark', checkmark(), 'green tick disc', 'target done marks, claimed daily tiles ("Sprite")')
    emit('ui', 'checkbox_off', check(False), 'empty box', 'daily reminder switch off (`ckbNormal`)')
    emit('ui', 'checkbox_on', check(True), 'ticked box', 'daily reminder switch on (`ckbCheck`)')
    emit('ui', 'badge_red', badge('#ff3b4e'), 'small red disc', 'booster count badge, notification dot')
    emit('ui', 'badge_green', badge('#3cc84a'), 'small green disc', 'pet skill icons\' disc')
    emit('ui', 'badge_price', price_badge('#3cc84a'), 'green pill with a coin at its left end',
         'booster price badge when the count is 0 (the price written beside the coin)')
    for i, (col, rank) in enumerate((('#ffc61a', 1), ('#c8ccd8', 2), ('#d8884a', 3))):
        emit('ui', 'dian%d' % (i + 1), medal(col, rank), ['gold', 'silver', 'bronze'][i] + ' rank medal',
             'friends ranking row "RankNum" ("dian%d")' % (i + 1))
    emit('ui', 'crown', crown(), 'gold crown', 'first ranking row "HuangGuan"; boss levels')

    for k, what, where in (('refresh', 'two green circling arrows', 'booster tag 1 (refresh), `game_prop1`'),
                           ('hammer', 'steel hammer', 'booster tag 2 (one cell), `property` element 0'),
                           ('bomb', 'black bomb with a 3 x 3 grid', 'booster tag 3 (3 by 3), `property` element 1'),
                           ('row', 'blue double arrow across', 'booster tag 4 (row), `property` element 2'),
                           ('column', 'blue double arrow up and down', 'booster tag 5 (column), `property` element 3')):
        emit('icons', 'booster_' + k, booster(k), what, where + '; buttons "property_%s"' %
             {'refresh': 'ref', 'hammer': 'one', 'bomb': 'nine', 'row': 'h', 'column': 'v'}[k])
