"""Checks a window screenshot of the map or of a level: the screen (480 wide
and taller, or 800 high and wider, as the window's shape asks) fills the
window, the top bar is drawn at the window's top, the bottom bar at its
bottom, and a level's board at the centre with the screen's extra height
above and below it."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG file'
    pos, idat = 8, b''
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6), 'unexpected PNG layout'
            step = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + size
    raw, stride, rows = zlib.decompress(idat), width * step, []
    above = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = above[i], above[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))[2]
                line[i] = (line[i] + best) & 255
        rows.append(line)
        above = line
    return width, height, lambda x, y: tuple(rows[y][x * step:x * step + 3])


def screen_for(width, height):
    """The screen's size for a window: the 480 x 800 reference grown to the window's shape, 3:4 to 9:21."""
    if height * 480 >= width * 800:
        return 480, min(max(round(480 * height / width), 800), 1120)
    return min(max(round(800 * width / height), 480), 600), 800


def png_size(path):
    """A PNG's width and height from its header alone (decoding a large frame
    in Python takes seconds, and only the frame checked needs it)."""
    with open(path, 'rb') as f:
        head = f.read(24)
    assert head[:8] == b'\x89PNG\r\n\x1a\n' and head[12:16] == b'IHDR', 'not a PNG file'
    return struct.unpack('>II', head[16:24])


def last_frame(folder, want_w, want_h):
    """The last frame of the run drawn at that window size (0 x 0: whatever its size)."""
    import os
    for name in sorted(os.listdir(folder), reverse=True):
        path = os.path.join(folder, name)
        if want_w == 0 or png_size(path) == (want_w, want_h):
            width, height, px = read_png(path)
            return path, width, height, px
    raise AssertionError('no frame of %s is %dx%d: the window never had that size' % (folder, want_w, want_h))


def main():
    kind, folder, want_w, want_h = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    path, width, height, px = last_frame(folder, want_w, want_h)
    sw, sh = screen_for(width, height)
    scale = min(width / sw, height / sh)
    left, top = (width - sw * scale) / 2, (height - sh * scale) / 2
    assert left < 1 and top < 1, 'a window of this shape is not letterboxed'

    def at(x, y):  # a point of the screen (origin top-left) in the window
        return px(min(width - 1, int(left + x * scale)), min(height - 1, int(top + y * scale)))

    def light(c):  # the map bars' cream panels, unlike the green and pink map art
        return c[0] > 220 and c[1] > 200 and c[2] > 160

    def background(c):  # the level's dark purple behind the board, plain or under the tutorial's shade
        return any(all(abs(c[i] - want[i]) < 8 for i in range(3)) for want in ((40, 24, 56), (18, 8, 29)))

    if kind == 'map':
        # Along the bars' middle rows, most of what is drawn is their cream panel.
        for y, what in ((20, "top"), (sh - 10, "bottom")):
            row = [at(x, y) for x in range(sw // 2 - 200, sw // 2 + 201, 8)]
            assert sum(map(light, row)) > len(row) // 2, 'no %s bar at the %s of the window: %r' % (what, what, row[:6])
        colours = {at(x, y) for x in range(0, sw, 24) for y in range(100, sh - 100, 24)}
        assert len(colours) > 20, 'the map is nearly blank'
        for x in (2, sw - 3):
            for y in (100, sh // 2, sh - 100):
                assert not background(at(x, y)), 'no map at the window\'s edge (%d, %d)' % (x, y)
    else:
        # The top bar's frame under the window's top, the bottom bar's over its bottom.
        assert not background(at(sw / 2, 30)), 'no top bar at the top of the window: %r' % (at(sw / 2, 30),)
        assert not background(at(sw / 2, sh - 30)), 'no bottom bar at the bottom of the window: %r' % (at(sw / 2, sh - 30),)
        # The board keeps its place about the centre (on the reference its
        # rows span 208 to 678 from the top, 52 apart): drawn there, and the
        # screen's extra height shows as background between it and the top bar.
        lift = (sh - 800) / 2
        board = [at(x, y + lift) for x in range(sw // 2 - 200, sw // 2 + 201, 40) for y in (286, 442, 598)]
        # (the lines between its cells are as dark as the background)
        assert sum(map(background, board)) <= len(board) // 4, 'no board at the centre'
        if lift >= 20:
            gap = [at(x, 195 + lift / 2) for x in range(sw // 2 - 200, sw // 2 + 201, 40)]
            assert all(background(c) for c in gap), 'something other than the background above the board: %r' % (gap,)
    print('%s ok (%s): %dx%d, screen %dx%d scaled %.3f' % (path, kind, width, height, sw, sh, scale))


if __name__ == '__main__':
    main()
