#!/usr/bin/env bash
# Time of the built-in self-test: builds the release program, runs it on the two test maps under
# Xvfb (started here when no display is given: xvfb-run) with fresh settings and temporary
# folders, and prints the total and the fifteen slowest sections from the log's "_idok.txt" file.
#   bench/bench_selftest.sh [map…]     (default: the neighbour and the main test map, the main one last)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
maps=("$@")
data=$root/build/release/bin/tests/adatok
[ ${#maps[@]} -eq 0 ] && maps=("$data/onteszt_szomszed.gml" "$data/onteszt_terkep.gml")
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j "${VELM_JOBS:-$(nproc)}" --target velm velm_resources >/dev/null)
velm="$root/build/release/bin/velm"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/appdata" "$work/config" "$work/cache" "$work/temp"
log=$work/onteszt.log
runner=()
[ -z "${DISPLAY:-}" ] && runner=(xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96")
start=$(date +%s%N)
set +e
env HOME="$work/home" APPDATA="$work/appdata" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    TEMP="$work/temp" TMP="$work/temp" TMPDIR="$work/temp" QT_QPA_PLATFORM=xcb \
    "${runner[@]}" "$velm" --selftest="$log" "${maps[@]}" </dev/null >/dev/null 2>"$work/err"
code=$?
set -e
end=$(date +%s%N)
tail -1 "$work/err"
printf 'total: %d ms, exit code %d, %s\n' $(((end - start) / 1000000)) "$code" \
    "$(grep -a '^Összesen hiba' "$log" | tr -d '\r')"
echo "slowest sections (ms, number, title):"
tr -d '\r' <"$work/onteszt_idok.txt" | awk -F '\t' '{ printf "%8d  %3d  %s\n", $3, $1, $2 }' | sort -rn | head -15
