"""JSON text that stays readable and diffs well: short values on one line, long lists one
item per line."""

import json

LINE = 110  # characters an inline value may take


def _number(v):
    if isinstance(v, float):
        v = round(v, 4)
        return str(int(v)) if v == int(v) else repr(v)
    return json.dumps(v)


def _inline(v):
    if isinstance(v, dict):
        return "{" + ", ".join(f"{json.dumps(k)}: {_inline(x)}" for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return _number(v)
    return json.dumps(v)


def dumps(v, indent=0):
    text = _inline(v)
    if len(text) + indent <= LINE or not isinstance(v, (dict, list)) or not v:
        return text
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(v, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(x, indent + 2)}" for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(x, indent + 2) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write(path, v):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(v) + "\n")
