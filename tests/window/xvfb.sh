# Sourced by the real-window tests: the checks that skip a test where the X tools are
# missing, and one Xvfb server per test on a display of its own.
#   require_x_tools       exits 77 (skipped) when Xvfb or xdotool is missing
#   start_xvfb WORKDIR    starts Xvfb, sets xvfb_pid and exports DISPLAY for Qt's xcb
#                         platform; calls the test's own fail() when Xvfb does not start
# The test's cleanup kills xvfb_pid.

require_x_tools() {
  local tool
  for tool in Xvfb:xvfb xdotool:xdotool; do
    command -v "${tool%%:*}" >/dev/null ||
      { echo "SKIPPED: ${tool%%:*} is not installed (package ${tool##*:}); no real-window test"; exit 77; }
  done
}

# Xvfb picks a free display itself and writes its number once it accepts connections,
# so that tests run in parallel (other test programs, other build trees) never share one.
start_xvfb() {
  local work=$1 n
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=""
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    n=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
    if [ -n "$n" ]; then display=":$n"; break; fi
    sleep 0.1
  done
  [ -n "$display" ] || fail "Xvfb did not start (see $work/xvfb.log)"
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  echo "Xvfb on $DISPLAY"
}
