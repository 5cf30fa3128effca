#!/usr/bin/env python3
"""selftest.sh judged on planted logs: a stand-in program writes a chosen log, times file and exit
code; a clean run is accepted and each planted fault is refused with its own reason.
Usage: selftest_planted.py <tests/app folder> <section table (number TAB title a line)>"""
import os
import subprocess
import sys
import tempfile

here, table = sys.argv[1], sys.argv[2]
sections = []
for line in open(table, encoding="utf-8"):
    number, title = line.rstrip("\n").split("\t", 1)
    sections.append((int(number), title))
gaps = set()
for line in open(os.path.join(here, "selftest_known_gaps.txt"), encoding="utf-8"):
    line = line.strip()
    if line and not line.startswith("#"):
        gaps.add(int(line.split()[0]))

FAKE = """#!/usr/bin/env bash
log=${1#--selftest=}
cp "$PLANTED/log" "$log"
cp "$PLANTED/times" "${log%.log}_idok.txt"
exit "$(cat "$PLANTED/code")"
"""


def run_log(outcome=None, notes=0, errors=None, code=None):
    """The log of a run in which every section passes but the known gaps, with outcome(number,
    title) replacing a section's lines where it gives some."""
    lines = []
    for number, title in sections:
        planted = outcome(number, title) if outcome else None
        if planted is not None:
            lines += planted
        elif number in gaps:
            lines += ["HIBA %s: Exception: hiányzó adat" % title, "0x1 stack"]
        else:
            lines += ["     részlet", "OK   " + title]
    if errors is None:
        errors = len(gaps)
    lines += ["Átlátszóvá tett ablakmegjelenések: 40",
              "Elrendezési megjegyzések az ablakképeken: %d" % notes, "Összesen hiba: %d" % errors]
    return lines, (1 if errors else 0) if code is None else code


def judge(root, lines, code):
    """selftest.sh's exit code and output on a program that writes these lines as its log."""
    planted = os.path.join(root, "planted")
    with open(os.path.join(planted, "log"), "w", encoding="utf-8", newline="") as f:
        f.write("".join(l + "\r\n" for l in lines))
    with open(os.path.join(planted, "times"), "w", encoding="utf-8", newline="") as f:
        f.write("".join("%d\t%s\t5\r\n" % s for s in sections))
    with open(os.path.join(planted, "code"), "w") as f:
        f.write(str(code))
    # The stand-in needs no display: the script's own X server step is passed over.
    env = dict(os.environ, PLANTED=planted, VELM_SELFTEST_IN_XVFB="1")
    r = subprocess.run(["bash", os.path.join(here, "selftest.sh"), os.path.join(root, "bin", "velm")],
                       env=env, capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout + r.stderr


with tempfile.TemporaryDirectory() as root:
    os.makedirs(os.path.join(root, "bin", "tests", "adatok"))
    os.makedirs(os.path.join(root, "planted"))
    for m in ("onteszt_szomszed.gml", "onteszt_terkep.gml"):
        open(os.path.join(root, "bin", "tests", "adatok", m), "w").close()
    fake = os.path.join(root, "bin", "velm")
    with open(fake, "w") as f:
        f.write(FAKE)
    os.chmod(fake, 0o755)

    first = next(n for n, _ in sections if n not in gaps)
    gap = min(gaps)
    cases = [
        ("a clean run", run_log(), None),
        ("a section without its body",
         run_log(lambda n, t: ["     nincs még megvalósítva: " + t] if n == first else None),
         "section %d logged \"nincs még megvalósítva\"" % first),
        ("a layout note on a window picture", run_log(notes=1),
         "1 layout notes on the window pictures (0 expected)"),
        # A known gap that fails by a detail HIBA before its OK, and whose error was not counted.
        ("an error total below the failed sections",
         run_log(lambda n, t: ["HIBA megválaszolatlan ablak egy sorba állított válasz közben (Mégse): VELM",
                               "OK   " + t] if n == gap else None, errors=len(gaps) - 1),
         "Összesen hiba: %d is less than the %d sections that logged HIBA" % (len(gaps) - 1, len(gaps))),
    ]
    failures = []
    for name, (lines, code), reason in cases:
        rc, out = judge(root, lines, code)
        if reason is None and rc != 0:
            failures.append("%s was refused:\n%s" % (name, out))
        elif reason is not None and (rc == 0 or "FAIL: " + reason not in out.splitlines()):
            failures.append("%s was not refused with \"FAIL: %s\" (exit code %d):\n%s" % (name, reason, rc, out))
    for f in failures:
        print(f)
    if failures:
        sys.exit(1)
    print("selftest.sh: %d planted logs judged" % len(cases))
