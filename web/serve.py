#!/usr/bin/env python3
"""Serves the web build (build/web) on 127.0.0.1 for playing and for the browser tests.

Python's standard library only (and Debian's openssl for `--https`). Every file goes out with its proper MIME type (application/wasm
matters: browsers compile a wasm module while it downloads only when it is labelled so; the web
app manifest and the service worker need theirs too), and the compressible ones gzip-compressed
when the browser accepts it, compressed once and kept in memory until the file changes. Only
regular files inside the folder are served: no symbolic links, no folder listings, and a path with
a NUL byte is a bad request. `--port 0` picks a free port; the first line printed is the address.

`--https` serves over TLS on every interface, so a phone on the same network can install the page
(a service worker needs a secure origin away from localhost), with a self-signed certificate made
by openssl on first use and kept next to the build.
"""
import argparse
import gzip
import http.server
import os
import socket
import ssl
import stat
import subprocess
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed formats gain nothing.
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".css", ".txt"}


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

    def resolve(self):
        """The regular file inside the served folder that the request names, or an error code."""
        raw = urllib.parse.urlsplit(self.path).path
        rel = urllib.parse.unquote(raw, errors="strict") if "%" in raw else raw
        if "\0" in rel:
            return None, 400
        parts = [p for p in rel.split("/") if p not in ("", ".")]
        if any(p == ".." or os.sep in p or (os.altsep and os.altsep in p) for p in parts):
            return None, 404
        if not parts or raw.endswith("/"):
            parts.append("index.html")
        path = self.directory
        for part in parts:
            path = os.path.join(path, part)
            try:
                st = os.lstat(path)
            except (OSError, ValueError):
                return None, 404
            # A link could lead anywhere; the folder's own files are the only thing served.
            if stat.S_ISLNK(st.st_mode):
                return None, 404
        if not stat.S_ISREG(st.st_mode):
            return None, 404
        return (path, st), 200

    def send_head(self):
        try:
            found, code = self.resolve()
        except UnicodeDecodeError:
            found, code = None, 400
        if not found:
            self.send_error(code, "Bad request" if code == 400 else "File not found")
            return None
        path, st = found
        # A revalidation of an unchanged file (the service worker asks on every start) costs nothing.
        etag = f'"{st.st_mtime_ns:x}-{st.st_size:x}"'
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            return None
        ext = os.path.splitext(path)[1].lower()
        ctype = self.extensions_map.get(ext, "application/octet-stream")
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        compressed = ext in COMPRESSIBLE and accepts_gzip
        try:
            if compressed:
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
            else:
                with open(path, "rb") as f:
                    body = f.read()
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        if compressed:
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
        self.end_headers()
        return _Body(body)

    def handle(self):
        # A browser dropping a kept-alive connection is no error worth a traceback.
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass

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


def certificate(folder):
    """The self-signed certificate and key for --https, made with openssl the first time."""
    cert, key = os.path.join(folder, "serve-cert.pem"), os.path.join(folder, "serve-key.pem")
    if os.path.isfile(cert) and os.path.isfile(key):
        return cert, key
    os.makedirs(folder, exist_ok=True)
    names = ["DNS:localhost", "IP:127.0.0.1"] + [f"IP:{a}" for a in lan_addresses()]
    print("serve: making a self-signed certificate (first use of --https)", file=sys.stderr)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "825",
                    "-subj", "/CN=Siren Station (local)", "-addext", "subjectAltName=" + ",".join(names),
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    os.chmod(key, 0o600)
    return cert, key


def lan_addresses():
    """This machine's addresses as the network sees them (best effort, no traffic sent)."""
    out = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # a documentation address: only picks the outgoing interface
            out.append(s.getsockname()[0])
    except OSError:
        pass
    return [a for a in out if not a.startswith("127.")]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    ap.add_argument("--https", action="store_true", help="TLS on every interface, self-signed certificate")
    ap.add_argument("--cert-dir", default=None, help="where --https keeps its certificate (default: next to --dir)")
    args = ap.parse_args()
    root = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        print(f"serve: no index.html in {root}; run make web first", file=sys.stderr)
        return 1
    Handler.quiet = args.quiet

    def handler(*a, **kw):
        return Handler(*a, directory=root, **kw)

    host = "0.0.0.0" if args.https else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((host, args.port), handler)
    scheme = "http"
    if args.https:
        try:
            cert, key = certificate(args.cert_dir or os.path.join(os.path.dirname(root), "serve-cert"))
        except (OSError, subprocess.CalledProcessError) as e:
            print(f"serve: could not make a certificate with openssl: {e}", file=sys.stderr)
            return 1
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    port = server.server_address[1]
    print(f"serving {root} at {scheme}://127.0.0.1:{port}/", flush=True)
    if args.https:
        for a in lan_addresses():
            print(f"  on this network: {scheme}://{a}:{port}/ (the phone will ask to trust the certificate)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
