#!/usr/bin/env bash
# window_designer_demo_test.sh DESIGNER LAYOUT DEMO_DIR WORKDIR GRAB
#
# The README's start under a real X server (Xvfb), driven with xdotool: the designer is
# started in a folder that is not the form's, on the relative name of a copy of the demo
# (DEMO_DIR: its form file and its data folder), as scripts/demo.sh starts it in the
# repository. Then:
#   1. a double click on the grid opens the Columns editor; a new column and Apply (the
#      demo's relative data file is found: no error box), then OK: the designer runs on;
#   2. again: a new column, Apply, a new column, Apply, Cancel: it runs on;
#   3. the Options row, filtered and opened, and a click on goTabs's check box;
#   4. File > Save: the saved form holds the two columns applied in 1 and the three of 2,
#      goTabs, and its event bindings; a screenshot of the screen is kept (screen.png).
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
designer=$1 layout=$2 demo=$3 work=$4 grab=$5

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../window/xvfb.sh"
source "$here/designer_window.sh"
require_x_tools

rm -rf "$work" && mkdir -p "$work/root/apps/demo"
cp "$demo/MainForm.frm" "$work/root/apps/demo/"
cp -r "$demo/data" "$work/root/apps/demo/"
form="$work/root/apps/demo/MainForm.frm"
xvfb_pid="" designer_pid=""
trap cleanup EXIT
start_xvfb "$work"

(cd "$work/root" && exec "$designer" apps/demo/MainForm.frm --print-geometry) \
  >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!
wait_geometry
read_layout "$layout"
title="Columns property editor - Grid"
# Each column of the list starts a line "      (" (one without properties: "      ()").
columns_before=$(grep -c "^      (" "$form")

# 1. New column, Apply, OK.
xdotool mousemove $((form_x + 300)) $((form_y + 300)) click 1
sleep 0.3
xdotool mousemove $((form_x + 300)) $((form_y + 300)) click --repeat 2 --delay 80 1
wait_dialog "$title" "double click on the grid"
xdotool key --clearmodifiers alt+n
sleep 0.3
press ApplyButton
no_error_box "Apply"
alive "after Apply"
press OkButton
wait_closed "$title" "OK did not close the column editor"
alive "after Apply and OK"
echo "Apply then OK: the designer runs on"

# 2. New column, Apply, new column, Apply, Cancel.
xdotool mousemove $((form_x + 300)) $((form_y + 300)) click --repeat 2 --delay 80 1
wait_dialog "$title" "second double click on the grid"
for _ in 1 2; do
  xdotool key --clearmodifiers alt+n
  sleep 0.3
  press ApplyButton
  no_error_box "Apply"
  alive "after Apply"
done
press CancelButton
wait_closed "$title" "Cancel did not close the column editor"
alive "after Apply, Apply and Cancel"
echo "Apply then Apply: the designer runs on"

# 3. goTabs through its check box in the Options row: the filter leaves Options as row 0,
# opened its members follow in their order (goTabs is the twelfth).
filter "Options"
expand_row 0
check_row 12

# 4. Save.
save "$form"
grep -q "goTabs" "$form" || fail "the check box did not set goTabs"
columns_after=$(grep -c "^      (" "$form")
[ "$columns_after" -eq $((columns_before + 3)) ] ||
  fail "the saved form has $columns_after columns, $columns_before before: expected three more"
grep -q "OnCheckBoxClick = GridCheckBoxClick" "$form" || fail "an event binding was lost"
"$grab" 0 0 1280 800 "$work/screen.png" >/dev/null 2>&1 || fail "the screen could not be read back"
echo "PASSED: the README start applies the Columns editor and sets an Options member, on $DISPLAY"
