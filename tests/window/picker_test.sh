#!/usr/bin/env bash
# picker_test.sh GALLERY GRAB WORKDIR
#
# Starts Xvfb on a free display and shows the gallery on it. Opens the title colour
# picker's drop-down with a real click on its button (xdotool: an X button press and
# release), picks red as the foreground colour with a left click on its swatch and blue
# as the background colour with a right click on another, and checks both through the
# status line (the gallery's --status-file) and through the screen read back with GRAB:
# the sample shows a red "A" on blue. A click on the name strip closes the drop-down.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
gallery=$1 grab=$2 work=$3

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
fail() {
  echo "FAILED: $*"
  for f in gallery.out gallery.err status.txt; do
    [ -f "$work/$f" ] && { echo "--- $f:"; cat "$work/$f"; }
  done
  exit 1
}
require_x_tools

mkdir -p "$work"
rm -f "$work"/gallery.out "$work"/gallery.err "$work"/status.txt "$work"/*.png
xvfb_pid="" gallery_pid=""
cleanup() {
  [ -n "$gallery_pid" ] && kill "$gallery_pid" 2>/dev/null && wait "$gallery_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$work"

"$gallery" --print-geometry --status-file "$work/status.txt" >"$work/gallery.out" 2>"$work/gallery.err" &
gallery_pid=$!

# "pick NAME LEFT TOP WIDTH HEIGHT" in screen coordinates, once the window shows.
geometry=""
for _ in $(seq 100); do
  geometry=$(grep -m1 '^pick TitlePick ' "$work/gallery.out" 2>/dev/null)
  [ -n "$geometry" ] && break
  kill -0 "$gallery_pid" 2>/dev/null || fail "the gallery ended before showing its window"
  sleep 0.1
done
[ -n "$geometry" ] || fail "the gallery printed no picker geometry"
read -r _ _ x y w h <<<"$geometry"
echo "title picker on screen: x=$x y=$y w=$w h=$h"
[ "$w" -eq 50 ] && [ "$h" -eq 25 ] || fail "the picker is not 50 x 25: $geometry"

# The picker: the sample in its left half, the button in its right half. The drop-down
# (104 x 136) opens at the button's bottom-left corner; its swatches are 16-pixel cells,
# six to a row, 2 pixels in from its edges: clRed is colour 9 (column 3, row 1) and
# clBlue colour 12 (column 0, row 2).
dx=$((x + 25)) dy=$((y + h))
swatch() { echo $((dx + 2 + $1 * 16 + 8)) $((dy + 2 + $2 * 16 + 8)); }
# Pixels of colour $5 in the rectangle ($1, $2, $3, $4) on screen.
count() { "$grab" "$1" "$2" "$3" "$4" "$5" | awk -v c="$5" '$1 == "colour" && $2 == c {print $3}'; }
# Waits until the count of colour $5 in the rectangle satisfies the test in $6.
wait_count() {
  local n=""
  for _ in $(seq 50); do
    n=$(count "$1" "$2" "$3" "$4" "$5")
    [ -n "$n" ] && [ "$n" $6 ] && { echo "$n"; return 0; }
    sleep 0.1
  done
  echo "${n:-none}"; return 1
}
wait_status() {
  for _ in $(seq 50); do
    grep -qxF "$1" "$work/status.txt" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
# The X server handles the motion before the button (one connection, in order).
click() { xdotool mousemove "$1" "$2" click "$3"; }

# The drop-down is closed: no red on screen where it opens (nothing else there is red).
closed=$(count "$dx" "$dy" 104 136 FF0000)
[ "$closed" = 0 ] || fail "red pixels where the drop-down opens before it was opened: $closed"

click $((x + 37)) $((y + 12)) 1
# Its red swatch: 12 x 12 inside the swatch's frame.
red=$(wait_count "$dx" "$dy" 104 136 FF0000 "-ge 144") \
  || fail "the drop-down did not open below the button (red pixels there: $red)"
"$grab" "$dx" "$dy" 104 136 "$work/dropdown.png" >/dev/null
echo "drop-down open at $dx,$dy ($red red pixels)"

read -r rx ry <<<"$(swatch 3 1)"
click "$rx" "$ry" 1
wait_status "TitlePick.Change: clRed on clBtnFace" \
  || fail "the status line did not report red as the foreground colour"
read -r bx by <<<"$(swatch 0 2)"
click "$bx" "$by" 3
wait_status "TitlePick.Change: clRed on clBlue" \
  || fail "the status line did not report blue as the background colour"
echo "status line: TitlePick.Change: clRed on clBlue"

# The sample: blue inside its bevels, around a red "A".
blue=$(wait_count "$x" "$y" 25 25 0000FF "-ge 250") \
  || fail "the sample is not blue (blue pixels: $blue)"
letter=$(wait_count "$x" "$y" 25 25 FF0000 "-ge 10") \
  || fail "the sample shows no red letter (red pixels: $letter)"
"$grab" "$x" "$y" 25 25 "$work/sample.png" >/dev/null
echo "sample: $blue blue pixels, $letter red pixels"

# A click on the name strip (the drop-down's bottom 16 pixels inside its frame) closes it.
click $((dx + 52)) $((dy + 136 - 10)) 1
gone=$(wait_count "$dx" "$dy" 104 136 FF0000 "-eq 0") \
  || fail "a click on the name strip did not close the drop-down (red pixels: $gone)"
echo "drop-down closed by the name strip"

"$grab" 0 0 1280 800 "$work/screen.png" >/dev/null || fail "the screen could not be read back"
kill -0 "$gallery_pid" 2>/dev/null || fail "the gallery ended during the test"
echo "PASSED: real-window colour pick on $DISPLAY"
