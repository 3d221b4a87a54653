#!/usr/bin/env bash
# window_columns_test.sh ORVIK_COLUMNS LAYOUT WORKDIR
#
# Starts Xvfb on a free display and runs orvik-columns on a small text form twice, driven
# through the X server with xdotool (real key presses and button clicks):
#   1. Escape closes the column editor at once: nothing applied, the form file stays byte
#      for byte as it was.
#   2. Alt+N adds a column, its title is typed into the title box, a click on OK (where
#      the dialog's layout LAYOUT puts the button) applies it: the form file is saved, still
#      a text form, with the new column and its title, and with the event bindings it had.
#   3. Alt+A pressed in the title box, just after typing a title, runs Apply (and types no
#      "a"): Escape then closes the dialog, and the applied title is saved.
#   4. The title colour pick: a real click on its button opens the drop-down, a left click
#      on the red swatch and a right click on the blue one pick the title's text and
#      background colours, OK saves both (the tool's --print-geometry says where the pick
#      is on the screen).
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
tool=$1 layout=$2 work=$3

source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb.sh"
fail() {
  echo "FAILED: $*"
  [ -f "$work/tool.out" ] && { echo "--- orvik-columns output:"; cat "$work/tool.out"; }
  [ -f "$work/tool.err" ] && { echo "--- orvik-columns errors:"; cat "$work/tool.err"; }
  exit 1
}
require_x_tools

mkdir -p "$work"
rm -f "$work"/tool.out "$work"/tool.err "$work"/*.frm
xvfb_pid="" tool_pid=""
cleanup() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null && wait "$tool_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

start_xvfb "$work"

form="$work/shop.frm"
cat >"$form" <<'EOF'
object ShopForm: TShopForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Shop'
  object Button1: TButton
    Left = 8
    Top = 8
    Caption = 'Go'
    OnClick = Button1Click
  end
  object Prices: TOrvikGrid
    Left = 8
    Top = 40
    Width = 280
    Height = 150
    ColCount = 3
    RowCount = 3
    OnCheckBoxClick = PricesCheckBoxClick
  end
end
EOF
cp "$form" "$work/original.frm"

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

start_tool() {
  cp "$work/original.frm" "$form"
  "$tool" "$form" "$@" >"$work/tool.out" 2>"$work/tool.err" &
  tool_pid=$!
  dialog=""
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name "Columns property editor - Prices" 2>/dev/null | tail -1)
    [ -n "$dialog" ] && break
    kill -0 "$tool_pid" 2>/dev/null || fail "orvik-columns ended before showing the column editor"
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "no window 'Columns property editor - Prices' appeared"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  dialog_x=$X dialog_y=$Y
  echo "column editor on screen at $dialog_x,$dialog_y (${WIDTH}x$HEIGHT)"
  # A click on the frame of the column list gives the dialog the keyboard.
  xdotool mousemove $((dialog_x + 90)) $((dialog_y + 4)) click 1
  sleep 0.3
}

wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$tool_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$tool_pid" 2>/dev/null && fail "$1"
  wait "$tool_pid"; rc=$?; tool_pid=""
  [ "$rc" -eq 0 ] || fail "orvik-columns exited with $rc"
}

# 1. Escape: the dialog's Cancel button.
start_tool
xdotool key --clearmodifiers Escape
wait_exit "Escape did not close the column editor"
cmp -s "$form" "$work/original.frm" || fail "a cancelled editor changed the form file"
grep -q "nothing applied" "$work/tool.out" || fail "orvik-columns did not report that nothing was applied"
echo "cancel: the form file is unchanged"

# 2. A new column titled from the keyboard, then OK.
start_tool
xdotool key --clearmodifiers alt+n
sleep 0.3
xdotool type --delay 30 "Total"
sleep 0.3
xdotool mousemove $((dialog_x + ok_left + ok_width / 2)) $((dialog_y + ok_top + ok_height / 2)) click 1
wait_exit "OK did not close the column editor"
grep -q "saved" "$work/tool.out" || fail "orvik-columns did not report a save"
head -c 6 "$form" | grep -q "^object" || fail "the saved form is no longer a text form"
grep -q "Columns.Columns = (" "$form" || fail "the saved form holds no column list"
grep -q "'Total'" "$form" || fail "the typed title is not in the saved form"
grep -q "OnClick = Button1Click" "$form" || fail "the button lost its event binding"
grep -q "OnCheckBoxClick = PricesCheckBoxClick" "$form" || fail "the grid lost its event binding"
grep -q "Caption = 'Go'" "$form" || fail "the button lost its caption"
echo "PASSED: a column added and titled with the keyboard, OK, the form saved on $DISPLAY"

# 3. Alt+A from the title box: Apply, with the title just typed.
start_tool
xdotool key --clearmodifiers alt+n
sleep 0.3
xdotool type --delay 30 "Net"
sleep 0.3
xdotool key --clearmodifiers alt+a
sleep 0.5
xdotool key --clearmodifiers Escape
wait_exit "Escape did not close the column editor after Apply"
grep -q "saved" "$work/tool.out" || fail "Alt+A in the title box did not apply (nothing was saved)"
grep -q "'Net'" "$form" || fail "the title applied with Alt+A is not in the saved form"
grep -qi "'Neta'" "$form" && fail "Alt+A typed an a into the title"
echo "Alt+A from the title box: applied and saved"

# 4. A colour picked through the title colour pick with real clicks.
start_tool --print-geometry
pick=""
for _ in $(seq 50); do
  pick=$(grep -m1 '^control TitleColorPick ' "$work/tool.out" 2>/dev/null)
  [ -n "$pick" ] && break
  sleep 0.1
done
[ -n "$pick" ] || fail "orvik-columns printed no geometry for the title colour pick"
read -r _ _ px py pw ph <<<"$pick"
[ "$pw" -eq 50 ] && [ "$ph" -eq 25 ] || fail "the title colour pick is not 50 x 25: $pick"
read -r _ _ okx oky okw okh <<<"$(grep -m1 '^control OkButton ' "$work/tool.out")"
xdotool key --clearmodifiers alt+n  # a column to colour: the pages are enabled
sleep 0.3
# The button is the pick's right half; the drop-down (104 x 136) opens at its bottom-left
# corner, swatches of 16 pixels six to a row 2 pixels in: clRed is colour 9 (column 3,
# row 1), clBlue colour 12 (column 0, row 2).
dx=$((px + 25)) dy=$((py + ph))
xdotool mousemove $((px + 37)) $((py + 12)) click 1
sleep 0.5
xdotool mousemove $((dx + 2 + 3 * 16 + 8)) $((dy + 2 + 16 + 8)) click 1
sleep 0.3
xdotool mousemove $((dx + 2 + 8)) $((dy + 2 + 2 * 16 + 8)) click 3
sleep 0.3
# The name strip closes the drop-down; then OK.
xdotool mousemove $((dx + 52)) $((dy + 136 - 10)) click 1
sleep 0.3
xdotool mousemove $((okx + okw / 2)) $((oky + okh / 2)) click 1
wait_exit "OK did not close the column editor after the colour pick"
grep -q "saved" "$work/tool.out" || fail "the picked colours were not saved"
grep -q "'clRed'" "$form" || fail "the title's text colour picked with a left click is not clRed"
grep -q "'clBlue'" "$form" || fail "the title's colour picked with a right click is not clBlue"
echo "PASSED: the title colour pick, clicked on $DISPLAY: clRed on clBlue saved"
