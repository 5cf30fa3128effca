#!/usr/bin/env python3
"""Writes the synthetic E-ING GML samples and the point list of resources/tests/adatok.

Every person, parcel number and coordinate is made up; the layout only has to carry the facts
the tests read (counts, shared GEOBJ_IDs, duplicates, label points). Run from anywhere:
    python3 scripts/factory/samples.py resources/tests/adatok
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET
import zipfile
from xml.sax.saxutils import escape

NS_EING = "http://www.e-ing.hu/eing"  # the same URI as the export (EingNamespaceUri)
NS_GML = "http://www.opengis.net/gml"
NS_XLINK = "http://www.w3.org/1999/xlink"
NS_XS = "http://www.w3.org/2001/XMLSchema"
SRS = 'srsDimension="2" srsName="urn:x-ogc:def:crs:EPSG:23700"'
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_template():
    """Field order of every table and the name of every layer of the factory E-ING template, so the
    samples carry exactly the fields the export writes, in its order."""
    root = ET.parse(os.path.join(ROOT, "resources", "sablonok", "eing_28.velms")).getroot()
    tables = {t.get("id"): [f.get("gmlName") or f.get("name") for f in t.findall("Field")]
              for t in root.find("Tables")}
    layers = {int(l.get("no")): l.get("name") for l in root.find("Layers")}
    return tables, layers


TABLES, LAYER_NAMES = read_template()


def fmt(v):
    return f"{v:.2f}"


def pos(p):
    return f"{fmt(p[0])} {fmt(p[1])}"


class Gml:
    """A file in the layout of the program's own E-ING export."""

    def __init__(self, meta):
        self.meta = meta
        self.features = []

    def add(self, ftype, layer, attrs, geom, coords):
        values = dict(attrs)
        unknown = set(values) - set(TABLES[ftype])
        assert not unknown, (ftype, unknown)
        values["RETEG_ID"] = str(layer)
        values["RETEG_NEV"] = LAYER_NAMES[layer]
        self.features.append((ftype, values, geom, coords))

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
               "<!-- Szintetikus tesztadat: nem valós ingatlan, személy vagy tulajdonos.",
               "-->",
               f'<gml:FeatureCollection xmlns:eing="{NS_EING}" xmlns:gml="{NS_GML}" xmlns:xlink="{NS_XLINK}" '
               f'xmlns:xs="{NS_XS}">',
               "    <gml:metaDataProperty>", "        <gml:GenericMetaData>", "            <MetaDataList>"]
        out += [f"                <{k}>{v}</{k}>" for k, v in self.meta]
        out += ["            </MetaDataList>", "        </gml:GenericMetaData>", "    </gml:metaDataProperty>",
                "    <gml:featureMembers>"]
        for ftype, values, geom, coords in self.features:
            xs = [c[0] for c in coords]
            ys = [c[1] for c in coords]
            out.append(f'        <eing:{ftype} gml:id="fid-{values["GEOBJ_ID"]}">')
            out += ["            <gml:boundedBy>", f"                <gml:Envelope {SRS}>",
                    f"                    <gml:lowerCorner>{fmt(min(xs))} {fmt(min(ys))}</gml:lowerCorner>",
                    f"                    <gml:upperCorner>{fmt(max(xs))} {fmt(max(ys))}</gml:upperCorner>",
                    "                </gml:Envelope>", "            </gml:boundedBy>"]
            for f in TABLES[ftype]:
                v = values.get(f, "")
                out.append(f"            <eing:{f}>{escape(v)}</eing:{f}>" if v else f"            <eing:{f}/>")
            out += ["            <eing:geometry>"] + geom + ["            </eing:geometry>", f"        </eing:{ftype}>"]
        out += ["    </gml:featureMembers>", "</gml:FeatureCollection>", ""]
        return "\n".join(out)


def point(p):
    return ([f"                <gml:Point {SRS}>", f"                    <gml:pos>{pos(p)}</gml:pos>",
             "                </gml:Point>"], [p])


def line(pts):
    return ([f"                <gml:LineString {SRS}>",
             "                    <gml:posList>" + " ".join(pos(p) for p in pts) + "</gml:posList>",
             "                </gml:LineString>"], pts)


def polygon(pts):
    ring = list(pts) + [pts[0]]
    return ([f"                <gml:Polygon {SRS}>", "                    <gml:exterior>",
             '                        <gml:LinearRing srsDimension="2">',
             "                            <gml:posList>" + " ".join(pos(p) for p in ring) + "</gml:posList>",
             "                        </gml:LinearRing>", "                    </gml:exterior>",
             "                </gml:Polygon>"], pts)


def detail_point(g, gid, no, p, code="3135"):
    g.add("RESZLETPONTOK", 6, [("GEOBJ_ID", gid), ("FELIRAT", no), ("PONTSZAM", no), ("PONTKOD", code), ("OBJ_FELS", "AC01")],
          *point(p))


def parcel(g, gid, hrsz, pts, fekves="3719"):
    g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", gid), ("OBJ_FELS", "BC01" if fekves == "3719" else "BC02"),
                                ("HRSZ", hrsz), ("TELEPULES_ID", "1590"), ("FEKVES", fekves),
                                ("JOGI_TERULET", "400")], *polygon(pts))


def fence(g, gid, pts):
    g.add("KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", 13, [("GEOBJ_ID", gid)], *line(pts))


def grid(x0, y0, nx, ny, step):
    return {(i, j): (x0 + i * step, y0 + j * step) for j in range(ny) for i in range(nx)}


def cell(pts, i, j):
    return [pts[(i, j)], pts[(i, j + 1)], pts[(i + 1, j + 1)], pts[(i + 1, j)]]


