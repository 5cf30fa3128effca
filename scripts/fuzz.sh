#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for the given minutes (default 5),
# seeded from the test fixtures, the sample map and the factory templates. The corpus grows in
# build/fuzz/corpus/<target>; crashes, leaks and hangs land in build/fuzz/findings/<target>/.
# FUZZ_JOBS targets run side by side (default 1); FUZZ_TARGETS names the ones to build and run
# (default: all). Not part of the test run.
set -euo pipefail
minutes="${1:-5}"
jobs="${FUZZ_JOBS:-1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVELM_FUZZ=ON -DVELM_BENCH=OFF >/dev/null
targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  for src in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-3}" --target "${targets[@]}" >"$build/build.log" 2>&1 || { tail -30 "$build/build.log"; exit 1; }

seed() { # target, file patterns...
  local dir="$build/corpus/$1"; shift
  mkdir -p "$dir"
  for pattern in "$@"; do
    find "$root/tests/fixtures" "$root/examples" "$root/resources" "$root/fuzz/seeds" \
      -type f -name "$pattern" -size -512k -exec cp -n {} "$dir/" \; 2>/dev/null || true
  done
}
seed fuzz_map '*.velm'
seed fuzz_render '*.velm'
seed fuzz_template '*.velms'
seed fuzz_project '*.velmproj'
seed fuzz_tiff '*.tif' '*.tiff'
seed fuzz_dat '*.dat' '*.DAT'
seed fuzz_itr '*.ibn' '*.IBN'
seed fuzz_dxf '*.dxf'
seed fuzz_gml '*.gml' 'FADATSZOLG*.zip' '*.asice'
seed fuzz_gpkg '*.gpkg'
seed fuzz_pointlist '*.pnt' '*.koo' '*.csv' '*.txt' '*.dat'
seed fuzz_webmaps 'webmaps*.xml'
seed fuzz_script '*.pas'
for t in linetype expr smarttext wkt wkb settings update tinimport; do
  mkdir -p "$build/corpus/fuzz_$t"
  cp -n "$root"/fuzz/seeds/$t/* "$build/corpus/fuzz_$t/"
done
# Targets reading several files take them joined at the mark of fuzz/FuzzInput.h.
mark=$'\n--VELM-FUZZ-PART--\n'
joined() { # target, name, files...
  local out="$build/corpus/$1/$2"; shift 2
  local first=1
  : >"$out"
  for f in "$@"; do
    [ $first -eq 1 ] || printf '%s' "$mark" >>"$out"
    first=0
    if [ -f "$f" ]; then cat "$f" >>"$out"; fi
  done
}
mkdir -p "$build/corpus/fuzz_shape" "$build/corpus/fuzz_image"
while IFS= read -r shp; do
  b="${shp%.*}"
  joined fuzz_shape "$(basename "$b").seed" "$shp" "$b.dbf" "$b.cpg"
done < <(find "$root/tests/fixtures" -name '*.shp' -size -512k)
for img in "$root"/tests/fixtures/raster/*.png "$root"/tests/fixtures/raster/*.jpg; do
  [ -f "$img" ] || continue
  b="${img%.*}"
  joined fuzz_image "$(basename "$img").seed" "$img" "$b.wld"
done

# The targets read their input from files; these stay in the build folder.
export TMPDIR="$build/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
  local t="$1" findings="$build/findings/$1"
  mkdir -p "$findings"
  set +e
  "$build/bin/$t" "$build/corpus/$t" -max_total_time=$((minutes * 60)) -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$build/$t.log" 2>&1
  local rc=$?
  set -e
  local execs
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$' || echo "?")"
  if [ $rc -eq 0 ]; then
    echo "$t: ${execs:-?} executions, no finding"
  else
    echo "$t: FINDING after ${execs:-?} executions (exit $rc), see $build/$t.log and $findings/"
  fi
}

status=0
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || status=1; running=$((running - 1)); fi
done
wait || status=1
rm -rf "$TMPDIR"
grep -l "FINDING\|ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error" "$build"/fuzz_*.log 2>/dev/null && status=1
exit $status
