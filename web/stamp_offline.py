#!/usr/bin/env python3
"""Writes the service worker of a web build: web/sw.js with the build's files and their content hash.

    stamp_offline.py --dir build/web [--template web/sw.js]

The hash covers every file the page needs (names and bytes), so any change to the build gives a
new worker and a new cache. The worker is only rewritten when it would change.
"""
import argparse
import hashlib
import json
import os
import sys

# What the page loads: itself, its scripts, the module and its data, the manifest and the icons.
FILES = ["index.html", "save-file.js", "game.js", "game.wasm", "game.data", "manifest.webmanifest", "icon-192.png",
         "icon-512.png"]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--dir", required=True)
    ap.add_argument("--template", default=os.path.join(os.path.dirname(__file__), "sw.js"))
    args = ap.parse_args()
    digest = hashlib.sha256()
    for name in FILES:
        path = os.path.join(args.dir, name)
        if not os.path.isfile(path):
            print(f"stamp_offline: {path} is missing", file=sys.stderr)
            return 1
        digest.update(name.encode() + b"\0")
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
    build = digest.hexdigest()[:16]
    with open(args.template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace('"__BUILD__"', json.dumps(build)).replace("__FILES__", json.dumps(FILES))
    out = os.path.join(args.dir, "sw.js")
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".tmp", out)
    print(f"stamp_offline: build {build}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
