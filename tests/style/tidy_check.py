#!/usr/bin/env python3
"""clang-tidy over the test tree's sources, with the checks .clang-tidy names; fails on any finding.

It reads the build's compile_commands.json. The batched (unity) sources are what the build
compiles, so they are what is checked: eight sources a parse, the findings reported in the
sources themselves (HeaderFilterRegex). GCC's precompiled headers mean nothing to clang, so each
command gets the header's text instead, and flags clang does not know are dropped.

    tidy_check.py --build build/test [--jobs N]
"""
import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GCC_ONLY = {"-Winvalid-pch", "-Wno-subobject-linkage", "-fno-sanitize-recover=undefined,float-cast-overflow"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    tidy = shutil.which("clang-tidy")
    if not tidy:
        print("tidy_check: clang-tidy is not installed (scripts/install-deps.sh installs it)", file=sys.stderr)
        return 1
    db_path = os.path.join(args.build, "compile_commands.json")
    with open(db_path) as f:
        db = json.load(f)
    work = tempfile.mkdtemp(prefix="tidy-")
    try:
        entries = []
        for e in db:
            src = e["file"]
            # The precompiled headers themselves, and anything outside the tree (GoogleTest's own).
            if src.endswith(".hxx.cxx") or src.endswith(".c"):
                continue
            if not (src.startswith(args.build) or src.startswith(ROOT + "/")):
                continue
            entries.append(rewrite(e, work, len(entries)))
        with open(os.path.join(work, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(lambda e: run(tidy, work, e["file"]), entries))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    findings = sorted({line for out in results for line in out})
    if findings:
        print(f"tidy_check: {len(findings)} finding(s):", file=sys.stderr)
        for line in findings:
            print("  " + line, file=sys.stderr)
        return 1
    print(f"tidy_check: {len(entries)} translation units clean")
    return 0


def rewrite(entry, work, n):
    words = entry.get("arguments") or shlex.split(entry["command"])
    out = []
    i = 0
    while i < len(words):
        w = words[i]
        if w == "-include" and words[i + 1].endswith("cmake_pch.hxx"):
            # Its text, under a name with no .gch beside it.
            copy = os.path.join(work, f"pch{n}.hxx")
            with open(words[i + 1]) as src, open(copy, "w") as dst:
                dst.write(src.read().replace("#pragma GCC system_header", ""))
            out += ["-include", copy]
            i += 2
            continue
        if w in GCC_ONLY or w.startswith("-fsanitize"):
            i += 1
            continue
        out.append(w)
        i += 1
    # The compiler's own warnings are GCC's to give (and the web build's clang's); only the checks here.
    out.append("-w")
    return {"directory": entry["directory"], "file": entry["file"], "arguments": out}


FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*)$")


def run(tidy, work, src):
    p = subprocess.run([tidy, "-p", work, "--quiet", src], capture_output=True, text=True)
    lines = []
    for line in p.stdout.splitlines():
        m = FINDING.match(line)
        if m:
            lines.append(f"{os.path.relpath(m.group(1), ROOT)}:{m.group(2)}:{m.group(3)}: {m.group(5)}")
    if p.returncode != 0 and not lines:
        lines.append(f"{os.path.relpath(src, ROOT)}: clang-tidy failed: {p.stderr.strip()[-400:]}")
    return lines


if __name__ == "__main__":
    sys.exit(main())
