#!/usr/bin/env bash
# window_designer_test.sh DESIGNER ORVIK_FORM LAYOUT WORKDIR
#
# Starts Xvfb on a free display and runs the designer on an empty text form, driven
# through the X server with xdotool (real clicks and key presses):
#   1. a click on the palette's grid button and one on the form drop a grid; a double
#      click on it opens the Columns editor; Escape closes it: the designer is still
#      running and a save keeps no column;
#   2. a click on the inspector's ellipsis button opens the editor again; Alt+N adds a
#      column, its title is typed, a click on OK (where the dialog's layout LAYOUT puts
#      the button) applies it; File > Save writes the form: orvik-form check reads it
#      with the grid, and the column's title is in it.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
designer=$1 formtool=$2 layout=$3 work=$4

source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb.sh"
fail() {
  echo "FAILED: $*"
  [ -f "$work/designer.out" ] && { echo "--- designer output:"; cat "$work/designer.out"; }
  [ -f "$work/designer.err" ] && { echo "--- designer errors:"; cat "$work/designer.err"; }
  exit 1
}
require_x_tools

mkdir -p "$work"
rm -f "$work"/designer.out "$work"/designer.err "$work"/*.frm
xvfb_pid="" designer_pid=""
cleanup() {
  [ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null && wait "$designer_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$work"
# The designer's settings (its recent files) live in the test's folder.
export XDG_CONFIG_HOME="$work/config"

form="$work/blank.frm"
cat >"$form" <<'FORM'
object Blank: TForm
  Left = 420
  Top = 120
  Caption = 'Blank'
  ClientWidth = 480
  ClientHeight = 360
end
FORM

"$designer" "$form" --print-geometry >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!
for _ in $(seq 100); do
  grep -q "^file-menu " "$work/designer.out" 2>/dev/null && break
  kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended before showing its windows"
  sleep 0.1
done
point() { awk -v n="$1" '$1 == n { print $2, $3 }' "$work/designer.out"; }
read -r palette_x palette_y <<<"$(point palette)"
read -r form_x form_y <<<"$(point form)"
read -r ellipsis_x ellipsis_y <<<"$(point ellipsis)"
read -r menu_x menu_y <<<"$(point file-menu)"
read -r tabs_x tabs_y <<<"$(point palette-tabs)"
grid_page=$(awk '$1 == "component" && $2 == "TOrvikGrid" { print $3 }' "$work/designer.out")
[ -n "${menu_y:-}" ] && [ -n "$grid_page" ] || fail "the designer printed no geometry"

alive() { kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended: $1"; }

# Where the layout puts a control of the dialog's frame: "LEFT TOP WIDTH HEIGHT".
control_box() {
  awk -v name="$1" '
    $0 ~ "^  object " name ":" { inside = 1; next }
    inside && /^  end/ { exit }
    inside && $1 == "Left" { l = $3 } inside && $1 == "Top" { t = $3 }
    inside && $1 == "Width" { w = $3 } inside && $1 == "Height" { h = $3 }
    END { if (l != "" && t != "") print l, t, w, h }' "$layout"
}
read -r ok_left ok_top ok_width ok_height <<<"$(control_box OkButton)"
[ -n "${ok_height:-}" ] || fail "no OkButton in the dialog's layout $layout"

wait_dialog() {
  dialog=""
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name "Columns property editor - OrvikGrid1" 2>/dev/null | tail -1)
    [ -n "$dialog" ] && break
    alive "before showing the column editor"
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "no window 'Columns property editor - OrvikGrid1' appeared ($1)"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  dialog_x=$X dialog_y=$Y
  # A click on the frame of the column list gives the dialog the keyboard.
  xdotool mousemove $((dialog_x + 90)) $((dialog_y + 4)) click 1
  sleep 0.3
}
wait_closed() {
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name "Columns property editor - OrvikGrid1" 2>/dev/null)" ] && return
    sleep 0.1
  done
  fail "$1"
}
save() {
  local before
  before=$(stat -c %Y.%s "$form" 2>/dev/null; cksum <"$form")
  xdotool mousemove "$menu_x" "$menu_y" click 1
  sleep 0.4
  xdotool key --clearmodifiers s
  for _ in $(seq 50); do
    [ "$(stat -c %Y.%s "$form" 2>/dev/null; cksum <"$form")" != "$before" ] && return
    sleep 0.1
  done
  fail "File > Save did not write the form"
}

# 1. Drop a grid, open its Columns editor with a double click, Escape. The grid's button
# is on its package's page, which the mouse wheel over the palette's tabs turns to.
xdotool mousemove "$tabs_x" "$tabs_y"
for _ in $(seq "$grid_page"); do xdotool click 5; sleep 0.1; done
xdotool mousemove "$palette_x" "$palette_y" click 1
sleep 0.3
xdotool mousemove $((form_x + 20)) $((form_y + 20)) click 1
sleep 0.5
alive "after the drop"
xdotool mousemove $((form_x + 60)) $((form_y + 60)) click --repeat 2 --delay 80 1
wait_dialog "double click on the grid"
xdotool key --clearmodifiers Escape
wait_closed "Escape did not close the column editor"
alive "after Escape in the column editor"
save
grep -q "object OrvikGrid1: TOrvikGrid" "$form" || fail "the dropped grid is not in the saved form"
grep -q "Columns.Columns = ()" "$form" || fail "a cancelled editor left a column in the form"
echo "cancel: the designer runs on, the grid has no column"

# 2. The ellipsis button, a new column titled from the keyboard, OK, File > Save.
xdotool mousemove "$ellipsis_x" "$ellipsis_y" click 1
wait_dialog "click on the ellipsis button"
xdotool key --clearmodifiers alt+n
sleep 0.3
xdotool type --delay 30 "Total"
sleep 0.3
xdotool mousemove $((dialog_x + ok_left + ok_width / 2)) $((dialog_y + ok_top + ok_height / 2)) click 1
wait_closed "OK did not close the column editor"
alive "after OK in the column editor"
save
"$formtool" check "$form" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "orvik-form check cannot read the saved form"; }
grep -q "OrvikGrid1: TOrvikGrid" "$work/check.txt" || fail "orvik-form check finds no grid"
grep -q "'Total'" "$form" || fail "the typed title is not in the saved form"
head -c 6 "$form" | grep -q "^object" || fail "the saved form is no longer a text form"
echo "PASSED: a grid dropped, its column added through the ellipsis and saved, on $DISPLAY"
