#!/usr/bin/env bash
# Runs every side-by-side comparison and prints their tables: the data file (LoadCells,
# SaveCells, memory per cell), row insertion and deletion, and painting. Builds nothing:
# it expects a build with the benchmark programs (ORVIK_BUILD_BENCH, on by default).
#   bench/run-all.sh [BUILD_DIR] [--quick]
# BUILD_DIR defaults to build/ in the repository root. --quick runs fewer repetitions.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build"
quick=()
for a in "$@"; do
  case "$a" in
    --quick) quick=(--quick) ;;
    *) build="$(cd "$a" && pwd)" ;;
  esac
done
for p in datafile/orvik_bench_datafile rows/orvik_bench_rows paint/orvik_bench_paint; do
  if [ ! -x "$build/bench/$p" ]; then
    echo "run-all: $build/bench/$p is missing; build first:" >&2
    echo "  cmake -S $root -B $build -G Ninja && cmake --build $build" >&2
    exit 1
  fi
done
# Headless unless a display is there.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

echo "== A. Data file ($build/bench-data) =="
bash "$here/datafile/run.sh" "$build" "${quick[@]}"
echo
echo "== B. Rows =="
"$build/bench/rows/orvik_bench_rows" "${quick[@]}"
echo
echo "== C. Paint =="
"$build/bench/paint/orvik_bench_paint" "${quick[@]}"
