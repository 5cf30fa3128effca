#!/usr/bin/python3
"""Writes ltr7.dxf: an AutoCAD 2000 drawing in code page 1250 with accented layer names, a block
that imports as the symbol "Kapcsolójel", and metres as its unit. Needs python3-ezdxf.
    python3 ltr7_dxf.py ltr7.dxf
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.new("R2000")
    doc.encoding = "cp1250"
    doc.header["$INSUNITS"] = 6  # metres
    doc.header["$MEASUREMENT"] = 1
    # The layer table reads "0", KERÍTÉS, AT_LAKÓÉPÜLET: the accented name is the third layer.
    if "Defpoints" in doc.layers:
        doc.layers.remove("Defpoints")
    doc.layers.add("KERÍTÉS", color=3)
    doc.layers.add("AT_LAKÓÉPÜLET", color=1)
    doc.layers.add("FELIRAT_ÉPÜLET", color=7)
    block = doc.blocks.new("Kapcsolójel")
    block.add_circle((0, 0), 0.5)
    block.add_line((-1, 0), (1, 0))
    msp = doc.modelspace()
    x0, y0 = 640000.0, 235000.0
    msp.add_lwpolyline([(x0, y0), (x0 + 12, y0), (x0 + 12, y0 + 9), (x0, y0 + 9)], close=True,
                       dxfattribs={"layer": "AT_LAKÓÉPÜLET"})
    msp.add_line((x0 - 5, y0 - 5), (x0 + 20, y0 - 5), dxfattribs={"layer": "KERÍTÉS"})
    msp.add_text("Lakóépület", dxfattribs={"layer": "FELIRAT_ÉPÜLET", "height": 1.5,
                                           "insert": (x0 + 2, y0 + 4)})
    msp.add_blockref("Kapcsolójel", (x0 + 15, y0 + 2), dxfattribs={"layer": "AT_LAKÓÉPÜLET"})
    doc.saveas(path, encoding="cp1250")


if __name__ == "__main__":
    main(sys.argv[1])
