#!/usr/bin/env bash
# Builds incrementally in build/ and opens the designer with the demo form: its windows
# when there is a display, otherwise a PNG painted headless into build/designer.png.
# With --demo first it runs the demo itself instead (build/demo.png headless); the other
# arguments go to the program (--render FILE.png paints into FILE.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ "${1:-}" = "--demo" ]; then
  shift
  cmake --build build -j 4 --target demo
  if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/apps/demo/demo "$@"
  fi
  build/apps/demo/demo --render build/demo.png
  echo "No display: the demo window was painted into $PWD/build/demo.png"
  exit 0
fi
# The designer with the demo form.
cmake --build build -j 4 --target designer
if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/apps/designer/designer apps/demo/MainForm.frm "$@"
fi
build/apps/designer/designer apps/demo/MainForm.frm --render build/designer.png
echo "No display: the designer with the demo form was painted into $PWD/build/designer.png"
