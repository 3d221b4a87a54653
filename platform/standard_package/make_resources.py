#!/usr/bin/env python3
"""Writes the standard package's resources into glyphs/ and rcdata/.

Each palette glyph is a 24 x 24, 16-colour bitmap named after its class in upper case,
on an olive background that the palette's speed buttons take as transparent (a glyph's
bottom-left pixel gives its transparent colour). The generated files are committed; the
build reads them and never runs this script. Run it again after changing a picture:
    python3 platform/standard_package/make_resources.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 24

# The classic 16-colour order; each entry is written as B, G, R, 0.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# K black, M maroon, G green, O olive (the background), N navy, P purple, T teal,
# D dark grey, S silver, R red, L lime, Y yellow, B blue, F fuchsia, A aqua, W white.
LETTERS = {c: i for i, c in enumerate('KMGONPTDSRLYBFAW')}

# A small font for the few letters the glyphs show, 3 or 4 pixels wide and 5 high.
FONT = {
    'a': ['....', '.XXX', 'X..X', 'X..X', '.XXX'],
    'b': ['X...', 'XXX.', 'X..X', 'X..X', 'XXX.'],
    'c': ['....', '.XXX', 'X...', 'X...', '.XXX'],
    'O': ['.XX.', 'X..X', 'X..X', 'X..X', '.XX.'],
    'K': ['X..X', 'X.X.', 'XX..', 'X.X.', 'X..X'],
}


class Picture:
    def __init__(self):
        self.rows = [['O'] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.rows[y][x] = c

    def fill(self, left, top, right, bottom, c):
        """Fills the rectangle whose corners (both included) are given."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, c)

    def hline(self, left, right, y, c):
        self.fill(left, y, right, y, c)

    def vline(self, x, top, bottom, c):
        self.fill(x, top, x, bottom, c)

    def frame(self, left, top, right, bottom, light, dark):
        """A one-pixel frame: light at the top and left, dark at the bottom and right."""
        self.hline(left, right, top, light)
        self.vline(left, top, bottom, light)
        self.hline(left, right, bottom, dark)
        self.vline(right, top, bottom, dark)

    def raised(self, left, top, right, bottom, face='S'):
        """A raised 3-D box: white and black outside, silver and dark grey inside."""
        self.fill(left, top, right, bottom, face)
        self.frame(left, top, right, bottom, 'W', 'K')
        self.hline(left + 1, right - 1, bottom - 1, 'D')
        self.vline(right - 1, top + 1, bottom - 1, 'D')

    def sunken(self, left, top, right, bottom, face='W'):
        """A sunken 3-D box, as an edit or a list shows its frame."""
        self.fill(left, top, right, bottom, face)
        self.frame(left, top, right, bottom, 'D', 'W')
        self.frame(left + 1, top + 1, right - 1, bottom - 1, 'K', 'S')

    def text(self, x, y, letters, c='K'):
        for ch in letters:
            shape = FONT[ch]
            for dy, line in enumerate(shape):
                for dx, bit in enumerate(line):
                    if bit == 'X':
                        self.put(x + dx, y + dy, c)
            x += len(shape[0]) + 1

    def scroll_bar(self, left, top, bottom):
        """A vertical scroll bar 4 pixels wide: silver with a raised thumb."""
        self.fill(left, top, left + 3, bottom, 'S')
        self.raised(left, top, left + 3, top + 3)
        self.raised(left, bottom - 3, left + 3, bottom)
        self.raised(left, top + 5, left + 3, top + 9)

    def lines(self):
        assert all(r[0] == 'O' for r in self.rows[-1:]), 'bottom-left pixel must be olive'
        return [''.join(r) for r in self.rows]


def label():
    p = Picture()
    # A capital A, two pixels thick.
    for i in range(15):
        y = 4 + i
        half = i * 7 // 14
        for x in (11 - half, 12 - half, 11 + half + 1, 12 + half + 1):
            p.put(x, y, 'K')
    p.hline(8, 16, 14, 'K')
    p.hline(8, 16, 15, 'K')
    p.put(12, 4, 'K')
    p.put(12, 5, 'K')
    return p


def edit():
    p = Picture()
    p.sunken(1, 6, 22, 17)
    p.text(4, 9, 'ab')
    p.vline(14, 8, 15, 'K')  # the caret
    p.hline(13, 15, 8, 'K')
    p.hline(13, 15, 15, 'K')
    return p


def memo():
    p = Picture()
    p.sunken(1, 1, 22, 22)
    for y, right in ((4, 15), (7, 13), (10, 16), (13, 11), (16, 14), (19, 9)):
        p.hline(4, right, y, 'K')
    p.scroll_bar(18, 2, 21)
    return p


