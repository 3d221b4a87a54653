#!/usr/bin/env bash
# window_dialog_test.sh DESIGNER ORVIK_FORM ORVIK_RENDER WINDOW_GRAB IMAGE_COMPARE LAYOUT WORKDIR
#
# Builds a small dialog in the designer from an empty form on an Xvfb display, with real
# clicks and key presses only (xdotool):
#   1. a label, an edit, OK and Cancel buttons and a grid dropped from the palette (the
#      snap grid puts them on its lines); the captions typed into the inspector's value
#      line, the label's FocusControl set to the edit;
#   2. the grid's Columns editor (a double click on the grid) adds two titled columns;
#      the grid is dragged elsewhere; Ctrl+Z twice takes back the move and the editor's
#      commit, Ctrl+Shift+Z and Ctrl+Y bring both back (each state saved with Ctrl+S and
#      checked in the file);
#   3. Ctrl+C on the OK button and Ctrl+V on the form paste a copy named Button3, beside
#      the original; orvik-form check reads the saved form; the arrow keys (with Ctrl and
#      Shift) move and size the copy;
#   4. Ctrl+N, then File > Recent > 1 opens the saved form again; its window's client
#      area read from the screen and the form painted by orvik-render --form agree
#      pixel for pixel (but for the grid's dots).
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
designer=$1 formtool=$2 render=$3 grab=$4 compare=$5 layout=$6 work=$7

source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb.sh"
fail() {
  echo "FAILED: $*"
  [ -f "$work/designer.err" ] && { echo "--- designer errors:"; cat "$work/designer.err"; }
  [ -f "$form" ] && { echo "--- the form file:"; cat "$form"; }
  exit 1
}
require_x_tools

