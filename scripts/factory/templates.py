#!/usr/bin/env python3
"""Writes the factory templates eing_28.velms, dat.velms, tervezesi.velms and tarsashaz.velms.

The output is the hand-authored form; scripts/factory/make_templates.sh passes it once through
the template writer, so the committed files are exactly what the program itself saves.
Official lists (codes, settlements) live in the data files beside this script, one list a file,
so that a later import of the official list replaces that file alone.
"""
import csv
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))


def attrs(d):
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in d.items() if v is not None)


def el(_tag, children=None, **a):
    a = {k.rstrip("_"): v for k, v in a.items()}
    if not children:
        return f"<{_tag}{attrs(a)} />"
    return f"<{_tag}{attrs(a)}>" + "".join(children) + f"</{_tag}>"


def code_list(file_name, list_id, name):
    with open(os.path.join(HERE, file_name), encoding="utf-8") as f:
        rows = [r for r in csv.reader(f, delimiter=";") if r and not r[0].startswith("#")]
    return el("CodeList", [el("Item", code=r[0], name=r[1] if len(r) > 1 else "") for r in rows],
              id=list_id, name=name)


def field(name, type_="string", required=0, **a):
    return el("Field", name=name, type=type_, required=required, **a)


# Every E-ING feature table starts with these, in the order the export writes them.
def eing_head():
    return [field("GEOBJ_ID", description="Objektumazonosító"),
            field("RETEG_ID", description="Réteg azonosító"),
            field("RETEG_NEV", description="Réteg neve")]


def eing_table(tid, name, fields, autos=()):
    return el("Table", eing_head() + list(fields) + list(autos), id=tid, name=name)


def symbol_circle(sid, code, name, r=0.5, fill=0):
    return el("Symbol", [el("Circle", x=0, y=0, r=r, fill=fill)], id=sid, code=code, name=name,
              lineWidth=0.18)


def symbol_poly(sid, code, name, pts, fill=0, closed=True):
    return el("Symbol", [el("Polygon" if closed else "Polyline", pts=pts, fill=fill if closed else None)],
              id=sid, code=code, name=name, lineWidth=0.18)


def layer(no, name, geometry, **a):
    base = dict(no=no, name=name, geometry=geometry, color="#000000", lineType="folytonos",
                lineWidth=0.18, textStyle="alap", fillColor="#C0C0C0", export="none")
    base.update(a)
    rules = base.pop("rules", [])
    return el("Layer", rules, **base)


def rule(field_, value, **a):
    return el("Rule", field=field_, value=value, **a)


def velms(head, sections):
    return '<?xml version="1.0"?>\n' + el("VELMS", sections, **head) + "\n"


COMMON_STYLES = [
    el("TextStyle", id="alap", font="Liberation Sans", height=2, italic=0),
    el("TextStyle", id="pontszam", font="Liberation Sans", height=1.5, italic=0),
]
COMMON_LINES = [
    el("LineType", id="folytonos", description="Folytonos vonal"),
    el("LineType", [el("Dash", l=2), el("Gap", l=1)], id="szaggatott", description="Szaggatott vonal"),
]


def sketch_symbols():
    """The sketch symbols the sketch script places; they have no official code, so the code names
    them. The zero circle is also reached by the key "Nullkor" from line types."""
    return [
        el("Symbol", [el("Circle", x=0, y=0, r=0.6, fill=0)], id="Nullkor", code="MV_Nullkor",
           name="Nullkör", lineWidth=0.18),
        el("Symbol", [el("Line", x1=-0.6, y1=0, x2=0.6, y2=0), el("Line", x1=0, y1=-0.6, x2=0, y2=0.6)],
           id="MV_Kereszt", code="MV_Kereszt", name="Kereszt", lineWidth=0.18),
        el("Symbol", [el("Polygon", pts="-0.3 -0.3 0.3 -0.3 0.3 0.3 -0.3 0.3", fill=1)], id="MV_Karo",
           code="MV_Karo", name="Karó", lineWidth=0.18),
        el("Symbol", [el("Circle", x=0, y=0, r=0.4, fill=1)], id="MV_Festes", code="MV_Festes", name="Festés",
           lineWidth=0.18),
        # The end arrow of a width carries the width in MERET and writes it beside itself.
        el("Symbol", [el("Line", x1=-0.8, y1=0.4, x2=0, y2=0), el("Line", x1=-0.8, y1=-0.4, x2=0, y2=0),
                      el("Text", x=0.6, y=0.3, h=2, halign=0, valign=0, text="{MERET}")],
           id="MV_Meret_Nyil", code="MV_Meret_Nyil", name="Szélességi méretnyíl", lineWidth=0.18),
    ]


