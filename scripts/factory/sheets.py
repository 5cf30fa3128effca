#!/usr/bin/env python3
"""Writes the factory office templates of printed forms and drawing sheets and the drawing-type
list "rajz_tipusok.csv" into resources/sablonok.

The packages are plain OpenDocument texts (mimetype stored first, then content, styles, meta and
the manifest), written with fixed time stamps so that a rebuild gives the same bytes. Every
placeholder they use is a standard sheet key, a signer key, "ma", "evszam", "mintan", a table
name or one of the own placeholders listed in OWN below (the sheet tests hold them to that).
Run from anywhere:
    python3 scripts/factory/sheets.py resources/sablonok
"""
import os
import sys
import zipfile
from xml.sax.saxutils import escape

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "xlink": "http://www.w3.org/1999/xlink",
    "dc": "http://purl.org/dc/elements/1.1/",
    "meta": "urn:oasis:names:tc:opendocument:xmlns:meta:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
}
ROOT_ATTRS = " ".join(f'xmlns:{k}="{v}"' for k, v in NS.items()) + ' office:version="1.2"'
STAMP = (2026, 1, 1, 0, 0, 0)

# The own placeholders of each template (names outside the fixed vocabulary).
OWN = {
    "alaprajz.odt": ["cim", "szint", "helyiseg_szam"],
    "megbizolevel.odt": ["megbizo_nev", "megbizo_cim", "munka_leirasa"],
    "meresi_jegyzokonyv.odt": ["muszer"],
}

# Type name; standard title. In Hungarian alphabetical order of the type names (the program sorts
# them so as well, and the tests check the file keeps that order).
DRAWING_TYPES = [
    ("alaprajz", "Alaprajz"),
    ("belterületbe vonás", "{az} {hrsz} helyrajzi számú földrészlet belterületbe vonásáról"),
    ("épület feltüntetése", "{az} {hrsz} helyrajzi számú földrészleten álló épület feltüntetéséről"),
    ("épület megszüntetése", "{az} {hrsz} helyrajzi számú földrészleten álló épület megszüntetéséről"),
    ("erdőrészlet kimutatása", "{az} {hrsz} helyrajzi számú földrészleten levő erdőrészlet kimutatásáról"),
    ("földrészletek egyesítése", "{az} {hrsz} helyrajzi számú földrészletek egyesítéséről"),
    ("határrendezés", "{az} {hrsz} helyrajzi számú földrészletek határrendezéséről"),
    ("helyszínrajz", "Helyszínrajz"),
    ("kisajátítási vázrajz", "{az} {hrsz} helyrajzi számú földrészlet kisajátításáról"),
    ("kitűzési vázlat", "{az} {hrsz} helyrajzi számú földrészlet határpontjainak kitűzéséről"),
    ("kitűzési vázrajz", "{az} {hrsz} helyrajzi számú földrészlet kitűzéséről"),
    ("megosztás", "{az} {hrsz} helyrajzi számú földrészlet megosztásáról"),
    ("mérési vázlat", "Mérési vázlat"),
    ("művelési ág változása", "{az} {hrsz} helyrajzi számú földrészlet művelési ágának változásáról"),
    ("nyomvonalas létesítmény", "{az} {hrsz} helyrajzi számú földrészletet érintő nyomvonalas létesítmény bemérése"),
    ("szolgalmi jog", "{az} {hrsz} helyrajzi számú földrészletet terhelő szolgalmi jog ábrázolásáról"),
    ("társasház alaprajz", "Társasház alaprajza"),
    ("telekalakítás", "{az} {hrsz} helyrajzi számú földrészlet telekalakításáról"),
    ("terepfelmérés", "Terepfelmérés"),
    ("vezetékjog", "{az} {hrsz} helyrajzi számú földrészletet érintő vezetékjog ábrázolásáról"),
    ("zártkert megszüntetése", "{az} {hrsz} helyrajzi számú zártkerti földrészlet művelés alóli kivonásáról"),
]


def p(text, style="Standard"):
    return f'<text:p text:style-name="{style}">{escape(text)}</text:p>'


