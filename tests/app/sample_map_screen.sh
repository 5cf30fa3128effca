#!/usr/bin/env bash
# The built program on the sample map on an X server (a virtual one of its own, on_xvfb.sh): once its
# window shows, the map control's pixels are grabbed from the X server and compared with the view rendered
# in-process by the screen check of the app tests (SampleMapScreen), within a tolerance.
# Usage: sample_map_screen.sh <velm> <velm_tests_app> <sample map> [folder for the two images]
set -u
velm=$1
tests=$2
sample=$3
tmp=$(mktemp -d)
keep=${4:-$tmp/images}
mkdir -p "$keep"
export APPDATA=$tmp/appdata
export QT_QPA_PLATFORM=xcb
# The X keyboard library reads the server's unterminated strings with strndup, which the strict
# string checks of the sanitizer builds take for an overflow.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
pid=
. "$(dirname "${BASH_SOURCE[0]}")/../support/end_process.sh"
trap 'end_process "$pid"; wait 2>/dev/null; rm -rf "$tmp"' EXIT

"$velm" "$sample" </dev/null >"$tmp/out" 2>&1 &
pid=$!
# The main window, once mapped; the bound only turns a program that never shows one into a failure.
win=$(timeout 180 xdotool search --sync --onlyvisible --pid "$pid" --name "VELM" 2>/dev/null | head -n 1)
if [ -z "$win" ]; then
    echo "FAIL: the program showed no window"; cat "$tmp/out"; exit 1
fi
# The check polls the window until the map is drawn, up to its own deadline.
VELM_SCREEN_WINDOW=$win VELM_SCREEN_PID=$pid VELM_SCREEN_SAMPLE=$sample VELM_SCREEN_IMAGES=$keep \
    VELM_SCREEN_PROGRAM_DIR=$(dirname "$velm") \
    "$tests" --gtest_filter='SampleMapScreen.*' --gtest_brief=1
