"""Tests of tools/serve-page.py, the server of ./run.sh web (nginx, from the configuration it
writes): what it serves and refuses, its headers, its port messages and how it ends, and
the attacks a hostile client on this machine would make: oversized and trickled headers,
1000 slow connections, 2000 requests at once, more connections than it takes, the root
swapped for a link, traversal in every encoding. It runs at the common soft limit of 1024
open files, and its memory must come back to within 50 MB of where it started.

Every attack is bounded in connections and time and talks to 127.0.0.1 only.

Usage: test_serve_page.py
"""
import asyncio
import collections
import concurrent.futures
import gzip
import os
import re
import resource
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "..", "tools", "serve-page.py")
TEMPLATE = os.path.join(HERE, "..", "..", "web", "page", "index.html")
PAGE = b"<!doctype html>\n<title>Gridwell</title>\n" + b"".join(
    b"<p>Row %d of the board, column %d.</p>\n" % (i, i * 7 % 25) for i in range(7000))
SECRET = b"SECRET-OUTSIDE-THE-ROOT\n"
INSIDE = b"inside the root\n"
SOFT_OPEN_FILES = 1024
MEMORY_KEPT = 50 << 20  # what an attack may leave the server holding
REFUSED = {400, 403, 404, 414}


def make_tree(base):
    """base/web, the root, with the page and a few traps; base/outside, what must stay unseen.
    Everything is readable by all, as the server may run as nobody: what keeps the secrets
    is the server, not the files' modes."""
    os.chmod(base, 0o755)
    root = os.path.join(base, "web")
    outside = os.path.join(base, "outside")
    os.makedirs(os.path.join(root, "sub"))
    os.makedirs(outside)
    write(os.path.join(root, "index.html"), PAGE)
    write(os.path.join(root, "sub", "page.txt"), INSIDE)
    write(os.path.join(base, "secret.txt"), SECRET)
    write(os.path.join(outside, "page.txt"), SECRET)
    write(os.path.join(outside, "index.html"), SECRET)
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


def parse(answer):
    """The status, headers (names in lower case) and body of an answer."""
    head, _, body = answer.partition(b"\r\n\r\n")
    status, *fields = head.decode("latin-1").split("\r\n")
    assert re.match(r"HTTP/1\.[01] \d{3}", status), "no answer: %r" % answer[:80]
    return (int(status.split()[1]),
            {name.strip().lower(): value.strip()
             for name, value in (field.split(":", 1) for field in fields)},
            body)


def request(port, target, method="GET", headers=(), host=None):
    """The status, headers and body of one request that closes its connection."""
    lines = ["%s %s HTTP/1.1" % (method, target),
             "Host: " + (host if host is not None else "127.0.0.1:%d" % port),
             "Connection: close"]
    lines += ["%s: %s" % header for header in headers]
    return parse(exchange(port, ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")))


def outcome(port, target):
    """The status and body of a GET, or what went wrong instead of an answer."""
    try:
        status, _, body = request(port, target)
        return status, body
    except (AssertionError, OSError) as failure:
        return type(failure).__name__


def raise_own_open_files():
    """This process holds thousands of connections in the attacks."""
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    return hard


def at_common_soft_limit():
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (SOFT_OPEN_FILES, hard))


def resident(pid):
    with open("/proc/%d/status" % pid) as status:
        return int(re.search(r"^VmRSS:\s+(\d+) kB", status.read(), re.MULTILINE).group(1)) << 10


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for name in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % name) as stat:
                if name.isdigit() and int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(name))
        except (OSError, IndexError, ValueError):
            pass
    return found