def table(name, columns, rows):
    """A table with a heading row and rows of cell texts."""
    out = [f'<table:table table:name="{name}" table:style-name="Tabla">']
    out.append(f'<table:table-column table:number-columns-repeated="{len(columns)}"/>')
    out.append("<table:table-header-rows><table:table-row>")
    out += [f'<table:table-cell office:value-type="string">{p(c, "Fejlec")}</table:table-cell>' for c in columns]
    out.append("</table:table-row></table:table-header-rows>")
    for r in rows:
        out.append("<table:table-row>")
        out += [f'<table:table-cell office:value-type="string">{p(c)}</table:table-cell>' for c in r]
        out.append("</table:table-row>")
    out.append("</table:table>")
    return "".join(out)


def shape(name, x, y, w, h, paragraphs):
    """A text shape (a rectangle holding paragraphs), as an office program writes a text box."""
    inner = "".join(p(t, "Kicsi") for t in paragraphs)
    return (
        f'<draw:custom-shape draw:name="{name}" draw:style-name="Keret" text:anchor-type="page" '
        f'text:anchor-page-number="1" svg:x="{x}mm" svg:y="{y}mm" svg:width="{w}mm" svg:height="{h}mm" '
        f'draw:z-index="1">{inner}'
        '<draw:enhanced-geometry svg:viewBox="0 0 21600 21600" draw:type="rectangle" '
        'draw:enhanced-path="M 0 0 L 21600 0 21600 21600 0 21600 0 0 Z N"/></draw:custom-shape>'
    )


CONTENT_STYLES = (
    '<style:style style:name="Keret" style:family="graphic"><style:graphic-properties '
    'draw:stroke="solid" svg:stroke-width="0.25mm" svg:stroke-color="#000000" draw:fill="none" '
    'draw:auto-grow-height="false" fo:padding="1mm" style:wrap="none" style:vertical-pos="from-top" '
    'style:horizontal-pos="from-left" style:vertical-rel="page" style:horizontal-rel="page"/></style:style>'
    '<style:style style:name="Tabla" style:family="table"><style:table-properties style:width="180mm" '
    'table:align="left"/></style:style>'
)


def content(body):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<office:document-content {ROOT_ATTRS}><office:automatic-styles>{CONTENT_STYLES}"
        f"</office:automatic-styles><office:body><office:text>{body}</office:text></office:body>"
        "</office:document-content>"
    )


def styles(header, footer, margins=(15, 15, 15, 15)):
    left, right, top, bottom = margins
    para = (
        '<style:default-style style:family="paragraph"><style:text-properties style:font-name="Liberation Sans" '
        'fo:font-size="10pt" fo:language="hu" fo:country="HU"/></style:default-style>'
        '<style:style style:name="Standard" style:family="paragraph"/>'
        '<style:style style:name="Cim" style:family="paragraph" style:parent-style-name="Standard">'
        '<style:paragraph-properties fo:text-align="center" fo:margin-bottom="4mm"/>'
        '<style:text-properties fo:font-size="16pt" fo:font-weight="bold"/></style:style>'
        '<style:style style:name="Alcim" style:family="paragraph" style:parent-style-name="Standard">'
        '<style:paragraph-properties fo:text-align="center" fo:margin-bottom="3mm"/>'
        '<style:text-properties fo:font-size="12pt"/></style:style>'
        '<style:style style:name="Fejlec" style:family="paragraph" style:parent-style-name="Standard">'
        '<style:text-properties fo:font-weight="bold"/></style:style>'
        '<style:style style:name="Kicsi" style:family="paragraph" style:parent-style-name="Standard">'
        '<style:text-properties fo:font-size="8pt"/></style:style>'
    )
    layout = (
        '<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="210mm" '
        f'fo:page-height="297mm" style:print-orientation="portrait" fo:margin-left="{left}mm" '
        f'fo:margin-right="{right}mm" fo:margin-top="{top}mm" fo:margin-bottom="{bottom}mm"/>'
        "<style:header-style/><style:footer-style/></style:page-layout>"
    )
    master = (
        '<style:master-page style:name="Standard" style:page-layout-name="pm1">'
        f"<style:header>{p(header, 'Kicsi')}</style:header><style:footer>{p(footer, 'Kicsi')}</style:footer>"
        "</style:master-page>"
    )
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f"<office:document-styles {ROOT_ATTRS}><office:styles>{para}</office:styles>"
        f"<office:automatic-styles>{layout}</office:automatic-styles>"
        f"<office:master-styles>{master}</office:master-styles></office:document-styles>"
    )


