#!/usr/bin/env python3
"""Writes the package's bitmap and raw-data resources into bitmaps/ and rcdata/.

The generated files are committed; the build reads them and never runs this script.
Run it again after changing a picture below:  python3 resources/make_resources.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The classic 16-colour order; each entry is written as B, G, R, 0.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Letters of the check-box pictures: K black, D dark grey, S silver, W white; for the palette
# glyph also O olive, N navy, B blue (the colour-table entry of each letter).
LETTERS = {'K': 0, 'O': 3, 'N': 4, 'D': 7, 'S': 8, 'B': 12, 'W': 15}


def box(*rows):
    return list(rows)


STANDARD_OFF = box('DDDDDDDDDDDDD', 'DKKKKKKKKKKKW', *['DKWWWWWWWWWSW'] * 9,
                   'DKSSSSSSSSSSW', 'DWWWWWWWWWWWW')
STANDARD_ON = box('DDDDDDDDDDDDD', 'DKKKKKKKKKKKW', 'DKWWWWWWWWWSW', 'DKWKKWWWKKWSW',
                  'DKWKKKWKKKWSW', 'DKWWKKKKKWWSW', 'DKWWWKKKWWWSW', 'DKWWKKKKKWWSW',
                  'DKWKKKWKKKWSW', 'DKWKKWWWKKWSW', 'DKWWWWWWWWWSW', 'DKSSSSSSSSSSW',
                  'DWWWWWWWWWWWW')
CHECKMARK_ON = box('DDDDDDDDDDDDD', 'DKKKKKKKKKKKW', 'DKWWWWWWWWWSW', 'DKWWWWWWWWWSW',
                   'DKWWWWWWKKWSW', 'DKWWWWWKKKWSW', 'DKWKKWKKKWWSW', 'DKWKKKKKWWWSW',
                   'DKWKKKKWWWWSW', 'DKWWKKWWWWWSW', 'DKWWWWWWWWWSW', 'DKSSSSSSSSSSW',
                   'DWWWWWWWWWWWW')
PLAIN_OFF = box('KKKKKKKKKKKKK', *['KWWWWWWWWWWWK'] * 11, 'KKKKKKKKKKKKK')
PLAIN_ON = box('KKKKKKKKKKKKK', 'KWWWWWWWWWWWK', 'KWKWWWWWWWKWK', 'KWWKWWWWWKWWK',
               'KWWWKWWWKWWWK', 'KWWWWKWKWWWWK', 'KWWWWWKWWWWWK', 'KWWWWKWKWWWWK',
               'KWWWKWWWKWWWK', 'KWWKWWWWWKWWK', 'KWKWWWWWWWKWK', 'KWWWWWWWWWWWK',
                'KKKKKKKKKKKKK')


def glyph():
    """24 x 24: a miniature grid with a navy header row on olive."""
    rows = [['O'] * 24 for _ in range(24)]
    left, top, right, bottom = 2, 3, 21, 20   # outer frame, inclusive
    cols = [left, 8, 14, right]               # vertical grid lines
    lines = [top, 7, 11, 15, bottom]          # horizontal grid lines
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            header = top < y < lines[1]
            rows[y][x] = 'N' if header else 'W'
            if x in cols or y in lines:
                rows[y][x] = 'K' if (x in (left, right) or y in (top, bottom)) else 'D'
    # a shadow under and right of the frame
    for x in range(left + 1, right + 2):
        rows[bottom + 1][x] = 'K'
    for y in range(top + 1, bottom + 2):
        rows[y][right + 1] = 'K'
    return [''.join(r) for r in rows]


def dib(picture):
    height = len(picture)
    width = len(picture[0])
    assert all(len(r) == width for r in picture)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(picture):                  # bottom-up
        line = bytearray(stride)
        for x, ch in enumerate(row):
            v = LETTERS[ch]
            if x % 2 == 0:
                line[x // 2] |= v << 4                 # high nibble first
            else:
                line[x // 2] |= v
        pixels += line
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels),
                         0, 0, 16, 0)
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    return header + table + bytes(pixels)


def write(path, data):
    with open(os.path.join(HERE, path), 'wb') as f:
        f.write(data)


def main():
    for name, pic in [('STANDARD_CB_ON', STANDARD_ON), ('STANDARD_CB_OFF', STANDARD_OFF),
                      ('CHECKMARK_CB_ON', CHECKMARK_ON), ('PLAIN_CB_ON', PLAIN_ON),
                      ('PLAIN_CB_OFF', PLAIN_OFF)]:
        data = dib(pic)
        assert len(data) == 208, (name, len(data))
        write('bitmaps/%s.dib' % name, data)
    write('bitmaps/TORVIKGRID.dib', dib(glyph()))
    write('rcdata/DESCRIPTION.bin', 'TOrvikGrid component'.encode('utf-16-le') + b'\0\0\0\0')


if __name__ == '__main__':
    main()
