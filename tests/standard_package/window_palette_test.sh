#!/usr/bin/env bash
# window_palette_test.sh DESIGNER ORVIK_FORM WORKDIR
#
# Starts Xvfb on a free display and runs the designer on an empty text form, driven
# through the X server with xdotool (real clicks):
#   1. the Standard page's label button and a click on the form drop a label; the button
#      comes up, so the next click on the form drops nothing;
#   2. an edit the same way;
#   3. Shift+click on the button's button keeps it down: two clicks drop two buttons;
#   4. the mouse wheel over the palette's tabs turns to the Containers page, whose panel
#      button drops a panel;
#   5. File > Save writes the form: orvik-form check reads it, and each component is where
#      it was dropped.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
designer=$1 formtool=$2 work=$3

source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb.sh"
fail() {
  echo "FAILED: $*"
  [ -f "$work/designer.out" ] && { echo "--- designer output:"; cat "$work/designer.out"; }
  [ -f "$work/designer.err" ] && { echo "--- designer errors:"; cat "$work/designer.err"; }
  [ -f "$form" ] && { echo "--- the saved form:"; cat "$form"; }
  exit 1
}
require_x_tools

mkdir -p "$work"
rm -f "$work"/designer.out "$work"/designer.err "$work"/*.frm
form="$work/blank.frm"
xvfb_pid="" designer_pid=""
cleanup() {
  [ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null && wait "$designer_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$work"

# The designer's settings live in the test's folder; places are checked to the pixel, so
# the snap grid is off.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/orvikgrid"
printf '[Options]\nSnapToGrid=0\n' >"$XDG_CONFIG_HOME/orvikgrid/designer.ini"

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
# "PAGE X Y" of a class's palette button.
component() { awk -v c="$1" '$1 == "component" && $2 == c { print $3, $4, $5 }' "$work/designer.out"; }
read -r form_x form_y <<<"$(point form)"
read -r menu_x menu_y <<<"$(point file-menu)"
read -r tabs_x tabs_y <<<"$(point palette-tabs)"
[ -n "${tabs_y:-}" ] || fail "the designer printed no geometry"
alive() { kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended: $1"; }

page=0
# Presses the palette button of class $1 (with Shift when $2 is "shift"), turning the
# palette to its page first with the mouse wheel over the tabs.
press() {
  local target x y
  read -r target x y <<<"$(component "$1")"
  [ -n "${y:-}" ] || fail "no palette button for $1"
  xdotool mousemove "$tabs_x" "$tabs_y"
  while [ "$page" -lt "$target" ]; do xdotool click 5; page=$((page + 1)); sleep 0.1; done
  while [ "$page" -gt "$target" ]; do xdotool click 4; page=$((page - 1)); sleep 0.1; done
  sleep 0.2
  if [ "${2:-}" = shift ]; then
    xdotool mousemove "$x" "$y" keydown shift click 1 keyup shift
  else
    xdotool mousemove "$x" "$y" click 1
  fi
  sleep 0.3
}
drop_at() {
  xdotool mousemove $((form_x + $1)) $((form_y + $2)) click 1
  sleep 0.4
  alive "after a click on the form at $1,$2"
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
# "LEFT TOP" of the component NAME in the saved form.
place() {
  awk -v name="$1" '
    $0 ~ "^  object " name ":" { inside = 1; next }
    inside && /^  end/ { exit }
    inside && $1 == "Left" { l = $3 } inside && $1 == "Top" { t = $3 }
    END { if (l != "") print l, t }' "$form"
}
expect_place() {
  [ "$(place "$1")" = "$2 $3" ] || fail "$1 is at '$(place "$1")', not where it was dropped ($2 $3)"
}

press TLabel
drop_at 16 16
drop_at 300 200   # the button came up: this click selects the form
press TEdit
drop_at 80 14
press TButton shift
drop_at 300 300
drop_at 390 300
drop_at 16 300 && press TButton   # the second press puts the button up
press TPanel
drop_at 16 60
save

"$formtool" check "$form" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "orvik-form check cannot read the saved form"; }
for c in "Label1: TLabel" "Edit1: TEdit" "Button1: TButton" "Button2: TButton" "Panel1: TPanel"; do
  grep -q "$c" "$work/check.txt" || fail "the saved form has no $c"
done
for c in Label2 Edit2 Button4 Panel2; do
  grep -q "object $c:" "$form" && fail "$c was dropped: a palette button stayed down"
done
expect_place Label1 16 16
expect_place Edit1 80 14
expect_place Button1 300 300
expect_place Button2 390 300
expect_place Panel1 16 60
# The third click with the button still down dropped a third button; pressing it again
# put it up.
grep -q "object Button3: TButton" "$form" || fail "Shift did not keep the button down for a third drop"
echo "PASSED: a label, an edit, buttons and a panel dropped from the palette's pages and saved, on $DISPLAY"
