#!/usr/bin/env bash
# The built program's unattended jobs, started as a user would: no display, standard input closed,
# a time limit, so a job that waited for an answer would fail instead of hanging.
# Usage: batch_jobs.sh <velm> <sample map>
set -u
velm=$1
sample=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export APPDATA=$tmp/appdata
fail=0
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 "$velm" "$@" </dev/null 2>"$tmp/err"; }
expect() { # what, wanted code, got code
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: exit code $3, wanted $2"; cat "$tmp/err"; fail=1
    fi
}
png_size() { # width x height from the IHDR chunk
    od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'
}

run --png="$tmp/a.png" "$sample" --png="$tmp/b.png"; expect "PNG of the sample map" 0 $?
[ -e "$tmp/a.png" ] && { echo "FAIL: the first --png= was written"; fail=1; }
[ "$(png_size "$tmp/b.png")" = "1400x1000" ] || { echo "FAIL: PNG size $(png_size "$tmp/b.png")"; fail=1; }

run --png="$tmp/c.png"; expect "PNG of the empty view" 0 $?
[ "$(png_size "$tmp/c.png")" = "1400x1000" ] || { echo "FAIL: empty view size"; fail=1; }

run --png="$tmp/d.png" "$tmp/nincs.velm"; expect "missing file" 1 $?
grep -q "nincs.velm" "$tmp/err" || { echo "FAIL: the missing file is not named"; fail=1; }

printf '<VELM' >"$tmp/rossz.velm"
run --png="$tmp/e.png" "$tmp/rossz.velm"; expect "truncated map" 1 $?
grep -q "Megnyitási hiba: " "$tmp/err" || { echo "FAIL: no reader message"; cat "$tmp/err"; fail=1; }

# Files from other programs: nothing taken, cut short, or missing a part.
fixtures=$(cd "$(dirname "$0")/../fixtures/exchange" && pwd)
printf '0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\nEPULETEK\n70\n1\n0\nENDSEC\n0\nEOF\n' >"$tmp/hatch.dxf"
run --png="$tmp/h.png" "$tmp/hatch.dxf"; expect "DXF of solid hatches only" 2 $?
grep -q "HATCH" "$tmp/err" || { echo "FAIL: the skipped hatches are not told"; cat "$tmp/err"; fail=1; }
head -n 2100 "$fixtures/dxf/r2000.dxf" >"$tmp/rajzelemek.dxf" # inside its ENTITIES section
head -c 8200 "$fixtures/dxf/r2000.dxf" >"$tmp/fel.dxf"
: >"$tmp/ures.dxf"
for cut in rajzelemek fel ures; do
    run --png="$tmp/$cut.png" "$tmp/$cut.dxf"; expect "DXF cut short ($cut)" 1 $?
    grep -q "Hibás DXF: " "$tmp/err" || { echo "FAIL: no DXF read error ($cut)"; cat "$tmp/err"; fail=1; }
done
head -c 300 "$fixtures/shape/foreign/lines_m.shp" >"$tmp/csonka.shp"
run --png="$tmp/s.png" "$tmp/csonka.shp"; expect "Shapefile cut short" 1 $?
grep -q "csonka Shape állomány" "$tmp/err" || { echo "FAIL: no Shape read error"; cat "$tmp/err"; fail=1; }
cp "$fixtures/shape/foreign/lines_m.shp" "$tmp/dbf_nelkul.shp"
run --png="$tmp/t.png" "$tmp/dbf_nelkul.shp"; expect "Shapefile without its .dbf" 0 $?
grep -q "dbf állomány hiányzik" "$tmp/err" || { echo "FAIL: the missing .dbf is not told"; cat "$tmp/err"; fail=1; }

run --dxf="$tmp/x.dxf"; expect "DXF without maps" 2 $?
# A file that does not open fails every kind of job alike, also when nothing is left to output.
for job in --dxf="$tmp/y.dxf" --emf="$tmp/y.emf"; do
    run "$job" "$tmp/nincs.velm"; expect "missing file ($job)" 1 $?
    run "$job" "$tmp/rossz.velm"; expect "truncated map ($job)" 1 $?
    grep -q "Megnyitási hiba: " "$tmp/err" || { echo "FAIL: no reader message ($job)"; cat "$tmp/err"; fail=1; }
done
run --dxf="$tmp/minta.dxf" "$sample"; expect "DXF of the sample map" 0 $?
grep -q "AC1015" "$tmp/minta.dxf" 2>/dev/null || { echo "FAIL: no DXF of the sample map"; fail=1; }
run --dxf="$tmp/nincs/minta.dxf" "$sample"; expect "DXF to a missing folder" 1 $?

