"""Checks a window screenshot of the map: the 480 x 800 screen scaled into the
window whole, centred, with plain bars beside it, and the top and bottom bars
of the map at their places inside."""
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


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, height, px = read_png(path)
    assert (width, height) == (want_w, want_h), 'the frame is %dx%d, not the window %dx%d' % (width, height, want_w, want_h)
    scale = min(width / 480.0, height / 800.0)
    left, top = (width - 480 * scale) / 2, (height - 800 * scale) / 2

    def at(x, y):  # a point of the 480 x 800 screen (origin top-left) in the window
        return px(int(left + x * scale), int(top + y * scale))

    def light(c):  # the bars' cream panels, unlike the green and pink map art
        return c[0] > 220 and c[1] > 200 and c[2] > 160

    # The top bar's cream panel and the bottom bar's, inside the window.
    assert light(at(240, 12)), 'no top bar at the top of the game screen: %r' % (at(240, 12),)
    assert light(at(240, 790)), 'no bottom bar at the bottom of the game screen: %r' % (at(240, 790),)
    # The map between them is colourful.
    colours = {at(x, y) for x in range(0, 480, 24) for y in range(100, 700, 24)}
    assert len(colours) > 20, 'the map is nearly blank'
    # Outside the scaled screen only the letterbox's plain bars.
    if left >= 4:
        bars = {px(1, y) for y in range(0, height, 10)} | {px(width - 2, y) for y in range(0, height, 10)}
    else:
        bars = {px(x, 1) for x in range(0, width, 10)} | {px(x, height - 2) for x in range(0, width, 10)}
    assert len(bars) == 1, 'something is drawn outside the game screen: %r' % (sorted(bars)[:4],)
    print('%s ok: %dx%d, screen at %.0f,%.0f scaled %.3f' % (path, width, height, left, top, scale))


if __name__ == '__main__':
    main()
