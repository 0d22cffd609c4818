"""Where a map generator's files go and how --check compares them: every file is written
through an Output, into content/ or into a scratch folder that is then compared with content/."""

import filecmp
import glob
import os
import shutil
import sys
import tempfile

import jsonout
import png

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
GENERATED_FOLDERS = ("meshes", "materials", "textures", "terrain", "templates")


class Output:
    """Writes files under `root` and remembers each one, relative to the root."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def path(self, *parts):
        p = os.path.join(self.root, *parts)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        self.written.append(os.path.join(*parts))
        return p

    def json(self, folder, file_id, doc):
        jsonout.write(self.path(folder, file_id + ".json"), doc)

    def terrain(self, heights, head, heights_id, mesh_id):
        """The heightfield the collider reads and the terrain mesh drawn from the same samples."""
        rows = heights.rows()
        with open(self.path("terrain", heights_id + ".json"), "w", encoding="utf-8") as f:
            f.write(jsonout.dumps(head)[:-1] + ',\n  "heights": [\n')
            f.write(",\n".join("    " + ", ".join(repr(v) for v in row) for row in rows))
            f.write("\n  ]\n}\n")
        with open(self.path("meshes", mesh_id + ".json"), "w", encoding="utf-8") as f:
            f.write('{"terrain": {\n  "size": ' + jsonout.dumps(head["size"]) + ',\n  "heights": [\n')
            f.write(",\n".join("    [" + ", ".join(repr(v) for v in row) + "]" for row in rows))
            f.write("\n  ]\n}}\n")

    def mesh(self, mesh_id, builder):
        doc = builder.document()
        with open(self.path("meshes", mesh_id + ".json"), "w", encoding="utf-8") as f:
            f.write("{\n")
            keys = list(doc)
            for k in keys:
                items = doc[k]
                if k == "triangles":
                    lines = [", ".join(str(i) for i in items[n:n + 24]) for n in range(0, len(items), 24)]
                    f.write(f'  "{k}": [\n    ' + ",\n    ".join(lines) + "\n  ]")
                else:
                    f.write(f'  "{k}": [\n    ' + ",\n    ".join(jsonout.dumps(v) for v in items) + "\n  ]")
                f.write(",\n" if k != keys[-1] else "\n")
            f.write("}\n")


def same_content(committed, fresh):
    """Files match byte for byte; pictures by their pixels, as zlib builds compress differently."""
    if not os.path.exists(committed):
        return False
    if committed.endswith(".png"):
        return png.picture(committed) == png.picture(fresh)
    return filecmp.cmp(committed, fresh, shallow=False)


def check(generate, prefix, tool):
    """Regenerates into a temporary folder and compares with the committed content: every
    written file must match and every committed `prefix`* file must be one the generator writes."""
    scratch = tempfile.mkdtemp(prefix=prefix)
    try:
        out = Output(scratch)
        generate(out)
        written = set(out.written)
        problems = [f"{rel}: differs from what the generator writes" for rel in sorted(written)
                    if not same_content(os.path.join(CONTENT, rel), os.path.join(scratch, rel))]
        owned = [os.path.join(CONTENT, d, prefix + "*") for d in GENERATED_FOLDERS]
        for f in sorted(f for pattern in owned for f in glob.glob(pattern)):
            rel = os.path.relpath(f, CONTENT)
            if rel not in written:
                problems.append(f"{rel}: not written by the generator")
    finally:
        shutil.rmtree(scratch)
    for p in problems:
        print(f"content/{p}", file=sys.stderr)
    if problems:
        print(f"run python3 {tool} and commit its output", file=sys.stderr)
    return 1 if problems else 0


def main(args, generate, prefix, tool):
    """The command line of a generator: no arguments writes content/, --check compares."""
    if args == ["--check"]:
        return check(generate, prefix, tool)
    if args:
        print("usage: generate.py [--check]", file=sys.stderr)
        return 2
    generate(Output(CONTENT))
    return 0
