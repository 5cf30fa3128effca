#!/usr/bin/env python3
"""Parses every C++ source of the repository with clang++ -fsyntax-only, with the build's flags.

The program is built with g++, but the fuzz targets (scripts/fuzz.sh) are built with the
platform's clang, which refuses some C++20 that g++ takes (a lambda using a structured binding,
before clang 16). This check finds such a file in minutes instead of at the next fuzz run.

    python3 scripts/clang_check.py [--all] [build/asan/compile_commands.json]
    python3 scripts/clang_check.py --self-test

The sources are those of the compilation database that lie in the repository outside build/,
and the fuzz targets with the flags of the core library. VELM_JOBS files are parsed at once
(default: the number of processors); the check ends on the first file clang refuses, with its
diagnostics, and exit code 1 (with --all it goes on and names every refused file).
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLANG = os.environ.get("VELM_CLANG", "clang++")

# Options kept from a g++ command: those that change what the source means. The value of a
# two-part option follows it as the next word.
JOINED = ("-D", "-U", "-I", "-std=")
SEPARATE = ("-D", "-U", "-I", "-isystem", "-iquote", "-idirafter", "-include")
ALONE = ("-fPIC", "-fPIE", "-pthread")


def clang_args(words):
    """The clang++ -fsyntax-only command for one compile command's words (compiler first)."""
    out = [CLANG, "-fsyntax-only", "-w"]
    i = 1
    while i < len(words):
        w = words[i]
        if w in SEPARATE and i + 1 < len(words):
            out += [w, words[i + 1]]
            i += 2
            continue
        if w in ALONE or (w.startswith(JOINED) and len(w) > 2) or w.startswith("-isystem"):
            out.append(w)
        i += 1
    return out


def entry_words(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def jobs_from(database):
    """(source, command, folder) for each repository source of the database, once, and the fuzz
    targets with the core library's flags."""
    with open(database, encoding="utf-8") as f:
        entries = json.load(f)
    build = os.path.join(ROOT, "build") + os.sep
    seen, jobs, core = set(), [], None
    for e in entries:
        src = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if not src.startswith(ROOT + os.sep) or src.startswith(build) or src in seen:
            continue
        seen.add(src)
        words = entry_words(e)
        jobs.append((src, clang_args(words) + [src], e["directory"]))
        if core is None and os.sep + "src" + os.sep + "model" + os.sep in src:
            core = (words, e["directory"])
    fuzz = os.path.join(ROOT, "fuzz")
    if core and os.path.isdir(fuzz):
        extra = ["-I" + ROOT, "-DVELM_FUZZ_FACTORY_TEMPLATE=\"\"", "-DVELM_FUZZ_EING_TEMPLATE=\"\"",
                 "-DVELM_FUZZ_SAMPLE_MAP=\"\""]
        for name in sorted(os.listdir(fuzz)):
            src = os.path.join(fuzz, name)
            if name.endswith(".cpp") and src not in seen:
                jobs.append((src, clang_args(core[0]) + extra + [src], core[1]))
    return jobs


def run_all(jobs, workers, keep_going=False):
    """Runs the jobs side by side; returns [(source, diagnostics)] of the first refused one (of every
    one with keep_going), empty when clang accepts them all."""
    pending = iter(sorted(jobs))
    running = {}
    failures = []

    def start(pool):
        for src, cmd, folder in pending:
            proc = subprocess.Popen(cmd, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            running[pool.submit(proc.communicate)] = (src, proc)
            return True
        return False

    with ThreadPoolExecutor(max_workers=workers) as pool:
        for _ in range(workers):
            if not start(pool):
                break
        while running:
            done, _ = wait(running, return_when=FIRST_COMPLETED)
            for fut in done:
                src, proc = running.pop(fut)
                out = fut.result()[0].decode("utf-8", "replace")
                if proc.returncode != 0 and (keep_going or not failures):
                    failures.append((src, out))
            if failures and not keep_going:
                for _, proc in running.values():
                    proc.kill()
                continue
            while len(running) < workers and start(pool):
                pass
    return failures


def check(database, workers, keep_going):
    if not os.path.isfile(database):
        print(f"clang-check: no compilation database: {database} (configure the build first)", file=sys.stderr)
        return 2
    jobs = jobs_from(database)
    begin = time.monotonic()
    failures = run_all(jobs, workers, keep_going)
    for src, out in failures:
        print(out, end="" if out.endswith("\n") else "\n", file=sys.stderr)
        print(f"clang-check: clang++ refuses {os.path.relpath(src, ROOT)}", file=sys.stderr)
    if failures:
        return 1
    print(f"clang-check: clang++ accepts all {len(jobs)} sources ({time.monotonic() - begin:.0f} s)")
    return 0


def self_test():
    """A database of one accepted and one refused source: the check must name the refused one."""
    with tempfile.TemporaryDirectory() as tmp:
        good = os.path.join(tmp, "good.cpp")
        bad = os.path.join(tmp, "bad.cpp")
        with open(good, "w") as f:
            f.write("#include <map>\nint Sum(const std::map<int, int>& m) {\n    int s = 0;\n"
                    "    for (const auto& e : m) s += [&] { return e.second; }();\n    return s;\n}\n")
        with open(bad, "w") as f:
            f.write("#include <map>\nint Sum(const std::map<int, int>& m) {\n    int s = 0;\n"
                    "    for (const auto& [k, v] : m) s += [&] { return v; }();\n    return s;\n}\n")
        db = os.path.join(tmp, "compile_commands.json")
        entries = [{"directory": tmp, "file": f, "command": f"c++ -std=c++20 -Wall -O2 -o x.o -c {f}"}
                   for f in (good, bad)]
        with open(db, "w") as f:
            json.dump(entries, f)
        global ROOT
        saved, ROOT = ROOT, tmp
        try:
            ok = not run_all(jobs_from(db)[:1], 1)
            failures = run_all(jobs_from(db), 2)
        finally:
            ROOT = saved
        if not ok:
            print("self-test: the accepted source was refused", file=sys.stderr)
            return 1
        if len(failures) != 1 or failures[0][0] != bad or "bad.cpp" not in failures[0][1]:
            print("self-test: the structured-binding capture was not refused", file=sys.stderr)
            return 1
    print("self-test: the planted capture is refused")
    return 0


def main(argv):
    args = argv[1:]
    if args == ["--self-test"]:
        return self_test()
    keep_going = "--all" in args
    args = [a for a in args if a != "--all"]
    database = args[0] if args else os.path.join(ROOT, "build", "asan", "compile_commands.json")
    workers = int(os.environ.get("VELM_JOBS") or os.cpu_count() or 1)
    return check(os.path.abspath(database), max(1, workers), keep_going)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
