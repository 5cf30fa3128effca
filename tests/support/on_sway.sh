#!/usr/bin/env bash
# Runs a command as a native Wayland client of a compositor of its own: sway on wlroots' headless
# backend, its outputs as a desktop of one or two monitors has them (each at its scale, side by side
# from the left, the last one focused, where a new window opens). Sway refuses to run as root: under
# root it runs as nobody, its sockets in a folder of its own that the command reaches by path.
# Usage: on_sway.sh tiling|floating "<W>x<H>@<scale> …" <command> [arguments...]
#   tiling: sway's own layout, which tiles every window without a parent and floats the ones that
#   belong to another window (or have a fixed size); floating: every window floats, as GNOME has them.
# The command finds WAYLAND_DISPLAY and SWAYSOCK set, QT_QPA_PLATFORM=wayland, and the outputs in
# VELM_TEST_OUTPUTS ("HEADLESS-1=1920x1080@1+0+0 HEADLESS-2=2560x1600@2+1920+0": the size in the
# output's pixels, its scale and its corner in the layout's logical pixels). Exit code: the command's;
# 77 when sway cannot run here.
set -u
layout=$1
outputs=$2
shift 2
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 77; }
command -v swaymsg >/dev/null || { echo "SKIP: swaymsg is not installed"; exit 77; }
dir=$(mktemp -d)
compositor=
. "$(dirname "${BASH_SOURCE[0]}")/end_process.sh"
trap 'end_process "$compositor"; wait 2>/dev/null; rm -rf "$dir"' EXIT
chmod 755 "$dir"
mkdir -m 700 "$dir/runtime"
as_user=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit 77; }
    chown 65534:65534 "$dir/runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
read -ra specs <<<"$outputs"
{
    # No bar, no wallpaper, no key bindings: nothing of a desktop but its windows.
    echo "default_border normal"
    [ "$layout" = floating ] && echo 'for_window [app_id=".*"] floating enable'
    echo "focus_follows_mouse no"
} >"$dir/config"
chmod 644 "$dir/config"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=${#specs[@]} \
    XDG_RUNTIME_DIR=$dir/runtime HOME=$dir "${as_user[@]}" sway -c "$dir/config" >"$dir/sway.log" 2>&1 </dev/null &
compositor=$!
ready() { ls "$dir"/runtime/sway-ipc.*.sock >/dev/null 2>&1 && [ -S "$dir/runtime/wayland-1" ]; }
for _ in $(seq 600); do
    ready && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.1
done
if ! ready; then
    echo "SKIP: sway's headless backend cannot run on this machine"
    tail -5 "$dir/sway.log"
    exit 77
fi
SWAYSOCK=$(ls "$dir"/runtime/sway-ipc.*.sock | head -1)
export SWAYSOCK WAYLAND_DISPLAY=$dir/runtime/wayland-1 QT_QPA_PLATFORM=wayland
# The command's own runtime folder: the toolkit wants one of its user's.
mkdir -m 700 "$dir/client"
export XDG_RUNTIME_DIR=$dir/client
x=0
told=()
i=0
for spec in "${specs[@]}"; do
    i=$((i + 1))
    size=${spec%@*}
    scale=${spec#*@}
    name=HEADLESS-$i
    if ! swaymsg -q output "$name" mode "$size" scale "$scale" position "$x" 0; then
        echo "FAIL: sway does not set $name to $spec"
        exit 1
    fi
    told+=("$name=$spec+$x+0")
    width=${size%x*}
    x=$((x + $(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w / s }')))
done
swaymsg -q focus output "HEADLESS-$i"
export VELM_TEST_OUTPUTS="${told[*]}"
"$@"
