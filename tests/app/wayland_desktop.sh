#!/usr/bin/env bash
# The app tests' Wayland cases (WaylandTiling.*, WaylandFloating.*) with the program as a native
# Wayland client of sway on its headless backend (on_sway.sh), in the given layout and outputs, at the
# outputs' scales as a user's desktop has them. The requests the program sends the compositor are
# traced (libwayland's WAYLAND_DEBUG) into a file that the tests read; what else the tests write on
# standard error is shown after them.
# Usage: wayland_desktop.sh tiling|floating "<W>x<H>@<scale> …" <velm_tests_app>
#   Exit code 77: sway cannot run here.
set -u
layout=$1
outputs=$2
tests=$3
case $layout in
tiling) suite=WaylandTiling ;;
floating) suite=WaylandFloating ;;
*) echo "usage: wayland_desktop.sh tiling|floating <outputs> <velm_tests_app>"; exit 2 ;;
esac
if [ -z "${WAYLAND_DISPLAY:-}" ] || [ -z "${VELM_WAYLAND_LAYOUT:-}" ]; then
    export VELM_WAYLAND_LAYOUT=$layout
    exec bash "$(dirname "$0")/../support/on_sway.sh" "$layout" "$outputs" bash "$0" "$@"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export APPDATA=$tmp/appdata
export VELM_WAYLAND_TRACE=$tmp/trace
# The toolkit scales each window by its output's scale, as on a user's desktop.
unset QT_ENABLE_HIGHDPI_SCALING
# The keyboard library reads the compositor's keymap with strndup, which the strict string checks of
# the sanitizer builds take for an overflow; and leaks of libwayland and the toolkit's platform
# plugin at exit are not this program's (the unit tests check ours).
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:detect_leaks=0"
WAYLAND_DEBUG=client "$tests" --gtest_filter="$suite.*" 2>"$VELM_WAYLAND_TRACE"
code=$?
grep -av '^\[ *[0-9]*\.[0-9]*\] ' "$VELM_WAYLAND_TRACE" | grep -av '^[[:space:]]*$' | tail -n 200
exit $code
