#!/usr/bin/env bash
# ToolTest.sh ORVIK-FORM CASE WORKDIR FORM
# One case of orvik-form's behaviour on bad input and failed output (FORM: a text form
# every registered class reads). Exit 77 skips.
set -u
tool=$1 case=$2 work=$3/$2 form=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

fail() { echo "FAILED: $*"; echo "--- stderr:"; cat err.txt 2>/dev/null; exit 1; }

case $case in
  standard_output_full)
    # Every command that prints: a lost write to standard output is a failure with a message.
    [ -w /dev/full ] || { echo "SKIPPED: no /dev/full"; exit 77; }
    for command in to-text check; do
      "$tool" "$command" "$form" >/dev/full 2>err.txt; rc=$?
      [ "$rc" -eq 1 ] || fail "$command into a full standard output: exit status $rc, expected 1"
      grep -qF "cannot write to standard output: " err.txt || fail "$command: no message"
    done
    # A closed standard output fails the same way.
    "$tool" to-text "$form" >&- 2>err.txt; rc=$?
    [ "$rc" -eq 1 ] || fail "to-text into a closed standard output: exit status $rc, expected 1"
    ;;
  escapes_bytes)
    # A file name with control bytes, 0xFF and a UTF-8 letter is written escaped.
    name=$(printf 'we\001ird\377\303\251.frm')
    "$tool" check "$name" 2>err.txt; rc=$?
    [ "$rc" -eq 1 ] || fail "exit status $rc, expected 1"
    grep -qF 'orvik-form: we\x01ird\xFFé.frm: ' err.txt || fail "the name is not escaped as expected"
    LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f\xff]' err.txt && fail "raw control bytes in the message"
    ;;
  *) echo "unknown case $case"; exit 1 ;;
esac
echo "passed: $case"
