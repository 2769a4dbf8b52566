"""Small helpers for writing self-contained SVG 1.1 sprites.

Every sprite is one Doc: it owns its gradient and clip ids, so files never
depend on each other and the engine can rasterise each one alone.
"""
import math

# ---------------------------------------------------------------- colours


def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#000000', t)


# The six play colours in slot order; the shape keeps them apart for
# players who cannot tell the hues apart.
CANDY = [
    ('blue', '#2f8cff', 'drop'),
    ('yellow', '#ffc61a', 'star'),
    ('green', '#35c24a', 'leaf'),
    ('red', '#ff3b4e', 'heart'),
    ('brown', '#a0602f', 'hexagon'),
    ('purple', '#a44dff', 'diamond'),
]
CANDY_NAMES = [c[0] for c in CANDY]

INK = '#4a2a1a'       # outline ink shared by UI art
CREAM = '#fff6e0'
GOLD = '#ffc21a'

# ---------------------------------------------------------------- numbers


def f(v):
    """Short decimal for path data."""
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def poly(points):
    return 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in points) + ' Z'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ngon(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ('M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z'
            % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
               f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
               f(x + r), f(y)))


def circle(cx, cy, r):
    return ('M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z'
            % (f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy)))


def ellipse(cx, cy, rx, ry):
    return ('M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z'
            % (f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy)))


# ---------------------------------------------------------------- document


class Doc:
    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, p):
        self._n += 1
        return '%s%d' % (p, self._n)

    # gradients -------------------------------------------------------
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self._id('l')
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a)) for o, c, a in _norm(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (i, f(x1), f(y1), f(x2), f(y2), s))
        return 'url(#%s)' % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        i = self._id('r')
        s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a)) for o, c, a in _norm(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s">%s</radialGradient>'
                         % (i, f(cx), f(cy), f(r), f(cx if fx is None else fx), f(cy if fy is None else fy), s))
        return 'url(#%s)' % i

    def glossy(self, c):
        """The candy look: lit from the upper left, deep at the rim."""
        return self.rad([(0, lighten(c, 0.55)), (0.45, lighten(c, 0.1)), (0.8, c), (1, darken(c, 0.3))],
                        cx=0.5, cy=0.5, r=0.62, fx=0.36, fy=0.3)

    def vgloss(self, c):
        """Top-lit vertical gradient for buttons and boards."""
        return self.lin([(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.2))])

    def clip(self, d):
        i = self._id('c')
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (i, d))
        return 'url(#%s)' % i

    # drawing ---------------------------------------------------------
    def add(self, s):
        self.body.append(s)
        return self

    def path(self, d, fill='none', stroke=None, sw=None, op=None, extra=''):
        a = ['d="%s"' % d, 'fill="%s"' % fill]
        if stroke:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                     % (stroke, f(sw or 1)))
        if op is not None and op != 1:
            a.append('opacity="%s"' % f(op))
        if extra:
            a.append(extra)
        self.body.append('<path %s/>' % ' '.join(a))
        return self

    def group(self, inner, transform=None, clip=None, op=None):
        a = []
        if transform:
            a.append('transform="%s"' % transform)
        if clip:
            a.append('clip-path="%s"' % clip)
        if op is not None and op != 1:
            a.append('opacity="%s"' % f(op))
        self.body.append('<g %s>' % ' '.join(a))
        inner()
        self.body.append('</g>')
        return self

    def shadow(self, cx, cy, rx, ry, op=0.22):
        return self.path(ellipse(cx, cy, rx, ry), fill='#000000', op=op)

    def shine(self, cx, cy, rx, ry, rot=-25, op=0.9):
        """A soft white highlight, the mark of the glossy style."""
        g = self.lin([(0, '#ffffff', 0.95), (1, '#ffffff', 0)])
        self.body.append('<path d="%s" fill="%s" opacity="%s" transform="rotate(%s %s %s)"/>'
                         % (ellipse(cx, cy, rx, ry), g, f(op), f(rot), f(cx), f(cy)))
        return self

    def sparkle(self, cx, cy, r, op=1):
        return self.path(poly(star_points(cx, cy, r, r * 0.28, 4, -90)), fill='#ffffff', op=op)

    def text(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%s" height="%s" viewBox="%s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (f(self.w), f(self.h), ' '.join(f(v) for v in self.vb),
                   ''.join(self.defs), '\n'.join(self.body)))


def _norm(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


# ---------------------------------------------------------------- registry

SPRITES = []   # (set, name, Doc, what it shows, where the game uses it)


def emit(sprite_set, name, doc, what, where):
    SPRITES.append((sprite_set, name, doc, what, where))
