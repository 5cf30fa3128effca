#!/usr/bin/env bash
# The built program on real display platforms: under Xvfb (xcb) and under Weston's headless
# backend (wayland). On each, the PNG job runs its first show in a real window and writes a
# 1400 x 1000 PNG, and the interactive start on the sample map maps a window with the map's name
# and path in its title and keeps running until it is ended. Under X a screenshot of the window
# must show the map drawn.
# Usage: displays.sh xcb|wayland <velm> <sample map>. Exit code 77: the platform cannot run here.
set -u
platform=$1
velm=$2
sample=$3
tmp=$(mktemp -d)
pids=()
. "$(dirname "${BASH_SOURCE[0]}")/../support/end_process.sh"
cleanup() {
    for p in "${pids[@]}"; do end_process "$p"; done
    rm -rf "$tmp"
}
trap cleanup EXIT
export APPDATA=$tmp/appdata
# Leaks of the platform libraries (Mesa, libwayland, libxcb) at exit are not this program's; the
# unit tests check ours.
export ASAN_OPTIONS=detect_leaks=0
fail=0
skip() { echo "SKIP: $*"; exit 77; }
title="VELM – Minta térkép ($sample)"

# Waits for a condition command to succeed; the three minutes only turn a hang into a failure (a
# sanitizer build on a loaded machine starts and draws many times slower than a release build).
wait_for() {
    local i
    for i in $(seq 1800); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

check_png_job() {
    rm -f "$tmp/out.png"
    timeout 240 "$velm" --png="$tmp/out.png" "$sample" </dev/null 2>"$tmp/err"
    local code=$?
    if [ $code != 0 ]; then
        echo "FAIL: $platform PNG job: exit code $code"; cat "$tmp/err"; fail=1; return
    fi
    if ! pngcheck "$tmp/out.png" >"$tmp/check" 2>&1; then
        echo "FAIL: $platform PNG job: pngcheck"; cat "$tmp/check"; fail=1; return
    fi
    grep -q "(1400x1000," "$tmp/check" || { echo "FAIL: $platform PNG size: $(cat "$tmp/check")"; fail=1; }
}

# Non-white pixels in the middle of the window's screenshot, where the map control lies.
drawn_pixels() {
    local wid=$1
    xwd -silent -id "$wid" 2>/dev/null | xwdtopnm 2>/dev/null >"$tmp/shot.ppm" || return 1
    local size w h
    size=$(head -c 64 "$tmp/shot.ppm" | tr -s ' \n' ' ' | cut -d' ' -f2,3)
    w=${size% *}
    h=${size#* }
    pamcut -left $((w * 35 / 100)) -top $((h * 30 / 100)) -width $((w * 30 / 100)) -height $((h * 40 / 100)) \
        "$tmp/shot.ppm" 2>/dev/null | ppmhist -noheader 2>/dev/null |
        awk '!($1 == 255 && $2 == 255 && $3 == 255) { n += $5 } END { print n + 0 }'
}
map_drawn() { [ "$(drawn_pixels "$1")" -gt 2000 ]; }

case $platform in
xcb)
    command -v Xvfb >/dev/null || skip "Xvfb is not installed"
    for t in xdotool xwd xwdtopnm pamcut ppmhist pngcheck; do command -v $t >/dev/null || skip "$t is not installed"; done
    if [ -z "${VELM_IN_XVFB:-}" ]; then
        VELM_IN_XVFB=1 exec bash "$(dirname "$0")/../support/on_xvfb.sh" "-screen 0 1600x1200x24" bash "$0" "$@"
    fi
    export QT_QPA_PLATFORM=xcb
    check_png_job
    "$velm" "$sample" </dev/null >"$tmp/run.log" 2>&1 &
    pid=$!
    pids+=($pid)
    find_window() { wid=$(xdotool search --name "^VELM – Minta térkép" 2>/dev/null | head -1); [ -n "$wid" ]; }
    if ! wait_for find_window; then
        echo "FAIL: xcb: no window titled \"$title\""; cat "$tmp/run.log"; exit 1
    fi
    name=$(xdotool getwindowname "$wid")
    [ "$name" = "$title" ] || { echo "FAIL: xcb title \"$name\", wanted \"$title\""; fail=1; }
    wait_for map_drawn "$wid" || { echo "FAIL: xcb: the screenshot shows no map ($(drawn_pixels "$wid") pixels)"; fail=1; }
    kill -0 $pid 2>/dev/null || { echo "FAIL: xcb: the program ended by itself"; fail=1; }
    ;;
wayland)
    command -v weston >/dev/null || skip "weston is not installed"
    command -v pngcheck >/dev/null || skip "pngcheck is not installed"
    export XDG_RUNTIME_DIR=$tmp/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=headless-backend.so --socket=velm-test --idle-time=0 --no-config \
        >"$tmp/weston.log" 2>&1 </dev/null &
    pids+=($!)
    socket_ready() { [ -S "$XDG_RUNTIME_DIR/velm-test" ]; }
    if ! wait_for socket_ready; then
        echo "weston headless did not start:"; tail -5 "$tmp/weston.log"
        skip "weston's headless backend cannot run on this machine"
    fi
    export WAYLAND_DISPLAY=velm-test QT_QPA_PLATFORM=wayland
    check_png_job
    WAYLAND_DEBUG=1 "$velm" "$sample" </dev/null >"$tmp/run.log" 2>"$tmp/trace" &
    pid=$!
    pids+=($pid)
    titled() { grep -aqF "set_title(\"$title\")" "$tmp/trace"; }
    if ! wait_for titled; then
        echo "FAIL: wayland: no title request \"$title\""; grep -a set_title "$tmp/trace"; tail -5 "$tmp/trace"; fail=1
    fi
    kill -0 $pid 2>/dev/null || { echo "FAIL: wayland: the program ended by itself"; fail=1; }
    ;;
*)
    echo "usage: displays.sh xcb|wayland <velm> <sample map>"; exit 2
    ;;
esac
exit $fail