# The sample's frame is 180 x 260 mm; at 1:1000 rescaled to 1:500 it covers the same ground on
# 360 x 520 mm. The header's frame is in 0.01 mm.
sed 's/ w="180" h="260" scale="500"/ w="180" h="260" scale="1000"/' "$sample" >"$tmp/keret.velm"
grep -q 'scale="1000" rot' "$tmp/keret.velm" || { echo "FAIL: the sample's frame changed"; fail=1; }
run --emf="$tmp/k.emf" --scale=500 "$tmp/keret.velm"; expect "EMF of the first frame" 0 $?
frame=$(od -An -td4 -j24 -N16 "$tmp/k.emf" | awk '{print $3-$1 "x" $4-$2}')
case $frame in 3599[89]x5199[89] | 36000x52000 | 3600[12]x5200[12]) ;; *) echo "FAIL: EMF frame $frame"; fail=1 ;; esac
emf2svg-conv -i "$tmp/k.emf" -o "$tmp/k.svg" >/dev/null 2>&1 && grep -q "<svg" "$tmp/k.svg" ||
    { echo "FAIL: emf2svg-conv cannot read the picture"; fail=1; }
sed '/<PrintAreas>/,/<\/PrintAreas>/d' "$sample" >"$tmp/keret_nelkul.velm"
run --emf="$tmp/n.emf" "$tmp/keret_nelkul.velm"; expect "EMF without a frame" 2 $?
# A script that fails leaves the --save= target as it was; the DXF job ends the program after it,
# and its exit code says that the asked map was not written.
printf 'regi' >"$tmp/cel.velm"
run "$sample" --run=nincs.fo --save="$tmp/cel.velm" --dxf="$tmp/s.dxf" >"$tmp/out"; expect "failed --run=" 1 $?
[ "$(cat "$tmp/cel.velm")" = "regi" ] || { echo "FAIL: a failed script's map was saved"; fail=1; }
grep -q "^nincs.fo: " "$tmp/out" || { echo "FAIL: the failed script is not reported"; cat "$tmp/out"; fail=1; }
grep -q "^A térkép nincs mentve: $tmp/cel.velm" "$tmp/err" || { echo "FAIL: the skipped save is not told"; cat "$tmp/err"; fail=1; }
# A script for E-ING maps refuses the sample: the picture is written, the map is not, and the job
# fails. The same script on the E-ING sample saves, and the job succeeds.
run "$sample" --run=vazlat.Vazlat_Mind --save="$tmp/vazlat.velm" --png="$tmp/v.png" >"$tmp/out"
expect "--save= after a refused script" 1 $?
[ -e "$tmp/vazlat.velm" ] && { echo "FAIL: the refused script's map was saved"; fail=1; }
[ "$(png_size "$tmp/v.png")" = "1400x1000" ] || { echo "FAIL: no picture after the refused script"; fail=1; }
grep -q "^vazlat.Vazlat_Mind: " "$tmp/out" || { echo "FAIL: the refused script is not reported"; cat "$tmp/out"; fail=1; }
run "$(dirname "$sample")/eing_minta.velm" --run=vazlat.Vazlat_Mind --save="$tmp/vazlat.velm" --png="$tmp/v.png" >"$tmp/out"
expect "--save= after a script that succeeds" 0 $?
grep -q "</VELM>" "$tmp/vazlat.velm" 2>/dev/null || { echo "FAIL: the script's map was not saved"; cat "$tmp/out"; fail=1; }
# A box that an output job meets is told on standard error instead of waiting for a click: the
# E-ING sample has no baseline for its ceased labels, and the picture is written without them. A
# script that asks for a point gets no answer, so its job fails instead of waiting.
run --png="$tmp/megszunt.png" --ceased "$(dirname "$sample")/eing_minta.velm"
expect "PNG with the ceased labels of a map without a baseline" 0 $?
[ "$(png_size "$tmp/megszunt.png")" = "1400x1000" ] || { echo "FAIL: no picture after the told box"; fail=1; }
grep -q "^Az aktív térképnek nincs kiinduló állapota" "$tmp/err" || { echo "FAIL: the box is not told"; cat "$tmp/err"; fail=1; }
run "$(dirname "$sample")/eing_minta.velm" --run=vazlat.Vazlat_Hossz --dxf="$tmp/hossz.dxf" >"$tmp/out"
expect "a script asking for a point in an output job" 1 $?
grep -q "A szakasz kezdőpontja" "$tmp/err" || { echo "FAIL: the unanswered prompt is not told"; cat "$tmp/err"; fail=1; }
# Under a file-size limit (a quota some sites set) the job's save fails with its message and exit
# code 1 instead of the program being killed; nothing half-written is left.
(ulimit -f 8; run "$(dirname "$sample")/eing_minta.velm" --run=vazlat.Vazlat_Alapterkep --save="$tmp/korlat.velm" \
    --dxf="$tmp/korlat.dxf" >"$tmp/out")
