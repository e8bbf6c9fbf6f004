#!/usr/bin/env python3
"""Serves the web build (build/web) on 127.0.0.1 for playing and for the browser tests.

Python's standard library only. Every file goes out with its proper MIME type (application/wasm
matters: browsers compile a wasm module while it downloads only when it is labelled so), and the
compressible ones gzip-compressed when the browser accepts it, compressed once and kept in memory
until the file changes. `--port 0` picks a free port; the first line printed is the address.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed formats gain nothing.
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".json", ".css", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES, "": "application/octet-stream"}
    cache = {}
    cache_lock = threading.Lock()
    quiet = False

    def end_headers(self):
        # Reloads must see a new build at once; the files are small enough to revalidate.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1].lower()
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if ext not in COMPRESSIBLE or not accepts_gzip or not os.path.isfile(path):
            return super().send_head()
        try:
            st = os.stat(path)
            key = (path, st.st_mtime_ns, st.st_size)
            with self.cache_lock:
                body = self.cache.get(key)
            if body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), compresslevel=9, mtime=0)
                with self.cache_lock:
                    for old in [k for k in self.cache if k[0] == path]:
                        del self.cache[old]
                    self.cache[key] = body
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.extensions_map.get(ext, "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
        self.end_headers()
        return _Body(body)

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("serve: " + (fmt % args) + "\n")


class _Body:
    """What send_head hands to copyfile: the compressed bytes."""

    def __init__(self, data):
        self.data = data

    def read(self, n=-1):
        out, self.data = (self.data, b"") if n < 0 else (self.data[:n], self.data[n:])
        return out

    def close(self):
        pass


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    args = ap.parse_args()
    root = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve: no index.html in {root}; run make web first", file=sys.stderr)
        return 1
    Handler.quiet = args.quiet

    def handler(*a, **kw):
        return Handler(*a, directory=root, **kw)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"serving {root} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
