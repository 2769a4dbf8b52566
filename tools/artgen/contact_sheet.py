#!/usr/bin/env python3
"""Lays sprites out on one SVG page for a visual check:

    python3 tools/artgen/contact_sheet.py content/art/pieces -o /tmp/pieces.svg
    rsvg-convert /tmp/pieces.svg -o /tmp/pieces.png

Each sprite keeps its own ids under a prefix so gradients do not collide.
"""
import argparse
import glob
import os
import re


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('folders', nargs='+')
    ap.add_argument('-o', '--out', required=True)
    ap.add_argument('--cell', type=int, default=110)
    ap.add_argument('--cols', type=int, default=10)
    ap.add_argument('--bg', default='#3a2f6a')
    ap.add_argument("--fit", action="store_true", help="scale every sprite up to the cell")
    a = ap.parse_args()
    files = []
    for folder in a.folders:
        files += sorted(glob.glob(os.path.join(folder, '*.svg')))
    rows = (len(files) + a.cols - 1) // a.cols
    W, H = a.cols * a.cell, rows * a.cell
    parts = []
    for i, fn in enumerate(files):
        src = open(fn, encoding='utf-8').read()
        src = re.sub(r'<\?xml[^>]*\?>', '', src)
        p = 's%d_' % i
        src = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (p, m.group(1)), src)
        src = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (p, m.group(1)), src)
        w = float(re.search(r'width="([\d.]+)"', src).group(1))
        h = float(re.search(r'height="([\d.]+)"', src).group(1))
        sc = (a.cell - 12) / max(w, h) if a.fit else min(1.0, (a.cell - 12) / max(w, h))
        x = (i % a.cols) * a.cell + (a.cell - w * sc) / 2
        y = (i // a.cols) * a.cell + (a.cell - 12 - h * sc) / 2
        src = src.replace('<svg ', '<svg x="%s" y="%s" ' % (x, y), 1)
        src = re.sub(r'width="[\d.]+" height="[\d.]+"', 'width="%s" height="%s"' % (w * sc, h * sc), src, 1)
        parts.append(src)
    out = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="%s"/>%s</svg>'
           % (W, H, a.bg, ''.join(parts)))
    open(a.out, 'w', encoding='utf-8').write(out)


if __name__ == '__main__':
    main()
