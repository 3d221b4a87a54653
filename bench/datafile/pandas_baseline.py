#!/usr/bin/env python3
"""pandas' read_csv on a data file, as a peer of the grid's loader.

    pandas_baseline.py FILE REPS

Times, with time.perf_counter, REPS runs of pandas.read_csv(FILE) with the C engine, no
title line and every column as text (dtype=str, no missing-value conversion), and prints
one line "read_median_s=... rows=N".
"""
import statistics
import sys
import time

import pandas


def main():
    path, reps = sys.argv[1], int(sys.argv[2])
    reads = []
    rows = 0
    for _ in range(reps):
        t0 = time.perf_counter()
        frame = pandas.read_csv(path, header=None, dtype=str, keep_default_na=False,
                                engine="c")
        reads.append(time.perf_counter() - t0)
        rows = len(frame)
        del frame
    print("read_median_s=%.6f rows=%d" % (statistics.median(reads), rows))


if __name__ == "__main__":
    main()
