#!/usr/bin/env bash
# Builds the demo incrementally in build/ and runs it: its window when there is a display,
# otherwise a PNG of the window painted headless into build/demo.png.
# Arguments are passed to the demo (demo --render FILE.png paints into FILE.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$(nproc)" --target demo
if [ $# -gt 0 ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/apps/demo/demo "$@"
fi
build/apps/demo/demo --render build/demo.png
echo "No display: the demo window was painted into $PWD/build/demo.png"
