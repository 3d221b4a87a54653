#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run OrvikGrid.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  clang-format      # the layout check of scripts/check-format.sh
  fonts-dejavu-core
  qt6-qpa-plugins   # Qt's X11 window platform: the demo window, the real-window test
  xvfb xauth x11-utils xdotool
  python3
  doxygen           # the API reference (the docs target)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
