#!/usr/bin/env python3
"""Keeps the folders of src/ in one order: every include between folders points down.

Usage: check_layers.py [SRC_DIR]   (default: the src/ folder beside this script's parent)
       check_layers.py --self-test (plants wrong includes in a scratch tree and expects each found)

Prints one line per offending include ("file:line: ...") and exits 1 when there is any.
"""
import os
import re
import sys
import tempfile

# Bottom to top. A unit may include its own folder and the folders below it. The form toolkit
# stands on model/ and platform/ alone, so the form units of every folder above may use it; logic
# units never include it, and nothing but the main window includes app/.
UI, APP = "ui", "app"
ORDER = [
    "model", "platform", UI, "data", "surface", "raster", "render", "exchange",
    "construct", "parcel", "checks", "reports", "edit", "annotate", "eing", "rightsofway", "script", APP,
]
RANK = {name: i for i, name in enumerate(ORDER)}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
FORM_UNIT = re.compile(r"^f[A-Z]")


def allowed(folder, is_form, target):
    if target == folder:
        return True
    if target == APP:
        return folder == APP
    if target == UI and not (folder == APP or is_form):
        return False
    return RANK[target] < RANK[folder]


def check(src):
    problems = []
    for dirpath, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if "/" not in rel:
                problems.append(f"{rel}:1: a source outside the folders of src/")
                continue
            folder = rel.split("/", 1)[0]
            if folder not in RANK:
                problems.append(f"{rel}:1: folder {folder}/ has no place in the order (scripts/check_layers.py)")
                continue
            is_form = bool(FORM_UNIT.match(name))
            with open(path, encoding="utf-8", errors="replace") as f:
                for no, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    inc = m.group(1)
                    if "/" not in inc:
                        problems.append(f"{rel}:{no}: include \"{inc}\" names no folder")
                        continue
                    target = inc.split("/", 1)[0]
                    if target not in RANK:
                        problems.append(f"{rel}:{no}: include \"{inc}\" names no folder of src/")
                    elif not allowed(folder, is_form, target):
                        problems.append(f"{rel}:{no}: include \"{inc}\" points up the order from {folder}/")
    return problems


def self_test():
    cases = [  # (file, its text, expected finding or None)
        ("model/uA.h", '#include "model/uB.h"\n', None),
        ("data/uC.cpp", '#include <vector>\n#include "model/uA.h"\n', None),
        ("data/fD.cpp", '#include "ui/uDialogs.h"\n#include "data/uC.h"\n', None),
        ("ui/uE.cpp", '#include "platform/uF.h"\n#include "model/uF.h"\n#include "ui/uE.h"\n', None),
        ("ui/fE.cpp", '#include "render/uPainterSymbols.h"\n', "ui/fE.cpp:1:"),
        ("ui/fE.h", '#include "exchange/uPointList.h"\n', "ui/fE.h:1:"),
        ("ui/uE.cpp", '#include "data/uFieldExpr.h"\n', "ui/uE.cpp:1:"),
        ("ui/uE.cpp", '#include "script/uF.h"\n', "ui/uE.cpp:1:"),
        ("script/fE.cpp", '#include "ui/uDialogs.h"\n#include "data/uC.h"\n', None),
        ("app/uE.cpp", '#include "ui/uGuarded.h"\n#include "script/uF.h"\n', None),
        ("model/uG.cpp", '\n#include "parcel/uClipBridge.h"\n', "model/uG.cpp:2:"),
        ("render/uH.cpp", '#include "construct/uOpenings.h"\n', "render/uH.cpp:1:"),
        ("data/uI.cpp", '#include "ui/uDialogs.h"\n', "data/uI.cpp:1:"),
        ("ui/uJ.cpp", '#include "app/fMain.h"\n', "ui/uJ.cpp:1:"),
        ("edit/fK.cpp", '#include "app/uVelmApp.h"\n', "edit/fK.cpp:1:"),
        ("exchange/dxf/uL.cpp", '#include "edit/uEditTools.h"\n', "exchange/dxf/uL.cpp:1:"),
        ("checks/uM.cpp", '#include "uM.h"\n', "checks/uM.cpp:1:"),
    ]
    failed = 0
    for name, text, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, os.path.dirname(name)))
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
            found = check(root)
        ok = (not found) if expected is None else (len(found) == 1 and found[0].startswith(expected))
        if not ok:
            failed += 1
            print(f"self-test: {name}: expected {expected or 'no finding'}, found {found}")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print("folder order, bottom to top: " + " -> ".join(ORDER) +
              " (ui/ stands on model/ and platform/ alone; logic units u* never include it)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
