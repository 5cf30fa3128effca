#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. The server picks a free display itself
# (-displayfd), so that servers started side by side never take one number, as a guess from the lock
# files in /tmp can when several start at once.
# Usage: on_xvfb.sh "<Xvfb arguments>" <command> [arguments...]. Exit code: the command's.
set -u
args=$1
shift
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed"; exit 1; }
command -v xauth >/dev/null || { echo "FAIL: xauth is not installed"; exit 1; }
dir=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
auth=$dir/Xauthority
cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
# The server takes every cookie of its file, whatever display the entry names.
xauth -q -f "$auth" add :0 . "$cookie" 2>/dev/null
# shellcheck disable=SC2086 # the server's arguments are words
Xvfb -displayfd 3 -nolisten tcp -auth "$auth" $args 3>"$dir/display" 2>"$dir/server.log" </dev/null &
server=$!
# Ready once it has written its display's number (the bound only turns a server that never starts
# into a failure).
for _ in $(seq 1200); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
number=$(tr -dc 0-9 <"$dir/display")
if [ -z "$number" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$dir/server.log"
    exit 1
fi
xauth -q -f "$auth" add ":$number" . "$cookie"
DISPLAY=:$number XAUTHORITY=$auth "$@"
