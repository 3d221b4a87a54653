#!/usr/bin/env bash
# window_host_test.sh DESIGNER_HOST_TESTS WORKDIR
#
# Runs the designer host's inspector and Columns editor tests on an Xvfb display instead of
# Qt's offscreen platform, so that their windows are real X windows: the colour dialog
# answered by the dialog hook, a set member's check box clicked, the editor that opened the
# Columns dialog outliving the inspector's rebuilds. Exits 77 (skipped) when Xvfb is missing.
set -u
tests=$1 work=$2
fail() { echo "FAILED: $*"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb.sh"
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed (package xvfb)"; exit 77; }
mkdir -p "$work"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null' EXIT
start_xvfb "$work"
"$tests" --gtest_filter='*Colour*:*Set*:*Apply*:*Rename*:*Highlighted*:*Handler*' || fail "the host's tests failed on $DISPLAY"
echo "PASSED: the inspector's tests on $DISPLAY"
