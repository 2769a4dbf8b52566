#!/usr/bin/env python3
"""Writes the game's vector sprites into content/art/<set>/<name>.svg and the
sprite list content/art/MANIFEST.md. Output is deterministic, so a re-run
on unchanged scripts changes no file.

    python3 tools/artgen/artgen.py [--out DIR]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svgkit  # noqa: E402
import pieces  # noqa: E402
import panels  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
import manifest  # noqa: E402


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(root, 'content', 'art'))
    args = ap.parse_args()

    for module in (pieces, panels, ui, world):
        module.build()

    seen = set()
    for sprite_set, name, doc, _, _ in svgkit.SPRITES:
        key = (sprite_set, name)
        if key in seen:
            sys.exit('duplicate sprite %s/%s' % key)
        seen.add(key)
        folder = os.path.join(args.out, sprite_set)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + '.svg')
        text = doc.text()
        old = None
        if os.path.exists(path):
            with open(path, encoding='utf-8') as fh:
                old = fh.read()
        if old != text:
            with open(path, 'w', encoding='utf-8') as fh:
                fh.write(text)

    # Sprites that the scripts no longer make must not linger.
    for sprite_set in sorted({s for s, _ in seen}):
        folder = os.path.join(args.out, sprite_set)
        for fn in os.listdir(folder):
            if fn.endswith('.svg') and (sprite_set, fn[:-4]) not in seen:
                os.remove(os.path.join(folder, fn))

    with open(os.path.join(args.out, 'MANIFEST.md'), 'w', encoding='utf-8') as fh:
        fh.write(manifest.render(svgkit.SPRITES))
    print('%d sprites in %d sets' % (len(seen), len({s for s, _ in seen})))


if __name__ == '__main__':
    main()
