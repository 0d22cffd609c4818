#!/usr/bin/env python3
"""Changes one value of one content file at a time and runs a short headless battle on it.

The files are the battle scenes and every template and squad they reach (a string value that
names a file in templates/ or squads/). Each mutation replaces one value (another type, a numeric extreme, a NaN-like
string, a 50,000-deep array) or removes one key, chosen from a fixed seed. A run may only exit 0,
or exit 2 with a message naming the changed file; any other end (a signal, another exit code, a
message without the file, a timeout, a sanitizer report) is a failure, printed with the mutation
and the command that replays it.
"""

import argparse
import collections
import concurrent.futures
import copy
import json
import os
import pathlib
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = {"Farmland": "scenes/farmland.json", "Village": "scenes/village.json"}
REFERENCED = ("templates/", "squads/")  # folders whose files content names by id

# Written as text, not as a Python value: a JSON reader must cope with the text itself.
DEEP_ARRAY = "[" * 50000 + "]" * 50000
RAW = {"1e400": "1e400", "deep": DEEP_ARRAY}
NUMBERS = [0, -1, 1e15, -1e20, 3.4e38, 2**32 + 1, -2**31]
NAN_LIKE = ["NaN", "nan", "inf", "-Infinity"]
SANITIZER_MARKS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")


# ---- the files and their values -------------------------------------------------------------

def reachable_files(content):
    """Each battle file (relative path) with the scenes that reach it, in a stable order."""
    scenes_of = collections.defaultdict(set)
    for scene, start in SCENES.items():
        todo, seen = [start], set()
        while todo:
            rel = todo.pop()
            if rel in seen:
                continue
            seen.add(rel)
            scenes_of[rel].add(scene)
            for s in strings(json.loads((content / rel).read_text())):
                if "/" not in s:
                    todo.extend(ref for ref in (f + s + ".json" for f in REFERENCED) if (content / ref).is_file())
    return {rel: sorted(scenes_of[rel]) for rel in sorted(scenes_of)}


def strings(value):
    stack = [value]
    while stack:
        v = stack.pop()
        if isinstance(v, str):
            yield v
        elif isinstance(v, list):
            stack.extend(v)
        elif isinstance(v, dict):
            stack.extend(v.values())


def pointer_escape(key):
    return str(key).replace("~", "~0").replace("/", "~1")


def pointer_parts(pointer):
    if pointer == "":
        return []
    if not pointer.startswith("/"):
        raise ValueError("a JSON pointer starts with '/': " + pointer)
    return [p.replace("~1", "/").replace("~0", "~") for p in pointer[1:].split("/")]


def nodes(doc):
    """Every value of the document as (pointer, value, parent is an object)."""
    out, stack = [], [("", doc, False)]
    while stack:
        pointer, value, in_object = stack.pop()
        out.append((pointer, value, in_object))
        if isinstance(value, dict):
            stack.extend((pointer + "/" + pointer_escape(k), v, True) for k, v in value.items())
        elif isinstance(value, list):
            stack.extend((pointer + "/" + str(i), v, False) for i, v in enumerate(value))
    out.sort(key=lambda n: n[0])
    return out


def lookup(doc, pointer):
    """(parent, key) of the value at the pointer; parent is None for the root."""
    parent, key = None, None
    node = doc
    for part in pointer_parts(pointer):
        parent, key = node, (int(part) if isinstance(node, list) else part)
        node = node[key]
    return parent, key


# ---- mutations ------------------------------------------------------------------------------
# A mutation is (scene, file, pointer, new), where new is JSON text, "1e400", "deep" or "remove".

def type_swaps(old):
    """One value of each JSON type other than the old value's."""
    text = old if isinstance(old, str) else json.dumps(old)
    swaps = {"number": 1, "string": text[:40], "bool": True, "null": None, "array": [old], "object": {}}
    kind = ("null" if old is None else "bool" if isinstance(old, bool) else
            "number" if isinstance(old, (int, float)) else "string" if isinstance(old, str) else
            "array" if isinstance(old, list) else "object")
    return [json.dumps(v) for k, v in swaps.items() if k != kind]


def choices_for(old, in_object):
    out = type_swaps(old) + [json.dumps(n) for n in NUMBERS] + [json.dumps(s) for s in NAN_LIKE]
    out += ["1e400", "deep"]
    if in_object:
        out.append("remove")
    return out


