#!/usr/bin/env bash
# The program's windows under a window manager that draws frames and tells their extents
# (_NET_FRAME_EXTENTS), as on a surveyor's desktop: run on an X server of its own (on_xvfb.sh, or
# on_xorg.sh for two monitors), it starts the manager there, waits until it manages the screen, and
# runs the app tests' window-manager walk there at the given desktop scale.
# Usage: window_frames.sh <manager> <velm_tests_app> <scale factor> [test filter]
#   manager: openbox, icewm (its task bar at the bottom), icewm-top (the task bar at the top),
#   xfwm4 (on a session bus of its own) or fluxbox (its tool bar at the bottom). Exit code 77: the
#   manager is not installed here.
#   scale factor: of the whole desktop, or one for each monitor of on_xorg.sh's, from the left,
#   separated by commas ("1,2": the second monitor at 200 %).
set -u
manager=$1
tests=$2
scale=$3
filter=${4:-EveryDialog.UnderAWindowManager*}
program=${manager%%-*}
command -v "$program" >/dev/null || { echo "SKIP: $program is not installed"; exit 77; }
command -v xprop >/dev/null || { echo "SKIP: xprop is not installed"; exit 77; }
if [ "$manager" = xfwm4 ]; then
    # xfwm4 reads its settings over a session bus: one of its own, which the tests then share.
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
    exec dbus-run-session -- bash "$0" xfwm4-on-bus "$tests" "$scale" "$filter"
fi
tmp=$(mktemp -d)
wm=
. "$(dirname "${BASH_SOURCE[0]}")/../support/end_process.sh"
trap 'end_process "$wm"; wait 2>/dev/null; rm -rf "$tmp"' EXIT

# A home of its own: the manager reads its factory configuration, and nothing of the user's.
start() { HOME=$tmp XDG_CONFIG_HOME=$tmp/config "$@" >"$tmp/wm.log" 2>&1 </dev/null & }
case $manager in
openbox) start openbox --sm-disable ;;
icewm | icewm-top)
    mkdir -p "$tmp/.icewm"
    [ "$manager" = icewm-top ] && echo "TaskBarAtTop=1" >"$tmp/.icewm/preferences"
    start icewm
    ;;
fluxbox)
    # Debian's own style, its wallpaper a flat colour: no wallpaper setter is installed here, and
    # fluxbox would put up a message window about it.
    mkdir -p "$tmp/.fluxbox"
    if [ -f /usr/share/fluxbox/styles/Squared_for_Debian/theme.cfg ]; then
        cp -r /usr/share/fluxbox/styles/Squared_for_Debian "$tmp/style"
        sed -i 's/^background:.*/background: flat/; s/^background\.pixmap:.*/background.color: #5f6f7f/' \
            "$tmp/style/theme.cfg"
        echo "session.styleFile: $tmp/style" >"$tmp/.fluxbox/init"
    fi
    start fluxbox
    ;;
xfwm4-on-bus)
    manager=xfwm4
    NO_AT_BRIDGE=1 start xfwm4 --compositor=off --sm-client-disable
    ;;
*)
    echo "FAIL: no such window manager: $manager"
    exit 1
    ;;
esac
wm=$!
# The work area the manager tells meets every monitor of on_xorg.sh's (the first one told may be
# that of the desktop before its monitors were set).
work_area_on_monitors() {
    local area x y w h monitor mw mh mx my
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^[^=]*= *//p' | tr -d ' ')
    IFS=, read -r x y w h _ <<<"$area"
    [ -n "$h" ] || return 1
    for monitor in ${VELM_TEST_MONITORS:-}; do
        IFS='x+' read -r mw mh mx my <<<"${monitor#*=}"
        [ $((x < mx + mw && mx < x + w && y < my + mh && my < y + h)) = 1 ] || return 1
    done
}
# Managing once the root window names its check window and the work area is told (the bound only
# turns a manager that never starts into a failure).
managing() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && work_area_on_monitors
}
for _ in $(seq 1800); do
    managing && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
if ! managing; then
    echo "FAIL: $manager does not manage the screen"
    cat "$tmp/wm.log"
    exit 1
fi

case $scale in
*,*)
    # By the monitors' names, as a user's desktop scales each.
    IFS=, read -ra factors <<<"$scale"
    read -ra monitors <<<"${VELM_TEST_MONITORS:-}"
    [ ${#monitors[@]} = ${#factors[@]} ] || { echo "FAIL: scales $scale for the monitors ${VELM_TEST_MONITORS:-}"; exit 1; }
    screens=
    for i in "${!factors[@]}"; do screens+="${screens:+;}${monitors[$i]%%=*}=${factors[$i]}"; done
    export QT_SCREEN_SCALE_FACTORS=$screens
    ;;
*) export QT_SCALE_FACTOR=$scale ;;
esac
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=1 VELM_TEST_WINDOW_MANAGER=$manager
# Leaks of the platform libraries (Mesa, libxcb) at exit are not this program's, and the X keyboard
# library reads the server's unterminated strings with strndup, which the strict string checks take
# for an overflow; the unit tests check ours.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0:strict_string_checks=0"
"$tests" --gtest_filter="$filter" --gtest_brief=1
code=$?
kill -0 "$wm" 2>/dev/null || {
    echo "FAIL: $manager ended during the tests"
    cat "$tmp/wm.log"
    exit 1
}
exit $code