mkdir -p "$work"
rm -rf "$work"/designer.out "$work"/designer.err "$work"/*.frm "$work"/*.png "$work/config"
form="$work/dialog.frm"
xvfb_pid="" designer_pid=""
cleanup() {
  [ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null && wait "$designer_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$work"
# The designer's settings (the recent files) live in the test's folder; the grid is the
# default one, 8 pixels, on.
export XDG_CONFIG_HOME="$work/config"

cat >"$form" <<'FORM'
object Dialog: TForm
  Left = 420
  Top = 120
  Caption = 'Dialog'
  ClientWidth = 400
  ClientHeight = 300
end
FORM

"$designer" "$form" --print-geometry >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!
for _ in $(seq 100); do
  grep -q "^tree " "$work/designer.out" 2>/dev/null && break
  kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended before showing its windows"
  sleep 0.1
done
point() { awk -v n="$1" '$1 == n { print $2, $3 }' "$work/designer.out"; }
component() { awk -v c="$1" '$1 == "component" && $2 == c { print $3, $4, $5 }' "$work/designer.out"; }
read -r form_x form_y <<<"$(point form)"
read -r menu_x menu_y <<<"$(point file-menu)"
read -r tabs_x tabs_y <<<"$(point palette-tabs)"
read -r filter_x filter_y <<<"$(point filter)"
read -r value_x row_y <<<"$(point value)"
[ -n "${row_y:-}" ] || fail "the designer printed no geometry"
alive() { kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended: $1"; }

page=0
press() {
  local target x y
  read -r target x y <<<"$(component "$1")"
  [ -n "${y:-}" ] || fail "no palette button for $1"
  xdotool mousemove "$tabs_x" "$tabs_y"
  while [ "$page" -lt "$target" ]; do xdotool click 5; page=$((page + 1)); sleep 0.1; done
  while [ "$page" -gt "$target" ]; do xdotool click 4; page=$((page - 1)); sleep 0.1; done
  sleep 0.2
  xdotool mousemove "$x" "$y" click 1
  sleep 0.3
}
click_form() {
  xdotool mousemove $((form_x + $1)) $((form_y + $2)) click 1
  sleep 0.4
  alive "after a click on the form at $1,$2"
}
# Sets property $1 of the selected component to $2: the inspector's filter leaves its row
# first, a click on the row's value opens it for typing, Enter sets it.
set_property() {
  xdotool mousemove "$filter_x" "$filter_y" click 1
  sleep 0.2
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
  sleep 0.4
  xdotool mousemove $((value_x + 30)) "$row_y" click 1
  sleep 0.3
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key --clearmodifiers Return
  sleep 0.4
  alive "after setting $1"
}
key_in_form() {  # keys pressed with the designed form active: a click on its empty corner first
  xdotool mousemove $((form_x + 392)) $((form_y + 4)) click 1
  sleep 0.3
  xdotool key --clearmodifiers "$@"
  sleep 0.6
  alive "after $*"
}
key_here() {  # keys pressed in the form as it is: the selection stays
  xdotool key --clearmodifiers "$@"
  sleep 0.6
  alive "after $*"
}
saved_state() {  # Ctrl+S in the form; waits for the file to change
  local before
  before=$(cksum <"$form")
  key_in_form ctrl+s
  for _ in $(seq 50); do
    [ "$(cksum <"$form")" != "$before" ] && return
    sleep 0.1
  done
  fail "Ctrl+S did not write the form ($1)"
}
# The value of property $2 of object $1 in the saved form.
prop() {
  awk -v name="$1" -v p="$2" '
    $1 == "object" && $2 == name ":" { inside = 1; depth = 0; next }
    inside && $1 == "object" { depth++ } inside && $1 == "end" { if (depth-- == 0) exit }
    inside && depth == 0 && $1 == p { print $3; exit }' "$form"
}
expect() { [ "$(prop "$1" "$2")" = "$3" ] || fail "$1.$2 is '$(prop "$1" "$2")', not $3 ($4)"; }

# 1. The controls, their captions and the label's focus control.
press TLabel
click_form 17 18                   # snaps to 16, 16
set_property Caption "&Name:"
press TEdit
click_form 99 13                   # snaps to 96, 16
press TButton
click_form 230 258                 # snaps to 232, 256
set_property Caption "OK"
press TButton
click_form 318 254                 # snaps to 320, 256
set_property Caption "Cancel"
click_form 20 22                   # selects the label again
set_property FocusControl "Edit1"
press TOrvikGrid
click_form 14 57                   # snaps to 16, 56
saved_state "the controls"
for c in "Label1: TLabel" "Edit1: TEdit" "Button1: TButton" "Button2: TButton" "OrvikGrid1: TOrvikGrid"; do
  grep -q "object $c" "$form" || fail "the saved form has no $c"
done
expect Label1 Left 16 "dropped on the grid"
expect Label1 Top 16 "dropped on the grid"
expect Edit1 Left 96 "dropped on the grid"
expect Button2 Left 320 "dropped on the grid"
expect Label1 Caption "'&Name:'" "typed in the inspector"
expect Label1 FocusControl Edit1 "typed in the inspector"
expect Button1 Caption "'OK'" "typed in the inspector"
expect Button2 Caption "'Cancel'" "typed in the inspector"
expect OrvikGrid1 Top 56 "dropped on the grid"
echo "1: controls dropped on the grid, captions and the focus control set"

# 2. Two titled columns through the Columns editor, a move, undo and redo of both.
read -r ok_left ok_top ok_width ok_height <<<"$(awk -v name=OkButton '
    $0 ~ "^  object " name ":" { inside = 1; next }
    inside && /^  end/ { exit }
    inside && $1 == "Left" { l = $3 } inside && $1 == "Top" { t = $3 }
    inside && $1 == "Width" { w = $3 } inside && $1 == "Height" { h = $3 }
    END { if (l != "" && t != "") print l, t, w, h }' "$layout")"
[ -n "${ok_height:-}" ] || fail "no OkButton in the dialog's layout $layout"
xdotool mousemove $((form_x + 60)) $((form_y + 100)) click --repeat 2 --delay 80 1
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --name "Columns property editor - OrvikGrid1" 2>/dev/null | tail -1)
  [ -n "$dialog" ] && break
  alive "before the column editor showed"
  sleep 0.1
done
[ -n "$dialog" ] || fail "a double click on the grid opened no column editor"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
dialog_x=$X dialog_y=$Y
xdotool mousemove $((dialog_x + 90)) $((dialog_y + 4)) click 1
sleep 0.3
xdotool key --clearmodifiers alt+n
sleep 0.3
xdotool type --delay 30 "Name"
sleep 0.2
xdotool key --clearmodifiers alt+n
sleep 0.3
xdotool type --delay 30 "Value"
sleep 0.2
xdotool mousemove $((dialog_x + ok_left + ok_width / 2)) $((dialog_y + ok_top + ok_height / 2)) click 1
for _ in $(seq 50); do
  [ -z "$(xdotool search --onlyvisible --name "Columns property editor - OrvikGrid1" 2>/dev/null)" ] && break
  sleep 0.1
done
alive "after OK in the column editor"
# The move: the grid dragged by (21, 10), which the snap grid makes (24, 8).
xdotool mousemove $((form_x + 60)) $((form_y + 100)) mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7; do xdotool mousemove $((form_x + 60 + step * 3)) $((form_y + 100 + step * 10 / 7)); sleep 0.05; done
xdotool mouseup 1
sleep 0.4
saved_state "after the commit and the move"
grep -q "'Name'" "$form" && grep -q "'Value'" "$form" || fail "the column editor's titles are not in the form"
expect OrvikGrid1 Left 40 "moved"
expect OrvikGrid1 Top 64 "moved"
key_in_form ctrl+z
saved_state "one undo"
expect OrvikGrid1 Left 16 "the move undone"
grep -q "'Value'" "$form" || fail "one undo took back more than the move"
key_in_form ctrl+z
saved_state "two undos"
grep -q "'Value'" "$form" && fail "the second undo did not take back the column editor's commit"
expect OrvikGrid1 Left 16 "the move undone"
key_in_form ctrl+shift+z
saved_state "one redo"
grep -q "'Value'" "$form" || fail "Ctrl+Shift+Z did not bring the columns back"
expect OrvikGrid1 Left 16 "only the commit redone"
key_in_form ctrl+y
saved_state "two redos"
expect OrvikGrid1 Left 40 "Ctrl+Y redid the move"
expect Label1 FocusControl Edit1 "kept through undo and redo"
echo "2: the column editor's commit and the move undone and redone"

# 3. Copy the OK button, paste it on the form.
click_form 250 266                 # selects the OK button
key_here ctrl+c
key_in_form ctrl+v                 # onto the form
saved_state "the paste"
grep -q "object Button3: TButton" "$form" || fail "the pasted button is not Button3"
expect Button3 Caption "'OK'" "a copy of the OK button"
expect Button3 Left 240 "pasted beside the original"
expect Button1 Left 232 "the original stays"
# The copy moved off its original with the keys: Ctrl+Left to the grid's lines, Up by a
# pixel, Shift+Right wider by a pixel.
width=$(prop Button1 Width) height=$(prop Button1 Height)
click_form $((240 + width - 3)) $((264 + height - 3))   # the copy, where the original is not
key_here ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left \
  ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left ctrl+Left
key_here Up Up shift+Right shift+Right shift+Right
saved_state "the keys"
expect Button3 Left 120 "Ctrl+Left steps by the grid"
expect Button3 Top 262 "Up moves by a pixel"
expect Button3 Width $((width + 3)) "Shift+Right sizes by a pixel"
"$formtool" check "$form" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "orvik-form check cannot read the saved form"; }
echo "3: a copy of the OK button pasted as Button3"

# 4. A new form, then File > Recent > 1; the form as shown and as rendered.
key_in_form ctrl+n
sleep 0.5
xdotool mousemove "$menu_x" "$menu_y" click 1
sleep 0.4
xdotool key --clearmodifiers c
sleep 0.3
xdotool key --clearmodifiers 1
reopened=""
for _ in $(seq 50); do
  reopened=$(xdotool search --onlyvisible --name "^Dialog$" 2>/dev/null | tail -1)
  [ -n "$reopened" ] && break
  sleep 0.1
done
[ -n "$reopened" ] || fail "File > Recent > 1 did not open the form again"
sleep 1
# Nothing selected: no handles on the picture.
xdotool mousemove $((form_x + 392)) $((form_y + 4)) click 1
xdotool mousemove 5 790
sleep 0.8
"$grab" "$form_x" "$form_y" 400 300 "$work/shown.png" >/dev/null || fail "cannot read the screen"
"$render" "$form" --form -o "$work/rendered.png" >/dev/null || fail "orvik-render cannot paint the saved form"
result=$("$compare" "$work/shown.png" "$work/rendered.png" 8 "$work/difference.png")
echo "4: $result"
read -r _ compared _ differing <<<"$result"
[ "${compared:-0}" -gt 100000 ] || fail "too little of the form compared ($result)"
[ "$differing" -eq 0 ] || fail "the form as the designer shows it and as orvik-render paints it differ ($result; see $work/difference.png)"
echo "PASSED: a dialog built with clicks and keys, undone, redone, pasted, saved, reopened and rendered, on $DISPLAY"
