#!/usr/bin/env bash
# Independent readers on the factory data: every template (and each member of the office
# templates) and GML sample is well-formed XML, GDAL
# lists each GML sample's features with the expected counts and the DXF's accented layers, and
# ezdxf finds no error in the DXF. Usage: factory_samples.sh <resources folder>
set -euo pipefail
res="$1"
data="$res/tests/adatok"
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

for f in "$res"/sablonok/*.velms "$data"/*.gml; do
  xmllint --noout "$f" || bad "xmllint $f"
done
# The office templates: each member of each package, read by unzip, is well-formed XML.
for f in "$res"/sablonok/*.odt; do
  for member in content.xml styles.xml meta.xml META-INF/manifest.xml; do
    unzip -p "$f" "$member" | xmllint --noout - || bad "xmllint $f $member"
  done
  [ "$(unzip -p "$f" mimetype)" = "application/vnd.oasis.opendocument.text" ] || bad "$f: mimetype"
done

# file: layer=count ... (the feature counts the tests rely on)
expect=(
  "terkepi_kivagat_Tatabanya_bt_3100.gml RESZLETPONTOK=88 FOLDRESZLETEK=70 KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU=42"
  "terkepi_kivagat_Tatabanya_bt_3101.gml RESZLETPONTOK=59 KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU=13"
  "terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml RESZLETPONTOK=16 FOLDRESZLETEK=11 KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU=7"
  "sitke_1335_valtozas.gml RESZLETPONTOK=4 FOLDRESZLETEK=1 SZIMBOLUMOK=3 FELIRATOK=1"
  "terkepi_kivagat_attekinto_Kornye_kt_182-17.gml RESZLETPONTOK=6 FOLDRESZLETEK=1 ALRESZLETEK=2 TERMOFOLD_MINOSEGI_OSZTALYOK=2"
  "onteszt_terkep.gml RESZLETPONTOK=57 FOLDRESZLETEK=15 EPULETEK=4 EGYEB_ONALLO_INGATLANOK_FELULETSZERU=1 ALRESZLETEK=2 TERMOFOLD_MINOSEGI_OSZTALYOK=2 KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU=2 FELIRATOK=3 SZIMBOLUMOK=2 CIMKOORDINATA=2"
  "onteszt_szomszed.gml RESZLETPONTOK=16 FOLDRESZLETEK=7 FELIRATOK=1"
)
for line in "${expect[@]}"; do
  read -r file counts <<<"$line"
  listing=$(ogrinfo -ro -al -so -oo WRITE_GFS=NO "$data/$file" 2>&1) || bad "ogrinfo $file"
  for pair in $counts; do
    layer=${pair%=*}
    n=${pair#*=}
    got=$(awk -v l="$layer" '$0 == "Layer name: " l {f=1} f && /^Feature Count:/ {print $3; exit}' <<<"$listing")
    [ "$got" = "$n" ] || bad "$file: $layer has ${got:-no} features, expected $n"
  done
done

# ezdxf is a Debian package: take the system interpreter when another python3 comes first.
py=python3
"$py" -c "import ezdxf" 2>/dev/null || py=/usr/bin/python3
"$py" -m ezdxf audit "$data/ltr7.dxf" | grep -q "No errors found" || bad "ezdxf audit ltr7.dxf"
layers=$(ogrinfo -ro -al "$data/ltr7.dxf" 2>&1 | grep -a "Layer (String)" | sort -u)
for name in "AT_LAKÓÉPÜLET" "KERÍTÉS" "FELIRAT_ÉPÜLET"; do
  grep -q "= $name\$" <<<"$layers" || bad "ltr7.dxf: layer $name not listed"
done
exit $fail
