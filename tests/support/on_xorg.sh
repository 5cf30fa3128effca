#!/usr/bin/env bash
# Runs a command on an X server of its own whose monitors come and go, as a laptop's screen with an
# office monitor beside it: Xorg with the dummy video driver, whose RandR outputs DUMMY0 … DUMMY15
# xrandr switches on and off (Xvfb's screens are no monitors to the toolkit). The monitors stand side
# by side from the left, their tops in a line, the first one primary. The server picks a free display
# itself (x_display.sh).
# Usage: on_xorg.sh "<W>x<H> <W>x<H> …" <command> [arguments...]. Exit code: the command's; 77 when
# the machine has no such server or may not start one.
# The command finds the monitors in VELM_TEST_MONITORS ("DUMMY0=1920x1080+0+0 DUMMY1=1280x720+1920+0"),
# each output with a mode of its size named velm_<W>x<H>, which switches it on again.
set -u
sizes=$1
shift
xorg=/usr/lib/xorg/Xorg
# (Debian's Xorg script would hand an ordinary user to the set-user-ID wrapper, which refuses a
# configuration file of the user's own; the dummy driver needs no rights of the console.)
[ -x "$xorg" ] || xorg=$(command -v Xorg) || { echo "SKIP: Xorg is not installed"; exit 77; }
for tool in xrandr gtf xauth; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
modules=$(dirname "$(readlink -f "$xorg")")/modules
[ -e "$modules/drivers/dummy_drv.so" ] || { echo "SKIP: the dummy video driver is not installed"; exit 77; }

dir=$(mktemp -d)
server=
. "$(dirname "${BASH_SOURCE[0]}")/end_process.sh"
trap 'end_process "$server"; wait 2>/dev/null; rm -rf "$dir"' EXIT
mkdir "$dir/conf.d"
# No input devices of the machine's, no VT of the console's; framebuffer memory for 16 monitors of
# 1920 x 1080 side by side.
cat >"$dir/xorg.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "AutoBindGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
EndSection
EOF
# shellcheck source=tests/support/x_display.sh
source "$(dirname "$0")/x_display.sh"
if ! x_start "$dir" "$xorg" -novtswitch -sharevts -dpi 96 -config "$dir/xorg.conf" \
    -configdir "$dir/conf.d" -logfile "$dir/xorg.log"; then
    if grep -qi "only console users\|permission denied" "$dir/server.log" "$dir/xorg.log" 2>/dev/null; then
        echo "SKIP: this user may not start Xorg"
        cat "$dir/server.log"
        exit 77
    fi
    echo "FAIL: Xorg did not start"
    cat "$dir/server.log"
    exit 1
fi

# The monitors: a mode of each size on its output, the outputs side by side, the rest off.
layout=(xrandr)
monitors=
x=0
i=0
for size in $sizes; do
    w=${size%x*}
    h=${size#*x}
    mode=velm_$size
    # (made once: a second monitor of one size takes the same mode) gtf rounds the width up to eight
    # pixels: the mode keeps the width asked for.
    read -ra line <<<"$(gtf "$w" "$h" 60 | sed -n 's/^ *Modeline *"[^"]*" *//p')"
    line[1]=$w
    xrandr --newmode "$mode" "${line[@]}" 2>/dev/null
    xrandr --addmode "DUMMY$i" "$mode" || { echo "FAIL: no mode $mode on DUMMY$i"; exit 1; }
    layout+=(--output "DUMMY$i" --mode "$mode" --pos "${x}x0")
    [ $i = 0 ] && layout+=(--primary)
    monitors+="${monitors:+ }DUMMY$i=${size}+$x+0"
    x=$((x + w))
    i=$((i + 1))
done
while [ $i -lt 16 ]; do
    layout+=(--output "DUMMY$i" --off)
    i=$((i + 1))
done
"${layout[@]}" || { echo "FAIL: xrandr could not set the monitors $sizes"; exit 1; }
count=$(wc -w <<<"$sizes")
xrandr --listmonitors | grep -q "^Monitors: $count$" || {
    echo "FAIL: the server shows other monitors than $sizes"
    xrandr --listmonitors
    exit 1
}
export VELM_TEST_MONITORS=$monitors
"$@"
