#!/usr/bin/env python3
"""icon_to_png.py ICON.ico OUT.png: the first image of an icon file (a bitmap of 1, 4 or 8
bits per pixel with its colour table and transparency mask) as an RGBA PNG, for the
desktop, which takes no icon files. The build runs it on the package's MAINICON."""
import struct
import sys
import zlib


def read_icon(data):
    reserved, kind, count = struct.unpack_from('<HHH', data, 0)
    if reserved != 0 or kind != 1 or count < 1:
        raise ValueError('not an icon file')
    _, _, _, _, _, _, size, offset = struct.unpack_from('<BBBBHHII', data, 6)
    image = data[offset:offset + size]
    header_size, width, height2, _, bits = struct.unpack_from('<IiiHH', image, 0)
    height = height2 // 2
    if bits not in (1, 4, 8):
        raise ValueError('only palette icons are read, not %d bits per pixel' % bits)
    colours = 1 << bits
    table = image[header_size:header_size + colours * 4]
    palette = [(table[i * 4 + 2], table[i * 4 + 1], table[i * 4]) for i in range(colours)]
    pixels_at = header_size + colours * 4
    stride = ((width * bits + 31) // 32) * 4
    mask_at = pixels_at + stride * height
    mask_stride = ((width + 31) // 32) * 4
    rows = []
    for y in range(height):  # top row first; the file stores the bottom row first
        src = height - 1 - y
        row = bytearray()
        for x in range(width):
            bit = x * bits
            byte = image[pixels_at + src * stride + bit // 8]
            index = (byte >> (8 - bits - bit % 8)) & (colours - 1)
            transparent = image[mask_at + src * mask_stride + x // 8] >> (7 - x % 8) & 1
            row += bytes(palette[index]) + bytes((0 if transparent else 255,))
        rows.append(bytes(row))
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body
                + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b''.join(b'\0' + r for r in rows)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: icon_to_png.py ICON.ico OUT.png')
    with open(sys.argv[1], 'rb') as f:
        width, height, rows = read_icon(f.read())
    with open(sys.argv[2], 'wb') as f:
        f.write(png(width, height, rows))


if __name__ == '__main__':
    main()