def tatabanya_3100_3101():
    """3100: 88 points, 70 parcels, 42 fences = 200 features. 3101 repeats 59 of them and adds 13
    fences, so 3101 then 3100 merged into a map holding 3100 gives 13 new and 259 present."""
    pts = grid(585000.0, 246000.0, 11, 8, 20.0)
    feats = []  # (kind, gid, payload) in file order
    gid = 248324000100000
    for (i, j), p in pts.items():
        gid += 1
        feats.append(("p", str(gid), (f"{j * 11 + i + 1}", p)))
    n = 0
    for j in range(7):
        for i in range(10):
            n += 1
            pid = {1: "24832400005955", 2: "24832400005956"}.get(n, str(248324000200000 + n))
            feats.append(("a", pid, (f"{3000 + n}", cell(pts, i, j))))
    edges = [((i, 0), (i + 1, 0)) for i in range(10)] + [((i, 7), (i + 1, 7)) for i in range(10)] \
        + [((0, j), (0, j + 1)) for j in range(7)] + [((10, j), (10, j + 1)) for j in range(7)] \
        + [((i, 3), (i + 1, 3)) for i in range(8)]
    for k, (a, b) in enumerate(edges, 1):
        feats.append(("l", str(248324000300000 + k), [pts[a], pts[b]]))
    new_edges = [((5, j), (5, j + 1)) for j in range(7)] + [((i, 5), (i + 1, 5)) for i in range(6)]
    assert len(feats) == 200 and len(new_edges) == 13

    def write(meta, items):
        g = Gml(meta)
        for kind, fid, data in items:
            if kind == "p":
                detail_point(g, fid, data[0], data[1])
            elif kind == "a":
                parcel(g, fid, data[0], data[1])
            else:
                fence(g, fid, data)
        return g.text()

    meta = [("xsdVersion", "2.8"), ("gmlID", "ESZ-3100"), ("gmlExportDate", "2026-03-02")]
    f3100 = write(meta + [("gmlGeobjIds", "24832400005955")], feats)
    shared = feats[:59]
    new = [("l", str(248324000400000 + k), [pts[a], pts[b]]) for k, (a, b) in enumerate(new_edges, 1)]
    meta = [("xsdVersion", "2.8"), ("gmlID", "ESZ-3101"), ("gmlExportDate", "2026-03-02")]
    f3101 = write(meta + [("gmlGeobjIds", "24832400005956")], shared + new)
    return f3100, f3101


def tatabanya_14332():
    """16 points, 9 parcels, 4 fences, then 3 fences and 2 parcels again with own GEOBJ_IDs: 5
    duplicates, none of them a point, and every detail point a parcel corner."""
    pts = grid(586000.0, 247000.0, 4, 4, 25.0)
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "ESZ-14332"), ("gmlGeobjIds", "248324000514332")])
    gid = 248324000500000
    for (i, j), p in pts.items():
        gid += 1
        detail_point(g, str(gid), f"{500 + j * 4 + i}", p)
    cells = [(i, j) for j in range(3) for i in range(3)]
    for n, (i, j) in enumerate(cells, 1):
        parcel(g, "248324000514332" if n == 5 else str(248324000510000 + n), f"{14330 + n}", cell(pts, i, j))
    edges = [((i, 0), (i + 1, 0)) for i in range(3)] + [((0, 0), (0, 1))]
    for k, (a, b) in enumerate(edges, 1):
        fence(g, str(248324000520000 + k), [pts[a], pts[b]])
    for k, (a, b) in enumerate(edges[:3], 1):
        fence(g, str(248324000530000 + k), [pts[a], pts[b]])
    for n, (i, j) in enumerate(cells[:2], 1):
        parcel(g, str(248324000540000 + n), f"{14330 + n}", cell(pts, i, j))
    return g.text()


def sitke_1335():
    """A parcel with its corners, three labels and three symbols; the last symbol has IRANY 164.8."""
    c = [(512000.0, 189000.0), (512000.0, 189030.0), (512030.0, 189030.0), (512030.0, 189000.0)]
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "VALTOZAS-1335"), ("gmlGeobjIds", "248324000601335")])
    for n, p in enumerate(c, 1):
        detail_point(g, str(248324000600000 + n), f"{n}", p)
    parcel(g, "248324000601335", "1335", c, fekves="3720")
    for n, (p, ang) in enumerate(zip([(512010.0, 189010.0), (512020.0, 189010.0), (512015.0, 189020.0)],
                                     ["0", "90", "164.8"]), 1):
        g.add("SZIMBOLUMOK", 24, [("GEOBJ_ID", str(248324000610000 + n)), ("OBJ_FELS", "BA04"),
                                  ("JELKULCS", "12"), ("IRANY", ang)], *point(p))
    g.add("FELIRATOK", 2, [("GEOBJ_ID", "248324000620001"), ("OBJ_FELS", "TX43"), ("FELIRAT", "1335"),
                           ("JELKULCS", "13")], *point((512012.0, 189014.0)))
    return g.text()


def kornye_182_17():
    """Parcel 182/17 split into subparcels "d" (west, arable land of class 4, a strip narrowing from
    5 m to 2 m northwards) and "c" (east, built-up, without class); each subparcel has a quality
    class of the same outline, so their label points coincide and the class number goes under the
    letter, the only place beside it with room. The parcel's own label point falls inside "c",
    clear of the place under "d"'s letter."""
    x0, y0 = 617000.0, 239000.0
    p = {"sw": (x0, y0), "nw": (x0, y0 + 40), "sm": (x0 + 5, y0), "nm": (x0 + 2, y0 + 40),
         "se": (x0 + 30, y0), "ne": (x0 + 30, y0 + 40)}
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "ESZ-182-17"), ("gmlGeobjIds", "248324000718217")])
    for n, k in enumerate(["sw", "nw", "nm", "ne", "se", "sm"], 1):
        detail_point(g, str(248324000700000 + n), f"{700 + n}", p[k])
    parcel(g, "248324000718217", "182/17", [p["sw"], p["nw"], p["nm"], p["ne"], p["se"], p["sm"]], fekves="3720")
    west = [p["sw"], p["nw"], p["nm"], p["sm"]]
    east = [p["sm"], p["nm"], p["ne"], p["se"]]
    covers = [("c", east, "4557", "7545", "1060"), ("d", west, "4561", "1000001504", "140")]
    for n, (letter, ring, land_use, _, area) in enumerate(covers, 1):
        g.add("ALRESZLETEK", 21, [("GEOBJ_ID", str(248324000720000 + n)),
                                  ("ALRESZLET_JEL", letter), ("MUVEL_AG", land_use), ("JOGI_TERULET", area)],
              *polygon(ring))
    for n, (_, ring, _, quality, area) in enumerate(covers, 1):
        g.add("TERMOFOLD_MINOSEGI_OSZTALYOK", 23, [("GEOBJ_ID", str(248324000730000 + n)),
                                                   ("MIN_OSZT", quality), ("JOGI_TERULET", area)], *polygon(ring))
    return g.text()


