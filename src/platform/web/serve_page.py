#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1: each file as its pre-compressed .gz where the browser
takes gzip, the service worker and the page never from a stale HTTP cache, every file with the
page's Content-Security-Policy.
Usage: serve_page.py FOLDER PORT"""
import http.server
import os
import sys

FOLDER, PORT = sys.argv[1], int(sys.argv[2])
SERVED = {
    "index.html": "text/html; charset=utf-8",
    "quenvard.css": "text/css",
    "page_start.js": "text/javascript",
    "quenvard-texts.js": "text/javascript",
    "quenvard.js": "text/javascript",
    "quenvard.wasm": "application/wasm",
    "quenvard-sw.js": "text/javascript",
    "quenvard.webmanifest": "application/manifest+json",
    "quenvard-192.png": "image/png",
    "quenvard-512.png": "image/png",
    "quenvard-maskable-512.png": "image/png",
    "quenvard-narrow.png": "image/png",
    "quenvard-wide.png": "image/png",
    "quenvard-fonts.gz": "application/octet-stream",
    "quenvard_batch.js": "text/javascript",
    "quenvard_batch.wasm": "application/wasm",
}
ALWAYS_CHECKED = {"index.html", "quenvard-sw.js"}
# The page needs no inline script or style, nor eval; WebAssembly it compiles; pictures it shows
# from blob: and data: addresses. README names it for other servers.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self' blob: data:; worker-src 'self'")


class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        path = os.path.join(FOLDER, name)
        if name not in SERVED or not os.path.exists(path):
            self.send_error(404)
            return
        packed = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.exists(path + ".gz")
        with open(path + ".gz" if packed else path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", SERVED[name])
        self.send_header("Content-Length", str(len(body)))
        if packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Security-Policy", POLICY)
        if name in ALWAYS_CHECKED:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)


http.server.ThreadingHTTPServer(("127.0.0.1", PORT), Page).serve_forever()