expect "--save= beyond a file-size limit" 1 $?
grep -q "^Mentési hiba: .*a fájl nem írható: $tmp/korlat.velm (a fájl nagyobb lenne a megengedettnél)" "$tmp/err" ||
    { echo "FAIL: the failed save is not told"; cat "$tmp/err"; fail=1; }
[ -z "$(ls -A "$tmp" | grep -E '^korlat\.velm$|\.tmp~$|\.old~$')" ] || { echo "FAIL: a file was left: $(ls -A "$tmp")"; fail=1; }
# On a full disk (a small one of the job's own, where the machine lets it be mounted) the line
# says so, and the old file stays.
mkdir "$tmp/kicsi"
printf 'regi' >"$tmp/regi.velm"
unshare -m --propagation private sh -c 'mount -t tmpfs -o size=16k tmpfs "$1" && cp "$2" "$1/tele.velm" || exit 99
    d=$1; shift 2; "$@"; code=$?; cat "$d/tele.velm" >"$d.maradt"; exit $code' sh "$tmp/kicsi" "$tmp/regi.velm" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 "$velm" "$(dirname "$sample")/eing_minta.velm" \
    --run=vazlat.Vazlat_Alapterkep --save="$tmp/kicsi/tele.velm" --dxf="$tmp/tele.dxf" </dev/null >"$tmp/out" 2>"$tmp/err"
code=$?
if [ ! -e "$tmp/kicsi.maradt" ]; then # the job never ran
    echo "SKIP: no small disk can be mounted here for the full-disk job"
else
    expect "--save= on a full disk" 1 $code
    grep -q "^Mentési hiba: .*a fájl nem írható: $tmp/kicsi/tele.velm (megtelt a lemez)" "$tmp/err" ||
        { echo "FAIL: the full disk is not told"; cat "$tmp/err"; fail=1; }
    [ "$(cat "$tmp/kicsi.maradt")" = "regi" ] || { echo "FAIL: the old file on the full disk changed"; fail=1; }
fi
# A map in a folder the user may not enter, and a link that points to itself: refused with the
# reason and the job ended at once, for a user whom the permissions bind (root passes every mode
# bit, so the job then runs as nobody).
mkdir "$tmp/sajat" "$tmp/sajat/zart"
cp "$sample" "$tmp/sajat/zart/t.velm"
ln -s hurok.velm "$tmp/sajat/hurok.velm"
as_user=()
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$tmp"
    chown 65534:65534 "$tmp/sajat"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 600 "$tmp/sajat/zart"
for arg in zart/t.velm hurok.velm; do
    case $arg in
    zart/*) reason="a(z) $tmp/sajat/zart mappába nem lehet belépni" ;;
    *) reason="a szimbolikus linkek körbe mutatnak" ;;
    esac
    APPDATA=$tmp/sajat/appdata "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 \
        "$velm" --png="$tmp/sajat/z.png" "$tmp/sajat/$arg" </dev/null 2>"$tmp/err"
    expect "a map that cannot be looked at ($arg)" 1 $?
    grep -qF "Megnyitási hiba: A fájl nem nyitható meg: $tmp/sajat/$arg ($reason)" "$tmp/err" ||
        { echo "FAIL: the refused map is not told with its reason ($arg)"; cat "$tmp/err"; fail=1; }
    [ "$(png_size "$tmp/sajat/z.png")" = "1400x1000" ] || { echo "FAIL: no picture after the refused map ($arg)"; fail=1; }
    rm -f "$tmp/sajat/z.png"
done
chmod 700 "$tmp/sajat/zart"

# An interactive start ended as a logout or a shutdown ends it (SIGTERM), or killed: the maps it
# opened are in the recent list of the next start all the same, with no close of its own run.
eing=$(cd "$(dirname "$sample")" && pwd)/eing_minta.velm
for sig in TERM KILL; do
    rm -rf "$tmp/vege"
    settings=$tmp/vege/appdata/VELM/beallitasok.xml
    APPDATA=$tmp/vege/appdata QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        "$velm" "$sample" "$eing" </dev/null >"$tmp/run.log" 2>&1 &
    pid=$!
    listed() { grep -qF "path=\"$sample\"" "$settings" 2>/dev/null && grep -qF "path=\"$eing\"" "$settings"; }
    # Waited for; the three minutes only turn a hang into a failure.
    for _ in $(seq 1800); do listed && break; sleep 0.1; done
    listed || { echo "FAIL: SIG$sig: the opened maps are not in the settings file"; cat "$tmp/run.log"; fail=1; }
    kill -0 $pid 2>/dev/null || { echo "FAIL: SIG$sig: the program ended by itself"; cat "$tmp/run.log"; fail=1; }
    kill -$sig $pid
    wait $pid 2>/dev/null
    listed || { echo "FAIL: after SIG$sig the recent list lacks the opened maps"; fail=1; }
done
exit $fail