def mecseknadasd_1752_1754():
    """Two closed-garden parcels without subparcels, each with a regular quality class and a
    sub-standard one ("BF02") of the same branch: settling the latter makes two subparcels of each."""
    x0, y0 = 598000.0, 90000.0
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "ESZ-1752-1754"),
             ("gmlGeobjIds", "248324000901752,248324000901754")])
    xs = [x0, x0 + 30, x0 + 40, x0 + 70, x0 + 80]
    corners = [(x, y) for x in xs for y in (y0, y0 + 50)]
    for n, c in enumerate(corners, 1):
        detail_point(g, str(248324000900000 + n), f"{900 + n}", c)
    for k, (hrsz, a, m, b) in enumerate([("1752", xs[0], xs[1], xs[2]), ("1754", xs[2], xs[3], xs[4])]):
        ring = [(a, y0), (a, y0 + 50), (b, y0 + 50), (b, y0)]
        g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", f"24832400090{hrsz}"), ("OBJ_FELS", "BC02"), ("HRSZ", hrsz),
                                    ("FEKVES", "3721"), ("JOGI_TERULET", "2000")], *polygon(ring))
        for n, (lo, hi, fels, cls, area) in enumerate([(a, m, "BF01", "1000001503", "1500"),
                                                       (m, b, "BF02", "1000001504", "500")], 1):
            g.add("TERMOFOLD_MINOSEGI_OSZTALYOK", 23,
                  [("GEOBJ_ID", str(248324000910000 + 10 * k + n)), ("OBJ_FELS", fels), ("HRSZ", hrsz),
                   ("MUVEL_AG", "4562"), ("MIN_OSZT", cls), ("JOGI_TERULET", area)],
                  *polygon([(lo, y0), (lo, y0 + 50), (hi, y0 + 50), (hi, y0)]))
    return g.text()


def tatabanya_2119_222_223():
    """Two inner-area parcels side by side with a shared boundary, each split into a southern and a
    northern kivett strip named by a text ("gát", "út"); every strip has a quality class without
    class. 2119/222 has the subparcels; on 2119/223 the northern class is the only sub-standard one,
    so settling it gives that parcel two subparcels, and a merge joins the strips of equal name."""
    x0, y0, w1, w2, h, s = 587400.0, 246800.0, 120.0, 122.91, 100.0, 60.0
    xs = [x0, x0 + w1, x0 + w1 + w2]
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "ESZ-2119-222-223"),
             ("gmlGeobjIds", "248324001021222,248324001021223")])
    corners = [(x, y) for x in xs for y in (y0, y0 + s, y0 + h)]
    for n, c in enumerate(corners, 1):
        detail_point(g, str(248324001000000 + n), f"{1000 + n}", c)
    strips = [("gát", y0, y0 + s), ("út", y0 + s, y0 + h)]
    for k, (hrsz, a, b, legal) in enumerate([("2119/222", xs[0], xs[1], "12000"), ("2119/223", xs[1], xs[2], "12291")]):
        gid = f"2483240010{21222 + k}"
        g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", gid), ("OBJ_FELS", "BC01"), ("HRSZ", hrsz), ("TELEPULES_ID", "1590"),
                                    ("FEKVES", "3719"), ("JOGI_TERULET", legal)],
              *polygon([(a, y0), (a, y0 + s), (a, y0 + h), (b, y0 + h), (b, y0 + s), (b, y0)]))
        for n, (name, lo, hi) in enumerate(strips, 1):
            ring = [(a, lo), (a, hi), (b, hi), (b, lo)]
            area = str(round((b - a) * (hi - lo)))
            if k == 0:
                g.add("ALRESZLETEK", 21, [("GEOBJ_ID", str(248324001100000 + n)), ("HRSZ", hrsz),
                                          ("ALRESZLET_JEL", "ab"[n - 1]), ("MUVEL_AG", "4557"), ("JOGI_TERULET", area)],
                      *polygon(ring))
            g.add("TERMOFOLD_MINOSEGI_OSZTALYOK", 23,
                  [("GEOBJ_ID", str(248324001200000 + 10 * k + n)), ("OBJ_FELS", "BF02" if (k, n) == (1, 2) else "BF01"),
                   ("HRSZ", hrsz), ("MUVEL_AG", "4557"), ("MIN_OSZT", "7545"), ("JOGI_TERULET", area)],
                  *polygon(ring))
            g.add("FELIRATOK", 2, [("GEOBJ_ID", str(248324001300000 + 10 * k + n)), ("OBJ_FELS", "TX14"),
                                   ("FELIRAT", name)], *point(((a + b) / 2 + 15, (lo + hi) / 2 + 5)))
    return g.text()


