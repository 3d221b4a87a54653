# Sourced by the designer's real-window tests, after tests/window/xvfb.sh. The caller sets
# work (its folder), designer_pid once the designer runs, and optionally grab (the
# screen reader). What the steps share:
#   fail MESSAGE           prints the designer's output and exits 1
#   cleanup                ends the designer and Xvfb (the caller's EXIT trap)
#   wait_geometry          waits for --print-geometry's lines; sets palette_x/_y (the grid's
#                          button), tabs_x/_y (the palette's tabs), grid_page (the grid's
#                          palette page), form_x/_y, filter_x/_y, row_x/_y, row_h, value_x,
#                          value_end, menu_x/_y
#   read_layout LAYOUT     where the Columns editor's layout puts its buttons
#   wait_dialog TITLE WHY  waits for the window TITLE; sets dialog_x/_y; gives it the keyboard
#   wait_closed TITLE WHY  waits until no window TITLE shows
#   press BUTTON           clicks BUTTON of the open dialog (by the layout)
#   no_error_box WHAT      fails when an "Error" message box shows after WHAT
#   alive WHY              fails when the designer has ended
#   filter TEXT            types TEXT into the inspector's filter box
#   expand_row N           clicks the +/- box of the inspector's row N (0: the first)
#   check_row N            clicks the check box in the value cell of row N
#   edit_row N TEXT        types TEXT (replacing the value) into row N and presses Enter
#   click_row N            clicks the name of row N
#   save FILE              File > Save, and waits until FILE changed
grab=${grab:-}
# The designer's settings (its recent files, the snap grid) live in the test's folder.
export XDG_CONFIG_HOME="$work/config"

fail() {
  echo "FAILED: $*"
  [ -f "$work/designer.out" ] && { echo "--- designer output:"; cat "$work/designer.out"; }
  [ -f "$work/designer.err" ] && { echo "--- designer errors:"; cat "$work/designer.err"; }
  [ -n "$grab" ] && "$grab" 0 0 1280 800 "$work/failed.png" >/dev/null 2>&1 &&
    echo "--- the screen: $work/failed.png"
  exit 1
}

cleanup() {
  [ -n "${designer_pid:-}" ] && kill "$designer_pid" 2>/dev/null && wait "$designer_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}

alive() { kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended: $1"; }

point() { awk -v n="$1" '$1 == n { print $2, $3 }' "$work/designer.out"; }

wait_geometry() {
  for _ in $(seq 100); do
    grep -q "^view-menu " "$work/designer.out" 2>/dev/null && break
    kill -0 "$designer_pid" 2>/dev/null || fail "the designer ended before showing its windows"
    sleep 0.1
  done
  read -r palette_x palette_y <<<"$(point palette)"
  read -r form_x form_y <<<"$(point form)"
  read -r filter_x filter_y <<<"$(point filter)"
  read -r row_x row_y <<<"$(point row)"
  read -r row_h _ <<<"$(point row-height)"
  read -r value_x _ <<<"$(point value)"
  read -r value_end _ <<<"$(point value-end)"
  read -r menu_x menu_y <<<"$(point file-menu)"
  read -r tabs_x tabs_y <<<"$(point palette-tabs)"
  grid_page=$(awk '$1 == "component" && $2 == "TOrvikGrid" { print $3 }' "$work/designer.out")
  [ -n "${menu_y:-}" ] && [ -n "$grid_page" ] || fail "the designer printed no geometry"
}

# Where the layout puts a control of the dialog's frame: "LEFT TOP WIDTH HEIGHT".
control_box() {
  awk -v name="$1" '
    $0 ~ "^  object " name ":" { inside = 1; next }
    inside && /^  end/ { exit }
    inside && $1 == "Left" { l = $3 } inside && $1 == "Top" { t = $3 }
    inside && $1 == "Width" { w = $3 } inside && $1 == "Height" { h = $3 }
    END { if (l != "" && t != "") print l, t, w, h }' "$layout_file"
}

read_layout() {
  layout_file=$1
  [ -n "$(control_box OkButton)" ] || fail "no OkButton in the dialog's layout $layout_file"
}

wait_dialog() {
  dialog=""
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    [ -n "$dialog" ] && break
    alive "before showing the column editor"
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "no window '$1' appeared ($2)"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  dialog_x=$X dialog_y=$Y
  # A click on the frame of the column list gives the dialog the keyboard.
  xdotool mousemove $((dialog_x + 90)) $((dialog_y + 4)) click 1
  sleep 0.3
}

wait_closed() {
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return
    sleep 0.1
  done
  fail "$2"
}

press() {
  local l t w h
  read -r l t w h <<<"$(control_box "$1")"
  [ -n "${h:-}" ] || fail "no $1 in the dialog's layout"
  xdotool mousemove $((dialog_x + l + w / 2)) $((dialog_y + t + h / 2)) click 1
  sleep 0.6
}

no_error_box() {
  if [ -n "$(xdotool search --onlyvisible --name "^Error$" 2>/dev/null)" ]; then
    fail "an error box showed after $1"
  fi
}

row_middle() { echo $((row_y + $1 * row_h)); }

filter() {
  xdotool mousemove "$filter_x" "$filter_y" click 1
  sleep 0.2
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
  sleep 0.4
}

expand_row() {
  xdotool mousemove $((row_x + 8)) "$(row_middle "$1")" click 1
  sleep 0.4
}

check_row() {
  xdotool mousemove $((value_x + 8)) "$(row_middle "$1")" click 1
  sleep 0.4
}

click_row() {
  xdotool mousemove $((row_x + 40)) "$(row_middle "$1")" click 1
  sleep 0.3
}

edit_row() {
  xdotool mousemove $((value_x + 30)) "$(row_middle "$1")" click 1
  sleep 0.3
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$2"
  xdotool key --clearmodifiers Return
  sleep 0.4
}

save() {
  local before
  before=$(stat -c %Y.%s "$1" 2>/dev/null; cksum <"$1")
  xdotool mousemove "$menu_x" "$menu_y" click 1
  sleep 0.4
  xdotool key --clearmodifiers s
  for _ in $(seq 50); do
    [ "$(stat -c %Y.%s "$1" 2>/dev/null; cksum <"$1")" != "$before" ] && return
    sleep 0.1
  done
  fail "File > Save did not write the form"
}
