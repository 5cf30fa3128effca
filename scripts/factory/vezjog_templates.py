#!/usr/bin/env python3
"""Writes the factory rights-of-way templates into the given folder (resources/sablonok):
the area statement "vezetekjog_teruletkimutatas.ods" (cover sheet, "Valtozas_elott",
"Valtozas_utan"), the owners list "vezetekjog_tulajdonoslista.ods" ("Ugyfel_lista") and the factory
right holders "vezetekjog_jogosultak.csv". Synthetic but consistent: every placeholder they hold is
one the program fills. The packages are byte-stable (fixed member times and order).

sheets.py, the generator of the factory office templates, calls it; alone:
    python3 scripts/factory/vezjog_templates.py resources/sablonok
"""
import sys
import zipfile
from pathlib import Path
from xml.sax.saxutils import escape

NS = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" '
    'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:0.5" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3"'
)

AUTO_STYLES = (
    '<style:style style:name="co1" style:family="table-column">'
    '<style:table-column-properties style:column-width="2.2cm"/></style:style>'
    '<style:style style:name="co2" style:family="table-column">'
    '<style:table-column-properties style:column-width="5.5cm"/></style:style>'
    '<style:style style:name="ro1" style:family="table-row">'
    '<style:table-row-properties style:row-height="0.6cm" style:use-optimal-row-height="true"/></style:style>'
    '<style:style style:name="cTitle" style:family="table-cell">'
    '<style:text-properties fo:font-size="14pt" fo:font-weight="bold"/></style:style>'
    '<style:style style:name="cHead" style:family="table-cell">'
    '<style:table-cell-properties fo:border="0.5pt solid #000000" fo:wrap-option="wrap"/>'
    '<style:text-properties fo:font-weight="bold"/></style:style>'
    '<style:style style:name="cData" style:family="table-cell">'
    '<style:table-cell-properties fo:border="0.5pt solid #000000" fo:wrap-option="wrap" '
    'style:vertical-align="top"/></style:style>'
)


def cell(text="", style=None):
    attr = f' table:style-name="{style}"' if style else ""
    if not text:
        return f"<table:table-cell{attr}/>"
    paras = "".join(f"<text:p>{escape(line)}</text:p>" for line in text.split("\n"))
    return f'<table:table-cell{attr} office:value-type="string">{paras}</table:table-cell>'


def row(cells, style="cData"):
    return '<table:table-row table:style-name="ro1">' + "".join(cell(c, style) for c in cells) + "</table:table-row>"


def plain_row(cells, style=None):
    return '<table:table-row table:style-name="ro1">' + "".join(cell(c, style) for c in cells) + "</table:table-row>"


def table(name, columns, rows, wide=()):
    cols = "".join(
        f'<table:table-column table:style-name="{"co2" if i in wide else "co1"}"/>' for i in range(columns)
    )
    tail = '<table:table-row table:number-rows-repeated="40"><table:table-cell/></table:table-row>'
    return f'<table:table table:name="{name}">{cols}{"".join(rows)}{tail}</table:table>'


def content(tables):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<office:document-content {NS}><office:automatic-styles>{AUTO_STYLES}</office:automatic-styles>"
        f"<office:body><office:spreadsheet>{''.join(tables)}</office:spreadsheet></office:body>"
        "</office:document-content>"
    )


def styles():
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<office:document-styles {NS}><office:styles/>"
        '<office:master-styles><style:master-page style:name="Default"/></office:master-styles>'
        "</office:document-styles>"
    )


def meta(title):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<office:document-meta {NS}><office:meta><dc:title>{escape(title)}</dc:title>"
        "<meta:generator>VELM</meta:generator></office:meta></office:document-meta>"
    )


MANIFEST = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
    '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>'
    "</manifest:manifest>"
)