def pick_mutations(content, files, count, seed):
    rng = random.Random(seed)
    docs = {rel: nodes(json.loads((content / rel).read_text())) for rel in files}
    names = list(files)
    out = []
    for _ in range(count):
        rel = rng.choice(names)
        pointer, old, in_object = rng.choice(docs[rel])
        new = rng.choice(choices_for(old, in_object))
        out.append((rng.choice(files[rel]), rel, pointer, new))
    return out


def mutated_text(original_text, pointer, new):
    """The file with the one value changed, and the old value for the report."""
    doc = json.loads(original_text)
    parent, key = lookup(doc, pointer)
    old = doc if parent is None else parent[key]
    marker = "\u0001mutant\u0001"
    if new == "remove":
        if not isinstance(parent, dict):
            raise ValueError("only a key of an object can be removed: " + pointer)
        del parent[key]
        return json.dumps(doc, indent=1), old
    if parent is None:
        doc = marker
    else:
        parent[key] = marker
    text = json.dumps(doc, indent=1)
    return text.replace(json.dumps(marker), RAW.get(new, new), 1), old


def describe(mutation, old):
    scene, rel, pointer, new = mutation
    old_text = json.dumps(old)
    if len(old_text) > 60:
        old_text = old_text[:57] + "..."
    new_text = "[[[...]]] (50,000 deep)" if new == "deep" else new
    return "%s %s: %s -> %s (scene %s)" % (rel, pointer or "(root)", old_text, new_text, scene)


# ---- running --------------------------------------------------------------------------------

class Runner:
    def __init__(self, args):
        self.args = args
        self.content = pathlib.Path(args.content)
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="bocage-mutate-"))
        self.local = threading.local()
        self.lock = threading.Lock()
        self.copies = 0

    def copy(self):
        """This thread's own copy of the content folder."""
        if not hasattr(self.local, "dir"):
            with self.lock:
                self.copies += 1
                target = self.scratch / ("content%d" % self.copies)
            shutil.copytree(self.content, target, symlinks=True)
            self.local.dir = target
        return self.local.dir

    def run(self, mutation):
        """(mutation, old value, None if the run ended well else (reason, output))."""
        scene, rel, pointer, new = mutation
        content = self.copy()
        path = content / rel
        original = (self.content / rel).read_text()
        text, old = mutated_text(original, pointer, new)
        path.write_text(text)
        try:
            return mutation, old, self.judge(rel, content, self.sim(scene, content))
        finally:
            path.write_text(original)

    def sim(self, scene, content):
        cmd = [self.args.bocage, "sim", "--scene", scene, "--seconds", str(self.args.seconds), "--seed", "1"]
        env = dict(os.environ, BOCAGE_CONTENT_DIR=str(content))
        try:
            r = subprocess.run(cmd, env=env, cwd=content, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=self.args.timeout)
            return r.returncode, (r.stdout + r.stderr).decode(errors="replace")
        except subprocess.TimeoutExpired as e:
            return None, ((e.stdout or b"") + (e.stderr or b"")).decode(errors="replace")

    def judge(self, rel, content, result):
        code, output = result
        output = output.replace(str(content), "<content>")
        if code is None:
            return "timeout after %g s" % self.args.timeout, output
        if any(mark in output for mark in SANITIZER_MARKS):
            return "sanitizer report (exit %d)" % code, output
        if code < 0:
            return "killed by %s" % signal.Signals(-code).name, output
        if code == 2 and rel not in output:
            return "exit 2 without naming %s" % rel, output
        if code not in (0, 2):
            return "exit %d" % code, output
        return None


def cause(reason, output):
    """The failure's cause for grouping: the sanitizer's first report line and frame, the uncaught
    exception's message, or the last line written, with numbers and quoted text blanked."""
    lines = output.splitlines()
    head = reason.split(" (")[0].split(" after")[0]
    detail = ""
    for i, line in enumerate(lines):
        if "ERROR: AddressSanitizer" in line or "runtime error:" in line:
            frame = next((l.strip() for l in lines[i + 1:] if re.match(r"\s*#\d+ ", l) and " in " in l
                          and not re.search(r" in (__|std::|operator |abort|raise|gsignal)", l)), "")
            detail = line.strip() + " | " + re.sub(r"^#\d+ 0x[0-9a-f]+ in ", "", frame)
            break
        if "what():" in line:
            detail = "uncaught: " + line.split("what():", 1)[1].strip()
            break
    if not detail and lines:
        detail = lines[-1].strip()
    detail = re.sub(r"'[^']*'", "'…'", detail)
    detail = re.sub(r"0x[0-9a-f]+|\d+(\.\d+)?(e[-+]?\d+)?", "N", detail)
    return head + ": " + detail[:200]


