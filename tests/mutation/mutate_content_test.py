#!/usr/bin/env python3
"""mutate_content.py's own parts: the files a battle reaches, the one value a mutation changes
(and nothing else), and which ends of a run count as failures."""

import argparse
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import mutate_content as mc  # noqa: E402

DOC = {"a": {"b": [1, 2.5]}, "c/d": True, "name": "Barn"}


def value_at(doc, pointer):
    parent, key = mc.lookup(doc, pointer)
    return doc if parent is None else parent[key]


class Mutations(unittest.TestCase):
    def test_one_value_changes_and_the_rest_stays(self):
        # (pointer, new, the changed document read back with numbers kept as text, expected)
        cases = [
            ("/a/b/1", "1e400", {"a": {"b": ["1", "1e400"]}, "c/d": True, "name": "Barn"}),
            ("/c~1d", '"NaN"', {"a": {"b": ["1", "2.5"]}, "c/d": "NaN", "name": "Barn"}),
            ("/name", "4294967297", {"a": {"b": ["1", "2.5"]}, "c/d": True, "name": "4294967297"}),
            ("/a", "remove", {"c/d": True, "name": "Barn"}),
            ("", "null", None),
        ]
        for pointer, new, expected in cases:
            with self.subTest(pointer=pointer, new=new):
                text, old = mc.mutated_text(json.dumps(DOC), pointer, new)
                self.assertEqual(old, value_at(DOC, pointer))
                numbers_as_text = json.loads(text, parse_float=str, parse_int=str)
                self.assertEqual(numbers_as_text, expected)

    def test_deep_array_is_written_as_text_in_place(self):
        text, _ = mc.mutated_text(json.dumps(DOC), "/a/b/0", "deep")
        self.assertEqual(text.count(mc.DEEP_ARRAY), 1)
        self.assertEqual(json.loads(text.replace(mc.DEEP_ARRAY, "[]")),
                         {"a": {"b": [[], 2.5]}, "c/d": True, "name": "Barn"})

    def test_only_a_key_of_an_object_is_removed(self):
        with self.assertRaises(ValueError):
            mc.mutated_text(json.dumps(DOC), "/a/b/0", "remove")

    def test_files_reached_from_the_battle_scenes(self):
        with tempfile.TemporaryDirectory() as d:
            root = pathlib.Path(d)
            files = {"scenes/farmland.json": {"objects": [{"template": "a"}, {"Squad": "s"}]},
                     "scenes/village.json": {"objects": [{"template": "b", "name": "a/b"}]},
                     "templates/a.json": {"children": [{"template": "b"}]},
                     "templates/b.json": {"name": "farmland"},
                     "templates/c.json": {"name": "c"},
                     "templates/unused.json": {"name": "unused"},
                     "squads/s.json": {"Members": ["c", "missing"]}}
            for rel, doc in files.items():
                (root / rel).parent.mkdir(parents=True, exist_ok=True)
                (root / rel).write_text(json.dumps(doc))
            self.assertEqual(mc.reachable_files(root), {
                "scenes/farmland.json": ["Farmland"], "scenes/village.json": ["Village"],
                "squads/s.json": ["Farmland"], "templates/a.json": ["Farmland"],
                "templates/b.json": ["Farmland", "Village"], "templates/c.json": ["Farmland"]})

    def test_the_seed_fixes_the_mutations(self):
        content = mc.ROOT / "content"
        files = mc.reachable_files(content)
        first = mc.pick_mutations(content, files, 40, seed=3)
        self.assertEqual(first, mc.pick_mutations(content, files, 40, seed=3))
        self.assertNotEqual(first, mc.pick_mutations(content, files, 40, seed=4))
        for scene, rel, pointer, new in first:
            self.assertIn(scene, files[rel])
            mc.mutated_text((content / rel).read_text(), pointer, new)  # every pointer resolves


class Verdicts(unittest.TestCase):
    def test_only_a_clean_end_or_a_message_naming_the_file_passes(self):
        runner = mc.Runner(argparse.Namespace(content=str(mc.ROOT / "content"), timeout=60))
        copy = pathlib.Path("/tmp/copy")
        rel = "templates/barn.json"
        # (exit code or None for a timeout, output, expected failure or None)
        cases = [
            (0, "simulated 5.0 s", None),
            (2, "bocage sim: /tmp/copy/templates/barn.json: field 'size': expected a number", None),
            (2, "bocage sim: /tmp/copy/scenes/farmland.json: field 'size'", "exit 2 without naming " + rel),
            (-11, "", "killed by SIGSEGV"),
            (-6, "terminate called after throwing", "killed by SIGABRT"),
            (1, "", "exit 1"),
            (None, "", "timeout after 60 s"),
            (0, "Physics.cpp:12:5: runtime error: signed integer overflow", "sanitizer report (exit 0)"),
            (1, "==1==ERROR: AddressSanitizer: stack-overflow", "sanitizer report (exit 1)"),
        ]
        for code, output, expected in cases:
            with self.subTest(code=code, output=output):
                verdict = runner.judge(rel, copy, (code, output))
                self.assertEqual(verdict and verdict[0], expected)
        runner.scratch.rmdir()


if __name__ == "__main__":
    unittest.main()
