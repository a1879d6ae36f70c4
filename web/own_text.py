#!/usr/bin/env python3
"""Writes the page's own text into it, for Save for offline use, which must give the very
bytes of the file from file:// as from a server, where the page may fetch nothing. The
document keeps the text of each script and style element exactly as written, and the
icon's data in its link's address; the rest, the markup, it does not (it rewrites
attributes, moves spaces). So the build writes the markup into the page once more, as a
JSON string in a data block, with a hole (U+0000) where each script's and style's text
goes, the data block's own among them, and one (U+0001) for each copy of the icon.
web/page/sharing.js fills the holes from the document and has the file's text again.

Usage: own_text.py PAGE (as build_page.py wrote it; rewritten in place)
"""
import json
import os
import re
import sys

PLACEHOLDER = "@SOURCE@"
# What an HTML parser reads as a comment, or as a script or style element, whose text runs
# as written up to its end tag.
RAW_TEXT = re.compile(r"<!--.*?-->|<(script|style)\b[^>]*>(.*?)</\1\s*>", re.S | re.I)
ICON = re.compile(r'<link rel="icon" href="data:image/x-icon;base64,([A-Za-z0-9+/=]+)">')


def with_own_text(page, icon):
    """The page with its markup, holes and all, in place of the placeholder."""
    if page.count(PLACEHOLDER) != 1:
        raise SystemExit("the page template needs %s once, in a data block" % PLACEHOLDER)
    # A parser turns a carriage return into a line feed and a NUL into U+FFFD, and in a
    # script "<!--" may hide the end tag: such a text would not come back as it is.
    if "\r" in page or "\0" in page or "\1" in page:
        raise SystemExit("the page holds a carriage return or a control character")
    pieces, at = [], 0
    for match in RAW_TEXT.finditer(page):
        if match.group(1):
            if "<!--" in match.group(2):
                raise SystemExit("a %s in the page holds <!--" % match.group(1))
            pieces.append(page[at:match.start(2)])
            at = match.end(2)
    pieces.append(page[at:])
    markup = "\0".join(pieces).replace(icon, "\1")
    # No "<" in the data block, so that nothing in it can end it.
    text = json.dumps(markup).replace("<", "\\u003c")
    return page.replace(PLACEHOLDER, text)


def main(path):
    with open(path, encoding="utf-8") as f:
        page = f.read()
    icon = ICON.search(page)
    if not icon:
        raise SystemExit("%s has no icon's link" % path)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(with_own_text(page, icon.group(1)))
    os.replace(temporary, path)


if __name__ == "__main__":
    main(sys.argv[1])
