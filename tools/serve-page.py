#!/usr/bin/env python3
"""Serves the built page (build/web/) on the loopback interface with nginx until interrupted.

Writes nginx's configuration for the folder and the port into a private folder, runs nginx
in the foreground from it, prints the address once nginx answers, and removes the folder
when nginx ends. Started by root, it serves as the folder's owner, or as nobody when root
owns it. What nginx is told, and why, is in configuration() below.

Usage: serve-page.py [--root DIR] [--port PORT]
  PORT defaults to $GRIDWELL_WEB_PORT or 8800; 0 takes a free one.
"""
import argparse
import ctypes
import errno
import os
import pwd
import re
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE_TEMPLATE = os.path.join(HERE, "..", "web", "page", "index.html")
MOST_OPEN_FILES = 8192  # nginx raises its own limit to this, within the hard limit
STARTUP_SECONDS = 10


def fail(message):
    """Ends with one line for the user of ./run.sh web, who sets GRIDWELL_WEB_PORT."""
    print("serve-page.py: " + message, file=sys.stderr)
    sys.exit(2)


def page_policy():
    """The page's own Content-Security-Policy, from its template, and that any page may
    frame it (which only a header can say): course pages on any site embed it, and it holds
    nothing a framing page could trick a user into giving away or doing."""
    with open(PAGE_TEMPLATE, encoding="utf-8") as template:
        found = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">',
                          template.read())
    if not found:
        fail("no Content-Security-Policy in " + PAGE_TEMPLATE)
    return found.group(1) + "; frame-ancestors *"


# The service worker fetches the page and its manifest from here, and nothing else.
WORKER_POLICY = "default-src 'none'; connect-src 'self'"