def tatabanya_958_4_5():
    """Two withdrawn outer-area parcels of Tatabánya in the change area, each with a kivett subparcel
    without letter and a quality class without class; a building stands on 958/4."""
    x0, y0, w, h = 588200.0, 247600.0, 40.0, 30.0
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "ESZ-958-4-5"),
             ("gmlGeobjIds", "248324001409584,248324001409585")])
    xs = [x0, x0 + w, x0 + 2 * w]
    corners = [(x, y) for x in xs for y in (y0, y0 + h)]
    for n, c in enumerate(corners, 1):
        detail_point(g, str(248324001400000 + n), f"{1400 + n}", c)
    for k, hrsz in enumerate(["958/4", "958/5"]):
        a, b = xs[k], xs[k + 1]
        ring = [(a, y0), (a, y0 + h), (b, y0 + h), (b, y0)]
        g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", f"24832400140958{4 + k}"), ("OBJ_FELS", "BC02"), ("HRSZ", hrsz),
                                    ("TELEPULES_ID", "1590"), ("FEKVES", "3720"), ("JOGI_TERULET", "1200")],
              *polygon(ring))
        g.add("ALRESZLETEK", 21, [("GEOBJ_ID", str(248324001410000 + k)), ("HRSZ", hrsz), ("MUVEL_AG", "4557"),
                                  ("JOGI_TERULET", "1200")], *polygon(ring))
        g.add("TERMOFOLD_MINOSEGI_OSZTALYOK", 23,
              [("GEOBJ_ID", str(248324001420000 + k)), ("OBJ_FELS", "BF01"), ("HRSZ", hrsz), ("MUVEL_AG", "4557"),
               ("MIN_OSZT", "7545"), ("JOGI_TERULET", "1200")], *polygon(ring))
    g.add("EPULETEK", 8, [("GEOBJ_ID", "248324001430001"), ("HRSZ", "958/4"), ("SORSZAM", "1")],
          *polygon([(x0 + 10, y0 + 10), (x0 + 10, y0 + 20), (x0 + 22, y0 + 20), (x0 + 22, y0 + 10)]))
    return g.text()


def pecs_point_list():
    """27 lines of ten columns: no, y, x, z, code, desc and four unused columns."""
    rows = []
    for n in range(1, 28):
        code, desc = ("43", "karo") if n == 18 else ("11", "kerites") if n == 1 else ("12", "epulet sarok")
        y = 591000.0 + 3.25 * n
        x = 78000.0 + 1.75 * n
        z = 120.0 + 0.05 * n
        rows.append(f"{n},{y:.3f},{x:.3f},{z:.3f},{code},{desc},0,0,0,0")
    return "\n".join(rows) + "\n"


def check_merge_counts(first, second):
    """3101 then 3100 merged into a map that holds 3100: features whose GEOBJ_ID is already there are
    left out; returns (new, present)."""
    ids = lambda text: re.findall(r"<eing:GEOBJ_ID>([^<]+)</eing:GEOBJ_ID>", text)
    held = set(ids(first))
    new = present = 0
    for text in (second, first):
        for gid in ids(text):
            if gid in held:
                present += 1
            else:
                new += 1
                held.add(gid)
    return new, present


def check_duplicates(text):
    """Objects repeating an earlier one of the same layer, kind and geometry, and detail points that
    no line or polygon uses."""
    seen, duplicates, vertices, points = set(), 0, set(), []
    for m in re.finditer(r"<eing:RETEG_ID>(\d+)</eing:RETEG_ID>.*?<gml:(Point|LineString|Polygon) .*?"
                         r"<gml:(?:pos|posList)>([^<]+)<", text, re.S):
        key = m.groups()
        duplicates += key in seen
        seen.add(key)
        nums = m.group(3).split()
        coords = {(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)}
        if m.group(2) == "Point" and m.group(1) == "6":
            points.extend(coords)
        elif m.group(2) != "Point":
            vertices |= coords
    return duplicates, sum(p not in vertices for p in points)


PECS = (560000.0, 75000.0)


def pecs_gml(hrsz, gid_base, gml_id):
    """A small Pécs map cut: one parcel with its corners."""
    x0, y0 = PECS[0] + (0 if hrsz == "20780" else 30), PECS[1]
    c = [(x0, y0), (x0, y0 + 25), (x0 + 30, y0 + 25), (x0 + 30, y0)]
    g = Gml([("xsdVersion", "2.8"), ("gmlID", gml_id), ("gmlExportDate", "2026-05-11"),
             ("gmlGeobjIds", str(gid_base))])
    for n, p in enumerate(c, 1):
        detail_point(g, str(gid_base + n), f"{hrsz}-{n}", p)
    g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", str(gid_base)), ("OBJ_FELS", "BC01"), ("HRSZ", hrsz),
                                ("FEKVES", "3719"), ("JOGI_TERULET", "750")], *polygon(c))
    return g.text()


def pecs_19342_6():
    """Parcel 19342/6 with three buildings (SORSZAM 1 to 3, legal area still "0") and no EÖI yet, for
    making EÖI from buildings. Every corner is a detail point."""
    x0, y0 = 561000.0, 76000.0
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "EOI-19342-6"), ("gmlExportDate", "2026-05-11"),
             ("gmlGeobjIds", "248324000919342")])
    c = [(x0, y0), (x0, y0 + 40), (x0 + 50, y0 + 40), (x0 + 50, y0)]
    buildings = [[(x0 + 5, y0 + 5), (x0 + 5, y0 + 15), (x0 + 17, y0 + 15), (x0 + 17, y0 + 5)],
                 [(x0 + 25, y0 + 5), (x0 + 25, y0 + 11), (x0 + 33, y0 + 11), (x0 + 33, y0 + 5)],
                 [(x0 + 25, y0 + 25), (x0 + 25, y0 + 30), (x0 + 35, y0 + 30), (x0 + 35, y0 + 25)]]
    for n, pt in enumerate(c + [p for b in buildings for p in b], 1):
        detail_point(g, str(248324000910000 + n), f"{900 + n}", pt)
    g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", "248324000919342"), ("OBJ_FELS", "BC01"), ("HRSZ", "19342/6"),
                                ("TELEPULES_ID", "1590"), ("FEKVES", "3719"), ("JOGI_TERULET", "2000")],
          *polygon(c))
    for n, ring in enumerate(buildings, 1):
        g.add("EPULETEK", 8, [("GEOBJ_ID", str(248324000920000 + n)), ("OBJ_FELS", "CA02"),
                              ("HRSZ", "19342/6"), ("SORSZAM", str(n)), ("JOGI_TERULET", "0")], *polygon(ring))
    return g.text()


