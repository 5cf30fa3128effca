#!/usr/bin/env bash
# The keys as a keyboard sends them: on a virtual X server of its own (on_xvfb.sh), the keyboard
# layout set on the server (setxkbmap) and Num Lock on, as on a surveyor's desktop, then the app tests'
# keyboard walk (XKeyboard.*) under a window manager (window_frames.sh), the keys and clicks coming
# from the server's test extension (xdotool).
# Usage: x_keyboard.sh <layout> <manager> <velm_tests_app> [test filter]
#   layout: hu, us, de …; manager: as window_frames.sh takes it. Exit code 77: a tool is missing here.
set -u
layout=$1
manager=$2
tests=$3
filter=${4:-XKeyboard.*}
for tool in setxkbmap xkbcomp xset xprop xdotool; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
keeper=
. "$(dirname "${BASH_SOURCE[0]}")/../support/end_process.sh"
trap 'end_process "$keeper"; wait 2>/dev/null' EXIT
# The server forgets the layout when its last client leaves: one stays connected throughout.
xprop -root -spy _XKB_RULES_NAMES >/dev/null 2>&1 </dev/null &
keeper=$!
# The server's keymap, once it carries the layout's symbols (servers started beside this one compile
# their keymaps into one file name, so a compile can fail and is asked for again; the bound only turns
# a layout that never takes into a failure).
in_effect() { xkbcomp -xkb "$DISPLAY" - 2>/dev/null | grep -q "xkb_symbols *\"pc+$layout+"; }
for _ in $(seq 600); do
    in_effect && break
    setxkbmap "$layout" 2>/dev/null
    sleep 0.1
done
in_effect || { echo "FAIL: the layout $layout does not take on the X server"; exit 1; }
num_lock_on() { xset q 2>/dev/null | grep -q "Num Lock: *on"; }
for _ in $(seq 100); do
    num_lock_on && break
    xdotool key 77 # the Num Lock key's code
    sleep 0.1
done
num_lock_on || { echo "FAIL: Num Lock does not go on"; exit 1; }
VELM_TEST_KEYBOARD_LAYOUT=$layout bash "$(dirname "$0")/window_frames.sh" "$manager" "$tests" 1 "$filter"
