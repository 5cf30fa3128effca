#!/usr/bin/env bash
# Peak memory and time of the DXF and Shapefile imports beside GDAL/OGR reading every feature of the
# same files, each run its own process pinned to one CPU.
#   bench/bench_memory_readers.sh [entities] [rounds] [cpu]   (defaults: 1000000, 5, 2)
# Expects build/release/bin/bench_dxf_import and bench_shapegpkg (cmake --build --preset release
# --target bench_dxf_import bench_shapegpkg). Prints, per reader, the ranges over the rounds of the
# peak resident size and wall time (/usr/bin/time -v), the map's own heap as the import run reports
# it, and the ratios: our peak / the map's heap (goal <= 2), our peak / OGR's, our time / OGR's.
set -euo pipefail
n=${1:-1000000}
rounds=${2:-5}
cpu=${3:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/release/bin"
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing (Debian package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/bench_dxf_import" write "$work/d.dxf" "$n"
"$bin/bench_shapegpkg" write "$work/p.shp" "$n"

# One run: "peak-KiB seconds" on stdout; the program's own output goes to $work/out.
run() {
    taskset -c "$cpu" /usr/bin/time -v -o "$work/tv" "$@" >"$work/out" 2>/dev/null
    awk '/Maximum resident set size/ { m = $NF }
         /Elapsed \(wall clock\)/ { n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + t[i] }
         END { print m, s }' "$work/tv"
}

measure() { # name ours-binary file
    local name=$1 prog=$2 file=$3
    : >"$work/ours"; : >"$work/peer"; : >"$work/map"
    for _ in $(seq "$rounds"); do
        run "$bin/$prog" read "$file" >>"$work/ours"
        awk '{ for (i = 1; i < NF; ++i) if ($i == "map-heap-MiB") print $(i + 1) }' "$work/out" >>"$work/map"
        run "$bin/$prog" ogr "$file" >>"$work/peer"
    done
    paste "$work/ours" "$work/peer" | awk -v name="$name" -v mapfile="$work/map" '
        function med(a, k,   i, j, t) { for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }; return a[int((k + 1) / 2)] }
        { om[NR] = $1 / 1024; ot[NR] = $2; pm[NR] = $3 / 1024; pt[NR] = $4 }
        END {
            while ((getline v < mapfile) > 0) mp[++k2] = v
            k = NR
            omn = med(om, k); otn = med(ot, k); pmn = med(pm, k); ptn = med(pt, k); mpn = med(mp, k2)
            printf "%s, %d rounds\n", name, k
            printf "  ours: peak %.0f-%.0f MiB (median %.0f), time %.2f-%.2f s (median %.2f)\n", om[1], om[k], omn, ot[1], ot[k], otn
            printf "  OGR:  peak %.0f-%.0f MiB (median %.0f), time %.2f-%.2f s (median %.2f)\n", pm[1], pm[k], pmn, pt[1], pt[k], ptn
            printf "  the map itself: %.0f MiB of heap\n", mpn
            printf "  ratios: our peak / map %.2f (goal <= 2), our peak / OGR %.1f, our time / OGR %.2f\n", omn / mpn, omn / pmn, otn / ptn
        }'
}

measure "DXF, $n entities" bench_dxf_import "$work/d.dxf"
measure "Shapefile, $n polygons" bench_shapegpkg "$work/p.shp"
