#!/usr/bin/env bash
# The data-file comparison: LoadCells and SaveCells against Python's csv module, a
# getline-and-split reader, the read+memchr floor and one fwrite; memory per cell against
# a QTableWidget. Expects a build (default: build/ in the repository root).
#   bench/datafile/run.sh [BUILD_DIR] [--quick] [--sizes 100000,1000000]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build="$1"; shift; fi
exec python3 "$here/run.py" "$build" "$@"
