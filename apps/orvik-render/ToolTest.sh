#!/usr/bin/env bash
# ToolTest.sh ORVIK-RENDER CASE WORKDIR DEMO-FORM
# One case of orvik-render's behaviour on bad input and failed output: each must fail
# with a clear message, write no PNG and print no raw control bytes. Exit 77 skips.
set -u
tool=$1 case=$2 work=$3/$2 demo_form=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAILED: $*"; echo "--- stdout:"; cat out.txt 2>/dev/null; echo "--- stderr:"; cat err.txt 2>/dev/null; exit 1; }
# run ARGS...: the tool with its output in out.txt and err.txt, the status in $rc.
run() { "$tool" "$@" >out.txt 2>err.txt; rc=$?; }
expect_failure() {  # TEXT: status 1, TEXT on stderr, no out.png
  [ "$rc" -eq 1 ] || fail "exit status $rc, expected 1"
  grep -qF -- "$1" err.txt || fail "expected '$1' in the message"
  [ ! -e out.png ] || fail "a failed run wrote out.png"
}
# Standard error holds only printable text: no byte below 0x20 but the line end, no DEL,
# no 0xFF.
expect_printable() {
  LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f\xff]' err.txt && fail "raw control bytes in the message"
  [ "$(tr -d '\0' <err.txt | wc -c)" -eq "$(wc -c <err.txt)" ] || fail "a NUL byte in the message"
}
form() {  # NAME WIDTH HEIGHT: a text form of that client size
  printf "object Form1: TForm\n  ClientWidth = %s\n  ClientHeight = %s\n  Caption = 'big'\nend\n" "$2" "$3" >"$1"
}

case $case in
  form_too_large)
    # A small file of a huge form: refused before anything is painted, as --size would be.
    for size in "30000 30000" "16385 10" "10 16385" "16384 16384" "8193 8192"; do
      form big.frm $size
      run big.frm --form -o out.png
      expect_failure "big.frm: the form is ${size/ / x } pixels"
      grep -qF -- "--size" err.txt || fail "the message does not point at --size"
    done
    # At the limit it paints; a smaller --size paints a form saved larger.
    form edge.frm 16384 8
    run edge.frm --form -o out.png
    [ "$rc" -eq 0 ] || fail "a form of 16384 x 8 was refused"
    rm -f out.png
    form big.frm 30000 30000
    run big.frm --form --size 120x90 -o out.png
    [ "$rc" -eq 0 ] && [ -s out.png ] || fail "--size did not override the form's size"
    # --size is held to the same limits, which the usage states.
    for size in 16384x16384 8193x8192 0x10 16385x1; do
      run big.frm --form --size "$size" -o out2.png
      [ "$rc" -eq 2 ] || fail "--size $size was not refused as a wrong command line ($rc)"
      grep -qF "67108864 pixels in all" err.txt || fail "the refusal of --size $size does not state the limit"
    done
    run --help
    grep -qF "at most 67108864" out.txt || fail "the usage does not state the pixel limit"
    ;;
  parse_error_names_the_file)
    # Text and binary forms that fail to parse: the message starts with the file's name.
    printf "object Form1: TForm\n  Caption = \x01\nend\n" >broken.frm
    run broken.frm --form -o out.png
    expect_failure "$work/broken.frm: Invalid character on line 2, column 13"
    printf "object Form1: TForm\n  Caption = 'x'\n" >unended.frm
    run unended.frm --form -o out.png
    expect_failure "$work/unended.frm: "
    grep -q "line [0-9]*" err.txt || fail "no line in the message"
    ;;
  escapes_bytes)
    # A file name with control bytes, 0xFF and a UTF-8 letter, as the form and as --data.
    name=$(printf 'we\001ird\377\303\251')
    run "$name.frm" -o out.png
    expect_failure 'cannot read'
    grep -qF 'we\x01ird\xFFé.frm' err.txt || fail "the name is not escaped as expected"
    expect_printable
    run "$demo_form" --data "$name.csv" -o out.png
    expect_failure 'no data file'
    grep -qF 'we\x01ird\xFFé.csv' err.txt || fail "the data file's name is not escaped as expected"
    expect_printable
    ;;
  standard_output_full)
    [ -w /dev/full ] || { echo "SKIPPED: no /dev/full"; exit 77; }
    form small.frm 40 30
    "$tool" small.frm --form -o out.png >/dev/full 2>err.txt; rc=$?
    [ "$rc" -ne 0 ] || fail "a failed write to standard output exited 0"
    grep -qF "cannot write to standard output" err.txt || fail "no message for the failed write"
    "$tool" --help >/dev/full 2>err.txt; rc=$?
    [ "$rc" -ne 0 ] || fail "--help into a full standard output exited 0"
    ;;
  png_replaced_whole)
    # The PNG is written beside the target and renamed over it: the old file is never
    # truncated in place (a second name for it keeps the old bytes), and a run that
    # cannot write leaves the old file as it was and no temporary file behind.
    form small.frm 40 30
    printf 'old bytes' >old.png && ln old.png out.png
    run small.frm --form -o out.png
    [ "$rc" -eq 0 ] || fail "the render failed"
    [ "$(cat old.png)" = "old bytes" ] || fail "the old file was overwritten in place"
    [ "$(head -c 4 out.png | od -An -c | tr -d ' ')" = "211PNG" ] || fail "out.png is no PNG"
    mkdir locked && printf 'kept' >locked/out.png && chmod a-w locked/out.png
    run small.frm --form -o locked/out.png
    [ "$rc" -eq 1 ] || fail "writing a read-only file: exit status $rc, expected 1"
    [ "$(cat locked/out.png)" = "kept" ] || fail "a failed write changed the file"
    [ "$(ls -A locked)" = "out.png" ] || fail "a failed write left files behind: $(ls -A locked)"
    ;;
  *) echo "unknown case $case"; exit 1 ;;
esac
echo "passed: $case"
