#!/usr/bin/env python3
"""Writes the package's resources into bitmaps/, icons/, rcdata/ and version/.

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
# glyph and the icon also O olive, N navy, B blue (the colour-table entry of each letter).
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


def framed_grid(size, cols, lines):
    """A size x size picture on olive: a grid with a navy header row, framed in black at
    its outer lines, ruled in dark grey at the inner ones, with a black shadow under and
    right of the frame. cols and lines are the vertical and horizontal grid lines, the
    first and last of each being the frame."""
    rows = [['O'] * size for _ in range(size)]
    left, right = cols[0], cols[-1]
    top, bottom = lines[0], lines[-1]
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            header = top < y < lines[1]
            rows[y][x] = 'N' if header else 'W'
            if x in cols or y in lines:
                rows[y][x] = 'K' if (x in (left, right) or y in (top, bottom)) else 'D'
    for x in range(left + 1, right + 2):
        rows[bottom + 1][x] = 'K'
    for y in range(top + 1, bottom + 2):
        rows[y][right + 1] = 'K'
    return rows


def glyph():
    """24 x 24: a miniature grid with a navy header row on olive."""
    rows = framed_grid(24, cols=[2, 8, 14, 21], lines=[3, 7, 11, 15, 20])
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


def icon():
    """32 x 32: the grid of the palette glyph, larger, with a check box in the second row."""
    rows = framed_grid(32, cols=[2, 11, 20, 28], lines=[3, 9, 15, 21, 27])
    # a ticked box in the first body cell
    for i, (x, y) in enumerate([(5, 12), (6, 13), (7, 12), (8, 11), (9, 10)]):
        rows[y][x] = 'B'
        rows[y + 1][x] = 'B'
    return [''.join(r) for r in rows]


def ico(picture):
    """An icon file holding one 16-colour image: the bitmap header counts the colour
    image and the transparency mask (all opaque), so its height is twice the picture's."""
    data = dib(picture)
    height = len(picture)
    width = len(picture[0])
    mask_stride = ((width + 31) // 32) * 4
    mask = bytes(mask_stride * height)
    header = bytearray(data[:40])
    struct.pack_into('<i', header, 8, height * 2)
    struct.pack_into('<I', header, 20, len(data) - 40 - 64 + len(mask))
    image = bytes(header) + data[40:] + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def utf16z(text):
    return text.encode('utf-16-le') + b'\0\0'


def pad4(data):
    return data + bytes((4 - len(data) % 4) % 4)


def version_block(key, value=b'', text=False, children=()):
    """One block of a version record: length, value length (characters for text, bytes
    otherwise), type, the key, the value and the child blocks, each on a 4-byte bound."""
    body = pad4(struct.pack('<HHH', 0, 0, 0) + utf16z(key))
    if value:
        body = pad4(body + value)
    for child in children:
        body = pad4(body) + child
    value_length = len(value) // 2 if text else len(value)
    return struct.pack('<HHH', len(body), value_length, 1 if text else 0) + body[6:]


def version(major, minor, release, build, language, codepage):
    ms = (major << 16) | minor
    ls = (release << 16) | build
    fixed = struct.pack('<13I', 0xFEEF04BD, 0x00010000, ms, ls, ms, ls, 0x3F, 0,
                        0x00040004, 2, 0, 0, 0)
    number = '%d.%d.%d.%d' % (major, minor, release, build)
    strings = [('CompanyName', ''), ('FileDescription', ''), ('FileVersion', number),
               ('InternalName', ''), ('LegalCopyright', ''), ('LegalTrademarks', ''),
               ('OriginalFilename', ''), ('ProductName', ''), ('ProductVersion', number),
               ('Comments', '')]
    table = version_block('%04X%04X' % (language, codepage), children=[
        version_block(k, utf16z(v), text=True) for k, v in strings])
    string_info = version_block('StringFileInfo', text=True, children=[table])
    var_info = version_block('VarFileInfo', text=True, children=[
        version_block('Translation', struct.pack('<HH', language, codepage))])
    return version_block('VS_VERSION_INFO', fixed, children=[string_info, var_info])


PACKAGE_INFO = """\
# The package information of OrvikGrid: "Key: value" lines, read by the package loader
# (vcl::ParsePackageInfo). Units in the package's order; required platform libraries
# under their logical names.
Package: OrvikGrid
Usage: design and run
Unit: OrvikGrid
Unit: OrvikGrd
Unit: SysInit
Unit: OrvikCol
Unit: OrvikDlg
Unit: colorpik
Unit: Orvik32
Requires: vcl40
Requires: Vclx40
"""

PACKAGE_OPTIONS = """\
# The designer's record of how OrvikGrid is built; the library never reads it.
Description=TOrvikGrid component
DesignOnly=0
RunOnly=0
ImplicitBuild=1
Version=1.0.0.0
"""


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
    write('icons/MAINICON.ico', ico(icon()))
    write('rcdata/PACKAGEINFO.txt', PACKAGE_INFO.encode('ascii'))
    write('rcdata/PACKAGEOPTIONS.txt', PACKAGE_OPTIONS.encode('ascii'))
    write('version/1.bin', version(1, 0, 0, 0, 0x0409, 1252))
    write('rcdata/DESCRIPTION.bin', 'TOrvikGrid component'.encode('utf-16-le') + b'\0\0\0\0')


if __name__ == '__main__':
    main()