def button():
    p = Picture()
    p.raised(1, 5, 22, 18)
    p.text(7, 9, 'OK')
    return p


def check_box():
    p = Picture()
    p.sunken(2, 7, 12, 17)
    for x, y in ((5, 12), (6, 13), (7, 14), (8, 13), (9, 12), (10, 11)):
        p.put(x, y, 'K')
        p.put(x, y - 1, 'K')
        p.put(x, y - 2, 'K')
    p.hline(15, 22, 10, 'K')
    p.hline(15, 20, 14, 'K')
    return p


def list_box():
    p = Picture()
    p.sunken(1, 1, 22, 22)
    p.fill(3, 9, 16, 13, 'N')
    for y, right, c in ((5, 14, 'K'), (11, 13, 'W'), (16, 15, 'K'), (19, 12, 'K')):
        p.hline(5, right, y, c)
    p.scroll_bar(18, 2, 21)
    return p


def combo_box():
    p = Picture()
    p.sunken(1, 2, 22, 10)
    p.hline(4, 11, 6, 'K')
    p.raised(16, 4, 20, 8)
    p.hline(17, 19, 5, 'K')
    p.put(18, 6, 'K')
    # The dropped list below, with its chosen item.
    p.fill(3, 11, 20, 22, 'W')
    p.frame(3, 11, 20, 22, 'K', 'K')
    p.fill(4, 15, 19, 18, 'N')
    p.hline(6, 14, 13, 'K')
    p.hline(6, 16, 16, 'W')
    p.hline(6, 13, 20, 'K')
    return p


def group_box():
    p = Picture()
    # An etched frame, a dark line with a white one inside, broken by the caption.
    p.frame(2, 6, 21, 21, 'D', 'D')
    p.frame(3, 7, 22, 22, 'W', 'W')
    p.vline(2, 6, 21, 'D')
    p.hline(3, 20, 7, 'W')
    p.hline(3, 20, 6, 'D')
    p.hline(5, 15, 6, 'O')
    p.hline(5, 15, 7, 'O')
    p.text(6, 4, 'ab', 'N')
    p.fill(15, 6, 15, 7, 'O')
    # A control inside the box.
    p.sunken(6, 12, 18, 18)
    return p


def panel():
    p = Picture()
    p.raised(1, 4, 22, 19)
    p.frame(3, 6, 20, 17, 'D', 'W')
    p.text(7, 9, 'ab')  # the caption, centred
    return p


def speed_button():
    p = Picture()
    p.raised(3, 3, 20, 20)
    # A green triangle pointing right, outlined in black.
    for i in range(9):
        top, bottom = 7 + i // 2, 16 - i // 2
        p.vline(8 + i, top, bottom, 'G' if 0 < i < 8 and top < bottom else 'K')
        p.put(8 + i, top, 'K')
        p.put(8 + i, bottom, 'K')
    p.vline(8, 7, 16, 'K')
    return p


def grid(cells):
    """A small grid: a silver fixed row and column, white cells, drawn by cells(p, x, y)
    for the body cell whose top-left inner pixel is (x, y)."""
    p = Picture()
    cols, rows = [1, 7, 14, 21], [3, 7, 11, 15, 19]
    p.fill(cols[0], rows[0], cols[-1], rows[-1], 'W')
    p.fill(cols[0], rows[0], cols[-1], rows[1], 'S')
    p.fill(cols[0], rows[0], cols[1], rows[-1], 'S')
    for x in cols:
        p.vline(x, rows[0], rows[-1], 'D')
    for y in rows:
        p.hline(cols[0], cols[-1], y, 'D')
    p.frame(cols[0], rows[0], cols[-1], rows[-1], 'K', 'K')
    p.hline(cols[0] + 1, cols[-1] + 1, rows[-1] + 1, 'K')
    p.vline(cols[-1] + 1, rows[0] + 1, rows[-1] + 1, 'K')
    # The fixed cells' raised edges.
    for x0, x1 in zip(cols, cols[1:]):
        p.hline(x0 + 1, x1 - 1, rows[0] + 1, 'W')
    for y0, y1 in zip(rows, rows[1:]):
        p.vline(cols[0] + 1, y0 + 1, y1 - 1, 'W')
    for xi in range(1, len(cols) - 1):
        for yi in range(1, len(rows) - 1):
            cells(p, cols[xi] + 1, rows[yi] + 1, xi + yi)
    return p


def string_grid():
    return grid(lambda p, x, y, n: p.hline(x + 1, x + 3 + n % 2, y + 1, 'K'))


