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
# pandas' read_csv is a peer too: Debian's python3-pandas is installed when no Python here
# has it, where apt-get can run (as root, or through sudo without a password); otherwise
# run.py leaves it out with a message.
has_pandas() {
  for py in python3 /usr/bin/python3; do
    command -v "$py" >/dev/null 2>&1 && "$py" -c 'import pandas' >/dev/null 2>&1 && return 0
  done
  return 1
}
if ! has_pandas && command -v apt-get >/dev/null 2>&1; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo=(sudo -n); else sudo=(false); fi
  fi
  if [ "${sudo[0]:-}" != false ]; then
    echo "run.sh: installing python3-pandas for the pandas peer ..." >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      python3-pandas >/dev/null 2>&1 ||
      { "${sudo[@]}" apt-get update -qq >/dev/null 2>&1 &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
          python3-pandas >/dev/null 2>&1; } ||
      echo "run.sh: python3-pandas could not be installed" >&2
  fi
fi
exec python3 "$here/run.py" "$build" "$@"