def eing_28():
    styles = COMMON_STYLES + [
        el("TextStyle", id="hrsz", font="Liberation Sans", height=2.5, italic=0),
        el("TextStyle", id="3.00 dolt", font="Liberation Sans", height=3, italic=1),
        el("TextStyle", id="1.5 dolt", font="Liberation Sans", height=1.5, italic=1),
    ]
    hatches = [el("Hatch", [el("HLine", angle=45, spacing=1.5)], id="epulet")]
    line_types = COMMON_LINES + [
        el("LineType", [el("Dash", l=4), el("Gap", l=0.5), el("Sym", id="MV_Drot_kerites", width=0.13)],
           id="DRÓTKERÍTÉS", description="Drótkerítés")]
    symbols = [
        symbol_circle("jel_1", 1, "Jel 1"),
        symbol_circle("jel_2", 2, "Jel 2", r=0.4),
        symbol_poly("jel_12", 12, "Jel 12", "-0.6 -0.6 0.6 -0.6 0.6 0.6 -0.6 0.6"),
        symbol_poly("jel_13", 13, "Jel 13", "0 0.8 -0.7 -0.4 0.7 -0.4"),
        symbol_circle("jel_25", 25, "Jel 25", r=0.7),
        symbol_circle("jel_29", 29, "Jel 29", r=0.3, fill=1),
        symbol_circle("jel_195", 195, "Jel 195", r=1),
        el("Symbol", [el("Circle", x=0, y=0, r=0.75, fill=0, mask=1), el("Circle", x=0, y=0, r=0.2, fill=1)],
           id="MV_Ko", code=1003, name="Kő", lineWidth=0.18),
        # Dimension arrows: the right one ends at its insertion point from the left, the left one
        # starts there and reaches right, so neither is drawn turned.
        el("Symbol", [el("Line", x1=-0.8, y1=0.4, x2=0, y2=0), el("Line", x1=-0.8, y1=-0.4, x2=0, y2=0)],
           id="MV_Nyil_jobbra", code=1002, name="Méretnyíl jobbra", lineWidth=0.18),
        el("Symbol", [el("Line", x1=0, y1=0, x2=0.8, y2=0.4), el("Line", x1=0, y1=0, x2=0.8, y2=-0.4)],
           id="MV_Nyil_balra", code=1005, name="Méretnyíl balra", lineWidth=0.18),
        el("Symbol", [el("Line", x1=-0.5, y1=-0.5, x2=0.5, y2=0.5), el("Line", x1=-0.5, y1=0.5, x2=0.5, y2=-0.5)],
           id="MV_Szeg", code=1006, name="Szeg", lineWidth=0.18),
        # The right-angle mark of a dimensioned foot, in the quadrant between the two legs.
        symbol_poly("MV_Derekszog", 1004, "Derékszög jel", "0.6 0 0.6 0.6 0 0.6", closed=False),
        el("Symbol", [el("Line", x1=-0.4, y1=-0.4, x2=0.4, y2=0.4), el("Line", x1=-0.4, y1=0.4, x2=0.4, y2=-0.4)],
           id="MV_Drot_kerites", code=1014, name="Drótkerítés jele", lineWidth=0.13),
        # Further marks of detail points.
        el("Symbol", [el("Circle", x=0, y=0, r=0.6, fill=0), el("Circle", x=0, y=0, r=0.25, fill=0)],
           id="MV_Vascso", code=1007, name="Vascső", lineWidth=0.18),
        symbol_poly("MV_Colop", 1008, "Cölöp", "-0.5 -0.5 0.5 -0.5 0.5 0.5 -0.5 0.5", fill=1),
        el("Symbol", [el("Circle", x=0, y=0, r=0.6, fill=0), el("Line", x1=-0.6, y1=0, x2=0.6, y2=0),
                      el("Line", x1=0, y1=-0.6, x2=0, y2=0.6)],
           id="MV_Vasrud", code=1009, name="Vasrúd", lineWidth=0.18),
    ] + sketch_symbols()
    code_lists = [
        code_list("obj_fels.csv", "OBJ_FELS", "Objektum fajtája"),
        code_list("obj_fels_kozigazgatasi_egyseg.csv", "OBJ_FELS_KOZIGAZGATASI_EGYSEG",
                  "Közigazgatási egység fajtája"),
        code_list("obj_fels_kozigazgatasi_alegyseg.csv", "OBJ_FELS_KOZIGAZGATASI_ALEGYSEG",
                  "Közigazgatási alegység fajtája"),
        code_list("fekves.csv", "FEKVES", "Fekvés"),
        code_list("obj_fels_foldreszletek.csv", "OBJ_FELS_FOLDRESZLETEK", "Földrészlet fajtája"),
        code_list("telepules_id.csv", "TELEPULES_ID", "Település"),
        code_list("obj_fels_jelkulcs.csv", "OBJ_FELS_JELKULCS", "Jelkulcs az objektum fajtájából"),
        code_list("muvel_ag.csv", "MUVEL_AG", "Művelési ág"),
        code_list("muvel_ag_rovid.csv", "MUVEL_AG_ROVID", "Művelési ág rövid neve"),
        code_list("min_oszt.csv", "MIN_OSZT", "Minőségi osztály"),
        code_list("min_oszt_rovid.csv", "MIN_OSZT_ROVID", "Minőségi osztály száma"),
    ]
    obj_fels = field("OBJ_FELS", codeList="OBJ_FELS", description="Objektum fajtája")
    jelkulcs = field("JELKULCS", description="Jelkulcs")
    jel_auto = el("Auto", field="JELKULCS", value="{map:OBJ_FELS_JELKULCS:OBJ_FELS}", when="change")
    point_symbol = field("JELKULCS", bind="point.symbol", description="Jelkulcs")
    symbol_code = field("JELKULCS", bind="symbol.code", description="Jelkulcs")
    irany = field("IRANY", "decimal", bind="symbol.angle", description="Irány")
    hrsz = field("HRSZ", description="Helyrajzi szám")
    muvel_ag = field("MUVEL_AG", codeList="MUVEL_AG", description="Művelési ág")
    jogi_terulet = field("JOGI_TERULET", "nonNegativeInteger", description="Jogi terület (m²)")
    text_angle = field("IRANY", "decimal", bind="text.angle", description="Irány")
    tables = [
        eing_table("FELIRATOK", "Feliratok", [obj_fels, field("FELIRAT", bind="text.text", description="Felirat"),
                                              jelkulcs, text_angle], [jel_auto]),
        eing_table("TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU", "Pontszerű tereptárgyak",
                   [obj_fels, point_symbol], [jel_auto]),
        eing_table("RESZLETPONTOK", "Részletpontok", [
            field("FELIRAT", description="Felirat"),
            field("PONTSZAM", required=1, bind="point.no", description="Pontszám"),
            field("PONTKOD", bind="point.code", editor="pointcode", description="Pontkód"),
            obj_fels,
            point_symbol,
        ], [el("Auto", field="FELIRAT", value="{field:PONTSZAM}", when="change"),
            el("Auto", field="OBJ_FELS", value="{pointcode:PONTKOD:objfels}", when="change"),
            el("Auto", field="JELKULCS", value="{pointcode:PONTKOD:symbol}", when="change")]),
        eing_table("EPULETEK", "Épületek", [
            obj_fels, field("HRSZ", description="Helyrajzi szám"), field("SORSZAM", description="Épület sorszáma"),
            field("JOGI_TERULET", "nonNegativeInteger", description="Jogi terület (m²)")]),
        # The parcel gives a new EÖI its parcel number and its reference.
        eing_table("EGYEB_ONALLO_INGATLANOK_FELULETSZERU", "Egyéb önálló ingatlanok", [
            obj_fels, hrsz, field("ALATORES", description="Alátörés"), field("FELIRAT", description="Felirat"),
            jogi_terulet, field("FRSZ_ID", description="A földrészlet azonosítója")],
            [el("Auto", field="HRSZ", value="{parent:FOLDRESZLETEK:HRSZ}", when="create"),
             el("Auto", field="FRSZ_ID", value="{parent:FOLDRESZLETEK:GEOBJ_ID}", when="create")]),
        eing_table("EPULET_TARTOZEKAI_FELULETSZERU", "Épülettartozékok", [
            obj_fels, field("EP_ID", description="A csatlakozó épület azonosítója")],
            [el("Auto", field="EP_ID", value="{adjacent:EPULETEK:GEOBJ_ID}", when="create")]),
        eing_table("KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", "Kerítések, támfalak", [obj_fels]),
        eing_table("FOLDRESZLETEK", "Földrészletek", [
            obj_fels,
            field("HRSZ", required=1, description="Helyrajzi szám"),
            field("TELEPULES_ID", codeList="TELEPULES_ID", description="Település"),
            field("FEKVES", codeList="FEKVES", description="Fekvés"),
            field("JOGI_TERULET", "nonNegativeInteger", description="Jogi terület (m²)"),
        ]),
        # The subparcel letter is ALATORES to the commands and ALRESZLET_JEL in the exchange files.
        eing_table("ALRESZLETEK", "Alrészletek", [
            obj_fels, hrsz,
            field("ALATORES", gmlName="ALRESZLET_JEL", description="Alrészlet betűjele (alátörés)"),
            # Required: subparcels of one land use merge, those of another keep their boundary.
            field("MUVEL_AG", required=1, codeList="MUVEL_AG", description="Művelési ág"),
            jogi_terulet]),
        eing_table("SZOLGALMI_JOG_TERULET", "Szolgalmi jogok", [obj_fels]),
        eing_table("TERMOFOLD_MINOSEGI_OSZTALYOK", "Minőségi osztályok", [
            obj_fels, hrsz, muvel_ag, field("MIN_OSZT", codeList="MIN_OSZT", description="Minőségi osztály"),
            jogi_terulet]),
        eing_table("SZIMBOLUMOK", "Jelkulcsok", [obj_fels, symbol_code, irany], [jel_auto]),
        eing_table("KOZIGAZGATASI_EGYSEGEK", "Közigazgatási egységek", [
            field("OBJ_FELS", codeList="OBJ_FELS_KOZIGAZGATASI_EGYSEG", description="Objektum fajtája")]),
        eing_table("KOZIGAZGATASI_ALEGYSEGEK", "Közigazgatási alegységek", [
            field("OBJ_FELS", codeList="OBJ_FELS_KOZIGAZGATASI_ALEGYSEG", description="Objektum fajtája")]),
        eing_table("CIMKOORDINATA", "Címkoordináták", [
            obj_fels, hrsz, field("HAZSZAM", description="Házszám"), field("FELIRAT", description="Felirat")]),
        # Outside the exchange: the widths written on the sketch.
        el("Table", [field("MERET", description="Szélesség")], id="VAZLAT_SZELESSEGEK", name="Vázlat szélességei"),
    ]
    e = dict(export="eing")
    layers = [
        layer(2, "Feliratok", "text", table="FELIRATOK", **e, rules=[
            rule("OBJ_FELS", "TX43", textStyle="3.00 dolt"), rule("OBJ_FELS", "TX15", textStyle="1.5 dolt")]),
        layer(4, "Pontszerű tereptárgyak", "point", table="TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU",
              labelDx=1, labelDy=0, **e),
        layer(6, "Részletpontok", "point", table="RESZLETPONTOK", textStyle="pontszam", labelDx=0.8,
              labelDy=0.8, defaultPointCode="3135", pointLabels="no", **e),
        layer(8, "Épületek", "polygon", table="EPULETEK", lineWidth=0.35, fill="color", fillColor="#E0E0E0",
              vertexLayer=6, **e, rules=[
                  rule("OBJ_FELS", "CA02", fillColor="#F0D0D0"), rule("OBJ_FELS", "CA03,CA04", fill="hatch",
                                                                      hatch="epulet")]),
        layer(9, "Épülettartozékok", "polygon", table="EPULET_TARTOZEKAI_FELULETSZERU", fill="hatch",
              hatch="epulet", fillColor="#808080", vertexLayer=6, **e),
        layer(13, "Kerítések, támfalak", "line", table="KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", vertexLayer=6,
              **e),
        # A line layer outside the exchange, for lines that belong to no E-ING feature.
        layer(16, "Egyéb vonalak", "line", vertexLayer=6),
        layer(19, "Egyéb önálló ingatlanok", "polygon", table="EGYEB_ONALLO_INGATLANOK_FELULETSZERU",
              labelField="FELIRAT", labelJustify="center", vertexLayer=6, **e),
        layer(20, "Földrészletek", "polygon", table="FOLDRESZLETEK", lineWidth=0.35, textStyle="hrsz",
              fillLevel=-1, labelField="HRSZ", labelJustify="center", vertexLayer=6, defaultPointCode="3215", **e),
        layer(21, "Alrészletek", "polygon", table="ALRESZLETEK", labelField="ALATORES",
              labelJustify="center", vertexLayer=6, hideEdgesOn="20", **e),
        layer(22, "Szolgalmi jogok", "polygon", table="SZOLGALMI_JOG_TERULET", lineType="szaggatott",
              vertexLayer=6, **e),
        # The class shows by its number under the subparcel letter; the not-interpreted class
        # (7545) has no number and so no label.
        layer(23, "Minőségi osztályok", "polygon", table="TERMOFOLD_MINOSEGI_OSZTALYOK",
              labelField="codelist('MIN_OSZT_ROVID', MIN_OSZT)", labelJustify="center", vertexLayer=6,
              labelBelow="21", hideEdgesOn="20,21", **e),
        layer(24, "Jelkulcsok", "symbol", table="SZIMBOLUMOK", defaultObjFels="BA04", **e),
        layer(30, "Közigazgatási egységek", "polygon", table="KOZIGAZGATASI_EGYSEGEK", vertexLayer=6, **e),
        layer(31, "Közigazgatási alegységek", "polygon", table="KOZIGAZGATASI_ALEGYSEGEK", vertexLayer=6, **e),
        # Work areas outside the exchange, for helper polygons of the overlay and zone commands.
        layer(35, "Munkaterületek", "polygon", vertexLayer=6),
        layer(52, "Címkoordináták", "point", table="CIMKOORDINATA", labelField="FELIRAT", labelAvoid="8", labelDx=1, labelDy=-1, coordStep=1,
              pointLabels="none", **e),
        layer(100, "Technikai pontok", "point", textStyle="pontszam", labelDx=0.8, labelDy=0, pointNo="-",
              print="0"),
        layer(101, "Mérési vázlat: alaptérkép", "any", drawLevel=1, vertexLayer=100),
        layer(102, "Mérési vázlat: helyszíni mérés", "any", drawLevel=6, vertexLayer=100),
        layer(103, "Kitűzési vázlat", "any", drawLevel=7, vertexLayer=100),
        layer(104, "Vázlat: méretvonalak", "any", drawLevel=5, vertexLayer=100),
        layer(105, "Vázlat: feliratok", "any", drawLevel=2),
        layer(106, "Vázlat: segédjelek, mérési vonalak", "any", drawLevel=3, vertexLayer=100),
        layer(107, "Vázlat: szélességi méretek", "any", table="VAZLAT_SZELESSEGEK", drawLevel=4, vertexLayer=100),
        layer(109, "Jog, tény vázlat: jogok", "any", vertexLayer=100),
        layer(110, "Jog, tény vázlat: tények", "any", vertexLayer=100),
        layer(111, "Kitűzött pontok számai", "any"),
    ]
    point_labels = el("PointLabels", [
        el("Label", kind="no", show=1, color="#000000", size=8),
        el("Label", kind="code", show=0, color="#000000", size=8),
        el("Label", kind="z", show=0, color="#000000", size=8, decimals=2),
        el("Label", kind="desc", show=1, color="#000000", size=8),
        el("Label", kind="circle", show=0, size=8)])
    ortho = el("OrthoDim", arrowRight="1002", arrowLeft="1005", perpSymbol="1004", extSymbol="1006",
               arrowLayer=101, perpLayer=101, extLayer=101, baseLayer=101, pointLayer=100, footLayer=100,
               lineLayer=101, absLayer=101, ordLayer=101, prec=2, offset=1.5, overrun=3)
    # Rank, stabilisation and kind names beyond those the program shows are the codes themselves
    # until the official point-code list is supplied.
    stabs = [el("Stab", code=c, name=c) for c in "1234567"]
    kinds = [el("Kind", code=c, name=c) for c in "356"]
    point_codes = el("PointCodes", [
        el("Group", [
            el("Rank", code="31", name="I. rendű", objFels="AC01"),
            el("Rank", code="32", name="II. rendű", objFels="AC02"),
            el("Rank", code="33", name="III. rendű", objFels="AC03,AC05", objFelsDefault="AC03"),
            el("Rank", code="34", name="34", objFels="AC04,AC06", objFelsDefault="AC04"),
            el("Rank", code="38", name="38", objFels="AC05"),
        ] + stabs + kinds + [el("Symbol", rank="31", stab="4", code="29")],
           id="RESZLETPONT", name="Részletpontok", tables="RESZLETPONTOK"),
        el("Group", [el("Rank", code="51", name="51")] + stabs + kinds,
           id="ELMELETI_PONT", name="Elméleti pontok", tables="RESZLETPONTOK"),
    ])
    checks = el("CheckRules", [
        # A finding's message quotes the expression, so the text literal names the fault.
        el("Rule", id="felirat-betutipus", name="Felirat betűtípusa", no=1, check="expr", layers="2",
           expr="JELKULCS <> codelist('OBJ_FELS_JELKULCS', OBJ_FELS) AND "
                "'a felirat nem a jellegéhez tartozó betűtípussal szerepel' <> ''",
           severity="warning"),
        el("Rule", id="eing-attachment", name="Épülettartozék nem csatlakozik épülethez", no=2, check="attached",
           layers="9", layers2="8", severity="error"),
        el("Rule", id="eing-ep-id", name="Épülettartozék EP_ID-je nem a csatlakozó épületé", no=3, check="expr",
           layers="9", expr="EP_ID <> '' AND EP_ID <> coalesce(adjacent('EPULETEK', 'GEOBJ_ID'), '')",
           severity="error"),
        # Offers the conversion of a building's field-point vertices into detail points.
        el("Rule", id="eing-epulet-reszletpont", name="Épület töréspontja nem részletpont", no=4,
           check="vertexnopoint", layers="8", layers2="6", severity="warning"),
    ])
    views = el("Views", [
        el("View", name="E-ING térkép", layers="1-99"),
        el("View", name="Mérési vázlat", layers="2-99, 101-108, 111", changes=1),
        el("View", name="Jog, tény vázlat", layers="2-99, 109, 110", changes=1),
        el("View", name="Kitűzési vázlat", layers="2-99, 103, 111", changes=1),
        el("View", name="Kitűzési vázrajz", layers="2-99, 103", changes=1),
    ])
    change_types = el("ChangeTypes", [el("Type", id=i, name=n) for i, n in (
        ("telekhatar-rendezes", "Telekhatár-rendezés"),
        ("belso-hibajavitas", "Belső hibajavítás"),
        ("muvelesi-ag", "Művelési ág változása"),
        ("epitmeny-eoi", "Építmény, egyéb önálló ingatlan"),
        ("telekegyesites", "Telekegyesítés"),
        ("telekfelosztas", "Telekfelosztás"),
        ("telekcsoport-ujraosztas", "Telekcsoport újraosztása"),
        ("kisajatitas", "Kisajátítás"),
        ("kozos-tulajdon", "Közös tulajdon"),
        ("kozigazgatasi-hatar", "Közigazgatási határ változása"))])
    head = dict(name="E-ING 2.8", description="E-ING 2.8 adatcsere: földrészletek, épületek, pontok és vázlatok.",
                refScale=1000, mapScale=1000, angleUnit="deg", angleOrigin="north", angleDir="cw", crs="EOV",
                exportFormat="eing28", profile="eing")
    return velms(head, [el("TextStyles", styles), el("LineTypes", line_types), el("Hatches", hatches),
                        el("Symbols", symbols), el("CodeLists", code_lists), el("Tables", tables),
                        el("Layers", layers), point_labels, ortho,
                        el("ChangeView", newLineWidth=0.5, newTextBold=1, ceasedSymbol="", drawCeasedLines=1,
                           ceasedTextLayer=-1, ceasedTextStrike=1),
                        point_codes, checks, views, change_types])