class Server:
    """tools/serve-page.py serving root on a free port, as ./run.sh web runs it, at the
    common soft limit of open files."""

    def __init__(self, root):
        # Its messages go to a file: a pipe nobody reads would fill up and stall nginx.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([sys.executable, SERVER, "--root", root, "--port", "0"],
                                        stdout=subprocess.PIPE, stderr=self.log,
                                        preexec_fn=at_common_soft_limit)
        try:
            ready, _, _ = select.select([self.process.stdout], [], [], 15)
            line = self.process.stdout.readline().decode() if ready else ""
            match = re.fullmatch(r"http://127\.0\.0\.1:(\d+)/\n", line)
            assert match, "the server printed %r" % line
            self.port = int(match.group(1))
        except BaseException:
            self.stop()
            raise

    def processes(self):
        """nginx's master and workers."""
        masters = children(self.process.pid)
        return masters + [worker for master in masters for worker in children(master)]

    def memory(self):
        """The RAM nginx holds, in bytes."""
        return sum(resident(pid) for pid in self.processes())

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
        for target in ("/", "/index.html", "/index.html?x=1", "/sub/page.txt"):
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
                    self.assertNotIn("content-encoding", headers)

    def test_refuses_every_way_out_and_everything_but_regular_files(self):
        base = self.base
        for target in ["/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt",
                       "/%2E%2E/secret.txt", "/..%2fsecret.txt", "/..%2Fsecret.txt",
                       "/.%2e/secret.txt", "/%252e%252e/secret.txt", "/%c0%ae%c0%ae/secret.txt",
                       "/%e0%80%ae%e0%80%ae/secret.txt", "/..%c0%afsecret.txt",
                       "/..%u2216secret.txt", "/%uff0e%uff0e/secret.txt", "/..\\secret.txt",
                       "/%5c..%5csecret.txt", "/sub\\..\\..\\secret.txt", "//secret.txt",
                       "//" + base + "/secret.txt", base + "/secret.txt",
                       "/sub/..%2f..%2fsecret.txt", "/sub/%2e%2e%2f%2e%2e%2fsecret.txt",
                       "/sub/%2e%2e%5c%2e%2e%5csecret.txt", "/%2e%2e%2f" * 8 + "etc/passwd",
                       "/../" * 8 + "etc/passwd", "/index.html%00", "/%00",
                       "/index.html\x00", "/%ff", "/" + "a" * 300,
                       # Every symbolic link, wherever it points.
                       "/link.txt", "/inner-link.html", "/linked-sub/page.txt",
                       "/outside-link/page.txt", "/outside-link/",
                       # Not regular files; opening the FIFO must not wait for a writer.
                       "/fifo", "/socket", "/sub/", "/nothing.html", "/index.html/"]:
            with self.subTest(target=target):
                status, _, body = request(self.port, target)
                # A socket cannot be opened: nginx takes that for a failure of its own.
                self.assertIn(status, REFUSED | {500} if target == "/socket" else REFUSED)
                self.assertNotIn(b"SECRET", body)
                self.assertNotIn(b"root:", body)

    def test_answers_only_the_names_of_this_address_and_port(self):
        port = self.port
        for host, status in [("127.0.0.1:%d" % port, 200), ("localhost:%d" % port, 200),
                             ("LocalHost:%d" % port, 200), ("127.0.0.1", 421),
                             ("localhost", 421), ("127.0.0.1:%d" % (port ^ 1), 421),
                             ("evil.example:%d" % port, 421), ("evil.example", 421),
                             ("127.0.0.1.evil.example:%d" % port, 421),
                             ("127.0.0.2:%d" % port, 421), ("[::1]:%d" % port, 421)]:
            with self.subTest(host=host):
                got, headers, body = request(port, "/", host=host)
                self.assertEqual(got, status)
                if status != 200:
                    self.assertNotIn(b"Gridwell", body)
                    self.assertEqual(headers["x-content-type-options"], "nosniff")
        # No Host at all (HTTP/1.0), or two of them.
        for data in (b"GET / HTTP/1.0\r\n\r\n",
                     b"GET / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nHost: evil.example\r\n"
                     b"Connection: close\r\n\r\n" % port):
            with self.subTest(request=data):
                self.assertIn(parse(exchange(port, data))[0], {400, 421})

    @property
    def page_policy(self):
        with open(TEMPLATE, encoding="utf-8") as template:
            return re.search(r'http-equiv="Content-Security-Policy" content="([^"]+)"',
                             template.read()).group(1)

    def test_security_headers_on_every_answer(self):
        policy = self.page_policy
        for target in ("/", "/nothing.html", "/../secret.txt"):
            with self.subTest(target=target):
                _, headers, _ = request(self.port, target)
                self.assertEqual(headers["content-security-policy"],
                                 policy + "; frame-ancestors *")
                self.assertEqual(headers["x-content-type-options"], "nosniff")
                self.assertEqual(headers["referrer-policy"], "no-referrer")
                self.assertEqual(headers["server"], "nginx")  # no version

    # What makes the page installable: its manifest, its icons and its service worker, whose
    # policy lets it fetch from here and nothing else (the page's would let it fetch nothing).
    def test_serves_the_files_beside_the_page_as_what_they_are(self):
        root = os.path.join(self.base, "web")
        for name, media_type in [("manifest.webmanifest", "application/manifest+json"),
                                 ("service-worker.js", "text/javascript"),
                                 ("gridwell-192.png", "image/png")]:
            with self.subTest(name=name):
                write(os.path.join(root, name), INSIDE)
                status, headers, body = request(self.port, "/" + name)
                self.assertEqual((status, body), (200, INSIDE))
                self.assertEqual(headers["content-type"], media_type)
                self.assertEqual(headers["content-security-policy"],
                                 "default-src 'none'; connect-src 'self'"
                                 if name == "service-worker.js"
                                 else self.page_policy + "; frame-ancestors *")
                self.assertEqual(headers["x-content-type-options"], "nosniff")
                self.assertEqual(headers["referrer-policy"], "no-referrer")
                self.assertEqual(headers["cache-control"], "no-cache")

    def test_other_methods_are_refused(self):
        for method in ("POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "BREW"):
            with self.subTest(method=method):
                status, _, body = request(self.port, "/", method)
                self.assertIn(status, {405, 501})
                self.assertNotIn(b"Gridwell", body)

    def test_gzip_only_for_clients_that_take_it(self):
        for accept_encoding, compressed in [
                ("gzip", True), ("GZip", True), ("gzip, deflate, br", True),
                ("br;q=1.0, gzip;q=0.8", True), (None, False), ("", False),
                ("identity", False), ("deflate, br", False)]:
            with self.subTest(accept_encoding=accept_encoding):
                headers = [] if accept_encoding is None else [("Accept-Encoding", accept_encoding)]
                status, got, body = request(self.port, "/", "GET", headers)
                self.assertEqual(status, 200)
                self.assertEqual(got["content-type"], "text/html; charset=utf-8")
                self.assertEqual(got["vary"], "Accept-Encoding")
                if compressed:
                    self.assertEqual(got["content-encoding"], "gzip")
                    body = decoded_chunks(body) if "transfer-encoding" in got else body
                    self.assertLess(len(body), len(PAGE) / 4)
                    self.assertEqual(gzip.decompress(body), PAGE)
                else:
                    self.assertNotIn("content-encoding", got)
                    self.assertEqual(body, PAGE)

    def test_validators_and_ranges(self):
        _, got, _ = request(self.port, "/")
        for condition in (("If-None-Match", got["etag"]),
                          ("If-Modified-Since", got["last-modified"])):
            with self.subTest(condition=condition[0]):
                status, _, body = request(self.port, "/", headers=[condition])
                self.assertEqual((status, body), (304, b""))
        for asked, status, part, content_range in [
                ("bytes=0-9", 206, PAGE[:10], "bytes 0-9/%d" % len(PAGE)),
                ("bytes=-5", 206, PAGE[-5:], "bytes %d-%d/%d" % (len(PAGE) - 5, len(PAGE) - 1,
                                                                 len(PAGE))),
                ("bytes=%d-" % len(PAGE), 416, None, "bytes */%d" % len(PAGE))]:
            with self.subTest(range=asked):
                got_status, headers, body = request(self.port, "/", headers=[("Range", asked)])
                self.assertEqual(got_status, status)
                self.assertEqual(headers["content-range"], content_range)
                if part is not None:
                    self.assertEqual(body, part)


def decoded_chunks(body):
    """A chunked body's content."""
    content = b""
    while True:
        size_line, _, body = body.partition(b"\r\n")
        size = int(size_line.split(b";")[0], 16)
        if size == 0:
            return content
        content, body = content + body[:size], body[size + 2:]


class Changes(TestCaseWithTree):
    def test_a_rewritten_page_is_served_anew(self):
        _, root = self.make_root()
        port = self.serve(root).port
        index = os.path.join(root, "index.html")
        _, first, _ = request(port, "/")
        # Rewritten in place, the same size, as a rebuild may leave it.
        rewritten = PAGE.replace(b"Gridwell", b"Rewrite!")
        before = os.stat(index)
        write(index, rewritten)
        os.utime(index, ns=(before.st_atime_ns, before.st_mtime_ns + 10**9))
        status, headers, body = request(port, "/", headers=[("If-None-Match", first["etag"])])
        self.assertEqual((status, body), (200, rewritten))
        self.assertNotEqual(headers["etag"], first["etag"])
        status, headers, body = request(port, "/", headers=[("Accept-Encoding", "gzip")])
        self.assertEqual(gzip.decompress(decoded_chunks(body)), rewritten)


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
                self.assertIn((200, INSIDE), seen)
                self.assertLessEqual({answer[1] for answer in seen}, {INSIDE} | {
                    answer[1] for answer in seen if answer[0] in REFUSED}, seen)
                self.assertFalse(any(SECRET in answer[1] for answer in seen), seen)


def swap_for_link(path, target, stop):
    """Swaps path, a folder or file, for a symbolic link to target and back until stop."""
    parked = path + ".parked"
    while not stop.is_set():
        os.rename(path, parked)
        os.symlink(target, path)
        os.unlink(path)
        os.rename(parked, path)


# ---- The attacks. Each gives its figures; the tests below hold them to their bounds.

def root_swapped_for_a_link(base, root, port):
    """mv web web.real; ln -s / web, then ln -s outside web: what the server answers."""
    os.rename(root, root + ".real")
    found = {}
    for target, wanted in (("/", "/etc/passwd"), (os.path.join(base, "outside"), "/page.txt")):
        os.symlink(target, root)
        found[wanted] = outcome(port, wanted)
        os.unlink(root)
    os.rename(root + ".real", root)
    return found


def oversized_headers(server, connections=100, lines=98, size=65000, hold=3):
    """connections clients, each sending lines header lines of size bytes and holding them
    unfinished: the server's answers, and its memory before, while held and after."""
    before = server.memory()
    clients = [socket.create_connection(("127.0.0.1", server.port), timeout=30)
               for _ in range(connections)]
    line = b"X-Padding: " + b"a" * size + b"\r\n"
    head = b"GET / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % server.port

    def send(client):
        try:
            client.sendall(head + line * lines)
        except OSError:
            pass  # the server stopped reading: an answer may be waiting
        client.settimeout(hold)
        try:
            answer = client.recv(1 << 16)
            return answer.split(b"\r\n", 1)[0].decode("latin-1") if answer else "closed"
        except socket.timeout:
            return "held"
        except OSError as error:
            return type(error).__name__

    with concurrent.futures.ThreadPoolExecutor(connections) as pool:
        answers = collections.Counter(pool.map(send, clients))
    held = server.memory()
    for client in clients:
        client.close()
    time.sleep(1)
    return {"answers": answers, "before": before, "held": held, "after": server.memory()}


class Slow:
    """Connections that send a request's header one line every `every` seconds."""

    def __init__(self, port, count, every):
        self.port, self.every = port, every
        self.open = []
        for _ in range(count):
            connection = socket.create_connection(("127.0.0.1", port), timeout=10)
            connection.setblocking(False)
            self.open.append(connection)
        self.sent = 0
        self.closed_at = []  # seconds after the start at which the server closed each
        self.started = time.monotonic()

    def trickle(self, seconds):
        """Goes on for seconds, or until the server has closed every connection."""
        end = time.monotonic() + seconds
        while self.open and time.monotonic() < end:
            line = (b"GET / HTTP/1.1\r\n" if self.sent == 0
                    else b"X-Line-%d: trickled\r\n" % self.sent)
            self.sent += 1
            for connection in list(self.open):
                try:
                    connection.send(line)
                except OSError:
                    self.close(connection)
            wake = min(end, time.monotonic() + self.every)
            while self.open and time.monotonic() < wake:
                for connection in self.readable(0.1):
                    try:
                        if connection.recv(1 << 16):
                            continue  # an answer (408): the close follows
                    except OSError:
                        pass
                    self.close(connection)

    def readable(self, seconds):
        """The connections with an answer or an end to read (poll: select stops at 1024)."""
        poll = select.poll()
        by_fd = {connection.fileno(): connection for connection in self.open}
        for fd in by_fd:
            poll.register(fd, select.POLLIN)
        return [by_fd[fd] for fd, _ in poll.poll(seconds * 1000)]

    def close(self, connection):
        connection.close()
        self.open.remove(connection)
        self.closed_at.append(time.monotonic() - self.started)

    def end(self):
        for connection in self.open:
            connection.close()


def normal_requests(port, count=6, timeout=5):
    """How many of count ordinary requests got the whole page, each within timeout."""
    def fetch(_):
        try:
            status, _, body = parse(exchange(port, b"GET / HTTP/1.0\r\nHost: 127.0.0.1:%d\r\n\r\n"
                                             % port, timeout=timeout))
            return status == 200 and body == PAGE
        except (AssertionError, OSError):
            return False

    with concurrent.futures.ThreadPoolExecutor(count) as pool:
        return sum(pool.map(fetch, range(count)))


def trickled_headers(server, connections=1000, every=2, seconds=25):
    """connections clients trickling their headers: when the server closes them, and
    whether ordinary requests get answers meanwhile."""
    before = server.memory()
    slow = Slow(server.port, connections, every)
    try:
        slow.trickle(3)
        answered = normal_requests(server.port)
        during = server.memory()
        slow.trickle(seconds - 3)
    finally:
        slow.end()
    time.sleep(1)
    return {"connected": connections, "closed": len(slow.closed_at),
            "last closed": max(slow.closed_at, default=None), "normal answered": answered,
            "before": before, "during": during, "after": server.memory()}


async def fetch_page(port):
    try:
        reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), 30)
        writer.write(b"GET / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\n\r\n" % port)
        answer = await asyncio.wait_for(reader.read(), 60)
        writer.close()
        status, _, body = parse(answer)
        return status if status != 200 else "200, the page" if body == PAGE else "200, cut short"
    except (AssertionError, OSError, asyncio.TimeoutError) as failure:
        return type(failure).__name__


