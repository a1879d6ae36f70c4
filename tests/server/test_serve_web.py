"""Tests of tools/serve-web.py, the server of ./run.sh web: what it serves and what it
refuses, its answers while folders are swapped for links and under 500 clients at once, its
memory with a large file, gzip, its timeouts, its port messages and how it ends.

Usage: test_serve_web.py
"""
import collections
import concurrent.futures
import errno
import gzip
import os
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import types
import unittest
from unittest import mock

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                      "serve-web.py")
PAGE = b"<!doctype html>\n<title>Gridwell</title>\n" + b"".join(
    b"<p>Row %d of the board, column %d.</p>\n" % (i, i * 7 % 25) for i in range(7000))
SECRET = b"SECRET-OUTSIDE-THE-ROOT\n"
INSIDE = b"inside the root\n"


def make_tree(base):
    """base/web, the root, with the page and a few traps; base/outside, what must stay unseen."""
    root = os.path.join(base, "web")
    outside = os.path.join(base, "outside")
    os.makedirs(os.path.join(root, "sub"))
    os.makedirs(outside)
    write(os.path.join(root, "index.html"), PAGE)
    write(os.path.join(root, "sub", "page.txt"), INSIDE)
    write(os.path.join(base, "secret.txt"), SECRET)
    write(os.path.join(outside, "page.txt"), SECRET)
    os.symlink(os.path.join(base, "secret.txt"), os.path.join(root, "link.txt"))
    os.symlink("index.html", os.path.join(root, "inner-link.html"))
    os.symlink("sub", os.path.join(root, "linked-sub"))
    os.symlink(outside, os.path.join(root, "outside-link"))
    os.mkfifo(os.path.join(root, "fifo"))
    with socket.socket(socket.AF_UNIX) as unix:
        unix.bind(os.path.join(root, "socket"))
    return root


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def exchange(port, data, timeout=30):
    """Everything the server sends back to data before it closes the connection."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as connection:
        connection.sendall(data)
        chunks = []
        while chunk := connection.recv(1 << 16):
            chunks.append(chunk)
    return b"".join(chunks)


def request(port, target, method="GET", headers=()):
    """The status, headers (names in lower case) and body of one HTTP/1.0 request."""
    lines = ["%s %s HTTP/1.0" % (method, target), "Host: 127.0.0.1"]
    lines += ["%s: %s" % header for header in headers]
    answer = exchange(port, ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))
    assert answer.startswith(b"HTTP/1.0 "), "no answer to %s %r" % (method, target)
    head, _, body = answer.partition(b"\r\n\r\n")
    status, *fields = head.decode("latin-1").split("\r\n")
    return (int(status.split()[1]),
            {name.strip().lower(): value.strip()
             for name, value in (field.split(":", 1) for field in fields)},
            body)


def outcome(port, target):
    """The status and body of a GET, or what went wrong instead of an answer."""
    try:
        status, _, body = request(port, target)
        return status, body
    except (AssertionError, OSError) as failure:
        return repr(failure)


class Server:
    """tools/serve-web.py serving root on a free port, as ./run.sh web runs it."""

    def __init__(self, root):
        # Its request log goes to a file: a pipe nobody reads would fill up and stall it.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([sys.executable, SERVER, "--root", root, "--port", "0"],
                                        stdout=subprocess.PIPE, stderr=self.log)
        try:
            ready, _, _ = select.select([self.process.stdout], [], [], 10)
            line = self.process.stdout.readline().decode() if ready else ""
            match = re.fullmatch(r"http://127\.0\.0\.1:(\d+)/\n", line)
            assert match, "the server printed %r" % line
            self.port = int(match.group(1))
        except BaseException:
            self.stop()
            raise

    def memory_peak(self):
        """The most memory the server has held in RAM, in bytes."""
        with open("/proc/%d/status" % self.process.pid) as status:
            kilobytes = re.search(r"^VmHWM:\s+(\d+) kB", status.read(), re.MULTILINE)
        return int(kilobytes.group(1)) * 1024

    def stop(self, signum=signal.SIGTERM):
        """Ends the server and gives its exit status."""
        if self.process.poll() is None:
            self.process.send_signal(signum)
        try:
            return self.process.wait(10)
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
            self.process.stdout.close()
            self.log.close()


class TestCaseWithTree(unittest.TestCase):
    def make_root(self):
        base = tempfile.TemporaryDirectory()
        self.addCleanup(base.cleanup)
        return base.name, make_tree(base.name)

    def serve(self, root):
        server = Server(root)
        self.addCleanup(server.stop)
        return server


class Serving(TestCaseWithTree):
    def setUp(self):
        self.base, root = self.make_root()
        self.port = self.serve(root).port

    def test_serves_the_page_with_get_and_head(self):
        for target in ("/", "/index.html", "/index.html?x=1", "/index.html#top", "/sub/page.txt"):
            for method in ("GET", "HEAD"):
                with self.subTest(target=target, method=method):
                    status, headers, body = request(self.port, target, method)
                    expected = INSIDE if target.startswith("/sub/") else PAGE
                    self.assertEqual(status, 200)
                    self.assertEqual(body, expected if method == "GET" else b"")
                    self.assertEqual(headers["content-length"], str(len(expected)))
                    self.assertEqual(headers["content-type"], "application/octet-stream"
                                     if target.startswith("/sub/") else "text/html; charset=utf-8")
                    self.assertEqual(headers["cache-control"], "no-cache")
                    self.assertEqual(headers["x-content-type-options"], "nosniff")
                    self.assertNotIn("content-encoding", headers)

    def test_refuses_every_way_out_and_everything_but_regular_files(self):
        base = self.base
        for target in ["/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt",
                       "/%2E%2E/secret.txt", "/..%2fsecret.txt", "/..%2Fsecret.txt",
                       "/.%2e/secret.txt", "/%252e%252e/secret.txt", "/..\\secret.txt",
                       "/%5c..%5csecret.txt", "/sub\\..\\..\\secret.txt", "//secret.txt",
                       "//" + base + "/secret.txt", base + "/secret.txt",
                       "http://127.0.0.1:%d/../secret.txt" % self.port, "/./index.html",
                       "/sub//page.txt", "/index.html%00", "/%00", "/index.html\x00",
                       "/%ff", "/" + "a" * 300,
                       # Every symbolic link, wherever it points.
                       "/link.txt", "/inner-link.html", "/linked-sub/page.txt",
                       "/outside-link/page.txt",
                       # Not regular files; opening the FIFO must not wait for a writer.
                       "/fifo", "/socket", "/sub", "/sub/",
                       "/nothing.html", "/index.html/"]:
            with self.subTest(target=target):
                status, _, body = request(self.port, target)
                self.assertEqual(status, 404)
                self.assertNotIn(b"SECRET", body)

    def test_other_methods_get_405_naming_get_and_head(self):
        for method in ("POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE"):
            with self.subTest(method=method):
                status, headers, body = request(self.port, "/", method)
                self.assertEqual((status, headers["allow"], body), (405, "GET, HEAD", b""))

    def test_the_server_header_does_not_name_python(self):
        for data in (b"GET / HTTP/1.0\r\n\r\n", b"GET /nothing HTTP/1.0\r\n\r\n",
                     b"POST / HTTP/1.0\r\n\r\n", b"BREW / HTTP/1.0\r\n\r\n",
                     b"GET / HTTP/1.0\r\nX: " + b"x" * 70000 + b"\r\n\r\n"):
            with self.subTest(request=data):
                head = exchange(self.port, data).decode("latin-1").partition("\r\n\r\n")[0]
                self.assertRegex(head, r"^HTTP/1.0 \d{3} ")
                self.assertIn("\r\nServer: GridwellPage\r\n", head + "\r\n")

    def test_gzip_only_for_clients_that_take_it(self):
        for accept_encoding, compressed in [
                ("gzip", True), ("GZip", True), ("gzip, deflate, br", True),
                ("br;q=1.0, gzip;q=0.8", True), ("*", True), ("deflate, *;q=0.1", True),
                (None, False), ("", False), ("identity", False), ("deflate, br", False),
                ("gzip;q=0", False), ("gzip; Q=0.000", False), ("*;q=0", False),
                ("gzip;q=0, *", False), ("gzip;q=nonsense", False)]:
            with self.subTest(accept_encoding=accept_encoding):
                headers = [] if accept_encoding is None else [("Accept-Encoding", accept_encoding)]
                status, got, body = request(self.port, "/", "GET", headers)
                head_status, head_got, head_body = request(self.port, "/", "HEAD", headers)
                self.assertEqual((status, head_status, head_body), (200, 200, b""))
                del got["date"], head_got["date"]
                self.assertEqual(head_got, got)
                self.assertEqual(got["content-type"], "text/html; charset=utf-8")
                self.assertEqual(got["vary"], "Accept-Encoding")
                self.assertEqual(got["content-length"], str(len(body)))
                if compressed:
                    self.assertEqual(got["content-encoding"], "gzip")
                    self.assertLess(len(body), len(PAGE) / 4)
                    self.assertEqual(gzip.decompress(body), PAGE)
                else:
                    self.assertNotIn("content-encoding", got)
                    self.assertEqual(body, PAGE)


class Changes(TestCaseWithTree):
    def test_a_rewritten_page_is_compressed_anew(self):
        _, root = self.make_root()
        port = self.serve(root).port
        index = os.path.join(root, "index.html")
        gzip_accepted = [("Accept-Encoding", "gzip")]
        self.assertEqual(gzip.decompress(request(port, "/", headers=gzip_accepted)[2]), PAGE)
        # Rewritten in place, the same size, as a rebuild may leave it.
        rewritten = PAGE.replace(b"Gridwell", b"Rewrite!")
        before = os.stat(index)
        write(index, rewritten)
        os.utime(index, ns=(before.st_atime_ns, before.st_mtime_ns + 10**9))
        self.assertEqual(gzip.decompress(request(port, "/", headers=gzip_accepted)[2]), rewritten)
        self.assertEqual(request(port, "/")[2], rewritten)


class Races(TestCaseWithTree):
    def test_a_folder_or_file_swapped_for_a_link_never_leads_outside(self):
        for swapped, outside in (("sub", "outside"), ("sub/page.txt", "outside/page.txt")):
            with self.subTest(swapped=swapped):
                base, root = self.make_root()
                port = self.serve(root).port
                stop = threading.Event()
                swapper = threading.Thread(target=swap_for_link, args=(
                    os.path.join(root, swapped), os.path.join(base, outside), stop))
                swapper.start()
                try:
                    with concurrent.futures.ThreadPoolExecutor(8) as pool:
                        seen = collections.Counter(
                            pool.map(lambda _: outcome(port, "/sub/page.txt"), range(2000)))
                finally:
                    stop.set()
                    swapper.join()
                self.assertLessEqual(set(seen), {(200, INSIDE), (404, b"Not found\n")}, seen)


def swap_for_link(path, target, stop):
    """Swaps path, a folder or file, for a symbolic link to target and back until stop."""
    parked = path + ".parked"
    while not stop.is_set():
        os.rename(path, parked)
        os.symlink(target, path)
        os.unlink(path)
        os.rename(parked, path)


class Load(TestCaseWithTree):
    def test_500_clients_at_once_are_all_answered_in_full(self):
        _, root = self.make_root()
        port = self.serve(root).port
        clients = 500
        for attempt in range(3):
            start = threading.Barrier(clients, timeout=60)

            def fetch(_):
                start.wait()
                answer = outcome(port, "/")
                return answer if isinstance(answer, str) else (answer[0], answer[1] == PAGE)

            with concurrent.futures.ThreadPoolExecutor(clients) as pool:
                answers = collections.Counter(pool.map(fetch, range(clients)))
            self.assertEqual(answers, {(200, True): clients}, "round %d" % attempt)


class Memory(TestCaseWithTree):
    def test_a_large_file_is_streamed_and_head_reads_nothing(self):
        _, root = self.make_root()
        size = 1 << 30
        with open(os.path.join(root, "big.html"), "wb") as big:
            big.truncate(size)  # sparse: no gigabyte on disk
        server = self.serve(root)
        for accept_encoding in ("identity", "gzip"):
            headers = [("Accept-Encoding", accept_encoding)]
            status, got, body = request(server.port, "/big.html", "HEAD", headers)
            self.assertEqual((status, got["content-length"], body), (200, str(size), b""))
            self.assertNotIn("content-encoding", got)
        with socket.create_connection(("127.0.0.1", server.port), timeout=30) as connection:
            connection.sendall(b"GET /big.html HTTP/1.0\r\nAccept-Encoding: gzip\r\n\r\n")
            answer = b""
            while b"\r\n\r\n" not in answer:
                answer += connection.recv(1 << 16)
            head, _, body = answer.partition(b"\r\n\r\n")
            received = len(body)
            while chunk := connection.recv(1 << 20):
                received += len(chunk)
        self.assertTrue(head.startswith(b"HTTP/1.0 200 "), head)
        self.assertNotIn(b"Content-Encoding", head)
        self.assertEqual(received, size)
        self.assertLess(server.memory_peak(), 200 << 20)


def load_server_module():
    """serve-web.py as a module: its name has a hyphen, so import cannot find it."""
    module = types.ModuleType("serve_web")
    module.__file__ = SERVER
    with open(SERVER, encoding="utf-8") as source:
        exec(compile(source.read(), SERVER, "exec"), module.__dict__)
    return module


class InProcess(TestCaseWithTree):
    """The server in this process, to shorten its timeout and to make it fail."""

    def setUp(self):
        self.serve_web = load_server_module()
        _, root = self.make_root()
        quiet = mock.patch.object(self.serve_web.PageHandler, "log_message")
        quiet.start()
        self.addCleanup(quiet.stop)
        server = self.serve_web.PageServer(root, 0)
        thread = threading.Thread(target=server.serve_forever)
        thread.start()
        self.addCleanup(thread.join)
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        self.port = server.server_address[1]

    def test_idle_and_partial_connections_are_closed(self):
        with mock.patch.object(self.serve_web.PageHandler, "timeout", 0.5):
            for sent in (b"", b"GET /\r\n", b"GET / HT", b"GET / HTTP/1.0\r\nHost: x\r\n"):
                with self.subTest(sent=sent):
                    with socket.create_connection(("127.0.0.1", self.port), timeout=10) as client:
                        client.sendall(sent)
                        try:
                            self.assertEqual(client.recv(1024), b"")
                        except ConnectionResetError:
                            pass
        self.assertEqual(request(self.port, "/")[0], 200)

    def test_a_failure_of_its_own_gets_500(self):
        failures = [("open_inside", self.serve_web, OSError(errno.EIO, "Input/output error")),
                    ("compress", self.serve_web.gzip, MemoryError())]
        for name, owner, failure in failures:
            with self.subTest(failing=name), mock.patch.object(owner, name, side_effect=failure):
                for method in ("GET", "HEAD"):
                    status, _, body = request(self.port, "/", method, [("Accept-Encoding", "gzip")])
                    self.assertEqual((status, body), (500, b"Server error\n" if method == "GET"
                                                      else b""))
        self.assertEqual(request(self.port, "/")[0], 200)


class Starting(unittest.TestCase):
    def test_a_port_it_cannot_use_gets_one_line_naming_gridwell_web_port(self):
        with tempfile.TemporaryDirectory() as root, socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            busy = taken.getsockname()[1]
            for arguments, environment, says in [
                    (["--port", str(busy)], {}, "port %d is already in use" % busy),
                    (["--port", "70000"], {}, "'70000'"), (["--port", "-1"], {}, "'-1'"),
                    (["--port", "abc"], {}, "'abc'"), (["--port", ""], {}, "''"),
                    ([], {"GRIDWELL_WEB_PORT": "abc"}, "'abc'")]:
                with self.subTest(arguments=arguments, environment=environment):
                    done = subprocess.run([sys.executable, SERVER, "--root", root] + arguments,
                                          env=dict(os.environ, **environment),
                                          capture_output=True, timeout=30)
                    lines = done.stderr.decode().splitlines()
                    self.assertEqual((done.returncode, done.stdout, len(lines)), (2, b"", 1),
                                     lines)
                    self.assertIn(says, lines[0])
                    self.assertIn("GRIDWELL_WEB_PORT", lines[0])

    def test_an_interrupt_or_terminate_ends_it_cleanly_even_with_a_client_waiting(self):
        with tempfile.TemporaryDirectory() as base:
            root = make_tree(base)
            for signum in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(signal=signum.name):
                    server = Server(root)
                    try:
                        with socket.create_connection(("127.0.0.1", server.port)) as waiting:
                            waiting.sendall(b"GET /\r\n")
                            self.assertEqual(request(server.port, "/")[0], 200)
                            self.assertEqual(server.stop(signum), 0)
                    finally:
                        server.stop()


if __name__ == "__main__":
    unittest.main()
