#!/usr/bin/env python3
"""Serves the built page (build/web/) on the loopback interface until interrupted.

Only the regular files inside the folder are served, with GET and HEAD, gzip-compressed for
clients that take it. A path that could reach out of it, whether with "..", percent-encoded
dots, slashes or backslashes, a backslash, a NUL, an absolute or protocol-relative form, or
a symbolic link anywhere on the way, gets 404, as does anything that is not there.

Usage: serve-web.py [--root DIR] [--port PORT]   (PORT defaults to $GRIDWELL_WEB_PORT or 8800)
"""
import argparse
import errno
import gzip
import http.server
import os
import re
import signal
import stat
import sys
import threading
import traceback
import urllib.parse

CONTENT_TYPES = {".html": "text/html; charset=utf-8"}  # the page is one file
CONNECTION_TIMEOUT = 10  # seconds a client may take to send its request or read the answer
GZIP_LARGEST = 4 << 20  # larger files go plain: compressing one would hold it in memory
GZIP_VERSIONS_KEPT = 8  # with GZIP_LARGEST, bounds the memory the compressed copies take

# What opening a name inside the root fails with when there is no regular file to serve
# there: missing, a symbolic link (O_NOFOLLOW), not a directory on the way, unreadable, a
# socket. Any other failure is the server's own and gets 500.
NOT_THERE = {errno.ENOENT, errno.ENOTDIR, errno.ELOOP, errno.EACCES, errno.EPERM,
             errno.ENXIO, errno.ENAMETOOLONG}


def names_in(target):
    """The names, one per folder level, a request target gives inside the root, or None."""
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
    names = decoded.split("/")[1:]
    if names[-1] == "":
        names[-1] = "index.html"
    if any(name in ("", ".", "..") for name in names):
        return None
    return names


def open_inside(root, names):
    """The regular file at names inside root, open for reading, or None.

    Each name is opened relative to the folder opened before it and no symbolic link is
    followed, so what is checked is what is served: swapping a folder for a link while a
    request runs cannot lead it outside.
    """
    folder = os.open(root, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    try:
        for name in names[:-1]:
            inner = os.open(name, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW | os.O_CLOEXEC,
                            dir_fd=folder)
            os.close(folder)
            folder = inner
        # O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
        fd = os.open(names[-1], os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_CLOEXEC,
                     dir_fd=folder)
    except OSError as error:
        if error.errno in NOT_THERE:
            return None
        raise
    finally:
        os.close(folder)
    if not stat.S_ISREG(os.fstat(fd).st_mode):
        os.close(fd)
        return None
    return os.fdopen(fd, "rb")


def accepts_gzip(accept_encoding):
    """Whether an Accept-Encoding value lets gzip through: named, or covered by "*", with q > 0."""
    weights = {}
    for item in accept_encoding.split(","):
        coding, *parameters = item.split(";")
        weight = 1.0
        for parameter in parameters:
            name, _, value = parameter.partition("=")
            if name.strip().lower() == "q":
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0  # unreadable: plain is always understood
        weights[coding.strip().lower()] = weight
    return weights.get("gzip", weights.get("*", 0.0)) > 0


gzipped_versions = {}  # (device, inode, size, mtime) -> the compressed file, oldest first
gzipped_lock = threading.Lock()


def gzipped(file):
    """The file compressed, once per version of it."""
    status = os.fstat(file.fileno())
    version = (status.st_dev, status.st_ino, status.st_size, status.st_mtime_ns)
    # Under the lock, so that the first requests after a rebuild compress it once, not each.
    with gzipped_lock:
        body = gzipped_versions.get(version)
        if body is None:
            body = gzip.compress(file.read(status.st_size), mtime=0)
            if len(gzipped_versions) >= GZIP_VERSIONS_KEPT:
                del gzipped_versions[next(iter(gzipped_versions))]
            gzipped_versions[version] = body
    return body


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "GridwellPage"
    timeout = CONNECTION_TIMEOUT  # set on each connection's socket

    def version_string(self):
        return self.server_version  # without the Python version the base class appends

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

    def send_text(self, code, text, send_body):
        body = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def send_failure(self, send_body):
        self.log_error("%s", traceback.format_exc())
        self.send_text(500, "Server error\n", send_body)

    def answer(self, send_body):
        # Whatever fails before the status line goes out, the client still gets an answer.
        try:
            names = names_in(self.path)
            file = open_inside(self.server.root, names) if names else None
        except Exception:
            self.send_failure(send_body)
            return
        if file is None:
            self.send_text(404, "Not found\n", send_body)
            return
        with file:
            try:
                size = os.fstat(file.fileno()).st_size
                compressed = None
                if size <= GZIP_LARGEST and accepts_gzip(self.headers.get("Accept-Encoding", "")):
                    compressed = gzipped(file)
            except Exception:
                self.send_failure(send_body)
                return
            self.send_response(200)
            self.send_header("Content-Type", CONTENT_TYPES.get(os.path.splitext(names[-1])[1],
                                                               "application/octet-stream"))
            self.send_header("Content-Length", str(size if compressed is None else len(compressed)))
            if compressed is not None:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if not send_body:
                return
            try:
                if compressed is not None:
                    self.wfile.write(compressed)
                else:
                    # Straight from the file to the socket, never the whole of it in memory.
                    self.connection.sendfile(file, 0, size)
            except OSError as error:
                # The client left or stopped reading. The connection closes after this one
                # answer (HTTP/1.0), and the client sees it cut short of its Content-Length.
                self.log_error("answer to %r cut short: %s", self.path, error)


class PageServer(http.server.ThreadingHTTPServer):
    # Room for many clients connecting at once; the kernel caps it at net.core.somaxconn.
    request_queue_size = 1024
    daemon_threads = True
    block_on_close = False  # an interrupt ends the server at once, whatever is in flight

    def __init__(self, root, port):
        self.root = root
        super().__init__(("127.0.0.1", port), PageHandler)


def interrupted(signum, frame):
    raise KeyboardInterrupt


def fail(message):
    """Ends with one line for the user of ./run.sh web, who sets GRIDWELL_WEB_PORT."""
    print("serve-web.py: " + message, file=sys.stderr)
    sys.exit(2)


def main():
    # Interrupted or terminated, it stops serving and ends cleanly, even when started in the
    # background, where an interrupt would otherwise be ignored.
    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, "..", "build", "web"))
    parser.add_argument("--port", default=os.environ.get("GRIDWELL_WEB_PORT", "8800"))
    args = parser.parse_args()
    if not (args.port.isascii() and args.port.isdigit() and int(args.port) <= 65535):
        fail("the port must be a number from 0 to 65535, not %r; set GRIDWELL_WEB_PORT to one"
             % args.port)
    port = int(args.port)
    root = os.path.realpath(args.root)
    if not os.path.isdir(root):
        fail("no folder " + args.root)
    try:
        server = PageServer(root, port)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            fail("port %d is already in use; choose another with GRIDWELL_WEB_PORT" % port)
        fail("cannot listen on port %d (%s); choose another with GRIDWELL_WEB_PORT"
             % (port, error.strerror))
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