def land_register(properties):
    """A survey land book in the layout the land-register reader takes: ingatlanok / ingatlanDTO."""
    def v(tag, text):
        return f"<{tag}><value>{escape(text)}</value></{tag}>"

    def owner(n, part_no, name, mother, year, share):
        return (f"<tullap2Bejegyzesek><tullapresz>2</tullapresz><bejegyzesSorszam>{part_no}</bejegyzesSorszam>"
                "<bejegyzesTipus>TULAJDONJOG</bejegyzesTipus>" + v("jogiJellegKod", "tulajdonjog")
                + "<bejegyzesSzovegesTartalmaBejegyzoHatarozat>1000/2020.01.02</bejegyzesSzovegesTartalmaBejegyzoHatarozat>"
                + f"<bejegyzesSzovegesTartalmaKiegeszitoadatok>Jogállás: tulajdonos\nTulajdoni hányad: {share}"
                "</bejegyzesSzovegesTartalmaKiegeszitoadatok>"
                + "<jogosult><type>TERMESZETES_SZEMELY</type><adat>"
                + f"<viseltCsaladnev>{name[0]}</viseltCsaladnev><viseltUtonev1>{name[1]}</viseltUtonev1>"
                + f"<anyjaSzuletesiCsaladnev>{mother[0]}</anyjaSzuletesiCsaladnev>"
                f"<anyjaSzuletesiUtonev1>{mother[1]}</anyjaSzuletesiUtonev1><szuletesiEv>{year}</szuletesiEv>"
                + "<allandoLakcim><iranyitoszam>7600</iranyitoszam><telepules>Mintaváros</telepules>"
                f"<kozteruletNev>Próba</kozteruletNev><kozteruletJelleg>utca</kozteruletJelleg><hazszam>{n}</hazszam>"
                "</allandoLakcim></adat></jogosult></tullap2Bejegyzesek>")

    out = ['<?xml version="1.0" encoding="UTF-8"?>', "<!-- Szintetikus tesztadat: nem valós ingatlan vagy személy. -->",
           "<ingatlanok>"]
    for hrsz, owners in properties:
        out.append("<ingatlanDTO>" + "<azonosito><telepules><value>Pécs</value><globalId>313</globalId></telepules>"
                   f"<fekves>BELTERULET</fekves><hrsz>{hrsz}</hrsz></azonosito>" + v("ingatlanTipus", "földrészlet")
                   + f"<cimek><teljesCim>7600 Pécs, Próba utca {hrsz[-1]}.</teljesCim></cimek>"
                   "<alapadatok><type>FOLDRESZLET</type><tulajdoniLapType>TELEK</tulajdoniLapType>"
                   "<terulet>750</terulet><kataszteriJovedelem>0</kataszteriJovedelem>"
                   "<bejegyzoHatarozat><hatarozatszam>900/2019.03.04</hatarozatszam></bejegyzoHatarozat>"
                   + v("foRendeltetesiJelleg", "kivett lakóház, udvar")
                   + "<alreszletek><jel>a</jel>" + v("muvelesiAg", "kivett") + "<terulet>750</terulet>"
                   "</alreszletek></alapadatok>"
                   "<tullap1Bejegyzesek><tullapresz>1</tullapresz><bejegyzesSorszam>1</bejegyzesSorszam>"
                   "<bejegyzesTipus>TENY</bejegyzesTipus>" + v("tenyKod", "épület")
                   + "</tullap1Bejegyzesek>"
                   + "".join(owner(i + 1, i + 1, *o) for i, o in enumerate(owners))
                   + "<tullap3Bejegyzesek><tullapresz>3</tullapresz><bejegyzesSorszam>1</bejegyzesSorszam>"
                   "<bejegyzesTipus>JOG</bejegyzesTipus>" + v("jogKod", "vezetékjog") + "</tullap3Bejegyzesek>"
                   "</ingatlanDTO>")
    out += ["</ingatlanok>", ""]
    return "\n".join(out)


OWNERS = [(("Minta", "Anna"), ("Próba", "Éva"), "1961", "1/2"), (("Minta", "Bence"), ("Próba", "Éva"), "1963", "1/2")]


def package(path, case, hrsz, gid_base, neighbours):
    """A data-service package: the GML member, data.json and the land book members (the neighbours'
    in a member of its own). Fixed member dates keep the bytes reproducible."""
    members = [(f"terkepi_kivagat_Pecs_bt_{hrsz}.gml", pecs_gml(hrsz, gid_base, case.replace("/", "-"))),
               ("data.json", json.dumps({"UGY": {"ugyIktatoszam": case, "targy": "szintetikus tesztcsomag"}},
                                        ensure_ascii=False, indent=2) + "\n"),
               (f"foldmeresi_foldkonyv_Pécs_bt_{hrsz}.XML", land_register([(hrsz, OWNERS)]))]
    if neighbours:
        members.append((f"foldmeresi_foldkonyv_Pécs_bt_{hrsz}_szomszedok.XML",
                        land_register([(n, OWNERS[:1]) for n in neighbours])))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in members:
            z.writestr(zipfile.ZipInfo(name, date_time=(2026, 5, 11, 12, 0, 0)), text.encode("utf-8"),
                       zipfile.ZIP_DEFLATED)


