#!/usr/bin/env python3
"""The page builder's reading of the words and constants it shares with the core: every
mismatch between the C++ lists and the page's script stops the build with a message that
names it, and the checkout's own files pass."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.normpath(os.path.join(HERE, "..", ".."))
found = importlib.util.spec_from_file_location("build_page",
                                               os.path.join(CHECKOUT, "web", "build_page.py"))
build_page = importlib.util.module_from_spec(found)
found.loader.exec_module(build_page)

SCENE = 'constexpr char kLabelCharacters[] = "(),-0123456789";\n'


def header(ops="X(Status, 1) X(Cells, 2)"):
    lists = {"GRIDWELL_OPS": ops, "GRIDWELL_SCENE_CODES": "X(Marker, 1)",
             "GRIDWELL_BOARD_KEYS": "X(Left, 0)", "GRIDWELL_SAVE_KINDS": "X(Svg, 0)",
             "GRIDWELL_PALETTE_KEYS": "X(Up, 0)", "GRIDWELL_MARK_KINDS": "X(Marked, 1)"}
    return "".join("#define %s(X) \\\n  %s\n" % item for item in lists.items())


SWITCH = "switch (op) { case Op.Status: break; case Op.Cells: break; }"


def failure(call):
    try:
        call()
    except SystemExit as stop:
        return str(stop)
    return None


class Vocabulary(unittest.TestCase):
    def test_a_sound_vocabulary_becomes_the_pages_frozen_copy(self):
        script = build_page.vocabulary(header(), SCENE, [("apply.js", SWITCH + " Scene.Marker")])
        self.assertIn('"Op": {"Cells": 2, "Status": 1}', script)
        self.assertIn('"LabelCharacters": "(),-0123456789"', script)
        self.assertTrue(script.startswith("const Vocabulary = Object.freeze("))

    def test_every_mismatch_stops_the_build_naming_it(self):
        cases = [
            ("an entry without its code", header("X(Status, 1) X(Cells)"), SWITCH,
             "entry X(Cells) is not X(Name, code)"),
            ("a name twice", header("X(Status, 1) X(Status, 2)"), SWITCH, "names Status twice"),
            ("a code twice", header("X(Status, 1) X(Cells, 1)"), SWITCH,
             "gives Cells the code of Status"),
            ("something between the entries", header("X(Status, 1) Y(Cells, 2)"), SWITCH,
             "holds something other than X(Name, code) entries"),
            ("a word the script uses and no list has", header(), SWITCH + " Op.Colour",
             "apply.js: Op.Colour is not in"),
            ("an operation without its case", header("X(Status, 1) X(Cells, 2) X(Steps, 3)"),
             SWITCH, "Op.Steps has no case in the operation switch"),
            ("a list missing", header().replace("GRIDWELL_SAVE_KINDS", "SAVES"), SWITCH,
             "no list GRIDWELL_SAVE_KINDS"),
        ]
        for what, text, script, message in cases:
            with self.subTest(what):
                stop = failure(lambda: build_page.vocabulary(text, SCENE, [("apply.js", script)]))
                self.assertIsNotNone(stop)
                self.assertIn(message, stop)
        stop = failure(lambda: build_page.vocabulary(header(), "", [("apply.js", SWITCH)]))
        self.assertIn("no kLabelCharacters", stop)

    def test_the_checkouts_lists_and_modules_agree(self):
        def read(*parts):
            with open(os.path.join(CHECKOUT, *parts), encoding="utf-8") as f:
                return f.read()
        modules = [(name, read("web", "page", name)) for name in build_page.SCRIPT_MODULES]
        script = build_page.vocabulary(read(*build_page.VOCABULARY.split("/")),
                                       read("board", "BoardScene.h"), modules)
        self.assertIn('"Op": {', script)


class Constants(unittest.TestCase):
    def test_constants_read_through_names_and_arithmetic(self):
        text = ("constexpr int kGridCells = 25;\n"
                "constexpr int kCellPixels = 0x14;\n"
                "constexpr int kBoardPixels = kGridCells * kCellPixels;\n"
                "constexpr unsigned kHalf = (kBoardPixels - 2u) / 2;\n")
        self.assertEqual(build_page.read_constants(text, "Grid.h", ["kBoardPixels", "kHalf"]),
                         {"kBoardPixels": 500, "kHalf": 249})

    def test_a_constant_the_page_needs_and_cannot_read_stops_the_build(self):
        cases = [
            ("a call", "constexpr int kBoardPixels = Cells() * 20;\n", "cannot read the constant"),
            ("an unknown name", "constexpr int kBoardPixels = kCells * 20;\n",
             "cannot read the constant"),
            ("a division by nought", "constexpr int kBoardPixels = 20 / 0;\n",
             "cannot read the constant"),
            ("no such constant", "constexpr int kGrid = 25;\n", "no constant kBoardPixels"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                stop = failure(lambda: build_page.read_constants(text, "Grid.h", ["kBoardPixels"]))
                self.assertIsNotNone(stop)
                self.assertIn(message, stop)
        # One it cannot read and the page does not need is left alone.
        text = "constexpr int kOther = Cells();\nconstexpr int kBoardPixels = 500;\n"
        self.assertEqual(build_page.read_constants(text, "Grid.h", ["kBoardPixels"]),
                         {"kBoardPixels": 500})


if __name__ == "__main__":
    unittest.main()
