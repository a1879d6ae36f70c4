#!/usr/bin/env python3
"""Writes beside the built page what makes it installable where it is served: its web app
manifest, its service worker and the manifest's two icons. The page works without them,
and from a file it does not ask for them. Every byte follows from the page and the
checkout, so that two builds of one commit write the same files.

Usage: offline_files.py --page build/web/index.html --source CHECKOUT
"""
import argparse
import hashlib
import html
import json
import os
import re
import shutil

ICONS = [192, 512]  # what browsers ask of an installable page: 192 and 512 pixels square
BACKGROUND = "#f0f0f0"  # the page's own, shown while it starts


def manifest(page):
    """The manifest: the page's title and description, shown on its own, with the icons."""
    def meta(pattern):
        found = re.search(pattern, page)
        if not found:
            raise SystemExit("the page has no " + pattern)
        return html.unescape(found.group(1))
    return json.dumps({
        "id": "./",
        "name": meta(r"<title>([^<]+)</title>"),
        "short_name": "Gridwell",
        "description": meta(r'<meta name="description" content="([^"]+)">'),
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [{"src": "gridwell-%d.png" % size, "sizes": "%dx%d" % (size, size),
                   "type": "image/png", "purpose": "any"} for size in ICONS],
    }, indent=2) + "\n"


def write(path, text):
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--source", required=True, help="the checkout")
    args = parser.parse_args()
    folder = os.path.dirname(os.path.abspath(args.page))
    with open(args.page, encoding="utf-8") as f:
        page = f.read()
    text = manifest(page)
    with open(os.path.join(args.source, "web", "offline", "service-worker.js"),
              encoding="utf-8") as f:
        worker = f.read()
    icons = ["gridwell-%d.png" % size for size in ICONS]
    # The worker changes with the files it keeps, so that browsers fetch them anew.
    digest = hashlib.sha256((page + text).encode("utf-8"))
    for name in icons:
        with open(os.path.join(args.source, "res", name), "rb") as f:
            digest.update(f.read())
    if worker.count("@DIGEST@") != 1:
        raise SystemExit("the service worker needs @DIGEST@ once")
    write(os.path.join(folder, "manifest.webmanifest"), text)
    write(os.path.join(folder, "service-worker.js"),
          worker.replace("@DIGEST@", digest.hexdigest()[:16]))
    for name in icons:
        shutil.copyfile(os.path.join(args.source, "res", name), os.path.join(folder, name))


if __name__ == "__main__":
    main()
