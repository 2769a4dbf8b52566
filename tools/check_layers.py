#!/usr/bin/env python3
"""Fails when a folder includes a header of a higher layer.

The layers come from GAME_LAYERS in the top CMakeLists.txt (ctest passes them
as one argument: layers separated by ';', the folders of a layer by spaces).
A file may include its own layer and every layer below it. The engine's tests
(tests/platform*) and its harness (tests/harness) may include the engine
alone. Sources in a top folder that is in no layer are an error too: such a
folder has no library and is not built.
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc", ".inl"}
# Top folders that are not part of the game's layers (tests/ is checked for
# the engine's tests only).
OUTSIDE_LAYERS = {"tests", "bench", "tools", "cmake"}


def folder_of(relative, folders):
    """The layered folder a path lies in (the longest match), or None."""
    best = None
    for folder in folders:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--layers", required=True)
    args = parser.parse_args()
    root = pathlib.Path(args.root)

    rank = {}
    for index, layer in enumerate(l for l in args.layers.split(";") if l.strip()):
        for folder in layer.split():
            rank[folder] = index
    platform_top = max(r for f, r in rank.items() if f.startswith("platform/"))

    def allowed_rank(relative):
        """Highest layer a file may include, or None when no rule applies."""
        if relative.startswith("tests/harness/") or re.match(r"tests/platform[^/]*/", relative):
            return platform_top
        folder = folder_of(relative, rank)
        return rank[folder] if folder else None

    problems = []
    layered_tops = {f.split("/")[0] for f in rank}
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        top = relative.split("/")[0]
        if top.startswith(".") or top.startswith("build") or (top in OUTSIDE_LAYERS and top != "tests"):
            continue
        if top not in layered_tops and top not in OUTSIDE_LAYERS and len(relative.split("/")) > 1:
            problems.append(f"{relative}: folder '{top}' is in no layer (add it to GAME_LAYERS)")
            continue
        limit = allowed_rank(relative)
        if limit is None:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1), rank)
            if target is not None and rank[target] > limit:
                problems.append(f"{relative}:{number}: includes {match.group(1)}, a higher layer ({target})")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) reach a higher layer; see GAME_LAYERS in CMakeLists.txt")
        return 1
    print("layers: every include stays in its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
