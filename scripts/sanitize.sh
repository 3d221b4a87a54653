#!/usr/bin/env bash
# AddressSanitizer + UndefinedBehaviorSanitizer build of every test program (build-asan/)
# and the whole CTest suite under it: the pure programs, the widget programs, the tools'
# tests, the package test and the real-window test (skipped where Xvfb is missing).
# LeakSanitizer runs too; scripts/lsan.supp names the system libraries whose blocks it
# must not report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${ORVIK_JOBS:-$(nproc)}  # ORVIK_JOBS caps the parallel jobs on a shared machine
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON \
      -DORVIK_PURE_ONLY=OFF -DORVIK_BUILD_BENCH=OFF -DORVIK_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Tests with a known sanitizer finding that its owner is fixing; each line says what.
# Remove a name as soon as the fault is fixed.
known=(
)
exclude=$(IFS='|'; echo "${known[*]}")
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 1200 ${exclude:+-E "$exclude"}
