#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, on a free display that it picks itself
# (x_display.sh).
# Usage: on_xvfb.sh "<Xvfb arguments>" <command> [arguments...]. Exit code: the command's.
set -u
args=$1
shift
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed"; exit 1; }
command -v xauth >/dev/null || { echo "FAIL: xauth is not installed"; exit 1; }
dir=$(mktemp -d)
server=
. "$(dirname "${BASH_SOURCE[0]}")/end_process.sh"
trap 'end_process "$server"; wait 2>/dev/null; rm -rf "$dir"' EXIT
# shellcheck source=tests/support/x_display.sh
source "$(dirname "$0")/x_display.sh"
# shellcheck disable=SC2086 # the server's arguments are words
if ! x_start "$dir" Xvfb $args; then
    echo "FAIL: Xvfb did not start"
    cat "$dir/server.log"
    exit 1
fi
"$@"
