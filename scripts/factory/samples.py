#!/usr/bin/env python3
"""Writes the synthetic E-ING GML samples and the point list of resources/tests/adatok.

Every person, parcel number and coordinate is made up; the layout only has to carry the facts
the tests read (counts, shared GEOBJ_IDs, duplicates, label points). Run from anywhere:
    python3 scripts/factory/samples.py resources/tests/adatok
"""
import os
import sys

NS_EING = "http://www.velm.hu/eing/2.8"
NS_GML = "http://www.opengis.net/gml"
LAYER_NAMES = {2: "Feliratok", 6: "Részletpontok", 8: "Épületek", 13: "Kerítések, támfalak",
               20: "Földrészletek", 21: "Alrészletek", 23: "Minőségi osztályok", 24: "Jelkulcsok"}


def fmt(v):
    return f"{v:.2f}"


class Gml:
    def __init__(self, meta):
        self.meta = meta
        self.features = []

    def add(self, ftype, layer, attrs, geom):
        self.features.append((ftype, layer, attrs, geom))

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<eing:EING xmlns:eing="{NS_EING}" xmlns:gml="{NS_GML}">',
               "  <gml:metaDataProperty>", "    <gml:GenericMetaData>", "      <eing:MetaDataList>"]
        out += [f"        <eing:{k}>{v}</eing:{k}>" for k, v in self.meta]
        out += ["      </eing:MetaDataList>", "    </gml:GenericMetaData>", "  </gml:metaDataProperty>",
                "  <gml:featureMembers>"]
        for i, (ftype, layer, attrs, geom) in enumerate(self.features, 1):
            out.append(f'    <eing:{ftype} gml:id="f{i}">')
            items = [("RETEG_ID", layer), ("RETEG_NEV", LAYER_NAMES[layer])] + attrs
            items.sort(key=lambda kv: 0 if kv[0] == "GEOBJ_ID" else 1)
            out += [f"      <eing:{k}>{v}</eing:{k}>" for k, v in items]
            out.append(f"      <eing:geometry>{geom}</eing:geometry>")
            out.append(f"    </eing:{ftype}>")
        out += ["  </gml:featureMembers>", "</eing:EING>", ""]
        return "\n".join(out)


def point(p):
    return f'<gml:Point srsName="EPSG:23700"><gml:pos>{fmt(p[0])} {fmt(p[1])}</gml:pos></gml:Point>'


def line(pts):
    return ('<gml:LineString srsName="EPSG:23700"><gml:posList>'
            + " ".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + "</gml:posList></gml:LineString>")


def polygon(pts):
    ring = list(pts) + [pts[0]]
    return ('<gml:Polygon srsName="EPSG:23700"><gml:exterior><gml:LinearRing><gml:posList>'
            + " ".join(f"{fmt(x)} {fmt(y)}" for x, y in ring)
            + "</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>")


def detail_point(g, gid, no, p, code="3135"):
    g.add("RESZLETPONTOK", 6, [("GEOBJ_ID", gid), ("PONTSZAM", no), ("PONTKOD", code), ("OBJ_FELS", "AC01")],
          point(p))


def parcel(g, gid, hrsz, pts, fekves="3719"):
    g.add("FOLDRESZLETEK", 20, [("GEOBJ_ID", gid), ("OBJ_FELS", "BC01" if fekves == "3719" else "BC02"),
                                ("HRSZ", hrsz), ("TELEPULES_ID", "1590"), ("FEKVES", fekves),
                                ("JOGI_TERULET", "400")], polygon(pts))


def fence(g, gid, pts):
    g.add("KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", 13, [("GEOBJ_ID", gid)], line(pts))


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
                                  ("JELKULCS", "12"), ("IRANY", ang)], point(p))
    g.add("FELIRATOK", 2, [("GEOBJ_ID", "248324000620001"), ("OBJ_FELS", "TX43"), ("FELIRAT", "1335"),
                           ("JELKULCS", "13")], point((512012.0, 189014.0)))
    return g.text()


def kornye_182_17():
    """Parcel 182/17 split into subparcels "c" (west) and "d" (east); each subparcel has a quality
    class of the same outline, so their label points coincide."""
    x0, y0 = 617000.0, 239000.0
    p = {"sw": (x0, y0), "nw": (x0, y0 + 40), "sm": (x0 + 20, y0), "nm": (x0 + 20, y0 + 40),
         "se": (x0 + 40, y0), "ne": (x0 + 40, y0 + 40)}
    g = Gml([("xsdVersion", "2.8"), ("gmlID", "ESZ-182-17"), ("gmlGeobjIds", "248324000718217")])
    for n, k in enumerate(["sw", "nw", "nm", "ne", "se", "sm"], 1):
        detail_point(g, str(248324000700000 + n), f"{700 + n}", p[k])
    parcel(g, "248324000718217", "182/17", [p["sw"], p["nw"], p["nm"], p["ne"], p["se"], p["sm"]], fekves="3720")
    west = [p["sw"], p["nw"], p["nm"], p["sm"]]
    east = [p["sm"], p["nm"], p["ne"], p["se"]]
    for n, (letter, ring) in enumerate([("c", west), ("d", east)], 1):
        g.add("ALRESZLETEK", 21, [("GEOBJ_ID", str(248324000720000 + n)), 
                                  ("ALRESZLET_JEL", letter), ("MUVEL_AG", "4557"), ("JOGI_TERULET", "800")],
              polygon(ring))
    for n, ring in enumerate([west, east], 1):
        g.add("TERMOFOLD_MINOSEGI_OSZTALYOK", 23, [("GEOBJ_ID", str(248324000730000 + n)), 
                                                   ("MIN_OSZT", "7545"), ("JOGI_TERULET", "800")], polygon(ring))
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


def main(out):
    f3100, f3101 = tatabanya_3100_3101()
    files = {
        "terkepi_kivagat_Tatabanya_bt_3100.gml": f3100,
        "terkepi_kivagat_Tatabanya_bt_3101.gml": f3101,
        "terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml": tatabanya_14332(),
        "sitke_1335_valtozas.gml": sitke_1335(),
        "terkepi_kivagat_attekinto_Kornye_kt_182-17.gml": kornye_182_17(),
        "pecs_60711-2.pnt.txt": pecs_point_list(),
    }
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1])
