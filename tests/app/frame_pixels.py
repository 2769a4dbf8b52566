# Reads a saved frame (an 8-bit RGB or RGBA PNG, as the game writes them) for
# the shell tests, which have no imaging library to lean on.
#   frame = Frame(path); frame.width, frame.height; frame.px(x, y) -> (r, g, b)
# Positions are the picture's: origin at the top-left, y down.
import struct
import zlib


class Frame:
    def __init__(self, path):
        data = open(path, 'rb').read()
        assert data[:8] == b'\x89PNG\r\n\x1a\n', '%s is not a PNG file' % path
        pos, idat = 8, []
        while pos < len(data):
            n, kind = struct.unpack('>I4s', data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + n]
            if kind == b'IHDR':
                w, h, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
                assert depth == 8 and colour in (2, 6) and interlace == 0, '%s: unexpected PNG layout' % path
                bpp = 4 if colour == 6 else 3
            elif kind == b'IDAT':
                idat.append(body)
            pos += 12 + n
        raw = zlib.decompress(b''.join(idat))
        stride = w * bpp
        rows, prev = [], bytearray(stride)
        for y in range(h):
            o = y * (stride + 1)
            f, line = raw[o], bytearray(raw[o + 1:o + 1 + stride])
            if f == 1:
                for i in range(bpp, stride):
                    line[i] = (line[i] + line[i - bpp]) & 255
            elif f == 2:
                line = bytearray((a + b) & 255 for a, b in zip(line, prev))
            elif f == 3:
                for i in range(stride):
                    line[i] = (line[i] + ((line[i - bpp] if i >= bpp else 0) + prev[i]) // 2) & 255
            elif f == 4:
                for i in range(stride):
                    a = line[i - bpp] if i >= bpp else 0
                    b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(line)
            prev = line
        self.width, self.height, self._bpp, self._rows = w, h, bpp, rows

    def px(self, x, y):
        r = self._rows[y]
        return tuple(r[x * self._bpp:x * self._bpp + 3])

    def mean(self, x, y, radius=3):
        """The mean colour of the square of side 2 * radius + 1 about (x, y)."""
        acc, n = [0, 0, 0], 0
        for yy in range(y - radius, y + radius + 1):
            for xx in range(x - radius, x + radius + 1):
                acc = [a + b for a, b in zip(acc, self.px(xx, yy))]
                n += 1
        return tuple(a // n for a in acc)
