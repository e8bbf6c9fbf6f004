#!/usr/bin/env python3
"""The folders of game/ are layers: a file includes only from its own folder or one below it.

The order, bottom to top, is the line of docs/architecture.md that starts with "Folder order"
(its backticked names), so the document and this check cannot drift apart. Every include of
`game/<folder>/...` in a game/ source is held against it; a folder the order does not name fails
too (a new folder takes its place in the document first).

    layers_check.py [--root DIR]     check a tree (default: this checkout)
    layers_check.py --self-test      show, on fixture trees in a temp folder, that it catches a
                                     back edge, an unplaced folder and a stale exception

KNOWN lists the back edges still being mended, file and included header; a listed include that
is gone fails as well, so the list only ever shrinks.
"""
import argparse
import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOC = os.path.join("docs", "architecture.md")
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([^/"]+)/[^"]*"')
SOURCE_EXT = (".h", ".hpp", ".cpp", ".inl")

# Being mended: each goes when its include does (an event, or an interface the upper folder
# implements).
KNOWN = {
    ("game/actions/ChestActions.cpp", "game/ui/UIOpenChest.h"),
    ("game/progression/TaskManager.cpp", "game/ui/UIBuilding.h"),
    ("game/progression/TaskManager.cpp", "game/ui/UIFinger.h"),
    ("game/progression/TaskManager.cpp", "game/ui/UIFiveStar.h"),
    ("game/progression/TaskManager.cpp", "game/ui/UIHeadquartersRank.h"),
    ("game/progression/TaskManager.cpp", "game/ui/UIMain.h"),
    ("game/progression/TaskManager.cpp", "game/ui/UIManager.h"),
}


def read_order(root):
    path = os.path.join(root, DOC)
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip().startswith("Folder order"):
                    names = re.findall(r"`([a-z_]+)`", line)
                    if names:
                        return names
    except OSError as e:
        raise SystemExit(f"layers_check: cannot read {path}: {e}")
    raise SystemExit(f'layers_check: {path} has no line starting "Folder order" with the folders in backticks')


def check(root, known):
    """The findings, one text each: back edges, unplaced folders, stale exceptions."""
    order = read_order(root)
    rank = {name: i for i, name in enumerate(order)}
    game = os.path.join(root, "game")
    problems = []
    seen_known = set()
    for d, dirs, files in os.walk(game):
        dirs.sort()
        rel_dir = os.path.relpath(d, game)
        if rel_dir == ".":
            continue
        own = rel_dir.split(os.sep)[0]
        if own not in rank:
            if rel_dir == own:
                problems.append(f"game/{own}/: a folder the order in {DOC} does not place")
            continue
        for name in sorted(files):
            if not name.endswith(SOURCE_EXT):
                continue
            path = os.path.join(d, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    header = line.split('"')[1]
                    if target not in rank:
                        problems.append(f"{rel}:{n}: includes {header} from game/{target}/, a folder the order does not place")
                    elif rank[target] > rank[own]:
                        if (rel, header) in known:
                            seen_known.add((rel, header))
                            continue
                        problems.append(
                            f"{rel}:{n}: game/{own} includes {header}, but game/{target} sits above game/{own}"
                            f" ({' < '.join(order)})")
    for rel, header in sorted(known - seen_known):
        problems.append(f"{rel}: no longer includes {header}: remove it from KNOWN in tests/style/layers_check.py")
    return problems


def write(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def self_test():
    doc = "# How\n\nFolder order, bottom to top: `core`, `economy`, `ui`.\n"
    good = {
        DOC: doc,
        "game/core/Registry.h": "#pragma once\n",
        "game/economy/Wallet.cpp": '#include "game/core/Registry.h"\n#include "game/economy/Wallet.h"\n',
        "game/ui/Panel.cpp": '#include "game/economy/Wallet.h"\n#include "engine/ui/Kit.h"\n',
    }
    cases = [
        # name, extra files, exceptions, the texts every finding must hold (one list per finding)
        ("downward includes pass", {}, set(), []),
        ("a back edge is named with file, line and both folders",
         {"game/economy/Price.cpp": '// price\n#include "game/economy/Wallet.h"\n#include "game/ui/Panel.h"\n'},
         set(), [["game/economy/Price.cpp:3:", "game/economy includes game/ui/Panel.h", "game/ui sits above game/economy"]]),
        ("a header's back edge counts as well",
         {"game/core/Keys.h": '#pragma once\n  #  include "game/economy/Wallet.h"\n'},
         set(), [["game/core/Keys.h:2:", "game/economy sits above game/core"]]),
        ("a folder the order does not place fails",
         {"game/extra/Thing.cpp": '#include "game/core/Registry.h"\n'},
         set(), [["game/extra/", "does not place"]]),
        ("an include from an unplaced folder fails",
         {"game/ui/Odd.cpp": '#include "game/extra/Thing.h"\n'},
         set(), [["game/ui/Odd.cpp:1:", "game/extra/"]]),
        ("a listed back edge passes",
         {"game/economy/Price.cpp": '#include "game/ui/Panel.h"\n'},
         {("game/economy/Price.cpp", "game/ui/Panel.h")}, []),
        ("a listed back edge that is gone fails",
         {}, {("game/economy/Wallet.cpp", "game/ui/Panel.h")}, [["game/economy/Wallet.cpp", "no longer includes game/ui/Panel.h"]]),
    ]
    failed = 0
    for name, extra, known, expected in cases:
        with tempfile.TemporaryDirectory(prefix="layers-") as root:
            write(root, {**good, **extra})
            found = check(root, known)
        ok = len(found) == len(expected) and all(
            all(part in text for part in parts) for text, parts in zip(found, expected))
        print(f"{'ok  ' if ok else 'FAIL'} {name}")
        if not ok:
            failed += 1
            print(f"     found: {found}\n     expected texts: {expected}")
    with tempfile.TemporaryDirectory(prefix="layers-") as root:
        write(root, {k: v for k, v in good.items() if k != DOC})
        try:
            check(root, set())
            print("FAIL a tree without the documented order is refused")
            failed += 1
        except SystemExit:
            print("ok   a tree without the documented order is refused")
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description="game/ folder order check")
    ap.add_argument("--root", default=ROOT)
    ap.add_argument("--self-test", action="store_true")
    args = ap.parse_args()
    if args.self_test:
        return self_test()
    problems = check(args.root, KNOWN if os.path.abspath(args.root) == ROOT else set())
    for p in problems:
        print(p)
    if problems:
        print(f"layers_check: {len(problems)} include(s) against the folder order in {DOC}", file=sys.stderr)
        return 1
    print(f"layers_check: game/ follows {' < '.join(read_order(args.root))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