def meta(title, keyword=""):
    kw = f"<meta:keyword>{escape(keyword)}</meta:keyword>" if keyword else ""
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<office:document-meta {ROOT_ATTRS}><office:meta><dc:title>{escape(title)}</dc:title>{kw}'
        "<meta:generator>VELM gyári sablon</meta:generator></office:meta></office:document-meta>"
    )


MANIFEST = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
    '<manifest:file-entry manifest:full-path="/" manifest:version="1.2" '
    'manifest:media-type="application/vnd.oasis.opendocument.text"/>'
    '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>'
    '<manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>'
    "</manifest:manifest>"
)


def write_odt(path, body, head, foot, title, keyword=""):
    with zipfile.ZipFile(path, "w") as z:
        def put(name, data, method):
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = method
            info.external_attr = 0o644 << 16
            z.writestr(info, data.encode("utf-8"))

        put("mimetype", "application/vnd.oasis.opendocument.text", zipfile.ZIP_STORED)
        put("content.xml", content(body), zipfile.ZIP_DEFLATED)
        put("styles.xml", styles(head, foot), zipfile.ZIP_DEFLATED)
        put("meta.xml", meta(title, keyword), zipfile.ZIP_DEFLATED)
        put("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)


HEAD = "{vallalkozas_nev} – munkaszám: {munkaszam}"
FOOT = "{vallalkozas_nev}, {vallalkozas_cim} – készült: {keszites_hely}, {keszites_datum}"
MAKER = [
    "Készítő: {keszito_nev}",
    "Földmérő ig. sz.: {keszito_fig}; ingatlanrendező min. sz.: {keszito_irm}",
]
QA = "{ha_mintan}Minőséget tanúsító: {mintan_nev}; földmérő ig. sz.: {mintan_fig}; ingatlanrendező min. sz.: {mintan_irm}; GD-T: {mintan_gdt}{/ha_mintan}"


def title_block(kind):
    """The title block in the lower right corner of an A4 page, and the signature box beside it."""
    work = [
        kind,
        "Munkaszám: {munkaszam}",
        "Adatszolgáltatás: {adatszolg}",
        "{telepules}{ha_kerulet}, {kerulet}{/ha_kerulet}, {fekves}",
        "Helyrajzi szám: {hrsz}",
        "Méretarány: 1:{ma}",
    ]
    firm = ["{vallalkozas_nev}", "{vallalkozas_cim}", "{keszites_hely}, {keszites_datum}"] + MAKER + [QA]
    return shape("Munka adatai", 105, 240, 90, 42, work) + shape("Aláírások", 15, 240, 90, 42, firm)


def drawing_sheets(folder):
    write_odt(
        os.path.join(folder, "meresi_vazlat.odt"),
        p("Mérési vázlat", "Cim") + p("{megnevezes}", "Alcim") + p("{terkep}") + p("") + title_block("Mérési vázlat"),
        HEAD, FOOT, "Mérési vázlat", "mérési vázlat")
    write_odt(
        os.path.join(folder, "kituzesi_vazrajz.odt"),
        p("Kitűzési vázrajz", "Cim") + p("{megnevezes}", "Alcim") + p("{terkep}")
        + p("A kitűzött pontokat a megrendelő jelenlétében a helyszínen átadtam.")
        + title_block("Kitűzési vázrajz"),
        HEAD, FOOT, "Kitűzési vázrajz", "kitűzési vázrajz")
    write_odt(
        os.path.join(folder, "alaprajz.odt"),
        p("Alaprajz", "Cim") + p("{megnevezes}", "Alcim")
        + p("Cím: {cim}; szint: {szint}; helyiségek száma: {helyiseg_szam}") + p("{terkep}")
        + title_block("Alaprajz"),
        HEAD, FOOT, "Alaprajz", "alaprajz")


def signatures():
    return (
        p("{keszites_hely}, {keszites_datum}") + p("")
        + p("{keszito_nev}") + p("készítő; földmérő ig. sz.: {keszito_fig}, ingatlanrendező min. sz.: {keszito_irm}")
        + p("{ha_mintan}{mintan_nev}, minőséget tanúsító; földmérő ig. sz.: {mintan_fig}, ingatlanrendező min. sz.: "
            "{mintan_irm}, GD-T: {mintan_gdt}{/ha_mintan}")
        + p("{vallalkozas_nev}, {vallalkozas_cim}")
    )


def work_lines():
    return (
        p("Munkaszám: {munkaszam}") + p("Adatszolgáltatás iktatószáma: {adatszolg}")
        + p("Település: {telepules}{ha_kerulet}, {kerulet}{/ha_kerulet}") + p("Fekvés: {fekves}") + p("Helyrajzi szám(ok): {hrsz}")
    )


def printed_forms(folder):
    write_odt(
        os.path.join(folder, "megbizolevel.odt"),
        p("Megbízólevél", "Cim")
        + p("Alulírott {megbizo_nev} ({megbizo_cim}) megbízom {az} {vallalkozas_nev} vállalkozást "
            "(székhelye: {vallalkozas_cim}) a következő földmérési munka elvégzésével:")
        + p("{munka_leirasa}") + p("Ingatlan: {telepules}{ha_kerulet}, {kerulet}{/ha_kerulet}, {fekves}, helyrajzi szám: {hrsz}")
        + p("Munkaszám: {munkaszam}") + p("") + p("{keszites_hely}, {keszites_datum}") + p("")
        + p("megbízó: {megbizo_nev}") + p("a vállalkozás részéről: {keszito_nev}"),
        HEAD, FOOT, "Megbízólevél")
    write_odt(
        os.path.join(folder, "muszaki_leiras.odt"),
        p("Műszaki leírás", "Cim") + p("{megnevezes}", "Alcim") + work_lines()
        + p("A munka célja és előzményei:") + p("") + p("A felmérés módja, az alappontok és a műszerek:") + p("")
        + p("A változás leírása:") + p("") + signatures(),
        HEAD, FOOT, "Műszaki leírás")
    write_odt(
        os.path.join(folder, "meresi_jegyzokonyv.odt"),
        p("Mérési jegyzőkönyv", "Cim") + work_lines() + p("Műszer: {muszer}")
        + table("Meresek", ["Álláspont", "Irányzott pont", "Vízszintes szög", "Zenitszög", "Ferde távolság"],
                [["", "", "", "", ""] for _ in range(8)])
        + p("") + signatures(),
        HEAD, FOOT, "Mérési jegyzőkönyv")
    write_odt(
        os.path.join(folder, "koordinata_jegyzek.odt"),
        p("Koordinátajegyzék", "Cim") + work_lines()
        + table("Koordinatak", ["Pontszám", "Y (EOV)", "X (EOV)", "Magasság", "Pontkód"],
                [["", "", "", "", ""] for _ in range(10)])
        + p("A koordináták EOV rendszerűek, a magasságok EOMA szerintiek.") + signatures(),
        HEAD, FOOT, "Koordinátajegyzék")
    write_odt(
        os.path.join(folder, "gnss_jegyzokonyv.odt"),
        p("GNSS mérési jegyzőkönyv", "Cim") + work_lines()
        + p("Az ellenőrző mérés eredménye (a részletpontok ismételt mérése):") + p("{ellenorzo_meres}")
        + p("") + signatures(),
        HEAD, FOOT, "GNSS mérési jegyzőkönyv")


def drawing_types(folder):
    lines = ["Típus;Megnevezés"] + [f"{t};{title}" for t, title in DRAWING_TYPES]
    with open(os.path.join(folder, "rajz_tipusok.csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "resources", "sablonok")
    drawing_sheets(folder)
    printed_forms(folder)
    drawing_types(folder)
    import vezjog_templates  # the rights-of-way spreadsheets and holders beside them

    vezjog_templates.write_all(folder)


if __name__ == "__main__":
    main()
