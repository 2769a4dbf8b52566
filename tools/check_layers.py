#!/usr/bin/env python3
"""Fails when a folder includes a header of a higher layer.

The layers come from GAME_LAYERS in the top CMakeLists.txt (ctest passes them
as one argument: layers separated by ';', the folders of a layer by spaces).
A file may include its own layer and every layer below it. The engine's tests
(tests/platform*) and its harness (tests/harness) may include the engine
alone. Sources in a top folder that is in no layer are an error too: such a
folder has no library and is not built.

The folders of one layer may also stand in an order of their own (--order,
bottom first, ';' between folders: the level scene's folders): a folder of
that list includes none that stands after it. Includes that still break that
order are listed, one `file -> included file` a line, in the file given by
--known; a new one fails, and so does a listed one that has gone, so the list
only ever shrinks and says what is left.

Every include is resolved as the compiler resolves it: a quoted name first
beside the including file, then on the include path (the top folder, and
tests/ for the tests and benchmarks); an angled name on the include path
alone. So "level/X.hpp", "../level/X.hpp", <level/X.hpp> and a name relative
to the including file all count as the file they reach.
"""
import argparse
import os
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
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


def include_path(root, relative):
    """The folders the build searches for a file at `relative` (see the CMake files)."""
    top = relative.split("/")[0]
    if top in ("tests", "bench"):
        return [root, root / "tests"]
    return [root]


def resolve(root, path, relative, quote, name):
    """The file under root that `#include` reaches, relative to root, or None (a system header)."""
    candidates = []
    if quote == '"':
        candidates.append(path.parent / name)
    candidates += [folder / name for folder in include_path(root, relative)]
    for candidate in candidates:
        normal = pathlib.Path(os.path.normpath(candidate))
        if normal.is_file():
            try:
                return normal.relative_to(root).as_posix()
            except ValueError:
                return None
    return None


def source_files(root):
    # Build folders are pruned before they are entered: tests running beside this check create and
    # delete folders there, and a folder that vanishes mid-walk must not fail the check.
    found = []
    for folder, dirs, files in os.walk(root, onerror=lambda error: None):
        here = pathlib.Path(folder)
        if here == root:
            dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")
                       and (d not in OUTSIDE_LAYERS or d == "tests")]
        for name in files:
            path = here / name
            if path.suffix in SOURCE_SUFFIXES:
                found.append(path)
    for path in sorted(found):
        if path.is_file():
            yield path, path.relative_to(root).as_posix()


def read_known(path):
    known = set()
    if path is None or not path.is_file():
        return known
    for line in path.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            source, _, target = line.partition("->")
            known.add((source.strip(), target.strip()))
    return known


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--layers", required=True)
    parser.add_argument("--order", default="", help="folders of one layer, bottom first, ';' between them")
    parser.add_argument("--known", default=None, help="includes that still break --order, one 'a -> b' a line")
    args = parser.parse_args()
    root = pathlib.Path(os.path.normpath(os.path.abspath(args.root)))

    rank = {}
    for index, layer in enumerate(l for l in args.layers.split(";") if l.strip()):
        for folder in layer.split():
            rank[folder] = index
    platform_top = max(r for f, r in rank.items() if f.startswith("platform/"))
    order = {folder: index for index, folder in enumerate(f for f in args.order.split(";") if f.strip())}
    for folder in order:
        if folder not in rank:
            print(f"--order names '{folder}', which is in no layer")
            return 1
    known_file = pathlib.Path(args.known) if args.known else None
    known = read_known(known_file)

    def engine_side(relative):
        return relative.startswith("tests/harness/") or re.match(r"tests/platform[^/]*/", relative)

    def allowed_rank(relative):
        """Highest layer a file may include, or None when no rule applies."""
        if engine_side(relative):
            return platform_top
        folder = folder_of(relative, rank)
        return rank[folder] if folder else None

    problems = []
    seen_known = set()
    layered_tops = {f.split("/")[0] for f in rank}
    for path, relative in source_files(root):
        top = relative.split("/")[0]
        if top not in layered_tops and top not in OUTSIDE_LAYERS and len(relative.split("/")) > 1:
            problems.append(f"{relative}: folder '{top}' is in no layer (add it to GAME_LAYERS)")
            continue
        if top in layered_tops and folder_of(relative, rank) is None:
            # platform/ holds layers of its own: a new folder beside them is in none, so nothing builds it.
            problems.append(f"{relative}: folder '{relative.rsplit('/', 1)[0]}' is in no layer (add it to GAME_LAYERS)")
            continue
        limit = allowed_rank(relative)
        if limit is None:
            continue
        own = folder_of(relative, rank)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            reached = resolve(root, path, relative, quote, name)
            if reached is None:
                continue
            written = f"{name}" if reached == name else f"{name} ({reached})"
            if engine_side(relative) and reached.startswith("tests/") and not engine_side(reached):
                problems.append(f"{relative}:{number}: includes {written}, which is not the engine's")
                continue
            target = folder_of(reached, rank)
            if target is None:
                continue
            if rank[target] > limit:
                problems.append(f"{relative}:{number}: includes {written}, a higher layer ({target})")
            elif own in order and target in order and order[target] > order[own]:
                if (relative, reached) in known:
                    seen_known.add((relative, reached))
                else:
                    problems.append(f"{relative}:{number}: includes {written}: {target}/ stands above {own}/")

    for source, target in sorted(known - seen_known):
        problems.append(f"{known_file.name}: '{source} -> {target}' no longer happens; take the line out")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include problem(s); see GAME_LAYERS and GAME_LEVEL_SCENE_ORDER in CMakeLists.txt")
        return 1
    left = f" ({len(known)} known include(s) still break the level scene's order)" if known else ""
    print(f"layers: every include stays in its layer or below{left}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
