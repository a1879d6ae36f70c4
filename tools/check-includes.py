#!/usr/bin/env python3
"""Checks that includes run one way: core <- drawers <- board <- ui, colour, trace <- front ends.

A portable folder includes only from itself and the folders below it, and of the system's
headers only the C++ standard library's. A front end (win32, web, tools) includes the
portable folders and its own files, never another front end's. Prints each include that
breaks the rule, as FILE:LINE, and exits 1 if there is one.

Usage: check-includes.py [CHECKOUT]
"""
import os
import re
import sys

PORTABLE = {
    "core": {"core"},
    "drawers": {"core", "drawers"},
    "board": {"core", "drawers", "board"},
    "ui": {"core", "drawers", "board", "ui"},
    "colour": {"core", "drawers", "board", "colour"},
    "trace": {"core", "drawers", "board", "trace"},
}
EVERY_PORTABLE = set(PORTABLE)
FRONT_ENDS = {
    "win32": EVERY_PORTABLE | {"win32", "res"},
    "web": EVERY_PORTABLE | {"web"},
    "tools": EVERY_PORTABLE | {"tools"},
}

# The C++20 standard library, with the C library's headers in their C++ form.
STANDARD = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
concepts condition_variable coroutine deque exception execution expected filesystem format
forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
iterator latch limits list locale map memory memory_resource mutex new numbers numeric
optional ostream queue random ranges ratio regex scoped_allocator semaphore set
shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
string_view syncstream system_error thread tuple type_traits typeindex typeinfo
unordered_map unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def problems(checkout):
    for top in sorted(set(PORTABLE) | set(FRONT_ENDS)):
        allowed = PORTABLE.get(top) or FRONT_ENDS[top]
        for folder, dirs, files in os.walk(os.path.join(checkout, top)):
            dirs[:] = [d for d in dirs if d != "node_modules"]
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        bracket, header = match.groups()
                        where = "%s:%d: " % (os.path.relpath(path, checkout), number)
                        if bracket == "<":
                            if top in PORTABLE and header not in STANDARD:
                                yield where + "portable code includes <%s>" % header
                        elif "/" in header:
                            owner = header.split("/", 1)[0]
                            if owner not in allowed:
                                yield where + "%s/ includes %s" % (top, header)


def main():
    checkout = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                               os.path.join(os.path.dirname(__file__), ".."))
    found = list(problems(checkout))
    for problem in found:
        print(problem)
    print("include graph: %d includes against the one-way rule" % len(found))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
