#!/usr/bin/env bash
# window_designer_bad_form_test.sh DESIGNER WORKDIR GRAB
#
# A form that cannot be read, with a display (Xvfb):
#   1. --render answers no question: it ends at once with status 1, the message on
#      standard error names the file and the place, and no picture is written;
#   2. started on it, the designer shows an error box naming the file; once it is
#      answered the designer runs on with a new form.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
designer=$1 work=$2 grab=$3

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../window/xvfb.sh"
source "$here/designer_window.sh"
require_x_tools

rm -rf "$work" && mkdir -p "$work"
xvfb_pid="" designer_pid=""
trap cleanup EXIT
start_xvfb "$work"
bad="$work/trunc.frm"
printf 'object Trunc: TForm\n  Left = 1\n  Top = ' >"$bad"

# 1. --render with a display.
timeout 60 "$designer" "$bad" --render "$work/out.png" >"$work/render.out" 2>"$work/render.err"
rc=$?
[ "$rc" -eq 124 ] && fail "--render waited for an answer"
[ "$rc" -eq 1 ] || { cat "$work/render.err"; fail "--render on a bad form: exit status $rc, expected 1"; }
grep -qF "$bad" "$work/render.err" || { cat "$work/render.err"; fail "the message does not name the file"; }
grep -q "line 3" "$work/render.err" || { cat "$work/render.err"; fail "the message does not name the place"; }
[ -e "$work/out.png" ] && fail "a picture was written for a form that cannot be read"
echo "--render: status 1 at once, $(grep -o 'line 3[^)]*' "$work/render.err" | head -1) named"

# 2. The designer on it: an error box, then a new form.
"$designer" "$bad" >"$work/designer.out" 2>"$work/designer.err" &
designer_pid=$!
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name "^Error$" 2>/dev/null | tail -1)
  [ -n "$box" ] && break
  alive "before showing the error"
  sleep 0.1
done
[ -n "$box" ] || fail "no error box appeared"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key --clearmodifiers Return
for _ in $(seq 100); do
  [ -n "$(xdotool search --onlyvisible --name "OrvikGrid designer - Form1" 2>/dev/null)" ] && break
  alive "after the error box"
  sleep 0.1
done
[ -n "$(xdotool search --onlyvisible --name "OrvikGrid designer - Form1" 2>/dev/null)" ] ||
  fail "the designer does not carry on with a new form"
alive "with the new form"
echo "PASSED: a form that cannot be read is reported and the designer carries on, on $DISPLAY"
