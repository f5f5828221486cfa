#!/bin/sh
# Runs a command and checks its exit status and which files it left:
#   expect_exit.sh STATUS [--absent FILE]... [--present FILE]... -- COMMAND...
# A --present file must be non-empty. Exits 0 when all hold, else 1 with why.
want=$1
shift
absent=""
present=""
while [ "$1" != "--" ]; do
  case "$1" in
    --absent) absent="$absent $2" ;;
    --present) present="$present $2" ;;
    *) echo "expect_exit.sh: unknown option $1" >&2; exit 1 ;;
  esac
  shift 2
done
shift
for f in $absent $present; do rm -rf "$f"; done
"$@"
got=$?
status=0
if [ "$got" -ne "$want" ]; then echo "exit status $got, expected $want" >&2; status=1; fi
for f in $absent; do
  if [ -e "$f" ]; then echo "$f was left behind" >&2; status=1; fi
done
for f in $present; do
  if [ ! -s "$f" ]; then echo "$f was not written" >&2; status=1; fi
done
exit $status
