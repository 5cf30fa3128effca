#!/usr/bin/env bash
# The built-in self-test of the built program on its two E-ING test maps beside the executable
# (tests/adatok, copied there by the velm_resources target; the main map comes last and is active),
# under Xvfb without a window manager, with a fresh home, settings, cache and temporary folder. Passes when the log holds its
# totals, every section ran its body (no "nincs még megvalósítva"), the sections that logged "HIBA"
# are exactly those listed in selftest_known_gaps.txt, no other "HIBA" line stands in the log, the
# error total counts at least one error for each of those sections, no layout note was made on the
# window pictures, and the exit code agrees with the error total. On a failure or a time-out it
# prints the marker (the section that was running) and the log.
# Usage: selftest.sh <velm>
set -u
velm=$(realpath "$1")
bin=$(dirname "$velm")
maps=(tests/adatok/onteszt_szomszed.gml tests/adatok/onteszt_terkep.gml)
here=$(cd "$(dirname "$0")" && pwd)
for m in "${maps[@]}"; do
    [ -f "$bin/$m" ] || { echo "FAIL: $bin/$m is missing (build the velm_resources target)"; exit 1; }
done
if [ -z "${VELM_SELFTEST_IN_XVFB:-}" ]; then
    VELM_SELFTEST_IN_XVFB=1 exec bash "$here/../support/on_xvfb.sh" "-screen 0 1920x1200x24 -dpi 96" bash "$0" "$@"
fi
tmp=$(mktemp -d)
# The DWG round trip runs against the stand-in converter, beside the executable for this run only
# (the install never ships a converter).
dwg=""
if [ ! -e "$bin/velmdwg" ]; then
    dwg="$bin/velmdwg"
    install -m 700 "$here/../fixtures/exchange/dwg/velmdwg_standin.sh" "$dwg"
fi
trap 'rm -rf "$tmp"; [ -z "$dwg" ] || rm -f "$dwg"' EXIT
mkdir -p "$tmp/home" "$tmp/appdata" "$tmp/config" "$tmp/cache" "$tmp/temp" "$tmp/out"
export HOME=$tmp/home APPDATA=$tmp/appdata XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export TEMP=$tmp/temp TMP=$tmp/temp TMPDIR=$tmp/temp
mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR=$tmp/runtime
export QT_QPA_PLATFORM=xcb
# Leaks and string checks of the X and Mesa libraries are not this program's; the unit tests check ours.
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=0
log=$tmp/out/onteszt.log

show() {
    echo "--- marker:"; cat "$tmp/out/onteszt_aktualis.txt" 2>/dev/null
    echo "--- standard error:"; cat "$tmp/err"
    echo "--- log:"; cat "$log" 2>/dev/null
}

(cd "$bin" && timeout 19m "$velm" --selftest="$log" "${maps[@]}" </dev/null >"$tmp/out.txt" 2>"$tmp/err")
code=$?
if [ $code = 124 ]; then
    echo "FAIL: the self-test did not end within 19 minutes"; show; exit 1
fi
python3 - "$log" "$tmp/out/onteszt_idok.txt" "$here/selftest_known_gaps.txt" "$code" <<'PY' || { show; exit 1; }
import sys
log_path, times_path, gaps_path, code = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
fail = []
try:
    lines = open(log_path, encoding="utf-8", newline="").read().split("\r\n")
    runs = [l.split("\t") for l in open(times_path, encoding="utf-8", newline="").read().split("\r\n") if l]
except OSError as e:
    print("FAIL: %s" % e); sys.exit(1)
known = {}
for line in open(gaps_path, encoding="utf-8"):
    line = line.strip()
    if line and not line.startswith("#"):
        known[int(line.split()[0])] = line
# Each section ends with one outcome line; the lines before it since the previous outcome are its own.
failed, at, chunk_failed, other, not_built = set(), 0, False, [], []
for line in lines:
    if at < len(runs):
        number, title = int(runs[at][0]), runs[at][1]
        if line == "     nincs még megvalósítva: " + title:
            not_built.append(number)
        if line == "OK   " + title or line == "     nincs még megvalósítva: " + title or line.startswith("HIBA " + title + ": "):
            if chunk_failed or line.startswith("HIBA"):
                failed.add(number)
            at, chunk_failed = at + 1, False
            continue
        if line.startswith("HIBA"):
            chunk_failed = True
    elif line.startswith("HIBA"):
        other.append(line)
if len(runs) != 152 or at != len(runs):
    fail.append("%d sections in the times file, %d outcomes found in the log (152 expected)" % (len(runs), at))
totals = {}
for line in lines:
    for name in ("Átlátszóvá tett ablakmegjelenések", "Elrendezési megjegyzések az ablakképeken", "Összesen hiba"):
        if line.startswith(name + ": "):
            totals[name] = int(line[len(name) + 2:])
if len(totals) != 3:
    fail.append("the totals are missing from the log")
for n in sorted(failed - known.keys()):
    fail.append("section %d logged HIBA and is not a known gap" % n)
for n in sorted(known.keys() - failed):
    fail.append("known gap passes, take it off the list: %s" % known[n])
for line in other:
    fail.append("HIBA outside the sections: " + line)
# Every section has its body: one that ran none did not test anything.
for n in not_built:
    fail.append("section %d logged \"nincs még megvalósítva\"" % n)
notes = totals.get("Elrendezési megjegyzések az ablakképeken", 0)
if notes != 0:
    fail.append("%d layout notes on the window pictures (0 expected)" % notes)
errors = totals.get("Összesen hiba", -1)
# A section's HIBA that was not counted would not fail the run's exit code.
if "Összesen hiba" in totals and errors < len(failed):
    fail.append("Összesen hiba: %d is less than the %d sections that logged HIBA" % (errors, len(failed)))
if code not in (0, 1) or (code == 0) != (errors == 0):
    fail.append("exit code %d with %d errors" % (code, errors))
for f in fail:
    print("FAIL: " + f)
if fail:
    sys.exit(1)
print("self-test: %d sections, %d known gaps, exit code %d" % (len(runs), len(known), code))
PY