def concurrent_requests(server, count=2000):
    """count requests for the page at once: their answers."""
    before = server.memory()

    async def all_at_once():
        return await asyncio.gather(*(fetch_page(server.port) for _ in range(count)))

    answers = collections.Counter(asyncio.run(all_at_once()))
    time.sleep(1)
    return {"answers": answers, "before": before, "after": server.memory()}


def idle_connections(server, count):
    """count connections that send nothing, then ordinary requests: how many got answers."""
    before = server.memory()
    idle = []
    for _ in range(count):
        try:
            idle.append(socket.create_connection(("127.0.0.1", server.port), timeout=2))
        except OSError:
            break  # the server takes no more: the kernel's queue for it is full
    try:
        answered = normal_requests(server.port)
        during = server.memory()
        closed = sum(1 for connection in idle if closed_by_server(connection))
    finally:
        for connection in idle:
            connection.close()
    time.sleep(1)
    return {"connected": len(idle), "normal answered": answered, "idle closed": closed,
            "before": before,
            "during": during, "after": server.memory()}


def closed_by_server(connection):
    connection.setblocking(False)
    try:
        return connection.recv(1) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True


class Attacks(TestCaseWithTree):
    def setUp(self):
        if raise_own_open_files() < 8192:
            self.skipTest("the attacks hold thousands of connections: the hard limit of open "
                          "files is below 8192")
        self.base, self.root = self.make_root()
        self.server = self.serve(self.root)
        self.assertTrue(normal_requests(self.server.port, count=1))

    def assertMemoryKept(self, figures):
        self.assertLess(figures["after"] - figures["before"], MEMORY_KEPT, figures)

    def test_the_root_swapped_for_a_link_is_not_followed(self):
        found = root_swapped_for_a_link(self.base, self.root, self.server.port)
        for target, answer in found.items():
            with self.subTest(target=target):
                self.assertIn(answer[0], REFUSED, found)
        self.assertEqual(outcome(self.server.port, "/"), (200, PAGE))

    def test_oversized_headers_are_refused_at_once(self):
        figures = oversized_headers(self.server)
        print("oversized headers:", figures, file=sys.stderr)
        self.assertEqual(set(figures["answers"]) - {"closed", "ConnectionResetError"},
                         {"HTTP/1.1 400 Bad Request"}, figures)
        self.assertLess(figures["held"] - figures["before"], MEMORY_KEPT, figures)
        self.assertMemoryKept(figures)
        self.assertEqual(normal_requests(self.server.port), 6)

    def test_trickling_clients_are_dropped_and_others_answered(self):
        figures = trickled_headers(self.server)
        print("trickled headers:", figures, file=sys.stderr)
        self.assertEqual(figures["normal answered"], 6, figures)
        self.assertEqual(figures["closed"], figures["connected"], figures)
        # Within the 10 s a whole header may take, with room for a busy machine; left
        # alone they would go on for ever.
        self.assertLess(figures["last closed"], 20, figures)
        self.assertMemoryKept(figures)

    def test_2000_requests_at_once_are_all_answered(self):
        figures = concurrent_requests(self.server)
        print("2000 requests at once:", figures, file=sys.stderr)
        self.assertEqual(figures["answers"], {"200, the page": 2000}, figures)
        self.assertMemoryKept(figures)

    def test_more_connections_than_it_takes_leave_room_for_others(self):
        limit = int(re.search(r"worker_connections (\d+);", configuration_of(self.server))
                    .group(1))
        figures = idle_connections(self.server, limit + 200)
        print("%d idle connections:" % (limit + 200), figures, file=sys.stderr)
        self.assertEqual(figures["normal answered"], 6, figures)
        self.assertGreaterEqual(figures["idle closed"], 200, figures)
        self.assertMemoryKept(figures)


