#!/usr/bin/env python3
"""Writes the data files that the data-file comparison reads.

    make_data.py OUT_DIR ROWS [ROWS ...]

For each ROWS it writes OUT_DIR/cells_ROWS.csv: ROWS lines of 10 fields, CR LF line ends,
with words, integers, decimals, dates, quoted fields holding commas, and in column 4 of
every 20th line a picture reference "{path}caption". Almost all references name files that
do not exist (pics/missing_N.png: the loader looks them up and skips them); one line in
every 10,000 names pic.png, a real 16 x 16 PNG written next to the data files. Picture
paths are relative, so a loader must run with OUT_DIR as its current directory.
Files that already exist with the right size stamp are kept.
"""
import os
import random
import struct
import sys
import zlib

WORDS = ("alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike "
         "november oscar papa quebec romeo sierra tango uniform victor whiskey xray yankee "
         "zulu north south east west harbour meadow granite copper linen amber").split()
LAST = ("Smith Jones Berg Novak Rossi Silva Dubois Kowalski Jensen Horvat Moreau Lindqvist "
        "Costa Virtanen Schulz Petrov").split()
FIRST = "Anna Ben Clara David Eva Felix Greta Hugo Ida Jonas Karin Leo Mia Nils Olga Paul".split()


def write_png(path, size=16):
    """A small opaque RGB PNG: a diagonal gradient."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # filter type: none
        for x in range(size):
            raw += bytes((x * 255 // (size - 1), y * 255 // (size - 1), 128))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def line(rnd, i):
    w = rnd.choice
    if i % 20 == 7:
        if i % 10000 == 7:
            pic = "{pic.png}" + w(WORDS)
        else:
            pic = "{pics/missing_%d.png}%s" % (i, w(WORDS))
    else:
        pic = w(WORDS) + " " + w(WORDS)
    fields = [
        str(i),
        w(WORDS),
        '"%s, %s"' % (w(LAST), w(FIRST)),
        "%d.%02d" % (rnd.randrange(100000), rnd.randrange(100)),
        pic,
        "20%02d-%02d-%02d" % (rnd.randrange(30), rnd.randrange(1, 13), rnd.randrange(1, 29)),
        " ".join(w(WORDS) for _ in range(rnd.randrange(2, 5))),
        str(rnd.randrange(-50000, 50000)),
        '"%d,%d kg"' % (rnd.randrange(1000), rnd.randrange(10)),
        w(("yes", "no", "open", "closed")),
    ]
    return ",".join(fields)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_data.py OUT_DIR ROWS [ROWS ...]")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    png = os.path.join(out, "pic.png")
    if not os.path.exists(png):
        write_png(png)
    for rows in map(int, sys.argv[2:]):
        path = os.path.join(out, "cells_%d.csv" % rows)
        stamp = path + ".rows"
        if os.path.exists(path) and os.path.exists(stamp):
            with open(stamp) as f:
                if f.read().strip() == str(rows):
                    continue
        rnd = random.Random(rows)
        with open(path, "w", newline="") as f:
            chunk = []
            for i in range(rows):
                chunk.append(line(rnd, i))
                if len(chunk) == 10000:
                    f.write("\r\n".join(chunk) + "\r\n")
                    chunk = []
            if chunk:
                f.write("\r\n".join(chunk) + "\r\n")
        with open(stamp, "w") as f:
            f.write(str(rows))


if __name__ == "__main__":
    main()
