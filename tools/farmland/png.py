"""Writes indexed-colour PNG files with the standard library alone."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_indexed(path, width, height, pixels, palette):
    """`pixels` holds one palette index per pixel, top row first; `palette` up to 256 (r, g, b)."""
    if len(pixels) != width * height:
        raise ValueError(f"{path}: {len(pixels)} pixels, expected {width * height}")
    if not 0 < len(palette) <= 256:
        raise ValueError(f"{path}: a palette holds 1..256 colours, not {len(palette)}")
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter: flat colour runs compress best as they are
        raw += pixels[y * width:(y + 1) * width]
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"PLTE", plte))
        f.write(_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(_chunk(b"IEND", b""))


def picture(path):
    """Header, palette and pixel rows of a PNG file, whatever compression wrote them."""
    with open(path, "rb") as f:
        data = f.read()
    chunks, pos, idat = {}, 8, b""
    while pos < len(data):
        size = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        pos += 12 + size
    return chunks.get(b"IHDR"), chunks.get(b"PLTE"), zlib.decompress(idat)