def folder_of(server):
    """The folder of nginx's configuration, from its command line."""
    master = children(server.process.pid)[0]
    with open("/proc/%d/cmdline" % master, "rb") as cmdline:
        # nginx writes its title over its arguments: "nginx: master process nginx -p ..."
        return re.search(r" -p (\S+)", cmdline.read().decode()).group(1)


def configuration_of(server):
    with open(os.path.join(folder_of(server), "nginx.conf")) as conf:
        return conf.read()


class LargeFile(TestCaseWithTree):
    def test_a_large_file_is_streamed_and_head_reads_nothing(self):
        _, root = self.make_root()
        size = 1 << 30
        with open(os.path.join(root, "big.bin"), "wb") as big:
            big.truncate(size)  # sparse: no gigabyte on disk
        server = self.serve(root)
        before = server.memory()
        status, got, body = request(server.port, "/big.bin", "HEAD")
        self.assertEqual((status, got["content-length"], body), (200, str(size), b""))
        with socket.create_connection(("127.0.0.1", server.port), timeout=30) as connection:
            connection.sendall(b"GET /big.bin HTTP/1.0\r\nHost: 127.0.0.1:%d\r\n\r\n"
                               % server.port)
            answer = b""
            while b"\r\n\r\n" not in answer:
                answer += connection.recv(1 << 16)
            head, _, body = answer.partition(b"\r\n\r\n")
            received = len(body)
            peak = 0
            while chunk := connection.recv(1 << 20):
                received += len(chunk)
                if received % (64 << 20) < len(chunk):
                    peak = max(peak, server.memory())
        self.assertTrue(head.startswith(b"HTTP/1.1 200 "), head)
        self.assertEqual(received, size)
        self.assertLess(peak - before, MEMORY_KEPT)


