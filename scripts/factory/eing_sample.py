#!/usr/bin/env python3
"""Writes the bundled E-ING sample map examples/eing_minta.velm on the factory E-ING template.

Four parcels of one street front in Aba and the street itself; two parcels are split into a
lettered front and back subparcel, each subparcel with its quality class; three houses; every
vertex a numbered detail point. Every number and coordinate is made up. The template is copied
from resources/sablonok/eing_28.velms as it stands, and a field is written only where its table
has it and a coded value only where its code list holds it; the subparcel letter always goes to
ALATORES. scripts/factory/make_eing_sample.sh runs this and saves the result once through the
map writer.
    python3 scripts/factory/eing_sample.py examples/eing_minta.velm
"""
import os
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATE = os.path.join(ROOT, "resources", "sablonok", "eing_28.velms")

DETAIL, BUILDINGS, PARCELS, SUBPARCELS, CLASSES = 6, 8, 20, 21, 23
SETTLEMENT = "1039"  # Aba
INNER = "3719"       # belterület
WITHDRAWN = "4557"   # kivett
ARABLE = "4561"
NO_CLASS = "7545"


def read_template():
    with open(TEMPLATE, encoding="utf-8") as f:
        text = f.read()
    root = ET.fromstring(text)
    lists = {c.get("id"): {i.get("code") for i in c} for c in root.find("CodeLists")}
    tables = {}
    for t in root.find("Tables"):
        tables[t.get("id")] = {f.get("name"): f.get("codeList") for f in t.findall("Field")}
    body = text[text.index("<VELMS"):].rstrip("\n")
    return body, tables, lists


BODY, TABLES, CODE_LISTS = read_template()


def attrs(d):
    return "".join(f" {k}={quoteattr(str(v))}" for k, v in d.items())


class Sample:
    def __init__(self):
        self.lines = []
        self.next_id = 1
        self.points = {}    # planned (y, x): id
        self.measured = {}  # planned (y, x): the coordinates written
        self.point_no = 0
        self.geobj = 239100000100000

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def new_geobj(self):
        self.geobj += 1
        return str(self.geobj)

    def fields(self, table, values):
        """The lines of the fields the table has, in the order given; ALATORES always."""
        out = []
        for name, value in values:
            if name not in TABLES[table] and name != "ALATORES":
                continue
            code_list = TABLES[table].get(name)
            if code_list and value not in CODE_LISTS.get(code_list, {value}):
                continue
            out.append(f'      <F n="{name}" v="{value}" />')
        return out

    def point(self, y, x):
        key = (y, x)
        if key not in self.points:
            pid = self.new_id()
            self.point_no += 1
            self.points[key] = pid
            # A few centimetres off the planned grid, as measured points lie.
            my = round(y + ((int(y * 7 + x * 3) % 9) - 4) / 100, 2)
            mx = round(x + ((int(y * 3 + x * 5) % 7) - 3) / 100, 2)
            self.measured[key] = (my, mx)
            self.lines.append(f'    <Point id="{pid}" layer="{DETAIL}" table="RESZLETPONTOK" no="{self.point_no}" '
                              f'code="3135" y="{num(my)}" x="{num(mx)}">')
            self.lines += self.fields("RESZLETPONTOK", [("GEOBJ_ID", self.new_geobj()), ("OBJ_FELS", "AC01")])
            self.lines.append("    </Point>")
        return self.points[key]

    def polygon(self, layer, table, ring, values):
        """ring: planned (y, x) corners clockwise on the map (y east, x north). A value None is the
        legal area of the measured ring."""
        ids = [self.point(y, x) for y, x in ring]
        legal = str(self.legal(ring))
        values = [(n, legal if v is None else v) for n, v in values]
        pid = self.new_id()
        self.lines.append(f'    <Polygon id="{pid}" layer="{layer}" table="{table}">')
        self.lines.append(f'      <Ring pts="{" ".join(map(str, ids))}" />')
        self.lines += self.fields(table, [("GEOBJ_ID", self.new_geobj())] + values)
        self.lines.append("    </Polygon>")

    def legal(self, ring):
        """The rounded area of a ring of points made already."""
        return area([self.measured[c] for c in ring])

    def text(self):
        out = ['<?xml version="1.0"?>', f'<VELM version="1" name="E-ING minta" activeLayer="{PARCELS}">']
        out += ["  " + line for line in BODY.split("\n")]
        out += ["  <Meta>", '    <M n="TELEPULES" v="Aba" />', '    <M n="MUNKASZAM" v="2026/027" />',
                '    <M n="KESZITO" v="Minta Mérnök" />', "  </Meta>", f'  <Objects nextId="{self.next_id}">']
        out += self.lines
        out += ["  </Objects>", "  <PrintAreas>",
                '    <Area name="Vázrajz A4" y="614050" x="193030" w="180" h="260" scale="500" rot="0" />',
                "  </PrintAreas>", "</VELM>", ""]
        return "\n".join(out)