def dat_text(title, tables):
    lines = [title]
    for name, rows in tables:
        lines.append(name + "*")
        lines += ["*".join(str(v) for v in row) + "*" for row in rows]
    return "\r\n".join(lines) + "\r\n"


def dat_pair():
    """The DAT delivery 2/2213/2026 and its neighbour-area file. The main file holds the black frame
    (one T_OBJ_ATTRHA line) and parcel records that make location class 1 prevail (1:1000); the
    neighbour-area file holds the parcels, points, a label and a connection sign."""
    step, x0, y0 = 20.0, 586100.0, 247100.0  # easting, northing of the south-west corner
    pid = {}
    pont = []
    for j in range(3):
        for i in range(4):
            pid[(i, j)] = 100 + j * 4 + i
            # T_PONT: id, northing (EOV x), easting (EOV y), height
            pont.append((pid[(i, j)], f"{y0 + j * step:.2f}", f"{x0 + i * step:.2f}", f"{150 + i * 0.1:.2f}"))
    lines, line_id = [], {}

    def edge(a, b):
        key = tuple(sorted((a, b)))
        if key not in line_id:
            line_id[key] = 500 + len(line_id) + 1
            lines.append((line_id[key], 1, pid[a], pid[b], 0))
        # forward when the stored line runs from a to b
        return line_id[key], "+" if (pid[a], pid[b]) == (lines[line_id[key] - 501][2], lines[line_id[key] - 501][3]) else "-"

    hatar, felulet, parcels_bc, parcels_bd = [], [], [], []
    n = 0
    for j in range(2):
        for i in range(3):
            n += 1
            ring = [(i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j), (i, j)]
            for seq, (a, b) in enumerate(zip(ring, ring[1:]), 1):
                lid, direction = edge(a, b)
                hatar.append((700 + n, seq, lid, direction))
            felulet.append((900 + n, 1, 700 + n, "+"))
            hrsz = f"{2213 + n}"
            if n <= 4:
                # The first record lacks the two parcel-id columns, as older deliveries do.
                row = (900 + n, "BC01", hrsz, 1, 400) + (() if n == 1 else ("", "")) + ("",)
                parcels_bc.append(row)
            else:
                parcels_bd.append((900 + n, "BD02", f"0{hrsz}", 2 if n == 5 else 3, 400, "", "", ""))
    points = [(pid[k], f"{200 + pid[k]}", "3135", 0, "") for k in sorted(pid, key=lambda k: pid[k])]
    # A building in 2214 and an EOI in 2215, squares of 6 m whose corners are detail points (AC).
    detail = []
    for name, (ox, oy), surface in (("ep", (4, 4), 950), ("eoi", (24, 4), 951)):
        corners = [(ox, oy), (ox, oy + 6), (ox + 6, oy + 6), (ox + 6, oy)]
        keys = [(name, c) for c in range(4)]
        for key, (dx, dy) in zip(keys, corners):
            pid[key] = 120 + len(detail)
            pont.append((pid[key], f"{y0 + dy:.2f}", f"{x0 + dx:.2f}", "150.00"))
            detail.append((pid[key], "AC01", f"{400 + len(detail)}", "3135", ""))
        border = surface - 190
        for seq, (a, b) in enumerate(zip(keys, keys[1:] + keys[:1]), 1):
            lid, direction = edge(a, b)
            hatar.append((border, seq, lid, direction))
        felulet.append((surface, 1, border, "+"))
    pid["text"] = 128
    pont.append((128, f"{y0 + 2:.2f}", f"{x0 + 2:.2f}", "150.00"))
    neighbour = dat_text("Szomszédos terület: 2/2213/2026 (szintetikus adat)", [
        ("T_PONT", pont), ("T_HATARVONAL", lines), ("T_HATAR", hatar), ("T_FELULET", felulet),
        ("T_OBJ_ATTRBC", parcels_bc), ("T_OBJ_ATTRBD", parcels_bd),
        # 02218 (outskirts) is one subparcel with its quality class, 02219 (garden area) one subparcel.
        ("T_OBJ_ATTRBE", [(905, "BE01", "02218", "a", 2, 400, ""), (906, "BE01", "02219", "a", 3, 400, "")]),
        ("T_OBJ_ATTRBF", [(905, "BF01", "02218", "a", 2, 3, 400, "")]),
        ("T_OBJ_ATTRBG", [(951, "BG01", "2215", "A", 36, "")]),
        ("T_OBJ_ATTRCA", [(950, "CA01", "1", "")]),
        ("T_OBJ_ATTRAD", points), ("T_OBJ_ATTRAC", detail),
        ("T_FELIRAT", [(1, pid[(1, 1)], "Fő utca", "", "", ""), (2, 128, "7", "T_OBJ_ATTRBC", "35", "")]),
        ("T_SZIMBOLUM", [(1, pid[(2, 1)], 4, "0", "")]),
    ])
    corners = [(1, y0 - 10, x0 - 10), (2, y0 + 50, x0 - 10), (3, y0 + 50, x0 + 70), (4, y0 - 10, x0 + 70)]
    frame_pts = [(p, f"{x:.2f}", f"{y:.2f}", 0) for p, x, y in corners]
    frame = [(800, seq, a, b, 0) for seq, (a, b) in enumerate([(1, 2), (2, 3), (3, 4), (4, 1)], 1)]
    main = dat_text("Adatszolgáltatás: 2/2213/2026, Tatabánya (szintetikus adat)", [
        ("T_PONT", frame_pts), ("T_VONAL", frame), ("T_OBJ_ATTRHA", [(800, "", "")]),
        # Counted for the map scale only: the joint load takes the parcels from the neighbour file.
        ("T_OBJ_ATTRBC", [(901, "BC01", "2214", 1, 400, "", "", ""), (902, "BC01", "2215", 1, 400, "", "", ""),
                          (903, "BC01", "2216", 2, 400, "", "", "20240101")]),
    ])
    return main, neighbour


