#!/usr/bin/env python3
"""web/serve.py: the MIME types, gzip only when accepted, only regular files inside the served
folder, bad requests answered, and TLS with a certificate made on first use."""
import gzip
import http.client
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(__file__), "..", "..", "web", "serve.py")


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "site")
        os.mkdir(cls.root)
        cls.files = {
            "index.html": b"<!doctype html><title>t</title>" * 50,
            "game.js": b"var Module = {};" * 200,
            "game.wasm": b"\0asm\1\0\0\0" + bytes(4000),
            "game.data": b"{\"k\":1}" * 500,
            "shot.png": b"\x89PNG\r\n\x1a\n" + bytes(100),
            "manifest.webmanifest": b'{"name":"t"}' * 20,
            "sw.js": b"self.addEventListener('fetch', () => {});" * 20,
            "icon.svg": b"<svg xmlns='http://www.w3.org/2000/svg'/>" * 10,
        }
        for name, body in cls.files.items():
            with open(os.path.join(cls.root, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.tmp.name, "secret.txt"), "w") as f:
            f.write("outside")
        os.mkdir(os.path.join(cls.root, "sub"))
        with open(os.path.join(cls.tmp.name, "outdir.txt"), "w") as f:
            f.write("outside too")
        # Links inside the folder: to a file outside, to one inside, to a folder outside.
        os.symlink(os.path.join(cls.tmp.name, "secret.txt"), os.path.join(cls.root, "link-out.txt"))
        os.symlink(os.path.join(cls.root, "game.js"), os.path.join(cls.root, "link-in.js"))
        os.symlink(cls.tmp.name, os.path.join(cls.root, "up"))
        cls.proc = subprocess.Popen([sys.executable, SERVE, "--dir", cls.root, "--port", "0", "--quiet"],
                                    stdout=subprocess.PIPE, text=True)
        line = cls.proc.stdout.readline()
        cls.port = int(line.rsplit(":", 1)[1].strip().rstrip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(timeout=10)
        cls.tmp.cleanup()

    def get(self, path, gzip_ok=True):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("GET", path, headers={"Accept-Encoding": "gzip, deflate" if gzip_ok else "identity"})
        resp = conn.getresponse()
        body = resp.read()
        conn.close()
        return resp, body

    def test_types_and_compression(self):
        cases = [
            ("/", "text/html; charset=utf-8", "index.html", True),
            ("/game.js", "text/javascript; charset=utf-8", "game.js", True),
            ("/game.wasm", "application/wasm", "game.wasm", True),
            ("/game.data", "application/octet-stream", "game.data", True),
            ("/shot.png", "image/png", "shot.png", False),
            ("/manifest.webmanifest", "application/manifest+json", "manifest.webmanifest", True),
            ("/sw.js", "text/javascript; charset=utf-8", "sw.js", True),
            ("/icon.svg", "image/svg+xml", "icon.svg", True),
            ("/game.js?v=3", "text/javascript; charset=utf-8", "game.js", True),
        ]
        for path, ctype, name, compressed in cases:
            with self.subTest(path=path):
                resp, body = self.get(path)
                self.assertEqual(resp.status, 200)
                self.assertEqual(resp.getheader("Content-Type"), ctype)
                self.assertEqual(int(resp.getheader("Content-Length")), len(body))
                if compressed:
                    self.assertEqual(resp.getheader("Content-Encoding"), "gzip")
                    self.assertLess(len(body), len(self.files[name]))
                    self.assertEqual(gzip.decompress(body), self.files[name])
                else:
                    self.assertIsNone(resp.getheader("Content-Encoding"))
                    self.assertEqual(body, self.files[name])

    def test_plain_when_gzip_is_not_accepted(self):
        resp, body = self.get("/game.wasm", gzip_ok=False)
        self.assertIsNone(resp.getheader("Content-Encoding"))
        self.assertEqual(resp.getheader("Content-Type"), "application/wasm")
        self.assertEqual(body, self.files["game.wasm"])

    def test_a_changed_file_is_served_new(self):
        path = os.path.join(self.root, "game.js")
        self.get("/game.js")
        with open(path, "wb") as f:
            f.write(b"var Changed = 1;" * 300)
        st = os.stat(path)
        os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns + 10**9))
        _, body = self.get("/game.js")
        self.assertEqual(gzip.decompress(body), b"var Changed = 1;" * 300)
        with open(path, "wb") as f:
            f.write(self.files["game.js"])

    def test_nothing_outside_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/missing.js"]:
            with self.subTest(path=path):
                resp, body = self.get(path)
                self.assertEqual(resp.status, 404)
                self.assertNotIn(b"outside", body)

    def test_an_unchanged_file_revalidates_without_its_body(self):
        resp, body = self.get("/game.wasm")
        etag = resp.getheader("ETag")
        self.assertTrue(etag)
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("GET", "/game.wasm", headers={"If-None-Match": etag})
        resp = conn.getresponse()
        self.assertEqual(resp.status, 304)
        self.assertEqual(resp.read(), b"")
        conn.request("GET", "/game.wasm", headers={"If-None-Match": '"other"', "Accept-Encoding": "identity"})
        resp = conn.getresponse()
        self.assertEqual(resp.status, 200)
        self.assertEqual(resp.read(), self.files["game.wasm"])
        conn.close()

    def test_only_regular_files_no_links_no_listings(self):
        for path in ["/link-out.txt", "/link-in.js", "/up/secret.txt", "/up/outdir.txt", "/sub", "/sub/"]:
            with self.subTest(path=path):
                for gzip_ok in (True, False):
                    resp, body = self.get(path, gzip_ok)
                    self.assertEqual(resp.status, 404)
                    self.assertNotIn(b"outside", body)
                    self.assertNotIn(b"Module", body)

    def test_a_nul_byte_is_a_bad_request_and_the_connection_lives_on(self):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        for path in ["/game.js%00.png", "/%00", "/%ff%fe"]:
            with self.subTest(path=path):
                conn.request("GET", path)
                resp = conn.getresponse()
                resp.read()
                self.assertEqual(resp.status, 400)
        # The same connection still serves the next request.
        conn.request("GET", "/game.js", headers={"Accept-Encoding": "identity"})
        resp = conn.getresponse()
        self.assertEqual(resp.status, 200)
        self.assertEqual(resp.read(), self.files["game.js"])
        conn.close()

    @unittest.skipUnless(shutil.which("openssl"), "no openssl")
    def test_https_makes_its_certificate_on_first_use_and_keeps_it(self):
        certs = os.path.join(self.tmp.name, "certs")
        made = None
        for run in range(2):
            proc = subprocess.Popen([sys.executable, SERVE, "--dir", self.root, "--port", "0", "--quiet",
                                     "--https", "--cert-dir", certs], stdout=subprocess.PIPE, text=True)
            try:
                line = proc.stdout.readline()
                self.assertTrue(line.startswith("serving ") and "https://127.0.0.1:" in line, line)
                port = int(line.rsplit(":", 1)[1].strip().rstrip("/"))
                context = ssl.create_default_context(cafile=os.path.join(certs, "serve-cert.pem"))
                conn = http.client.HTTPSConnection("127.0.0.1", port, timeout=10, context=context)
                conn.request("GET", "/game.js", headers={"Accept-Encoding": "identity"})
                resp = conn.getresponse()
                self.assertEqual(resp.status, 200)
                self.assertEqual(resp.read(), self.files["game.js"])
                conn.close()
            finally:
                proc.terminate()
                proc.wait(timeout=10)
            stamp = os.stat(os.path.join(certs, "serve-cert.pem")).st_mtime_ns
            if made is None:
                made = stamp
            else:
                self.assertEqual(stamp, made, "the second start reuses the certificate")
        self.assertEqual(os.stat(os.path.join(certs, "serve-key.pem")).st_mode & 0o777, 0o600)

    def test_refuses_a_folder_without_a_page(self):
        with tempfile.TemporaryDirectory() as empty:
            proc = subprocess.run([sys.executable, SERVE, "--dir", empty, "--port", "0"],
                                  capture_output=True, text=True, timeout=20)
        self.assertEqual(proc.returncode, 1)
        self.assertIn("make web", proc.stderr)


if __name__ == "__main__":
    unittest.main()
