#!/usr/bin/env bash
# window_designer_test.sh DESIGNER ORVIK_FORM LAYOUT WORKDIR GRAB
#
# Starts Xvfb on a free display and runs the designer on a small text form (an edit that
# a label refers to), driven through the X server with xdotool (real clicks and key
# presses):
#   1. a click on the palette's grid button and one on the form drop a grid; a double
#      click on it opens the Columns editor; Escape closes it: the designer is still
#      running and a save keeps no column;
#   2. the inspector's filter leaves the Columns row; a click on it and one on its
#      ellipsis button open the editor again; Alt+N adds a column, its title is typed, a
#      click on OK (where the dialog's layout LAYOUT puts the button) applies it; File >
#      Save writes the form: orvik-form check reads it with the grid, the title is in it;
#   3. a click on the edit selects it; its Name row takes "NameEdit" and Enter: the saved
#      form names it so, the label's reference and the edit's handler follow the name.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
designer=$1 formtool=$2 layout=$3 work=$4 grab=$5

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../window/xvfb.sh"
source "$here/designer_window.sh"
require_x_tools

mkdir -p "$work"
rm -f "$work"/designer.out "$work"/designer.err "$work"/*.frm
xvfb_pid="" designer_pid=""
trap cleanup EXIT
start_xvfb "$work"
# The designer's settings (its recent files) live in the test's folder.
export XDG_CONFIG_HOME="$work/config"

form="$work/blank.frm"
cat >"$form" <<'FORM'
object Blank: TBlank
  Left = 420
  Top = 120
  Caption = 'Blank'
  ClientWidth = 480
  ClientHeight = 360
  object Label1: TLabel
    Left = 300
    Top = 300
    Width = 40
    Height = 16
    Caption = '&Name:'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 350
    Top = 296
    Width = 121
    Height = 21
    TabOrder = 0
    OnChange = Edit1Change
  end
end
FORM

"$designer" "$form" --print-geometry >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!
wait_geometry
read_layout "$layout"
title="Columns property editor - OrvikGrid1"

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
wait_dialog "$title" "double click on the grid"
xdotool key --clearmodifiers Escape
wait_closed "$title" "Escape did not close the column editor"
alive "after Escape in the column editor"
save "$form"
grep -q "object OrvikGrid1: TOrvikGrid" "$form" || fail "the dropped grid is not in the saved form"
grep -q "Columns.Columns = ()" "$form" || fail "a cancelled editor left a column in the form"
grep -q "TabOrder = 1" "$form" || fail "the dropped grid does not follow the edit in the tab order"
echo "cancel: the designer runs on, the grid has no column"

# 2. The Columns row's ellipsis button, a new column titled from the keyboard, OK, Save.
filter "Columns"
click_row 0
xdotool mousemove $((value_end - 8)) "$(row_middle 0)" click 1
wait_dialog "$title" "click on the Columns row's ellipsis button"
xdotool key --clearmodifiers alt+n
sleep 0.3
xdotool type --delay 30 "Total"
sleep 0.3
press OkButton
wait_closed "$title" "OK did not close the column editor"
alive "after OK in the column editor"
save "$form"
"$formtool" check "$form" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "orvik-form check cannot read the saved form"; }
grep -q "OrvikGrid1: TOrvikGrid" "$work/check.txt" || fail "orvik-form check finds no grid"
grep -q "'Total'" "$form" || fail "the typed title is not in the saved form"
head -c 6 "$form" | grep -q "^object" || fail "the saved form is no longer a text form"
echo "ellipsis: a titled column added and saved"

# 3. Rename the edit the label refers to.
xdotool mousemove $((form_x + 360)) $((form_y + 306)) click 1
sleep 0.4
filter "Name"
edit_row 0 "NameEdit"
alive "after the rename"
save "$form"
grep -q "object NameEdit: TEdit" "$form" || fail "the edit was not renamed"
grep -q "FocusControl = NameEdit" "$form" || fail "the label's reference did not follow the name"
grep -q "OnChange = NameEditChange" "$form" || fail "the handler named after the edit did not follow"
grep -q "Edit1" "$form" && fail "the old name is still in the form"
echo "PASSED: a grid dropped, its column added through the ellipsis, an edit renamed and saved, on $DISPLAY"