def num(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def area(ring):
    s = 0.0
    for i, (y1, x1) in enumerate(ring):
        y2, x2 = ring[(i + 1) % len(ring)]
        s += y1 * x2 - y2 * x1
    return round(abs(s) / 2)


def build():
    g = Sample()
    street, front, split, back = 192988.0, 193000.0, 193022.0, 193048.0
    edges = [614000.0, 614022.0, 614046.0, 614072.0, 614096.0]
    # The street along the whole front.
    road = [(edges[0], street), (edges[0], front)] + [(e, front) for e in edges[1:]] + [(edges[-1], street)]
    g.polygon(PARCELS, "FOLDRESZLETEK", road,
              [("OBJ_FELS", "BC01"), ("HRSZ", "200"), ("TELEPULES_ID", SETTLEMENT), ("FEKVES", INNER),
               ("JOGI_TERULET", None)])
    split_parcels = {1: "b", 2: "c"}  # the parcels split into "a" and this letter, by index
    for i in range(4):
        w, e = edges[i], edges[i + 1]
        west = [(w, front)] + ([(w, split)] if i - 1 in split_parcels or i in split_parcels else []) + [(w, back)]
        east = [(e, back)] + ([(e, split)] if i in split_parcels or i + 1 in split_parcels else []) + [(e, front)]
        ring = west + east
        hrsz = str(201 + i)
        g.polygon(PARCELS, "FOLDRESZLETEK", ring,
                  [("OBJ_FELS", "BC01"), ("HRSZ", hrsz), ("TELEPULES_ID", SETTLEMENT), ("FEKVES", INNER),
                   ("JOGI_TERULET", None)])
        if i in split_parcels:
            # The back piece takes the rest, so the legal areas add up to the parcel's.
            yard = [(w, front), (w, split), (e, split), (e, front)]
            rest = g.legal(ring) - g.legal(yard)
            pieces = [("a", WITHDRAWN, NO_CLASS, yard, None),
                      (split_parcels[i], ARABLE, "1000001503", [(w, split), (w, back), (e, back), (e, split)], str(rest))]
            for letter, use, quality, piece, legal in pieces:
                g.polygon(SUBPARCELS, "ALRESZLETEK", piece,
                          [("OBJ_FELS", "BE01"), ("HRSZ", hrsz), ("ALATORES", letter), ("FELIRAT", letter),
                           ("MUVEL_AG", use), ("JOGI_TERULET", legal)])
            for letter, use, quality, piece, legal in pieces:
                g.polygon(CLASSES, "TERMOFOLD_MINOSEGI_OSZTALYOK", piece,
                          [("OBJ_FELS", "BF01"), ("HRSZ", hrsz), ("ALATORES", letter), ("MUVEL_AG", use),
                           ("MIN_OSZT", quality), ("JOGI_TERULET", legal)])
    # A house a parcel, set back from the street, but none on the last; their corners from 101.
    g.point_no = 100
    for i, (dy, depth) in enumerate([(4.0, 10.5), (5.5, 12.0), (6.0, 9.5)]):
        y0, x0 = edges[i] + 3.0, front + 5.0
        house = [(y0, x0), (y0, x0 + depth), (y0 + dy + 6.0, x0 + depth), (y0 + dy + 6.0, x0)]
        g.polygon(BUILDINGS, "EPULETEK", house,
                  [("OBJ_FELS", "CA02"), ("HRSZ", str(201 + i)), ("SORSZAM", "1")])
    return g.text()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as f:
        f.write(build())
