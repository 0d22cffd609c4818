#!/usr/bin/env python3
"""Checks that every source file includes only folders below its own in scripts/layers.txt.

Reads the .h and .cpp files under each listed folder of the source tree and reports every
`#include "folder/..."` (or <folder/...>) that names a listed folder on the same line (a peer) or
higher up, as FILE:LINE: the include and the two levels. Exits 1 when it found any, 2 on bad
input, 0 otherwise. Includes of unlisted folders (library headers, the standard library) are
not its business. A listed sub-folder ("touch/input") is a folder of its own: its files and the
includes of it take its level, not that of the folder it sits in.
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([A-Za-z0-9_/]+)/[^/">]*[">]')
SOURCES = (".h", ".cpp")


def read_levels(path):
    """Folder name -> level (0 lowest) from the layers file; raises ValueError on a bad file."""
    levels = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        names = line.split("#", 1)[0].split()
        if not names:
            continue
        level = len(set(levels.values()))
        for name in names:
            if name in levels:
                raise ValueError(f"{path}:{number}: folder '{name}' is listed twice")
            levels[name] = level
    if not levels:
        raise ValueError(f"{path}: lists no folders")
    return levels


def listed_folder(path, levels):
    """The longest listed folder that holds `path` (a folder path with "/"), or None."""
    parts = path.split("/")
    for end in range(len(parts), 0, -1):
        name = "/".join(parts[:end])
        if name in levels:
            return name
    return None


def violations(root, levels):
    """(file, line number, include line, own folder, included folder) of every include against the order."""
    found = []
    sources = set()
    for folder in levels:
        base = root / folder
        if base.is_dir():
            sources.update(p for p in base.rglob("*") if p.suffix in SOURCES and p.is_file())
    for source in sorted(sources):
        folder = listed_folder(source.parent.relative_to(root).as_posix(), levels)
        text = source.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = listed_folder(match.group(1), levels)
            if target is None or target == folder:
                continue
            if levels[target] >= levels[folder]:
                found.append((source.relative_to(root), number, line.strip(), folder, target))
    return found


def main(argv):
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=here.parent, help="source tree (default: this one)")
    parser.add_argument("--layers", type=pathlib.Path, default=here / "layers.txt", help="the order file")
    args = parser.parse_args(argv)
    if not args.root.is_dir():
        print(f"check_layers: source tree '{args.root}' is not a folder", file=sys.stderr)
        return 2
    try:
        levels = read_levels(args.layers)
    except (OSError, ValueError) as error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    found = violations(args.root, levels)
    try:
        order = args.layers.resolve().relative_to(here.parent)
    except ValueError:
        order = args.layers
    for source, number, line, folder, target in found:
        relation = "a peer" if levels[target] == levels[folder] else "above it"
        print(f"{source}:{number}: {line}: {folder}/ (level {levels[folder]}) may not include {target}/ "
              f"(level {levels[target]}, {relation}); see {order}")
    if found:
        print(f"check_layers: {len(found)} include(s) against the folder order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
