#!/usr/bin/env python3
"""A small static server for the web build's site: .wasm as application/wasm, gzip-compressed when the browser asks
for it (compressed once per file and kept while the file is unchanged). Every file is sent with a validator (ETag,
Last-Modified) and "no-cache": the browser keeps it but asks each time whether it changed, so a rebuild shows at the
next visit while an unchanged file costs a 304 and no body (the file names stay the same from build to build, so
nothing may be used unasked).

usage: serve_site.py SITE HOST PORT    (the next free port is taken when PORT is in use)
"""
import gzip
import http.server
import os
import socket
import sys

COMPRESSED = {}  # path -> (mtime_ns, bytes)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # a folder's redirect, or 404
        stat = os.stat(path)
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-gzip" if gzipped else ""}"'
        asked = [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if tag in asked or "*" in asked:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        if gzipped:
            cached = COMPRESSED.get(path)
            if not cached or cached[0] != stat.st_mtime_ns:
                with open(path, "rb") as source:
                    cached = (stat.st_mtime_ns, gzip.compress(source.read(), 6))
                COMPRESSED[path] = cached
            body = cached[1]
        else:
            with open(path, "rb") as source:
                body = source.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class _Body:
    """The compressed bytes as the file object SimpleHTTPRequestHandler copies from."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def lan_address():
    """The address other machines reach this one at: the one the route out leaves from (nothing is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))
            return probe.getsockname()[0]
        except OSError:
            return "<this machine's address>"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.chdir(site)
    for candidate in range(port, port + 20):
        try:
            server = http.server.ThreadingHTTPServer((host, candidate), SiteHandler)
            break
        except OSError:
            continue
    else:
        sys.exit(f"serve_site: ports {port} to {port + 19} on {host} are all in use; pass --port N")
    shown = "127.0.0.1" if host == "127.0.0.1" else lan_address()
    print(f"Ring Merge is served at http://{shown}:{candidate}/ (Ctrl-C stops)", flush=True)
    if host != "127.0.0.1":
        print("Open that address on a phone on the same network. Over plain http the phone plays it from the network "
              "only: installing it and playing offline need https or localhost (see the README).", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