def draw_grid():
    colours = 'RLBYFAGN'
    return grid(lambda p, x, y, n: p.fill(x + 1, y, x + 4, y + 2, colours[n % len(colours)]))


def track_bar():
    p = Picture()
    p.frame(2, 8, 21, 11, 'D', 'W')
    p.frame(3, 9, 20, 10, 'K', 'S')
    # The thumb, pointing down.
    p.fill(9, 4, 14, 13, 'S')
    p.hline(9, 14, 4, 'W')
    p.vline(9, 4, 13, 'W')
    p.vline(14, 4, 13, 'K')
    p.vline(13, 5, 13, 'D')
    for i in range(3):
        p.hline(9 + i + 1, 14 - i - 1, 14 + i, 'S')
        p.put(9 + i, 14 + i, 'W')
        p.put(14 - i, 14 + i, 'K')
    p.put(12, 16, 'K')
    for x in range(2, 22, 3):
        p.vline(x, 19, 20, 'K')
    return p


def status_bar():
    p = Picture()
    p.fill(1, 2, 22, 21, 'W')
    p.frame(1, 2, 22, 21, 'K', 'K')
    p.fill(2, 3, 21, 5, 'N')
    p.fill(2, 15, 21, 20, 'S')
    p.hline(2, 21, 15, 'W')
    p.frame(3, 16, 12, 19, 'D', 'W')
    p.frame(14, 16, 20, 19, 'D', 'W')
    p.hline(5, 9, 18, 'K')
    for i in range(3):
        p.put(21 - i, 20, 'D')
        p.put(21, 20 - i, 'D')
    return p


def notebook():
    p = Picture()
    for left, top in ((8, 2), (5, 5), (2, 8)):
        p.fill(left, top, left + 13, top + 13, 'W')
        p.frame(left, top, left + 13, top + 13, 'K', 'K')
    for y, right in ((11, 12), (14, 10), (17, 13)):
        p.hline(4, right, y, 'D')
    return p


def tabbed_notebook():
    p = Picture()
    p.raised(1, 7, 22, 21)
    # The tab behind, then the front tab joined to its page.
    p.fill(9, 4, 15, 7, 'S')
    p.hline(9, 15, 3, 'W')
    p.vline(15, 4, 6, 'K')
    p.vline(14, 4, 6, 'D')
    p.fill(2, 3, 8, 8, 'S')
    p.hline(2, 7, 2, 'W')
    p.vline(1, 3, 7, 'W')
    p.vline(8, 3, 6, 'K')
    p.vline(7, 3, 6, 'D')
    p.hline(2, 7, 7, 'S')
    p.frame(4, 11, 19, 18, 'D', 'W')
    return p


GLYPHS = [
    ('TLABEL', label), ('TEDIT', edit), ('TMEMO', memo), ('TBUTTON', button),
    ('TCHECKBOX', check_box), ('TLISTBOX', list_box), ('TCOMBOBOX', combo_box),
    ('TGROUPBOX', group_box), ('TPANEL', panel), ('TSPEEDBUTTON', speed_button),
    ('TSTRINGGRID', string_grid), ('TDRAWGRID', draw_grid), ('TTRACKBAR', track_bar),
    ('TSTATUSBAR', status_bar), ('TNOTEBOOK', notebook),
    ('TTABBEDNOTEBOOK', tabbed_notebook),
]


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
            line[x // 2] |= v << 4 if x % 2 == 0 else v   # high nibble first
        pixels += line
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(pixels),
                         0, 0, 16, 0)
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    return header + table + bytes(pixels)


PACKAGE_INFO = """\
# The package information of OrvikStandard, the platform's standard controls on the
# designer's palette: "Key: value" lines, read by the package loader
# (vcl::ParsePackageInfo). The controls themselves live in the platform's libraries.
Package: OrvikStandard
Usage: design only
Unit: OrvikStandard
Unit: StdReg
Requires: vcl40
Requires: Vclx40
"""


def write(path, data):
    with open(os.path.join(HERE, path), 'wb') as f:
        f.write(data)


def main():
    for name, draw in GLYPHS:
        data = dib(draw().lines())
        assert len(data) == 40 + 64 + 12 * 24, (name, len(data))
        write('glyphs/%s.dib' % name, data)
    write('rcdata/PACKAGEINFO.txt', PACKAGE_INFO.encode('ascii'))
    write('rcdata/DESCRIPTION.bin', 'Standard controls'.encode('utf-16-le') + b'\0\0\0\0')


if __name__ == '__main__':
    main()
