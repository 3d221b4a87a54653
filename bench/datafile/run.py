#!/usr/bin/env python3
"""Runs the data-file comparison and prints its tables (see bench/README.md).

    run.py BUILD_DIR [--sizes 100000,1000000] [--quick]
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def kv(line):
    out = {}
    for part in line.split():
        if "=" in part:
            k, v = part.split("=", 1)
            try:
                out[k] = float(v)
            except ValueError:
                out[k] = v
    return out


def run(cmd, cwd):
    env = dict(os.environ)
    if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
    p = subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True)
    if p.returncode != 0:
        sys.exit("failed: %s\n%s%s" % (" ".join(cmd), p.stdout, p.stderr))
    lines = [l for l in p.stdout.splitlines() if "=" in l]
    return kv(lines[-1])


def ms(s):
    return "%.1f ms" % (s * 1000.0)


def ratio(a, b):
    return "%.2f" % (a / b) if b > 0 else "n/a"


def table(title, header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    print("\n" + title)
    fmt = "  ".join("{:<%d}" % w for w in widths)
    print(fmt.format(*header))
    print(fmt.format(*["-" * w for w in widths]))
    for r in rows:
        print(fmt.format(*r))


def pandas_python():
    """A Python that has pandas (this one, or the system's), or None."""
    for py in [sys.executable, "/usr/bin/python3"]:
        if os.path.exists(py) and subprocess.run([py, "-c", "import pandas"], capture_output=True).returncode == 0:
            return py
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--sizes", default="100000,1000000")
    ap.add_argument("--quick", action="store_true", help="fewer repetitions")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    driver = os.path.join(build, "bench", "datafile", "orvik_bench_datafile")
    if not os.path.exists(driver):
        sys.exit("no %s: build first (cmake --build %s --target orvik_bench_datafile)" % (driver, build))
    data = os.path.join(build, "bench-data")
    sizes = [int(s) for s in a.sizes.split(",")]
    subprocess.run([sys.executable, os.path.join(HERE, "make_data.py"), data] + [str(s) for s in sizes],
                   check=True)

    pandas_py = pandas_python()
    if pandas_py is None:
        print("pandas read_csv: skipped (no Python here has pandas, and python3-pandas could not be "
              "installed; apt-get install python3-pandas adds it)", flush=True)
    load_rows, save_rows, mem_rows = [], [], []
    processors = 0
    for n in sizes:
        f = "cells_%d.csv" % n
        reps = (3 if n >= 1000000 else 7) if not a.quick else (1 if n >= 1000000 else 3)
        print("data file: %d rows (%s, %.1f MB), %d runs each ..." % (
            n, os.path.join(data, f), os.path.getsize(os.path.join(data, f)) / 1e6, reps), flush=True)
        # Each reader runs in a process of its own, so none inherits the heap another left.
        rd = run([driver, "read", f, str(reps), "ours"], data)
        r1 = run([driver, "read", f, str(reps), "ours1"], data)
        rg = run([driver, "read", f, str(reps), "getline"], data)
        rf = run([driver, "read", f, str(reps), "floor"], data)
        rd["getline_median_s"], rd["floor_median_s"] = rg["getline_median_s"], rf["floor_median_s"]
        rd["lines"] = rf["lines"]
        sv = run([driver, "save", f, str(reps)], data)
        py = run([sys.executable, os.path.join(HERE, "csv_baseline.py"), f, str(reps), f + ".py_out"], data)
        pd = (run([pandas_py, os.path.join(HERE, "pandas_baseline.py"), f, str(reps)], data)
              if pandas_py else None)
        if pd is not None and int(pd["rows"]) != n:
            sys.exit("row counts differ: ours %d, pandas %d" % (n, pd["rows"]))
        mo = run([driver, "mem-ours", f], data)
        mq = run([driver, "mem-qtw", f], data)
        if int(rd["ours_rows"]) != n or int(rd["lines"]) != n or int(py["rows"]) != n:
            sys.exit("row counts differ: ours %d, lines %d, python %d" % (rd["ours_rows"], rd["lines"], py["rows"]))
        ours, pyr, gl, fl = rd["ours_median_s"], py["read_median_s"], rd["getline_median_s"], rd["floor_median_s"]
        one = r1["ours_median_s"]
        processors = int(rd.get("processors", 0))
        pdr = pd["read_median_s"] if pd is not None else None
        load_rows.append(["%d" % n, ms(ours), ms(one), ms(pyr), ms(pdr) if pdr else "skipped", ms(gl),
                          ms(fl), ratio(pyr, ours), ratio(pdr, ours) if pdr else "n/a", ratio(gl, ours),
                          ratio(ours, fl), ratio(one, fl), ratio(one, ours)])
        sa, pw, ow = sv["save_median_s"], py["write_median_s"], sv["onewrite_median_s"]
        osy = sv["onewrite_sync_median_s"]
        save_rows.append(["%d" % n, ms(sa), ms(pw), ms(ow), ms(osy), ratio(pw, sa), ratio(sa, ow),
                          ratio(sa, osy), "yes" if int(sv["same_bytes"]) else "NO"])
        mem_rows.append(["%d" % n, "%.1f" % mo["per_cell"], "%.1f" % mq["per_cell"],
                         "%.0f MB" % (mo["growth_bytes"] / 1e6), "%.0f MB" % (mq["growth_bytes"] / 1e6),
                         ratio(mo["per_cell"], mq["per_cell"])])

    table("LoadCells on up to %d processors (medians; goals: python/ours >= 10, getline/ours >= 5 "
          "(>= 4 on 2 processors), ours/floor <= 2, one thread/floor <= 4)" % processors,
          ["rows", "ours LoadCells", "ours, one thread", "python csv.reader", "pandas read_csv",
           "getline+split", "floor read+memchr", "python/ours", "pandas/ours", "getline/ours",
           "ours/floor", "one thread/floor", "one thread/ours"],
          load_rows)
    table("SaveCells (medians; goal: ours/one-write <= 1.5 before the sync; SaveCells syncs the file "
          "to disk, so one fwrite+fsync is shown too; on a memory file system the sync costs nothing)",
          ["rows", "ours SaveCells", "python csv.writer", "one fwrite", "one fwrite+fsync",
           "python/ours", "ours/one-write", "ours/(one-write+fsync)", "same bytes"], save_rows)
    table("Memory after loading, bytes per cell (resident growth / cells; goal: ours/QTableWidget <= 0.2)",
          ["rows", "ours", "QTableWidget", "ours total", "QTableWidget total", "ours/QTableWidget"], mem_rows)


if __name__ == "__main__":
    main()