def replay_command(args, mutation):
    scene, rel, pointer, new = mutation
    return " ".join(shlex.quote(a) for a in [
        str(pathlib.Path(__file__).resolve()), "--bocage", args.bocage, "--replay", "--", scene, rel, pointer, new])


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bocage", required=True, help="the bocage executable")
    p.add_argument("--content", default=str(ROOT / "content"), help="the shipped content folder")
    p.add_argument("--count", type=int, default=int(os.environ.get("BOCAGE_MUTATIONS", "300")),
                   help="mutations to run (default $BOCAGE_MUTATIONS or 300)")
    p.add_argument("--seed", type=int, default=17, help="chooses the mutations")
    p.add_argument("--seconds", type=float, default=5, help="game seconds of each battle")
    p.add_argument("--timeout", type=float, default=60, help="wall seconds before a run counts as hung")
    p.add_argument("--jobs", "-j", type=int, default=len(os.sched_getaffinity(0)))
    p.add_argument("--replay", action="store_true",
                   help="runs the one mutation given after '--' and prints its whole output")
    p.add_argument("mutation", nargs="*", metavar="SCENE FILE POINTER NEW",
                   help="the mutation to replay, as a failure prints it")
    p.add_argument("--keep", action="store_true", help="keeps the mutated content copy of --replay")
    p.add_argument("--list", action="store_true", help="prints the mutations without running them")
    args = p.parse_args()
    args.bocage = os.path.abspath(args.bocage)
    content = pathlib.Path(args.content)

    if args.replay:
        if len(args.mutation) != 4:
            p.error("--replay needs -- SCENE FILE POINTER NEW")
        return replay(args)
    if args.mutation:
        p.error("a mutation is given only with --replay")

    files = reachable_files(content)
    mutations = pick_mutations(content, files, args.count, args.seed)
    if args.list:
        for m in mutations:
            print(describe(m, lookup_old(content, m)))
        return 0
    runner = Runner(args)
    failures = []
    try:
        for scene in SCENES:  # the unchanged content must run cleanly, or every mutation would fail
            result = runner.judge("", runner.copy(), runner.sim(scene, runner.copy()))
            if result:
                print("the unchanged content fails on %s: %s\n%s" % (scene, result[0], result[1][-3000:]))
                return 1
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            for done, (mutation, old, failure) in enumerate(pool.map(runner.run, mutations), 1):
                if failure:
                    failures.append((mutation, old, failure))
                    print("FAIL %s: %s\n  replay: %s\n%s" % (failure[0], describe(mutation, old),
                          replay_command(args, mutation), indent(tail(failure[1]))), flush=True)
    finally:
        shutil.rmtree(runner.scratch, ignore_errors=True)

    print("%d mutations of %d files (seed %d): %d failed" % (len(mutations), len(files), args.seed, len(failures)))
    groups = collections.OrderedDict()
    for f in failures:
        groups.setdefault(cause(*f[2]), []).append(f)
    for key, members in sorted(groups.items(), key=lambda g: -len(g[1])):
        mutation, old, _ = members[0]
        print("%5d  %s\n       e.g. %s\n       replay: %s" % (len(members), key, describe(mutation, old),
                                                          replay_command(args, mutation)))
    return 1 if failures else 0


def replay(args):
    scene, rel, pointer, new = args.mutation
    if scene not in SCENES:
        print("the scene must be one of " + ", ".join(SCENES))
        return 2
    runner = Runner(args)
    content = runner.copy()
    try:
        original = (content / rel).read_text()
        text, old = mutated_text(original, pointer, new)
        (content / rel).write_text(text)
        print(describe(args.mutation, old))
        code, output = runner.sim(scene, content)
        print(output.rstrip())
        failure = runner.judge(rel, content, (code, output))
        print("FAIL: " + failure[0] if failure else "ok (exit %d)" % code)
        if args.keep:
            print("the mutated content is kept in %s:\n  BOCAGE_CONTENT_DIR=%s %s sim --scene %s --seconds %g --seed 1"
                  % (content, content, args.bocage, scene, args.seconds))
        return 1 if failure else 0
    finally:
        if not args.keep:
            shutil.rmtree(runner.scratch, ignore_errors=True)


def lookup_old(content, mutation):
    doc = json.loads((content / mutation[1]).read_text())
    parent, key = lookup(doc, mutation[2])
    return doc if parent is None else parent[key]


def tail(output, lines=12):
    return "\n".join(output.rstrip().splitlines()[-lines:])


def indent(text):
    return "\n".join("    " + line for line in text.splitlines())


if __name__ == "__main__":
    sys.exit(main())