def change_gml(gml_id, pts, codes, parcels, fekves):
    """The map before a DAT change: detail points (number -> easting, northing) and parcels
    (GEOBJ_ID, HRSZ, corner numbers) whose legal area is their rounded area."""
    g = Gml([("xsdVersion", "2.8"), ("gmlID", gml_id), ("gmlExportDate", "2026-05-11"),
             ("gmlGeobjIds", ",".join(gid for gid, _, _ in parcels))])
    for n, (no, p) in enumerate(pts.items(), 1):
        detail_point(g, f"{parcels[0][0][:-3]}{500 + n:03d}", str(no), p, codes[no])
    for gid, hrsz, ring in parcels:
        c = [pts[no] for no in ring]
        area = abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(c, c[1:] + c[:1]))) / 2
        g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", gid), ("OBJ_FELS", "BC01" if fekves == "3719" else "BC02"),
                                    ("HRSZ", hrsz), ("TELEPULES_ID", "1590"), ("FEKVES", fekves),
                                    ("JOGI_TERULET", str(round(area)))], *polygon(c))
    return g.text()


def change_dat(title, pts, details, parcels, table, obj_fels, fekves):
    """The state after a change as a DAT file: every vertex a detail point (T_OBJ_ATTRAC, number and
    code), every parcel a surface of its own boundary; points are number -> easting, northing."""
    pid = {no: 100 + n for n, no in enumerate(pts, 1)}
    pont = [(pid[no], f"{p[1]:.2f}", f"{p[0]:.2f}", "0.00") for no, p in pts.items()]
    lines, line_id, hatar, felulet, records = [], {}, [], [], []
    for n, (hrsz, ring) in enumerate(parcels, 1):
        for seq, (a, b) in enumerate(zip(ring, ring[1:] + ring[:1]), 1):
            key = tuple(sorted((a, b)))
            if key not in line_id:
                line_id[key] = 500 + len(lines) + 1
                lines.append((line_id[key], 1, pid[a], pid[b], 0))
            stored = lines[line_id[key] - 501]
            hatar.append((700 + n, seq, line_id[key], "+" if (stored[2], stored[3]) == (pid[a], pid[b]) else "-"))
        felulet.append((900 + n, 1, 700 + n, "+"))
        c = [pts[no] for no in ring]
        area = abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(c, c[1:] + c[:1]))) / 2
        records.append((900 + n, obj_fels, hrsz, fekves, round(area), "", "", ""))
    detail = [(pid[no], "AC01", str(no), code, "") for no, code in details.items()]
    return dat_text(title, [("T_PONT", pont), ("T_HATARVONAL", lines), ("T_HATAR", hatar),
                            ("T_FELULET", felulet), (table, records), ("T_OBJ_ATTRAC", detail)])


def oroszlany_502():
    """Boundary adjustment in the inner area: the common boundary of 502/38 and 502/41 moves 2 m east
    onto two new points (1 and 2, code 4295); both parcels keep their identity."""
    x0, y0 = 605000.0, 234000.0
    pts = {101: (x0, y0), 102: (x0, y0 + 30), 103: (x0 + 20, y0 + 30), 104: (x0 + 20, y0),
           105: (x0 + 40, y0 + 30), 106: (x0 + 40, y0)}
    after = {no: pts[no] for no in (101, 102, 105, 106)}
    # The neighbour 502/40 across the road is numbered from 1 as well: the new points repeat two of
    # its numbers, which the check after the take-over reports.
    pts.update({1: (x0, y0 - 40), 2: (x0, y0 - 10), 3: (x0 + 40, y0 - 10), 4: (x0 + 40, y0 - 40)})
    before = change_gml("ESZ-502-38", pts, {no: "3135" for no in pts},
                        [("248324001050238", "502/38", [101, 102, 103, 104]),
                         ("248324001050241", "502/41", [104, 103, 105, 106]),
                         ("248324001050240", "502/40", [1, 2, 3, 4])], "3719")
    after.update({1: (x0 + 22, y0), 2: (x0 + 22, y0 + 30)})
    dat = change_dat("Változás: 502/38, 502/41 telekhatár-rendezés, Oroszlány (szintetikus adat)", after,
                     {no: "4295" if no < 100 else "3135" for no in after},
                     [("502/38", [101, 102, 2, 1]), ("502/41", [1, 2, 105, 106])], "T_OBJ_ATTRBC", "BC01", 1)
    return before, dat


def tatabanya_113():
    """Regrouping in the outskirts: 113/1, 114, 117 and 118/9 (20 m wide strips) cease and five new
    strips of 16 m take their place, numbered under two bases (113 and 118), on 19 new points 201 to
    219 (code 3295): the dividing lines each bend at interior points."""
    x0, y0 = 584500.0, 248500.0
    pts = {}
    for k in range(5):
        pts[301 + 2 * k] = (x0 + 20 * k, y0)
        pts[302 + 2 * k] = (x0 + 20 * k, y0 + 30)
    olds = [("248324001011301", "113/1"), ("248324001011400", "114"), ("248324001011700", "117"),
            ("248324001011809", "118/9")]
    after = {no: pts[no] for no in (301, 302, 309, 310)}
    # The neighbour 112 across the road carries 211 to 213, numbers three new points repeat; with
    # the five new subparcels lacking their land use the check after the take-over finds 8 errors.
    pts.update({211: (x0, y0 - 40), 212: (x0, y0 - 10), 213: (x0 + 80, y0 - 10), 230: (x0 + 80, y0 - 40)})
    olds = olds + [("248324001011200", "112")]
    rings = [[301 + 2 * k, 302 + 2 * k, 304 + 2 * k, 303 + 2 * k] for k in range(4)] + [[211, 212, 213, 230]]
    before = change_gml("ESZ-113-1", pts, {no: "3135" for no in pts},
                        [(gid, hrsz, ring) for (gid, hrsz), ring in zip(olds, rings)], "3720")
    no = 201
    columns = []
    # Interior bends per dividing line: 3, 3, 3 and 2, alternately 1 m off the straight line.
    for k, bends in enumerate([3, 3, 3, 2], 1):
        x = x0 + 16 * k
        column = [no]
        after[no] = (x, y0)
        no += 1
        for b in range(1, bends + 1):
            after[no] = (x + (1 if b % 2 else -1), y0 + 30 * b / (bends + 1))
            column.append(no)
            no += 1
        after[no] = (x, y0 + 30)
        column.append(no)
        no += 1
        columns.append(column)
    assert no == 220
    edges = [[301, 302]] + columns + [[309, 310]]
    hrsz = ["113/2", "113/3", "113/4", "118/10", "118/11"]
    parcels = [(h, edges[k] + list(reversed(edges[k + 1]))) for k, h in enumerate(hrsz)]
    dat = change_dat("Változás: 113/1, 114, 117, 118/9 újraosztása, Tatabánya (szintetikus adat)", after,
                     {n: "3295" if n < 300 else "3135" for n in after},
                     [("0" + h, ring) for h, ring in parcels], "T_OBJ_ATTRBD", "BD02", 2)
    return before, dat


