#!/usr/bin/env python3
"""Prints the Glyph.Data blocks of the gallery's speed buttons, for GalleryForm.frm.

    python3 make_glyphs.py            every glyph, each under its name
    python3 make_glyphs.py NAME       one glyph's block only

A glyph is a 16 x 16 bitmap (24 bits a pixel) drawn from the pictures below: '#' is black
and '.' the transparent colour, which the button takes from the bottom-left pixel. The
block is the text form's encoding of a bitmap property: the byte count (4 bytes, least
significant first) followed by the bitmap file, in hexadecimal.
"""
import struct
import sys

TRANSPARENT = (0x80, 0x80, 0x00)  # olive: red, green, blue
INK = (0x00, 0x00, 0x00)

GLYPHS = {
    "DropArrow": [
        "................", "................", "................", "................",
        "................", "................", "...#########....", "....#######.....",
        ".....#####......", "......###.......", ".......#........", "................",
        "................", "................", "................", "................"],
    "AlignLeft": [
        "................", "................", "..############..", "................",
        "..########......", "................", "..############..", "................",
        "..########......", "................", "..############..", "................",
        "..########......", "................", "................", "................"],
    "AlignCenter": [
        "................", "................", "..############..", "................",
        "....########....", "................", "..############..", "................",
        "....########....", "................", "..############..", "................",
        "....########....", "................", "................", "................"],
    "AlignRight": [
        "................", "................", "..############..", "................",
        "......########..", "................", "..############..", "................",
        "......########..", "................", "..############..", "................",
        "......########..", "................", "................", "................"],
    "Bold": [
        "................", "................", "...#########....", "....###...###...",
        "....###...###...", "....###...###...", "....########....", "....###....###..",
        "....###....###..", "....###....###..", "....###....###..", "...##########...",
        "................", "................", "................", "................"],
    "Underline": [
        "................", "................", "...####..####...", "....##....##....",
        "....##....##....", "....##....##....", "....##....##....", "....##....##....",
        "....##....##....", ".....##..##.....", "......####......", "................",
        "...##########...", "................", "................", "................"],
}


def bitmap_file(rows):
    width, height = 16, len(rows)
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for ch in row:
            r, g, b = INK if ch == "#" else TRANSPARENT
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    size = 14 + len(header) + len(pixels)
    return struct.pack("<2sIHHI", b"BM", size, 0, 0, 14 + len(header)) + header + pixels


def block(name):
    data = bitmap_file(GLYPHS[name])
    text = (struct.pack("<I", len(data)) + data).hex().upper()
    lines = [text[i:i + 64] for i in range(0, len(text), 64)]
    return "Glyph.Data = {\n" + "\n".join("  " + l for l in lines) + "}"


if __name__ == "__main__":
    names = sys.argv[1:] or list(GLYPHS)
    for n in names:
        if len(sys.argv) == 1:
            print(n + ":")
        print(block(n))
