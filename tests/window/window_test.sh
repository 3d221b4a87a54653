#!/usr/bin/env bash
# window_test.sh DEMO GRAB WORKDIR
#
# Starts Xvfb on a free display, shows the demo window on it, clicks the "Active" check
# box of grid row 3 with xdotool (a real X button press and release), and reads the screen
# back with GRAB: the cell must go from the unchecked to the checked image and the status
# line must report the click; a second click must bring both back (and open no editor on
# the current cell), and Space must check it again as a click does. The Rows menu's short
# cuts then insert and delete a row. Ctrl+Q (File > Exit) then asks whether to save the
# changed rows: Escape keeps the window open, and No (Alt+N) closes it. Exits 77
# (skipped) when Xvfb or xdotool is missing.
set -u
demo=$1 grab=$2 work=$3
col=5 row=3

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
fail() {
  echo "FAILED: $*"
  [ -f "$work/demo.out" ] && { echo "--- demo output:"; cat "$work/demo.out"; }
  [ -f "$work/demo.err" ] && { echo "--- demo errors:"; cat "$work/demo.err"; }
  exit 1
}
require_x_tools

mkdir -p "$work"
rm -f "$work"/demo.out "$work"/demo.err "$work"/*.png
xvfb_pid="" demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null && wait "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$work"

ORVIK_DEMO_STATUS_TO_STDOUT=1 "$demo" --print-cell-geometry "$col,$row" >"$work/demo.out" 2>"$work/demo.err" &
demo_pid=$!

# "cell COL ROW LEFT TOP WIDTH HEIGHT" in screen coordinates, once the window shows.
geometry=""
for _ in $(seq 100); do
  geometry=$(grep -m1 '^cell ' "$work/demo.out" 2>/dev/null)
  [ -n "$geometry" ] && break
  kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended before showing its window"
  sleep 0.1
done
[ -n "$geometry" ] || fail "the demo printed no cell geometry"
read -r _ _ _ x y w h <<<"$geometry"
echo "check-box cell ($col, $row) on screen: x=$x y=$y w=$w h=$h"
[ "$w" -gt 13 ] && [ "$h" -gt 13 ] || fail "cell too small or not visible: $geometry"

# The strip of the cell that holds the check-box image (2 pixels in from the cell's left
# edge, 13 wide), kept clear of the cell's edges, where the focus frame is drawn.
bx=$((x + 2)) by=$((y + 2)) bw=16 bh=$((h - 4))
black() { "$grab" "$bx" "$by" "$bw" "$bh" "$@" | awk '/^black /{print $2}'; }
# Waits until the cell's count of black pixels satisfies the test in $1 (e.g. "-ge 20").
wait_black() {
  local n=""
  for _ in $(seq 50); do
    n=$(black)
    [ -n "$n" ] && [ "$n" $1 ] && { echo "$n"; return 0; }
    sleep 0.1
  done
  echo "${n:-none}"; return 1
}
wait_status() {
  for _ in $(seq 50); do
    grep -qxF "status: $1" "$work/demo.out" && return 0
    sleep 0.1
  done
  return 1
}
# Waits until the status line has shown the text in $1 at least $2 times.
wait_status_count() {
  for _ in $(seq 50); do
    [ "$(grep -cxF "status: $1" "$work/demo.out")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# The unchecked standard box: its black inner upper-left edge, no mark.
before=$(wait_black "-ge 10") || fail "no unchecked check box on screen in the cell (black pixels: $before)"
black "$work/unchecked.png" >/dev/null
echo "unchecked: $before black pixels"

# The X server handles the motion before the button (one connection, in order); no
# --sync, which waits for a motion that never comes when the pointer is already there.
click() { xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1; }

click
wait_status "Row $row, Active: checked" || fail "the status line did not report the check"
after=$(wait_black "-ge $((before + 8))") || fail "the cell did not show the checked image (black pixels: $before before, $after after)"
black "$work/checked.png" >/dev/null
echo "checked: $after black pixels; status line: Row $row, Active: checked"

click
wait_status "Row $row, Active: unchecked" || fail "the status line did not report the second click"
again=$(wait_black "-eq $before") || fail "the second click did not bring the unchecked image back (black pixels: $again, expected $before)"
echo "unchecked again: $again black pixels"

# Space on the current cell, the clicked check box, toggles it as a click does.
xdotool key --clearmodifiers space
wait_status_count "Row $row, Active: checked" 2 || fail "Space did not report a check in the status line"
spaced=$(wait_black "-ge $((before + 8))") || fail "Space did not show the checked image (black pixels: $spaced)"
echo "space: checked again, $spaced black pixels"

# Rows > Insert row and Rows > Delete row through their short cuts, on the current row (the
# clicked one).
xdotool key --clearmodifiers ctrl+Insert
wait_status "Inserted row $row" || fail "Ctrl+Insert (Rows > Insert row) did not insert row $row"
xdotool key --clearmodifiers ctrl+Delete
wait_status "Deleted row $row" || fail "Ctrl+Delete (Rows > Delete row) did not delete row $row"
echo "menu commands: inserted and deleted row $row"

# The whole screen, kept for a look when something fails.
"$grab" 0 0 1280 800 "$work/screen.png" >/dev/null || fail "the screen could not be read back"

# File > Exit through its short cut, with rows inserted and deleted since the load: the
# demo asks before the changes are lost. Escape (Cancel) keeps it running.
ask_to_save() {
  question=""
  for _ in $(seq 50); do
    question=$(xdotool search --onlyvisible --name "^Confirm$" 2>/dev/null | tail -1)
    [ -n "$question" ] && break
    sleep 0.1
  done
  [ -n "$question" ]
}
xdotool key --clearmodifiers ctrl+q
ask_to_save || fail "Ctrl+Q with unsaved rows did not ask whether to save them"
xdotool key --clearmodifiers Escape
sleep 0.5
kill -0 "$demo_pid" 2>/dev/null || fail "Cancel in the question closed the demo"
echo "quit with unsaved rows: asked, Cancel kept the window"
# No window manager hands the keyboard back once the box has gone: the demo's window
# takes it again.
main_window=$(xdotool search --onlyvisible --name "^OrvikGrid demo$" 2>/dev/null | tail -1)
[ -n "$main_window" ] || fail "the demo's window is gone"
xdotool windowfocus --sync "$main_window"
sleep 0.2
# No quits without saving; the program ends normally.
xdotool key --clearmodifiers ctrl+q
ask_to_save || fail "the second Ctrl+Q did not ask again"
xdotool key --clearmodifiers alt+n
for _ in $(seq 50); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
  fail "Ctrl+Q (File > Exit) did not close the demo"
fi
wait "$demo_pid"; rc=$?; demo_pid=""
[ "$rc" -eq 0 ] || fail "the demo exited with $rc"
echo "PASSED: real-window check-box click on $DISPLAY"
