#!/usr/bin/env python3
"""Serves the built page (build/web/) on the loopback interface until interrupted.

Only the regular files inside the folder are served, with GET and HEAD. A path that could
reach out of it, whether with "..", percent-encoded dots, slashes or backslashes, a
backslash, a NUL, an absolute or protocol-relative form, or a symbolic link that points
outside, gets 404, as does anything that is not there.

Usage: serve-web.py [--root DIR] [--port PORT]   (PORT defaults to $GRIDWELL_WEB_PORT or 8800)
"""
import argparse
import http.server
import os
import re
import signal
import sys
import urllib.parse

CONTENT_TYPES = {".html": "text/html; charset=utf-8"}  # the page is one file


def resolve(root, target):
    """The file a request target names inside root, or None."""
    path = target.split("?", 1)[0].split("#", 1)[0]
    if not path.startswith("/") or path.startswith("//"):
        return None
    # Encoded dots, slashes, backslashes and NULs have no business in our names.
    if re.search(r"%(2e|2f|5c|00)", path, re.IGNORECASE):
        return None
    try:
        decoded = urllib.parse.unquote(path, errors="strict")
    except UnicodeDecodeError:
        return None
    if "\\" in decoded or any(ord(c) < 0x20 or ord(c) == 0x7F for c in decoded):
        return None
    parts = decoded.split("/")[1:]
    # A drive ("C:") would make the join below start afresh on Windows.
    if any(part in (".", "..") or ":" in part for part in parts):
        return None
    if not parts or parts[-1] == "":
        parts = parts[:-1] + ["index.html"]
    real = os.path.realpath(os.path.join(root, *parts))
    try:
        inside = os.path.commonpath([real, root]) == root
    except ValueError:  # on another drive
        return None
    if not inside or not os.path.isfile(real):
        return None
    return real


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "GridwellPage"
    root = ""

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def refuse_method(self):
        self.send_response(405)
        self.send_header("Allow", "GET, HEAD")
        self.send_header("Content-Length", "0")
        self.end_headers()

    do_POST = do_PUT = do_DELETE = do_PATCH = do_OPTIONS = do_TRACE = do_CONNECT = refuse_method

    def answer(self, send_body):
        name = resolve(self.root, self.path)
        if name is None:
            body = b"Not found\n"
            self.send_response(404)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)
            return
        with open(name, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", CONTENT_TYPES.get(os.path.splitext(name)[1],
                                                           "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def interrupted(signum, frame):
    raise KeyboardInterrupt


def main():
    # Interrupted or terminated, it stops serving and ends cleanly, even when started in the
    # background, where an interrupt would otherwise be ignored.
    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, "..", "build", "web"))
    parser.add_argument("--port", type=int, default=os.environ.get("GRIDWELL_WEB_PORT", "8800"))
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error("the port must be a number from 0 to 65535")
    PageHandler.root = os.path.realpath(args.root)
    if not os.path.isdir(PageHandler.root):
        parser.error("no folder " + args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), PageHandler)
    server.daemon_threads = True
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
