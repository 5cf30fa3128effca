#!/usr/bin/env bash
# Outside check of filled office documents (not part of the test command): converts each given
# .odt / .ods with LibreOffice headless, under a private profile in a temporary folder, and shows
# that it opens without repair, that no {placeholder} is left and that recalculated spreadsheet
# formulas equal the values the filler cached.
#
# Needs the Debian packages libreoffice-writer-nogui and libreoffice-calc-nogui (not installed by
# scripts/setup.sh). Usage: scripts/check_odf_with_libreoffice.sh filled.odt filled.ods ...
set -euo pipefail

if ! command -v soffice >/dev/null 2>&1; then
  echo "soffice is missing: install libreoffice-writer-nogui and libreoffice-calc-nogui to run this check." >&2
  exit 2
fi
[ "$#" -gt 0 ] || { echo "usage: $0 document.odt|document.ods ..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="file://$work/profile"
status=0

convert() { # document filter outdir
  soffice -env:UserInstallation="$profile" --headless --norestore --convert-to "$2" --outdir "$3" "$1" \
    >"$work/soffice.log" 2>&1
}

for doc in "$@"; do
  name=$(basename "$doc")
  stem="${name%.*}"
  out="$work/$stem"
  mkdir -p "$out"
  case "$doc" in
  *.odt)
    if ! convert "$doc" pdf "$out" || [ ! -s "$out/$stem.pdf" ]; then
      echo "FAIL $name: LibreOffice did not open it"; status=1; continue
    fi
    convert "$doc" "txt:Text (encoded):UTF8" "$out"
    if grep -Eq '\{[A-Za-z0-9_/]+\}' "$out/$stem.txt"; then
      echo "FAIL $name: placeholders left: $(grep -Eo '\{[A-Za-z0-9_/]+\}' "$out/$stem.txt" | sort -u | tr '\n' ' ')"
      status=1; continue
    fi
    ;;
  *.ods)
    if ! convert "$doc" pdf "$out" || [ ! -s "$out/$stem.pdf" ]; then
      echo "FAIL $name: LibreOffice did not open it"; status=1; continue
    fi
    # CSV of the recalculated sheet against the cached texts in content.xml.
    convert "$doc" "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1" "$out"
    if cat "$out"/*.csv | grep -Eq '\{[A-Za-z0-9_/]+\}'; then
      echo "FAIL $name: placeholders left"; status=1; continue
    fi
    python3 - "$doc" "$out" <<'PY' || status=1
import csv, glob, re, sys, zipfile
doc, out = sys.argv[1], sys.argv[2]
xml = zipfile.ZipFile(doc).read("content.xml").decode("utf-8")
cached = re.findall(r'table:formula="[^"]*"[^>]*office:value="([^"]*)"', xml)
values = []
for path in sorted(glob.glob(out + "/*.csv")):
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.reader(f):
            values.extend(row)
numbers = set()
for v in values:
    try:
        numbers.add(round(float(v.replace(",", ".").replace(" ", "")), 6))
    except ValueError:
        pass
bad = [c for c in cached if round(float(c), 6) not in numbers]
if bad:
    print(f"FAIL {doc}: recalculated formulas differ from the cached values {bad}")
    sys.exit(1)
PY
    ;;
  *) echo "skip $name: neither .odt nor .ods"; continue ;;
  esac
  echo "ok   $name"
done
exit $status