# The DAT attribute tables with their columns in DAT order: the id of the geometry first (a point,
# line or surface id, or GEO_AE_ID with OBJ_KITERJ where one table holds several kinds), the
# ceasing date last.
DAT_TABLES = {
    "T_OBJ_ATTRHA": ("Keret", ["VONAL_ID", "OBJ_FELS", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRBC": ("Földrészletek (belterület)", ["FELULET_ID", "OBJ_FELS", "HELYR_SZAM", "FEKVES", "TERULET",
                                                    "PARCEL_ID1", "PARCEL_ID2", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRBD": ("Földrészletek (külterület)", ["FELULET_ID", "OBJ_FELS", "HELYR_SZAM", "FEKVES", "TERULET",
                                                    "PARCEL_ID1", "PARCEL_ID2", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRBE": ("Alrészletek", ["FELULET_ID", "OBJ_FELS", "HELYR_SZAM", "ALATOR", "MUVEL_AG", "TERULET",
                                     "MEGSZ_DATUM"]),
    "T_OBJ_ATTRBF": ("Minőségi osztályok", ["FELULET_ID", "OBJ_FELS", "HELYR_SZAM", "ALATOR", "MUVEL_AG",
                                            "MINOSEG_OSZT", "TERULET", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRBG": ("Egyéb önálló ingatlanok", ["FELULET_ID", "OBJ_FELS", "HELYR_SZAM", "ALATOR_EOI", "TERULET",
                                                 "MEGSZ_DATUM"]),
    "T_OBJ_ATTRCA": ("Épületek", ["FELULET_ID", "OBJ_FELS", "EP_SORSZ", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRCB": ("Épülettartozékok", ["GEO_AE_ID", "OBJ_KITERJ", "OBJ_FELS", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRCC": ("Kerítések, támfalak", ["VONAL_ID", "OBJ_FELS", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRCD": ("Tereptárgyak, egyedi építmények", ["GEO_AE_ID", "OBJ_KITERJ", "OBJ_FELS", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRAC": ("Részletpontok (AC)", ["PONT_ID", "OBJ_FELS", "PONTSZAM", "PONTKOD", "MEGSZ_DATUM"]),
    "T_OBJ_ATTRAD": ("Részletpontok", ["PONT_ID", "PONTSZAM", "PONTKOD", "JELKULCS", "MEGSZ_DATUM"]),
}


def dat():
    symbols = [
        el("Symbol", [el("Circle", x=0, y=0, r=0.3, fill=1)], id="reszletpont", code="1", name="Részletpont",
           lineWidth=0.13),
        el("Symbol", [el("Circle", x=0, y=0, r=0.75, fill=0, mask=1), el("Circle", x=0, y=0, r=0.2, fill=1)],
           id="hatarpont", code="2", name="Határpont", lineWidth=0.18),
        el("Symbol", [el("Line", x1=-1, y1=0, x2=1, y2=0), el("Circle", x=0, y=0, r=0.4, fill=0)],
           id="JKDATB04", code="4", name="Kapcsolójel", lineWidth=0.18),
        el("Symbol", [el("Polygon", pts="-0.6 -0.6 0.6 -0.6 0.6 0.6 -0.6 0.6", fill=0)], id="JKDATB12",
           code="12", name="Jel B12", lineWidth=0.18),
    ]
    binds = {"PONTSZAM": "point.no", "PONTKOD": "point.code", "JELKULCS": "point.symbol"}
    integers = ("FEKVES", "TERULET", "OBJ_KITERJ")
    tables = [el("Table", [field(f, "integer" if f in integers else "string", bind=binds.get(f))
                           for f in cols], id=tid, name=name) for tid, (name, cols) in DAT_TABLES.items()]
    # TABLA_NEV and JELLEG_KOD (the table a text describes and its kind) where the take-over reads
    # them; their place in the record is not checked against the DAT standard.
    tables.append(el("Table", [field("FELIRAT_ID"), field("PONT_ID_TEXT"), field("FELIRAT", bind="text.text"),
                               field("TABLA_NEV"), field("JELLEG_KOD"), field("MEGSZ_DATUM")],
                     id="T_FELIRAT", name="Feliratok"))
    tables.append(el("Table", [field("SZIMBOLUM_ID"), field("PONT_ID_SZIMB"), field("JELKULCS", bind="symbol.code"),
                               field("IRANY", "decimal", bind="symbol.angle"), field("MEGSZ_DATUM")],
                     id="T_SZIMBOLUM", name="Szimbólumok"))
    layers = [
        layer(1, "Részletpontok", "point", table="T_OBJ_ATTRAD", labelDx=0.8, labelDy=0, defaultSymbol="1"),
        layer(2, "Technikai pontok", "point", labelDx=0.8, labelDy=0, pointNo="-", print="0"),
        layer(3, "Részletpontok (AC)", "point", table="T_OBJ_ATTRAC", labelDx=0.8, labelDy=0, defaultSymbol="1"),
        layer(10, "Keret", "line", table="T_OBJ_ATTRHA", lineWidth=0.5, vertexLayer=2),
        layer(20, "Földrészletek (belterület)", "polygon", table="T_OBJ_ATTRBC", lineWidth=0.35, vertexLayer=1,
              labelField="HELYR_SZAM", labelJustify="center"),
        layer(21, "Földrészletek (külterület)", "polygon", table="T_OBJ_ATTRBD", lineWidth=0.35, vertexLayer=1,
              labelField="HELYR_SZAM", labelJustify="center"),
        layer(22, "Alrészletek", "polygon", table="T_OBJ_ATTRBE", vertexLayer=1, labelField="ALATOR",
              labelJustify="center"),
        layer(23, "Minőségi osztályok", "polygon", table="T_OBJ_ATTRBF", vertexLayer=1),
        layer(24, "Egyéb önálló ingatlanok", "polygon", table="T_OBJ_ATTRBG", lineWidth=0.35, vertexLayer=1),
        layer(30, "Épületek", "polygon", table="T_OBJ_ATTRCA", lineWidth=0.35, vertexLayer=1),
        layer(31, "Épülettartozékok (felület)", "polygon", table="T_OBJ_ATTRCB", vertexLayer=1),
        layer(32, "Épülettartozékok (vonal)", "line", table="T_OBJ_ATTRCB", vertexLayer=1),
        layer(40, "Kerítések, támfalak", "line", table="T_OBJ_ATTRCC", vertexLayer=1),
        layer(41, "Tereptárgyak (felület)", "polygon", table="T_OBJ_ATTRCD", vertexLayer=1),
        layer(42, "Tereptárgyak (vonal)", "line", table="T_OBJ_ATTRCD", vertexLayer=1),
        layer(43, "Tereptárgyak (pont)", "point", table="T_OBJ_ATTRCD", labelDx=0.8, labelDy=0),
        layer(50, "Feliratok", "text", table="T_FELIRAT"),
        layer(60, "Szimbólumok", "symbol", table="T_SZIMBOLUM"),
    ]
    point_codes = el("PointCodes", [el("Group", [
        el("Rank", code="31", name="I. rendű"), el("Rank", code="32", name="II. rendű"),
        el("Rank", code="33", name="III. rendű")]
        + [el("Stab", code=c, name=c) for c in "1234567"] + [el("Kind", code=c, name=c) for c in "356"]
        + [el("Symbol", code="2")],
        id="DAT_PONTKOD", name="DAT pontkódok", tables="T_OBJ_ATTRAD")])
    head = dict(name="DAT", description="DAT állományok beolvasása és ITR rajzok jelkulcsai.", refScale=1000,
                mapScale=1000, angleUnit="deg", angleOrigin="north", angleDir="cw", crs="EOV", exportFormat="dat",
                profile="dat")
    return velms(head, [el("TextStyles", COMMON_STYLES), el("LineTypes", COMMON_LINES), el("Hatches"),
                        el("Symbols", symbols), el("CodeLists"), el("Tables", tables), el("Layers", layers),
                        point_codes])


def tervezesi():
    # The design export names its DXF layers after the template layers and, through dxfField, after
    # the code-list values: "Kerítés" with "drót" becomes GEOD_KERITES_DROT.
    tables = [
        el("Table", [field("PONTSZAM", bind="point.no"), field("MAGASSAG", "decimal", bind="point.z")],
           id="PONTOK", name="Pontok"),
        el("Table", [field("PONTSZAM", bind="point.no"), field("MAGASSAG", "decimal", bind="point.z"),
                     field("JELLEG", codeList="ALAPPONT_JELLEG", description="Alappont jellege")],
           id="ALAPPONTOK", name="Alappontok"),
        el("Table", [field("OBJ_FELS", codeList="KERITES_FAJTA", description="Kerítés fajtája"),
                     # A new line continues the kind of the previous one on its layer.
                     el("Auto", field="OBJ_FELS", value="{prev:OBJ_FELS}", when="create")],
           id="KERITESEK", name="Kerítések"),
        el("Table", [field("FAJTA", codeList="BURKOLAT_FAJTA", description="Burkolat fajtája")], id="BURKOLATOK",
           name="Burkolatok"),
        el("Table", [field("JELKULCS", bind="symbol.code", description="Jelkulcs")], id="JELEK", name="Jelek"),
        # Trees: the tree script writes the kind "fa"; MERET is the crown's size for a label.
        el("Table", [field("OBJ_FELS", description="Objektum fajtája"), field("MERET", description="Méret")],
           id="FAK", name="Fák"),
    ]
    code_lists = [
        el("CodeList", [el("Item", code="vízszintes", name="vízszintes")], id="ALAPPONT_JELLEG",
           name="Alappont jellege"),
        el("CodeList", [el("Item", code="drót", name="drót")], id="KERITES_FAJTA", name="Kerítés fajtája"),
        el("CodeList", [el("Item", code="szilárd aszfalt", name="szilárd aszfalt")], id="BURKOLAT_FAJTA",
           name="Burkolat fajtája"),
    ]
    layers = [
        layer(1, "Részletpontok", "point", table="PONTOK", textStyle="pontszam", labelDx=0.8, labelDy=0.8,
              defaultSymbol="1"),
        layer(2, "Pontok", "point", table="PONTOK", textStyle="pontszam", labelDx=0.8, labelDy=0.8,
              defaultSymbol="1"),
        layer(3, "Alappont", "point", table="ALAPPONTOK", textStyle="pontszam", labelDx=1, labelDy=1,
              defaultSymbol="2", dxfField="JELLEG"),
        # Any geometry: circles drawn on the fence layer take its kind too.
        layer(4, "Kerítés", "any", table="KERITESEK", lineWidth=0.25, vertexLayer=2, dxfField="OBJ_FELS"),
        layer(5, "Burkolat", "line", table="BURKOLATOK", vertexLayer=2, dxfField="FAJTA"),
        # Any geometry: a tree is its symbol, its crown circle and the circle's centre point.
        layer(9, "Fák", "any", table="FAK", vertexLayer=1),
        layer(30, "Aknák", "symbol", table="JELEK", defaultSymbol="AknaKerek"),
    ]
    symbols = [
        el("Symbol", [el("Circle", x=0, y=0, r=0.3, fill=1)], id="pont", code="1", name="Pont", lineWidth=0.13),
        el("Symbol", [el("Polygon", pts="0 1.2 -1.04 -0.6 1.04 -0.6", fill=0), el("Circle", x=0, y=0, r=0.2, fill=1)],
           id="alappont", code="2", name="Alappont", lineWidth=0.18),
        el("Symbol", [el("Circle", x=0, y=0, r=0.8, fill=0)], id="akna_kerek", code="AknaKerek", name="Kerek akna",
           lineWidth=0.18),
        el("Symbol", [el("Circle", x=0, y=0, r=1, fill=0), el("Circle", x=0, y=0, r=0.15, fill=1)],
           id="FaLombos", code="FaLombos", name="Lombos fa", lineWidth=0.18),
        el("Symbol", [el("Polygon", pts="0 1.2 -1 -0.6 1 -0.6", fill=0), el("Circle", x=0, y=0, r=0.15, fill=1)],
           id="FaTulevelu", code="FaTulevelu", name="Tűlevelű fa", lineWidth=0.18),
    ]
    head = dict(name="Tervezési alaptérkép", description="Tervezési alaptérkép: pontok magassággal, vonalak.",
                refScale=500, mapScale=500, angleUnit="deg", angleOrigin="north", angleDir="cw", crs="EOV",
                exportFormat="", profile="tervezesi")
    return velms(head, [el("TextStyles", COMMON_STYLES), el("LineTypes", COMMON_LINES), el("Hatches"),
                        el("Symbols", symbols), el("CodeLists", code_lists), el("Tables", tables),
                        el("Layers", layers)])


def tarsashaz():
    """The condominium template: one map a level, with rooms, EÖI units, openings and stairs."""
    code_lists = [
        el("CodeList", [el("Item", code=c) for c in ("ajtó", "ablak", "átjáró", "oldalt nyíló (balra)",
                                                     "oldalt nyíló (jobbra)", "felső tengely mentén nyíló",
                                                     "középen billenő")],
           id="NYILASZARO_TIPUS", name="Nyílászáró típusa"),
        el("CodeList", [el("Item", code=c, name=c) for c in ("pince", "földszint", "1. emelet", "2. emelet",
                                                             "tetőtér")],
           id="SZINT_NEV", name="Szint neve"),
    ]
    tables = [
        el("Table", [field("PONTSZAM", bind="point.no")], id="PONTOK", name="Pontok"),
        el("Table", [field("TIPUS", codeList="NYILASZARO_TIPUS", description="Nyílászáró típusa")],
           id="NYILASZARO", name="Nyílászárók"),
        el("Table", [field("SORSZAM", description="Sorszám"), field("NEV", description="Megnevezés")],
           id="HELYISEG", name="Helyiségek"),
        el("Table", [], id="ALAPTERULET", name="Hasznos alapterület"),
        el("Table", [field("SORSZAM", description="Sorszám"), field("NEV", description="Megnevezés"),
                     field("EOI_HRSZ", description="Az EÖI helyrajzi száma")], id="TARTOZEK", name="Tartozékok"),
        # The unit's area is summed from the usable-area polygons of its rooms.
        el("Table", [field("SORSZAM", description="Sorszám"), field("HRSZ", description="Helyrajzi szám"),
                     field("NEV", description="Megnevezés"), field("TERULET", "decimal", description="Terület"),
                     el("Auto", field="TERULET", value="{eoiarea:HRSZ:HELYISEG:21}", when="always")],
           id="EOI", name="Önálló ingatlanok"),
        el("Table", [field("PONTSZAM", bind="point.no")], id="CIMKOORDINATA", name="Címkoordináták"),
        el("Table", [field("AJTOSZAM", description="Ajtószám")], id="BEJARAT", name="Bejáratok"),
        el("Table", [field("MAGASSAG", description="Szintmagasság"),
                     el("Auto", field="MAGASSAG", value="{mapdata:PADLOSZINT}", when="create")],
           id="SZINTMAGASSAG", name="Szintmagasságok"),
    ]
    symbols = [
        el("Symbol", [el("Circle", x=0, y=0, r=0.3, fill=1)], id="pont", code="1", name="Pont", lineWidth=0.13),
        el("Symbol", [el("Polygon", pts="-1 0 1 0 0 1.2", fill=0), el("Text", x=0, y=1.6, h=2, halign=1, valign=0,
                                                                      text="{AJTOSZAM}")],
           id="Bejarat", code="Bejarat", name="Bejárat", lineWidth=0.18),
        el("Symbol", [el("Line", x1=-0.8, y1=0, x2=0.8, y2=0), el("Polygon", pts="-0.5 0 0.5 0 0 -0.7", fill=1),
                      el("Text", x=1, y=0.2, h=1.8, halign=0, valign=0, text="{signed(MAGASSAG, 2)}")],
           id="Szintmagassag", code="Szintmagassag", name="Szintmagasság", lineWidth=0.18),
    ]
    layers = [
        layer(2, "Pontok", "point", table="PONTOK", textStyle="pontszam", labelDx=0.8, labelDy=0, pointNo="-",
              defaultSymbol="1"),
        layer(3, "Épület", "polygon", lineWidth=0.5, vertexLayer=2),
        layer(11, "Ajtók, ablakok", "polygon", table="NYILASZARO", openingMark="wall", vertexLayer=2),
        layer(12, "Tetőablakok", "polygon", table="NYILASZARO", openingMark="roof", vertexLayer=2),
        # A unit's label goes into its room, above the room's own label.
        layer(20, "Helyiségek", "polygon", table="HELYISEG", vertexLayer=2, labelField="{SORSZAM}\\n{NEV}",
              labelJustify="center", labelBelow="30"),
        layer(21, "Hasznos alapterület", "polygon", table="ALAPTERULET", vertexLayer=2, labelShow="0"),
        layer(25, "Tartozékok", "polygon", table="TARTOZEK", vertexLayer=2, labelField="NEV", labelJustify="center"),
        layer(30, "Önálló ingatlanok", "polygon", table="EOI", lineWidth=0.35, vertexLayer=2,
              labelField="{SORSZAM}\\n{HRSZ}", labelJustify="center", labelFrame="box,circle,short",
              labelAvoid="20"),
        layer(35, "Címkoordináták", "point", table="CIMKOORDINATA", labelDx=0.8, labelDy=0, coordStep=0.01,
              defaultSymbol="1"),
        # Stairs: outlines and step lines, lines beyond the cutting plane, the walking line.
        layer(40, "Lépcsők", "any", vertexLayer=2),
        layer(41, "Lépcső a metszősík felett", "line", lineType="szaggatott", vertexLayer=2),
        layer(42, "Járásvonal", "line", vertexLayer=2),
        layer(50, "Bejáratok", "symbol", table="BEJARAT", defaultSymbol="Bejarat"),
        layer(53, "Szintmagasságok", "point", table="SZINTMAGASSAG", pointNo="-", defaultSymbol="Szintmagassag"),
    ]
    head = dict(name="Társasház", description="Társasházi alaprajzok: helyiségek, önálló ingatlanok, nyílászárók.",
                refScale=100, mapScale=100, angleUnit="deg", angleOrigin="north", angleDir="cw", crs="EOV",
                exportFormat="", profile="tarsashaz", openingOutline="3", openingRooms="20")
    return velms(head, [el("TextStyles", COMMON_STYLES), el("LineTypes", COMMON_LINES), el("Hatches"),
                        el("Symbols", symbols), el("CodeLists", code_lists), el("Tables", tables),
                        el("Layers", layers)])


def main(out_dir):
    for name, make in (("eing_28.velms", eing_28), ("dat.velms", dat), ("tervezesi.velms", tervezesi),
                       ("tarsashaz.velms", tarsashaz)):
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(make())


if __name__ == "__main__":
    main(sys.argv[1])
