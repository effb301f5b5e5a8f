#!/usr/bin/env python3
"""The folder-order check against small source trees: it must fail on every
kind of include that breaks the order, name the file, line and folders, and
pass a tree that keeps it."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check_layers")

LAYERS = """\
engine: platform
shared: game/shared
low:    themes/colors
mid:    game/pool
top:    game/flow hud/*
"""


def run(files, layers=LAYERS, *options):
    """Writes `files` ({path under src/: text}) and the layers file, runs the check."""
    with tempfile.TemporaryDirectory() as src:
        for path, text in {**files, "layers.txt": layers}.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECK, "--src", src, *options],
                                capture_output=True, text=True, check=False)
        return result.returncode, result.stdout


BASE = {
    "platform/core/log.h": "#pragma once\n",
    "game/shared/types.h": '#pragma once\n#include "platform/core/log.h"\n',
    "themes/colors/table.h": '#include "game/shared/types.h"\n',
    "game/pool/pool.h": '#include "themes/colors/table.h"\n#include "game/pool/other.h"\n',
    "game/pool/other.h": "",
    "game/flow/flow.cpp": '#include "game/pool/pool.h"\n#include "platform/core/log.h"\n',
    "hud/manager/hud.cpp": '#include "game/pool/pool.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_order_passes(self):
        code, out = run({**BASE, "game/pool/pool.cpp": '// #include "game/flow/flow.h"\n'})
        self.assertEqual(code, 0, out)
        self.assertIn("folder order holds: 6 folders in 5 layers", out)

    def test_each_broken_include_is_named(self):
        cases = [
            ("the engine includes the game", "platform/core/log.cpp",
             '#include "platform/core/log.h"\n#include "game/shared/types.h"\n',
             "src/platform/core/log.cpp:2: platform (engine) may not include game/shared"
             " (shared, above it)"),
            ("a folder includes one above it", "game/shared/types.cpp",
             '#include "game/flow/flow.cpp"\n',
             "src/game/shared/types.cpp:1: game/shared (shared) may not include game/flow"
             " (top, above it)"),
            ("a folder includes another of its layer", "game/flow/flow.h",
             '\n\n  #  include "hud/manager/hud.cpp"\n',
             "src/game/flow/flow.h:3: game/flow (top) may not include hud/manager"
             " (top, beside it)"),
            ("a relative include is resolved", "game/pool/pool.cpp",
             '#include "../flow/flow.cpp"\n',
             "src/game/pool/pool.cpp:1: game/pool (mid) may not include game/flow"
             " (top, above it)"),
            ("a bracketed include of the tree counts", "game/pool/pool.cpp",
             "#include <vector>\n#include <game/flow/flow.cpp>\n",
             "src/game/pool/pool.cpp:2: game/pool (mid) may not include game/flow"
             " (top, above it)"),
            ("a folder with no layer", "social/share/share.cpp", "",
             "src/social/share: folder has no layer in src/layers.txt"),
        ]
        for name, path, text, line in cases:
            with self.subTest(name):
                code, out = run({**BASE, path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(line + "\n", out)

    def test_exceptions_allow_a_known_include_and_must_stay_needed(self):
        upward = {**BASE, "game/pool/pool.cpp": '#include "game/flow/flow.cpp"\n'}
        allowed = LAYERS + "except game/pool game/flow  # to be mended\n"
        code, out = run(upward, allowed)
        self.assertEqual(code, 0, out)
        self.assertIn("1 known exception(s)", out)
        code, out = run(BASE, allowed)
        self.assertEqual(code, 1, out)
        self.assertIn("the exception game/pool -> game/flow is no longer needed", out)

    def test_report_finds_the_cycle(self):
        cycle = {**BASE, "game/pool/pool.cpp": '#include "game/flow/flow.cpp"\n'}
        code, out = run(cycle, LAYERS, "--report")
        self.assertEqual(code, 0, out)
        self.assertIn("include cycles (strongly connected components): 1\n"
                      "  2 folders, 1 top folders: game/flow game/pool\n", out)


if __name__ == "__main__":
    unittest.main()
