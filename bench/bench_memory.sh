#!/usr/bin/env bash
# Peak memory of the loaded map beside GDAL's in-memory copy of the same data.
#   bench/bench_memory.sh [objects] [rounds]     (defaults: 1000000 objects, 3 rounds)
# Builds bench_memory with the release preset, writes the synthetic map (bench/SyntheticDoc.h) as a
# map file and its points, parcels and texts as CSV, turns the CSV into a GeoPackage with ogr2ogr,
# then measures the peak resident size (/usr/bin/time) of loading the map file and of ogr2ogr
# reading the GeoPackage into GDAL's Memory driver, and prints the medians and their ratio.
# GDAL (Debian's gdal-bin) is only this script's peer, never a dependency of the build or tests: it
# is installed here when missing.
set -euo pipefail
objects=${1:-1000000}
rounds=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)

if ! command -v ogr2ogr >/dev/null; then
    echo "ogr2ogr missing: installing gdal-bin" >&2
    if [ "$(id -u)" -eq 0 ]; then apt-get install -y --no-install-recommends gdal-bin >/dev/null
    else sudo apt-get install -y --no-install-recommends gdal-bin >/dev/null; fi
fi
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing (Debian package time)" >&2; exit 1; }

(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j 6 --target bench_memory >/dev/null)
bin="$root/build/release/bin/bench_memory"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" write "$work" "$objects"
mode=(-f GPKG)
for layer in points parcels texts; do
    ogr2ogr "${mode[@]}" -a_srs EPSG:23700 "$work/map.gpkg" "$work/$layer.csv" \
        -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO -nln "$layer"
    mode=(-append)
done

# Peak resident size in KiB of one run of the given command.
peak() { /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1; cat "$work/peak"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ours=$(for _ in $(seq "$rounds"); do peak "$bin" load "$work/map.velm"; done | median)
gdal=$(for _ in $(seq "$rounds"); do peak ogr2ogr -f Memory mem "$work/map.gpkg"; done | median)
"$bin" account "$work/map.velm" | sed 's/^/  /'
awk -v o="$ours" -v g="$gdal" -v n="$objects" 'BEGIN {
    printf "peak of the loaded map:          %7.1f MiB (%.0f bytes per object)\n", o / 1024, o * 1024 / n
    printf "peak of GDAL reading the GPKG:   %7.1f MiB (ogr2ogr -f Memory)\n", g / 1024
    printf "ratio project/GDAL:              %7.2f (goal <= 1.2)\n", o / g
}'