def dat_rows(text, table):
    rows, current = [], None
    for line in text.splitlines()[1:]:
        if re.fullmatch(r"T_[A-Z0-9_]+\*", line):
            current = line[:-1]
        elif current == table:
            rows.append(line.split("*")[:-1])
    return rows


def dat_value(row, cols, field):
    """The column a template field reads: rows lacking the two parcel-id columns read shifted."""
    i = cols.index(field)
    if len(row) == len(cols) - 2 and "PARCEL_ID2" in cols and i > cols.index("PARCEL_ID2"):
        i -= 2
    return row[i] if i < len(row) else ""


def dat_scale_class(text, template_columns):
    """The prevailing FEKVES class of the live parcel records (1, then 3, then 2 on ties)."""
    counts = {1: 0, 2: 0, 3: 0}
    for table in ("T_OBJ_ATTRBC", "T_OBJ_ATTRBD"):
        cols = template_columns[table]
        for row in dat_rows(text, table):
            fekves = dat_value(row, cols, "FEKVES")
            if dat_value(row, cols, "MEGSZ_DATUM") in ("", "0") and fekves in ("1", "2", "3"):
                counts[int(fekves)] += 1
    best = 1
    for c in (3, 2):
        if counts[c] > counts[best]:
            best = c
    return best if counts[best] else 0


def main(out):
    f3100, f3101 = tatabanya_3100_3101()
    files = {
        "terkepi_kivagat_Tatabanya_bt_3100.gml": f3100,
        "terkepi_kivagat_Tatabanya_bt_3101.gml": f3101,
        "terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml": tatabanya_14332(),
        "sitke_1335_valtozas.gml": sitke_1335(),
        "terkepi_kivagat_attekinto_Kornye_kt_182-17.gml": kornye_182_17(),
        "pecs_60711-2.pnt.txt": pecs_point_list(),
        "terkepi_kivagat_attekinto_Mecseknadasd_zk_1752_1754.gml": mecseknadasd_1752_1754(),
        "terkepi_kivagat_attekinto_Tatabanya_bt_2119-222_2119-223.gml": tatabanya_2119_222_223(),
        "terkepi_kivagat_attekinto_Tatabanya_kt_958-4_958-5.gml": tatabanya_958_4_5(),
    }
    assert check_merge_counts(f3100, f3101) == (13, 259)
    assert check_duplicates(files["terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml"]) == (5, 0)
    package(os.path.join(out, "FADATSZOLG-2026-17791-3.zip"), "FADATSZOLG/2026/17791/3", "20781",
            248324000820781, ["20782", "20783"])
    package(os.path.join(out, "FADATSZOLG-2026-17791-2.zip"), "FADATSZOLG/2026/17791/2", "20780",
            248324000820780, [])
    os.makedirs(os.path.join(out, "dat_valtozas"), exist_ok=True)
    files["dat_valtozas/Pecs_bt_19342-6.gml"] = pecs_19342_6()
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    # DAT deliveries come in Windows-1250.
    dat_main, dat_neighbour = dat_pair()
    root = ET.parse(os.path.join(ROOT, "resources", "sablonok", "dat.velms")).getroot()
    dat_columns = {t.get("id"): [f.get("name") for f in t.findall("Field")] for t in root.find("Tables")}
    assert len(dat_rows(dat_main, "T_OBJ_ATTRHA")) == 1 and not dat_rows(dat_neighbour, "T_OBJ_ATTRHA")
    assert dat_scale_class(dat_main, dat_columns) == 1 and dat_scale_class(dat_neighbour, dat_columns) == 1
    os.makedirs(os.path.join(out, "dat"), exist_ok=True)
    for name, text in (("2_2213_2026.dat", dat_main), ("szomszed_(2213-1)_2_2213_2026.dat", dat_neighbour)):
        with open(os.path.join(out, "dat", name), "wb") as f:
            f.write(text.encode("cp1250"))
    for (gml_name, dat_name), (gml, dat) in (
            (("terkepi_kivagat_attekinto_Oroszlany_bt_502-38_502-41.gml", "oroszlany_502.dat"), oroszlany_502()),
            (("terkepi_kivagat_attekinto_Tatabanya_kt_113-1_118-9.gml", "tatabanya_113.dat"), tatabanya_113())):
        with open(os.path.join(out, "dat_valtozas", gml_name), "w", encoding="utf-8", newline="\n") as f:
            f.write(gml)
        with open(os.path.join(out, "dat_valtozas", dat_name), "wb") as f:
            f.write(dat.encode("cp1250"))


if __name__ == "__main__":
    main(sys.argv[1])
