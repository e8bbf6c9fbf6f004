#!/usr/bin/env python3
"""web/serve.py: the MIME types, gzip only when accepted, nothing outside the served folder."""
import gzip
import http.client
import os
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
        }
        for name, body in cls.files.items():
            with open(os.path.join(cls.root, name), "wb") as f:
                f.write(body)
        with open(os.path.join(cls.tmp.name, "secret.txt"), "w") as f:
            f.write("outside")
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

    def test_refuses_a_folder_without_a_page(self):
        with tempfile.TemporaryDirectory() as empty:
            proc = subprocess.run([sys.executable, SERVE, "--dir", empty, "--port", "0"],
                                  capture_output=True, text=True, timeout=20)
        self.assertEqual(proc.returncode, 1)
        self.assertIn("make web", proc.stderr)


if __name__ == "__main__":
    unittest.main()
