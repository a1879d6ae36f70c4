"""End-to-end tests of gridwell-trace: its JSON against the worked examples, its table,
and its answers to bad arguments.

Usage: test_trace.py TOOL [PREFIX...]   (PREFIX, e.g. a Wine wrapper, runs before TOOL)
"""
import hashlib
import json
import os
import random
import struct
import subprocess
import sys
import unittest

COMMAND = []


def run(*args):
    done = subprocess.run(COMMAND + list(args), capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode("ascii"), done.stderr.decode("ascii", "replace")


def trace(*args):
    code, out, err = run(*args, "--json")
    assert code == 0, err
    return json.loads(out)


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


INIT = "Initialized.\r\nPlease Click [Next] or [Fast Forward]"


class WorkedExamples(unittest.TestCase):
    def check_shape(self, t, message):
        self.assertEqual(t["init"]["result"], True)
        self.assertEqual(t["init"]["calls"][0], ["ResetParameters"])
        self.assertEqual(t["init"]["calls"][1], ["SetStatusText", message + " " + INIT])
        self.assertEqual(t["init"]["calls"][2][0], "AddParameter")
        self.assertTrue(all(s["result"] for s in t["steps"][:-1]))
        self.assertFalse(t["steps"][-1]["result"])
        self.assertEqual(t["steps"][-1]["calls"][-1], ["SetStatusText", "Finished\r\n"])
        self.assertEqual(t["after"], {"result": False, "calls": []})

    def test_dda_from_board_pixels(self):
        t = trace("dda", "--pixels", "66", "398", "234", "322")
        self.assertEqual(t["algorithm"], "dda")
        self.assertEqual([f32(v) for v in t["first"]], [f32(2.3), f32(4.1)])
        self.assertEqual([f32(v) for v in t["second"]], [f32(10.7), f32(7.9)])
        self.check_shape(t, "DDA")
        self.assertEqual(t["init"]["calls"][2], ["AddParameter", "[Init]:dx:8.40, dy:0.45, Length:09"])
        self.assertEqual(t["start"][0], 2)
        self.assertAlmostEqual(t["start"][1], 3.9643, places=4)
        self.assertEqual(len(t["steps"]), 10)
        self.assertEqual(t["steps"][0]["calls"], [
            ["PlotCell", 2, 4, 0x309CEE],
            ["SetStatusText", "Flag==1\r\nix+=idx\r\nY+=dy,X=ix"],
            ["AddParameter", "[01]:x:03, y:04, Flag:1"]])
        self.assertEqual(t["cells"], [[10, 8, 0x309CEE], [11, 8, 0x309CEE], [8, 7, 0x309CEE],
                                      [9, 7, 0x309CEE], [6, 6, 0x309CEE], [7, 6, 0x309CEE],
                                      [4, 5, 0x309CEE], [5, 5, 0x309CEE], [2, 4, 0x309CEE],
                                      [3, 4, 0x309CEE]])

    def test_bresenham_line(self):
        t = trace("bresenham-line", "2", "3", "9", "6")
        self.check_shape(t, "Bresenham")
        self.assertEqual(t["init"]["calls"][2][1], "[Init]:dx:07, dy:03, NError:-1")
        self.assertEqual([s["calls"][0][1:3] for s in t["steps"]],
                         [[2, 3], [3, 3], [4, 4], [5, 4], [6, 5], [7, 5], [8, 6], [9, 6]])
        self.assertEqual(t["steps"][7]["calls"][2], ["AddParameter", "[08]:x:10, y:06, NError:05"])

    def test_bresenham_circle_with_colour(self):
        t = trace("--colour", "0x0000FF", "bresenham-circle", "12", "12", "17", "12")
        self.check_shape(t, "Bresenham")
        self.assertEqual(t["init"]["calls"][2][1], "[Init]:r:05, d:-7, (12,17)")
        self.assertEqual(t["end"], [12, 17])
        self.assertEqual(len(t["steps"]), 4)
        self.assertEqual(len(t["cells"]), 28)
        self.assertTrue(all(c[2] == 255 for c in t["cells"]))
        self.assertEqual(t["steps"][3]["calls"][8],
                         ["SetStatusText", "d>0, d+=4*(x-y) + 10\r\n<Copy to eight octant>\r\n"])

    def test_midpoint_circle(self):
        t = trace("midpoint-circle", "12", "12", "16", "12")
        self.check_shape(t, "Mid-Point")
        self.assertEqual([s["calls"][9][1] for s in t["steps"]],
                         ["x:13, y:16, d:00", "x:14, y:16, d:05", "x:15, y:15, d:06", "x:16, y:14, d:11"])

    def test_midpoint_ellipse(self):
        t = trace("midpoint-ellipse", "--pixels", "120", "360", "320", "240")
        self.check_shape(t, "Mid-Point")
        self.assertEqual(t["init"]["calls"][2][1], "[Init]:a:5.00, b:3.00, d:-59.75")
        self.assertEqual(t["end"], [15, 12])
        self.assertEqual(len(t["steps"]), 8)
        self.assertEqual(len(t["cells"]), 24)
        self.assertEqual(t["steps"][7]["calls"][5], ["AddParameter", "x:15, y:08, d:147.25, Stage:3"])

    def test_off_board_plots_are_recorded_but_not_lit(self):
        t = trace("midpoint-ellipse", "0.6", "3", "23.95", "9")
        plots = [c for s in t["steps"] for c in s["calls"] if c[0] == "PlotCell"]
        self.assertTrue(any(c[1] == 25 for c in plots))
        self.assertFalse(any(c[0] == 25 for c in t["cells"]))
        self.assertEqual(len(t["steps"]), 14)


def golden_runs():
    """Picks whose texts must come out byte for byte the same on every build: ties of
    "%.2f" (0.125), tiny negative increments ("-0.00"), half-cell radii, and a sweep of
    mouse picks over the board."""
    runs = [["dda", "0", "0", "8", "1"], ["dda", "2", "5", "12", "4.99"],
            ["dda", "0", "0", "1", "8"], ["midpoint-ellipse", "1.5", "2", "10.25", "7.5"],
            ["bresenham-circle", "--pixels", "102", "2", "32", "2"]]
    algorithms = ["dda", "bresenham-line", "bresenham-circle", "midpoint-circle",
                  "midpoint-ellipse"]
    pick = random.Random(25)
    for i in range(60):
        runs.append([algorithms[i % 5], "--pixels"] + [str(pick.randrange(500)) for _ in range(4)])
    return runs


GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden.sha256")


class Golden(unittest.TestCase):
    def test_outputs_match_the_recorded_digest(self):
        digest = hashlib.sha256()
        for args in golden_runs():
            code, out, err = run(*args, "--json")
            self.assertEqual(code, 0, err)
            digest.update(out.encode("ascii"))
            code, out, err = run(*args)
            self.assertEqual(code, 0, err)
            digest.update(out.encode("ascii"))
        if os.environ.get("GRIDWELL_RECORD_GOLDEN"):
            with open(GOLDEN, "w") as f:
                f.write(digest.hexdigest() + "\n")
        with open(GOLDEN) as f:
            self.assertEqual(digest.hexdigest(), f.read().strip())


class Table(unittest.TestCase):
    def test_table_shows_steps_and_board(self):
        code, out, _ = run("bresenham-line", "2", "3", "9", "6")
        self.assertEqual(code, 0)
        self.assertIn("[Init]:dx:07, dy:03, NError:-1", out)
        self.assertIn("[08]:x:10, y:06, NError:05", out)
        self.assertIn("Finished", out)
        rows = [line for line in out.splitlines() if line[:3].strip().isdigit() and " ." in line]
        self.assertEqual(len(rows), 25)
        self.assertTrue(rows[0].startswith("24"))
        self.assertEqual(rows[24 - 3].split()[1:][2], "#")  # cell (2, 3)
        self.assertIn("8 steps, 8 cells lit.", out)

    def test_help(self):
        code, out, _ = run("--help")
        self.assertEqual(code, 0)
        self.assertIn("Usage: gridwell-trace ALGORITHM X1 Y1 X2 Y2", out)


class BadArguments(unittest.TestCase):
    CASES = [
        ["circle", "1", "2", "3", "4"],
        ["dda", "1", "2", "3"],
        ["dda", "1", "2", "3", "4", "5"],
        ["dda", "1", "x", "3", "4"],
        ["dda", "1", "2e", "3", "4"],
        ["dda", "nan", "2", "3", "4"],
        ["dda", "1e30", "2", "3", "4"],
        ["dda", "--pixels", "1", "2", "3", "500"],
        ["dda", "--pixels", "-1", "2", "3", "4"],
        ["dda", "--pixels", "1.5", "2", "3", "4"],
        ["dda", "1", "2", "3", "4", "--colour"],
        ["dda", "1", "2", "3", "4", "--colour", "red"],
        ["dda", "1", "2", "3", "4", "--colour", "0x1000000"],
        ["dda", "1", "2", "3", "4", "--frobnicate"],
        [],
    ]

    def test_bad_arguments_exit_2_with_one_line(self):
        for args in self.CASES:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertEqual(len(err.strip().splitlines()), 1, err)

    def test_too_many_steps_exit_1(self):
        code, _, err = run("dda", "0", "0", "200000", "0", "--json")
        self.assertEqual(code, 1)
        self.assertIn("100000", err)


if __name__ == "__main__":
    COMMAND = sys.argv[1:]
    del sys.argv[1:]
    unittest.main(verbosity=1)
