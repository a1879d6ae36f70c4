#!/usr/bin/env python3
"""The include checker on a small tree of its own, then on the checkout itself."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.join(HERE, "..", "..")
CHECKER = os.path.join(CHECKOUT, "tools", "check-includes.py")


def check(tree):
    done = subprocess.run([sys.executable, CHECKER, tree], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()[:-1]


class IncludeGraph(unittest.TestCase):
    def test_finds_every_include_against_the_rule_and_nothing_else(self):
        files = {
            "board/Ok.h": '#include <vector>\n#include "core/Colour.h"\n#include "drawers/Algorithms.h"\n',
            "board/Up.cpp": '#include "board/Ok.h"\n#include "ui/MainWindowLogic.h"\n',
            "core/Platform.h": "#include <windows.h>\n",
            "ui/Sideways.h": '#include "colour/ColorSelModel.h"\n',
            "win32/Dialog.cpp": '#include <windows.h>\n#include "res/resource.h"\n#include "ui/Sideways.h"\n',
            "web/Page.cpp": '#include "win32/Dialog.h"\n#include "Local.h"\n',
            "tools/Tool.cpp": '  #  include "web/Page.h"\n',
        }
        with tempfile.TemporaryDirectory() as tree:
            for name, text in files.items():
                os.makedirs(os.path.join(tree, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(tree, name), "w") as f:
                    f.write(text)
            code, found = check(tree)
        self.assertEqual(code, 1)
        self.assertEqual(sorted(found), [
            "board/Up.cpp:2: board/ includes ui/MainWindowLogic.h",
            "core/Platform.h:1: portable code includes <windows.h>",
            "tools/Tool.cpp:1: tools/ includes web/Page.h",
            "ui/Sideways.h:1: ui/ includes colour/ColorSelModel.h",
            "web/Page.cpp:1: web/ includes win32/Dialog.h",
        ])

    def test_the_checkout_keeps_the_rule(self):
        code, found = check(CHECKOUT)
        self.assertEqual(found, [])
        self.assertEqual(code, 0)


if __name__ == "__main__":
    unittest.main()
