#!/usr/bin/env python3
"""Writes the demo's small cell pictures (16 x 12 flags) as PNG files into data/flags/.

Each flag is drawn from a few stripes or a cross; the files are committed, so the build
only embeds them. Run again after changing a design: python3 apps/demo/make_pictures.py
"""
import os
import struct
import zlib

W, H = 16, 12

RED = (200, 16, 46)
WHITE = (255, 255, 255)
BLUE = (0, 56, 168)
YELLOW = (254, 204, 0)
GREEN = (0, 122, 61)
BLACK = (0, 0, 0)
SKY = (0, 106, 167)
ORANGE = (255, 136, 62)


def horizontal(*colours):
    """Equal horizontal stripes, top to bottom."""
    n = len(colours)
    return lambda x, y: colours[min(y * n // H, n - 1)]


def vertical(*colours):
    """Equal vertical stripes, left to right."""
    n = len(colours)
    return lambda x, y: colours[min(x * n // W, n - 1)]


def nordic(field, cross, inner=None):
    """An off-centre cross; an optional narrower inner cross."""
    def pixel(x, y):
        if inner is not None and (x in (5, 6) or y in (5, 6)):
            return inner
        if 4 <= x <= 7 or 4 <= y <= 7:
            return cross
        return field
    return pixel


FLAGS = {
    "se": nordic(SKY, YELLOW),
    "dk": nordic(RED, WHITE),
    "no": nordic(RED, WHITE, BLUE),
    "fi": nordic(WHITE, BLUE),
    "is": nordic(BLUE, WHITE, RED),
    "de": horizontal(BLACK, RED, YELLOW),
    "nl": horizontal(RED, WHITE, BLUE),
    "fr": vertical(BLUE, WHITE, RED),
    "it": vertical(GREEN, WHITE, RED),
    "ie": vertical(GREEN, WHITE, ORANGE),
    "ee": horizontal(SKY, BLACK, WHITE),
    "at": horizontal(RED, WHITE, RED),
}


def png(pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(W)) for y in range(H))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "flags")
    os.makedirs(out, exist_ok=True)
    for name, pixel in sorted(FLAGS.items()):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(pixel))


if __name__ == "__main__":
    main()