def write_ods(path, title, tables):
    members = [
        ("mimetype", "application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED),
        ("content.xml", content(tables), zipfile.ZIP_DEFLATED),
        ("styles.xml", styles(), zipfile.ZIP_DEFLATED),
        ("meta.xml", meta(title), zipfile.ZIP_DEFLATED),
        ("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED),
    ]
    with zipfile.ZipFile(path, "w") as z:
        for name, data, method in members:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data.encode("utf-8"))


LAND = ["{alreszlet}", "{muvag}", "{minoszt}", "{terulet}", "{ak}"]
LAND_HEAD = ["Alrészlet", "Művelési ág", "Minőségi osztály", "Terület (ha)", "Kataszteri jövedelem (AK)"]
AREA = ["{trafo_m2}", "{oszlop_db}", "{oszlop_m2}", "{hossz}", "{vezetek_m2}", "{osszes_m2}", "{megjegyzes}"]
AREA_HEAD = ["Trafó (m²)", "Oszlop (db)", "Oszlop (m²)", "Nyomvonal hossza (m)", "Vezeték (m²)",
             "Vezetékjoggal érintett összesen (m²)", "Megjegyzés"]


def statement(folder):
    cover = table("Borito", 2, [
        plain_row(["Területkimutatás", ""], "cTitle"),
        plain_row(["a(z) {vezetek_azon} vezetékjogának bejegyzéséhez"]),
        plain_row([""]),
        plain_row(["Település:", "{telepules}"]),
        plain_row(["Érintett helyrajzi számok:", "{hrsz_lista}"]),
        plain_row(["Sorszámok:", "{sorszam_tartomany}"]),
        plain_row(["A vezeték típusa:", "{vezetek_tipus}"]),
        plain_row(["Feszültségszint:", "{feszultsegszint}"]),
        plain_row(["A vezeték fajtája:", "{vezetek_fajta}"]),
        plain_row(["Biztonsági övezet jele:", "{ovezet_jel}"]),
        plain_row(["A vezetékjog jogosultja:", "{jogosult_nev}"]),
        plain_row(["A jogosult címe:", "{jogosult_cim}"]),
        plain_row(["Adatszolgáltatás:", "{adatszolg}"]),
        plain_row([""]),
        plain_row(["Készítő: {keszito_nev}", "földmérő ig.száma: {keszito_fig}"]),
        plain_row(["Ing.rend.min.sz.: {mintan_irm}"]),
        plain_row(["{ha_mintan}Minőséget tanúsító: {mintan_nev}{/ha_mintan}"]),
        plain_row([""]),
        plain_row(["Záradék: a(z) {feszultsegszint} {vezetek_fajta} biztonsági övezete ({ovezet_jel}) "
                   "a kimutatás szerinti földrészleteket érinti."]),
    ], wide=(0, 1))
    before = table("Valtozas_elott", 7, [
        plain_row(["Változás előtt"], "cTitle"),
        row(["Sorszám", "Helyrajzi szám"] + LAND_HEAD, "cHead"),
        row(["{sorszam}", "{hrsz}"] + LAND),
    ])
    after = table("Valtozas_utan", 15, [
        plain_row(["Változás után"], "cTitle"),
        row(["Sorszám", "Tulajdonos", "Helyrajzi szám"] + LAND_HEAD + AREA_HEAD, "cHead"),
        row(["{sorszam}", "{tulajdonos}", "{hrsz}"] + LAND + AREA),
        row(["", "", "Összesen"] + [""] * 5 + ["", "{ossz_db}", "", "", "{ossz_m2}", "{ossz_osszes}", ""],
            "cHead"),
    ], wide=(1,))
    write_ods(folder / "vezetekjog_teruletkimutatas.ods", "Vezetékjog – területkimutatás", [cover, before, after])


OWNER_KEYS = ["sorszam", "telepules", "hrsz", "hanyad", "muvag", "jogallas", "nev", "szulev", "anyja", "irsz",
              "cim_telepules", "cim_utca"]
OWNER_HEAD = ["Sorszám", "Település", "Hrsz", "Tulajdoni hányad", "Művelési ág", "Jogállás", "Név",
              "Születési év", "Anyja neve / cégjegyzékszám", "Irányítószám", "Település", "Utca, házszám"]


def owners(folder):
    sheet = table("Ugyfel_lista", 12, [
        plain_row(["Tulajdonosi lista"], "cTitle"),
        plain_row(["{alcim}"]),
        row(OWNER_HEAD, "cHead"),
        row(["{" + k + "}" for k in OWNER_KEYS]),
    ], wide=(6, 11))
    write_ods(folder / "vezetekjog_tulajdonoslista.ods", "Vezetékjog – tulajdonosi lista", [sheet])


def holders(folder):
    rows = ["Név;Cím", "Próba Áramhálózati Zrt.;7626 Pécs, Minta tér 8.",
            "Példa Energiaszolgáltató Kft.;1011 Budapest, Próba utca 1."]
    (folder / "vezetekjog_jogosultak.csv").write_bytes(("\r\n".join(rows) + "\r\n").encode("utf-8"))


def write_all(folder):
    folder = Path(folder)
    statement(folder)
    owners(folder)
    holders(folder)


def main():
    write_all(sys.argv[1] if len(sys.argv) > 1 else "resources/sablonok")


if __name__ == "__main__":
    main()
