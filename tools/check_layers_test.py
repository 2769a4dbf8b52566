#!/usr/bin/env python3
"""The layer check on a small tree: every way of writing an include that reaches
a higher layer is caught, the level scene's own order is kept, and the list of
known exceptions only shrinks."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("check_layers.py")
LAYERS = "platform/core;state;board kinds level;app"
ORDER = "board;kinds;level"


def write(root, relative, text=""):
    path = root / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def run(root, known=None):
    command = [sys.executable, str(CHECK), "--root", str(root), "--layers", LAYERS, "--order", ORDER]
    if known is not None:
        command += ["--known", str(known)]
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, result.stdout


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.tmp.name)
        for header in ("platform/core/Log.hpp", "state/Store.hpp", "board/Board.hpp", "kinds/Kind.hpp",
                       "level/Goals.hpp", "app/Boot.hpp", "tests/harness/Harness.hpp",
                       "tests/game_harness/GameHarness.hpp"):
            write(self.root, header)

    def tearDown(self):
        self.tmp.cleanup()

    def test_clean_tree_passes(self):
        write(self.root, "state/Store.cpp", '#include "state/Store.hpp"\n#include "Store.hpp"\n'
                                            '#include <vector>\n#include "platform/core/Log.hpp"\n')
        write(self.root, "level/Goals.cpp", '#include "../board/Board.hpp"\n#include <kinds/Kind.hpp>\n')
        write(self.root, "tests/platform_core/LogTest.cpp", '#include "harness/Harness.hpp"\n')
        code, out = run(self.root)
        self.assertEqual(code, 0, out)

    def test_every_form_of_an_upward_include_is_caught(self):
        cases = {
            "state/Quoted.cpp": '#include "app/Boot.hpp"\n',
            "state/Angled.cpp": "#include <app/Boot.hpp>\n",
            "state/Parent.cpp": '#include "../app/Boot.hpp"\n',
            "state/deep/Nested.cpp": '#include "../../app/Boot.hpp"\n',
            "state/Spaced.cpp": '  #  include   "app/Boot.hpp"\n',
            "tests/platform_core/UsesGame.cpp": '#include "game_harness/GameHarness.hpp"\n',
            "tests/harness/Reaches.cpp": '#include "state/Store.hpp"\n',
        }
        for relative, text in cases.items():
            with self.subTest(relative):
                write(self.root, relative, text)
                code, out = run(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(relative + ":", out)
                (self.root / relative).unlink()

    def test_a_relative_name_that_stays_in_the_folder_is_not_mistaken_for_a_layer(self):
        # "level/Goals.hpp" beside a file in state/level/ is that file's own neighbour.
        write(self.root, "state/level/Goals.hpp")
        write(self.root, "state/Reader.cpp", '#include "level/Goals.hpp"\n')
        code, out = run(self.root)
        self.assertEqual(code, 0, out)

    def test_a_folder_in_no_layer_fails(self):
        # Beside the engine's own layers, and a top folder of its own: neither is built or checked.
        for relative in ("platform/render/Draw.cpp", "platform/Loose.hpp", "scenes/Menu.cpp"):
            with self.subTest(relative):
                write(self.root, relative, '#include "app/Boot.hpp"\n')
                code, out = run(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(relative + ": folder", out)
                self.assertIn("is in no layer", out)
                (self.root / relative).unlink()

    def test_level_scene_order(self):
        write(self.root, "kinds/Kind.cpp", '#include "board/Board.hpp"\n')
        self.assertEqual(run(self.root)[0], 0)
        write(self.root, "board/Board.cpp", '#include "../level/Goals.hpp"\n')
        code, out = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn("board/Board.cpp:1: includes ../level/Goals.hpp (level/Goals.hpp): level/ stands above board/", out)

    def test_known_exceptions_only_shrink(self):
        write(self.root, "board/Board.cpp", "#include <level/Goals.hpp>\n")
        known = self.root / "known.txt"
        known.write_text("# still to go\nboard/Board.cpp -> level/Goals.hpp\n")
        self.assertEqual(run(self.root, known)[0], 0)
        write(self.root, "board/Board.cpp", "")
        code, out = run(self.root, known)
        self.assertEqual(code, 1)
        self.assertIn("'board/Board.cpp -> level/Goals.hpp' no longer happens", out)


if __name__ == "__main__":
    unittest.main()
