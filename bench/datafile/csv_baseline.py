#!/usr/bin/env python3
"""Python's csv module on a data file, as the peer of the grid's loader and saver.

    csv_baseline.py FILE REPS OUT_FILE

Times, with time.perf_counter, REPS runs of
  read:  open FILE and list(csv.reader(f)) (default dialect): every row as a list of strings;
  write: open OUT_FILE and csv.writer(f).writerows(rows) (default dialect) with those rows;
and prints one line "read_median_s=... write_median_s=... rows=N".
"""
import csv
import statistics
import sys
import time


def main():
    path, reps, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    reads, writes = [], []
    rows = None
    for _ in range(reps):
        rows = None
        t0 = time.perf_counter()
        with open(path, newline="") as f:
            rows = list(csv.reader(f))
        reads.append(time.perf_counter() - t0)
        t0 = time.perf_counter()
        with open(out, "w", newline="") as f:
            csv.writer(f).writerows(rows)
        writes.append(time.perf_counter() - t0)
    print("read_median_s=%.6f write_median_s=%.6f rows=%d"
          % (statistics.median(reads), statistics.median(writes), len(rows)))


if __name__ == "__main__":
    main()
