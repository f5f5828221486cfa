#!/bin/sh
# Serves a folder on 127.0.0.1 (a port the system picks) and runs view3d-run
# on a URL of that server:
#   over_loopback.sh FOLDER VIEW3D-RUN [ARG...] PATH
# PATH (the last argument) is the file's path on the server; the others go
# to view3d-run as they are. Exits with view3d-run's status.
folder=$1
shift
log=$(mktemp)
python3 -u -m http.server --bind 127.0.0.1 --directory "$folder" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "over_loopback.sh: the server did not start" >&2; exit 1; }
count=$#
i=1
for arg in "$@"; do
  if [ "$i" -eq "$count" ]; then
    set -- "$@" "http://127.0.0.1:$port/$arg"
  else
    set -- "$@" "$arg"
  fi
  i=$((i + 1))
done
shift "$count"
XDG_CACHE_HOME=$(mktemp -d)
export XDG_CACHE_HOME
"$@"
status=$?
rm -rf "$XDG_CACHE_HOME"
exit $status
