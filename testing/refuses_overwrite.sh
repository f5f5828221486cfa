#!/usr/bin/env bash
# Checks that a program refuses to write over its input:
#   refuses_overwrite.sh WORK_FOLDER INPUT PROGRAM ARGS...
# INPUT is copied into WORK_FOLDER as the program's input; every "@IN@" in
# ARGS stands for that copy. The program must exit with status 1, say on
# stderr that the output is the input file, and leave the copy as it was.
set -u
work=$1 source=$2
shift 2
rm -rf "$work" && mkdir -p "$work" || exit 1
input=$work/$(basename "$source")
cp "$source" "$input" && cp "$source" "$work/kept" || exit 1
args=()
for a in "$@"; do args+=("${a//@IN@/$input}"); done
"${args[@]}" >"$work/stdout" 2>"$work/stderr"
status=$?
fail() { echo "FAIL: ${args[*]}: $*" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status, not 1 (stderr: $(cat "$work/stderr"))"
grep -q "is the input file" "$work/stderr" || fail "stderr '$(cat "$work/stderr")' does not name the refusal"
cmp -s "$input" "$work/kept" || fail "the input changed"
echo "refused: $(cat "$work/stderr")"
