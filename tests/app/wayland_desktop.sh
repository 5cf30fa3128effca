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
# Qt 6.4's Wayland event thread may abort as a window goes while the compositor answers its last frame
# (a frame callback destroyed on both threads: libwayland's wl_proxy_unref assertion), whatever the
# program does; a run that ends so before any check failed is run again, twice at the most.
for attempt in 1 2 3; do
    WAYLAND_DEBUG=client "$tests" --gtest_filter="$suite.*" 2>"$VELM_WAYLAND_TRACE" | tee "$tmp/out"
    code=${PIPESTATUS[0]}
    grep -av '^\[ *[0-9]*\.[0-9]*\] ' "$VELM_WAYLAND_TRACE" | grep -av '^[[:space:]]*$' | tail -n 200
    if [ "$code" -ne 0 ] && [ $attempt -lt 3 ] && ! grep -q "Failure$" "$tmp/out" &&
        grep -aq "wl_proxy_unref: Assertion .proxy->refcount > 0' failed" "$VELM_WAYLAND_TRACE"; then
        echo "NOTE: the toolkit's Wayland event thread aborted (run $attempt); running again"
        continue
    fi
    exit "$code"
done
