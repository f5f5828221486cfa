#!/bin/sh
# A one-shot program (examples/common/huge_pages.h) starts itself once more
# with glibc.malloc.hugetlb=1; a GLIBC_TUNABLES of the user's own is kept and
# the program starts once. Both runs write their picture.
#   huge_pages_test.sh OUT_FOLDER PICTURE PROGRAM ARGUMENTS...   (the run writes PICTURE)
out=$1 picture=$2
shift 2
strace -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here"; exit 77; }
# LeakSanitizer cannot run under ptrace (the sanitized build's other runs check leaks).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
starts() {  # the program's starts, each with its GLIBC_TUNABLES
  rm -f "$picture"
  strace -f -qq -v -s 4096 -e trace=execve -o "$out/starts.txt" "$@" >/dev/null || exit 1
  test -s "$picture" || { echo "no picture"; exit 1; }
  grep 'execve(' "$out/starts.txt" | grep -o 'GLIBC_TUNABLES=[^"]*' | tr '\n' ' '
  echo "($(grep -c 'execve(' "$out/starts.txt") starts)"
}
mine=$(unset GLIBC_TUNABLES; starts "$@")
theirs=$(GLIBC_TUNABLES=glibc.malloc.check=0 starts "$@")
echo "untuned: $mine"
echo "tuned by the user: $theirs"
[ "$mine" = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1 (2 starts)" ] && [ "$theirs" = "GLIBC_TUNABLES=glibc.malloc.check=0 (1 starts)" ]