def configuration(root, port, runtime, open_files, policy):
    """nginx's configuration: the folder's regular files, read-only, at 127.0.0.1:port."""
    # Each connection may hold its socket and the file it sends.
    connections = (open_files - 64) // 2
    hosts = " ".join('"%s:%d" 1;' % (name, port) for name in ("127.0.0.1", "localhost"))
    headers = "\n".join("        add_header %s always;" % header for header in (
        "X-Content-Type-Options nosniff", "Referrer-Policy no-referrer", "Cache-Control no-cache"))
    temporary = "\n".join("    %s_temp_path %s/%s;" % (kind, runtime, kind)
                          for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
    return f"""# Written by tools/serve-page.py for one run; removed when it ends.
daemon off;
worker_processes 1;
pid {runtime}/nginx.pid;
error_log stderr error;
worker_rlimit_nofile {open_files};
events {{
    # More connections are closed at once; idle ones give way to new ones.
    worker_connections {connections};
}}
http {{
    access_log off;
    server_tokens off;
{temporary}
    types {{
        text/html html;
        text/javascript js;
        application/manifest+json webmanifest;
        image/png png;
    }}
    default_type application/octet-stream;
    charset utf-8;

    # Every part of a path, the root's own included, is opened without following a
    # symbolic link, each relative to the folder opened before it.
    disable_symlinks on;
    sendfile on;
    gzip on;
    gzip_vary on;

    # A request's header: 1 KB, or up to 4 lines of 8 KB each (which bounds the number of
    # lines too), all of it within 10 s of connecting; then 400, 414 or 408.
    client_header_buffer_size 1k;
    large_client_header_buffers 4 8k;
    client_header_timeout 10s;
    client_max_body_size 1k;
    client_body_timeout 10s;
    send_timeout 10s;
    keepalive_timeout 10s;
    keepalive_requests 100;
    reset_timedout_connection on;

    # Only the names a browser on this machine uses for it: a page on another site
    # that rebinds its own name to 127.0.0.1 is turned away.
    map $http_host $named_here {{
        {hosts}
        default 0;
    }}

    server {{
        listen 127.0.0.1:{port} backlog=4096;
        root {root};
        if ($named_here = 0) {{
            return 421;
        }}
        add_header Content-Security-Policy "{policy}" always;
{headers}
        # A location's headers replace the server's: the worker's policy, then the rest.
        location = /service-worker.js {{
            add_header Content-Security-Policy "{WORKER_POLICY}" always;
{headers}
        }}
    }}
}}
"""


def serving_user(root):
    """Who nginx runs as: this user, or, for root, the folder's owner or nobody."""
    if os.geteuid() != 0:
        return None
    owner = os.stat(root).st_uid
    return pwd.getpwuid(owner if owner != 0 else pwd.getpwnam("nobody").pw_uid)


def become(user):
    """Drops root for user, for this process and so for nginx, before either opens a port."""
    os.setgroups([])
    os.setgid(user.pw_gid)
    os.setuid(user.pw_uid)


def free_port(port):
    """The port, checked free on 127.0.0.1 as nginx will bind it; 0 gives a free one."""
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind(("127.0.0.1", port))
        except OSError as error:
            if error.errno == errno.EADDRINUSE:
                fail("port %d is already in use; choose another with GRIDWELL_WEB_PORT" % port)
            fail("cannot listen on port %d (%s); choose another with GRIDWELL_WEB_PORT"
                 % (port, error.strerror))
        return probe.getsockname()[1]


def answers(port):
    # A plain connect: after become() the interpreter may not read its own library to load
    # what create_connection would import.
    with socket.socket() as probe:
        probe.settimeout(1)
        return probe.connect_ex(("127.0.0.1", port)) == 0


LIBC = ctypes.CDLL(None)
PR_SET_PDEATHSIG = 1


def end_with_parent():
    """In nginx's process: it gets SIGTERM when this script ends, even by SIGKILL."""
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def interrupted(signum, frame):
    raise KeyboardInterrupt


def main():
    # Interrupted or terminated, nginx stops and the script ends cleanly, even when started
    # in the background, where an interrupt would otherwise be ignored.
    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(HERE, "..", "build", "web"))
    parser.add_argument("--port", default=os.environ.get("GRIDWELL_WEB_PORT", "8800"))
    args = parser.parse_args()
    if not (args.port.isascii() and args.port.isdigit() and int(args.port) <= 65535):
        fail("the port must be a number from 0 to 65535, not %r; set GRIDWELL_WEB_PORT to one"
             % args.port)
    # The folder as it is now; nginx then follows no link on the way to it.
    root = os.path.realpath(args.root)
    if not os.path.isdir(root):
        fail("no folder " + args.root)
    nginx = shutil.which("nginx", path=os.environ.get("PATH", "") + ":/usr/sbin")
    if not nginx:
        fail("nginx is not installed; tools/install-deps.sh web installs it")
    policy = page_policy()
    user = serving_user(root)
    if user:
        become(user)
    if not os.access(os.path.join(root, "."), os.R_OK | os.X_OK):
        fail("%s cannot read %s" % (pwd.getpwuid(os.getuid()).pw_name, root))
    port = free_port(int(args.port))
    _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    open_files = MOST_OPEN_FILES if hard == resource.RLIM_INFINITY else min(hard, MOST_OPEN_FILES)

    runtime = tempfile.mkdtemp(prefix="gridwell-nginx-")
    try:
        with open(os.path.join(runtime, "nginx.conf"), "w") as conf:
            conf.write(configuration(root, port, runtime, open_files, policy))
        server = subprocess.Popen([nginx, "-p", runtime, "-c", "nginx.conf", "-e", "stderr"],
                                  stdin=subprocess.DEVNULL, preexec_fn=end_with_parent)
        try:
            deadline = time.monotonic() + STARTUP_SECONDS
            while not answers(port):
                if server.poll() is not None or time.monotonic() > deadline:
                    fail("nginx did not start on port %d (its messages are above)" % port)
                time.sleep(0.02)
            print("http://127.0.0.1:%d/" % port, flush=True)
            return server.wait()
        except KeyboardInterrupt:
            return 0
        finally:
            if server.poll() is None:
                server.terminate()  # nginx's fast shutdown
            server.wait()
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
