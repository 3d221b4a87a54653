#!/usr/bin/env bash
# Builds everything incrementally in build/ and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${ORVIK_JOBS:-$(nproc)}  # ORVIK_JOBS caps the parallel jobs on a shared machine
# Warnings are errors in the project's own builds (ORVIK_WERROR), also in a build folder
# that was configured without it.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_WERROR=ON
elif ! grep -q '^ORVIK_WERROR:BOOL=ON$' build/CMakeCache.txt; then
  cmake -B build -DORVIK_WERROR=ON >/dev/null
fi
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
# Every C++ file is laid out as .clang-format says (bash scripts/check-format.sh --fix).
bash scripts/check-format.sh
