#!/usr/bin/env python3
"""scripts/check_layers.py on the fixture trees under fixtures/: each tree is the clean one with
one include changed, and the check must name exactly that include, or pass on the clean tree."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE.parents[1] / "scripts" / "check_layers.py"
FIXTURES = HERE / "fixtures"


def run(*args):
    return subprocess.run([sys.executable, str(CHECK), *args], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_fixture_trees(self):
        # (tree, exit code, the one report line expected, or None for a clean pass)
        cases = [
            ("clean", 0, None),
            ("upward", 1, 'infantry/Squad.cpp:3: #include "battle/Manager.h": infantry/ (level 4) may not include '
                          'battle/ (level 5, above it)'),
            ("engine_up", 1, 'engine/core/Clock.h:4: #include "infantry/Squad.h": engine/ (level 0) may not include '
                             'infantry/ (level 4, above it)'),
            ("peer", 1, 'scripted/Victim.cpp:2: #include "infantry/Squad.h": scripted/ (level 4) may not include '
                        'infantry/ (level 4, a peer)'),
            # A listed sub-folder sits on its own level, below the folder that holds it.
            ("nested_up", 1, 'touch/input/Stick.h:3: #include "touch/Hud.h": touch/input/ (level 2) may not include '
                             'touch/ (level 6, above it)'),
        ]
        for tree, code, report in cases:
            with self.subTest(tree=tree):
                result = run("--root", str(FIXTURES / tree))
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                lines = result.stdout.splitlines()
                if report is None:
                    self.assertEqual(lines, [])
                else:
                    self.assertEqual(len(lines), 1, result.stdout)
                    self.assertTrue(lines[0].startswith(report), lines[0])

    def test_a_broken_order_file_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            order = pathlib.Path(folder) / "layers.txt"
            order.write_text("engine\ncontracts infantry\ninfantry\n")
            result = run("--root", str(FIXTURES / "clean"), "--layers", str(order))
            self.assertEqual(result.returncode, 2)
            self.assertIn("layers.txt:3: folder 'infantry' is listed twice", result.stderr)


if __name__ == "__main__":
    unittest.main()