class Starting(unittest.TestCase):
    def test_a_port_it_cannot_use_gets_one_line_naming_gridwell_web_port(self):
        with tempfile.TemporaryDirectory() as root, socket.socket() as taken:
            os.chmod(root, 0o755)
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            busy = taken.getsockname()[1]
            for arguments, environment, says in [
                    (["--port", str(busy)], {}, "port %d is already in use" % busy),
                    ([], {"GRIDWELL_WEB_PORT": str(busy)}, "port %d is already in use" % busy),
                    (["--port", "70000"], {}, "'70000'"), (["--port", "-1"], {}, "'-1'"),
                    (["--port", "abc"], {}, "'abc'"), (["--port", ""], {}, "''"),
                    (["--port", "8O8O"], {}, "'8O8O'"), (["--port", "\u0668"], {}, "'\u0668'"),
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

    def test_it_ends_cleanly_and_leaves_nothing_running(self):
        """Interrupted, terminated or killed, even with a client waiting: nginx ends with it,
        and its configuration folder goes with a clean end."""
        with tempfile.TemporaryDirectory() as base:
            root = make_tree(base)
            for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGKILL):
                with self.subTest(signal=signum.name):
                    server = Server(root)
                    try:
                        nginx = server.processes()
                        folder = folder_of(server)
                        self.assertTrue(nginx)
                        with socket.create_connection(("127.0.0.1", server.port)) as waiting:
                            waiting.sendall(b"GET /\r\n")
                            self.assertEqual(request(server.port, "/")[0], 200)
                            status = server.stop(signum)
                        if signum != signal.SIGKILL:
                            self.assertEqual(status, 0)
                            self.assertFalse(os.path.exists(folder))
                        deadline = time.monotonic() + 10
                        while any(map(alive, nginx)) and time.monotonic() < deadline:
                            time.sleep(0.05)
                        self.assertFalse(any(map(alive, nginx)))
                        if signum == signal.SIGKILL:
                            shutil.rmtree(folder)  # which a killed script cannot remove
                    finally:
                        server.stop()


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


if __name__ == "__main__":
    unittest.main()
