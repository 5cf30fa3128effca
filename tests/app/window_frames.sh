#!/usr/bin/env bash
# The program's windows under a window manager that draws frames and tells their extents
# (_NET_FRAME_EXTENTS), as on a surveyor's desktop: run under xvfb-run, it starts openbox on the
# virtual screen, waits until openbox manages it, and runs the app tests' window-manager walk there
# at the given desktop scale.
# Usage: window_frames.sh <velm_tests_app> <scale factor>. Exit code 77: no openbox here.
set -u
tests=$1
scale=$2
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
command -v xprop >/dev/null || { echo "SKIP: xprop is not installed"; exit 77; }
tmp=$(mktemp -d)
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT

# A home of its own: openbox reads the factory configuration, and nothing of the user's.
HOME=$tmp XDG_CONFIG_HOME=$tmp/config openbox --sm-disable >"$tmp/openbox.log" 2>&1 </dev/null &
wm=$!
# Managing once the root window names its check window (the bound only turns a manager that never
# starts into a failure).
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in $(seq 1800); do
    managing && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
if ! managing; then
    echo "FAIL: openbox does not manage the screen"; cat "$tmp/openbox.log"; exit 1
fi

export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=1 QT_SCALE_FACTOR=$scale VELM_TEST_WINDOW_MANAGER=1
# Leaks of the platform libraries (Mesa, libxcb) at exit are not this program's, and the X keyboard
# library reads the server's unterminated strings with strndup, which the strict string checks take
# for an overflow; the unit tests check ours.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:strict_string_checks=0"
"$tests" --gtest_filter='EveryDialog.UnderAWindowManager*' --gtest_brief=1
code=$?
kill -0 "$wm" 2>/dev/null || { echo "FAIL: openbox ended during the tests"; cat "$tmp/openbox.log"; exit 1; }
exit $code
