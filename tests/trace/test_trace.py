"""End-to-end tests of gridwell-trace: its JSON against the worked examples, its table,
its CSV and Markdown step tables, its SVG pictures, compare and worksheet, and its answers
to bad arguments.

Usage: test_trace.py [PREFIX...] TOOL   (PREFIX, e.g. a Wine wrapper, runs before TOOL)
"""
import collections
import concurrent.futures
import csv
import hashlib
import io
import json
import math
import os
import random
import re
import resource
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

COMMAND = []


def run(*args, cwd=None):
    """Runs the tool (in cwd, for files it writes) and gives its exit code and texts."""
    done = subprocess.run(COMMAND + list(args), capture_output=True, timeout=120, cwd=cwd)
    return done.returncode, done.stdout.decode("ascii"), done.stderr.decode("ascii", "replace")


def run_into_closed_pipe(*args, cwd=None):
    """Runs the tool with a reader that takes the first 10 bytes of its standard output and
    then closes the pipe; gives its exit code, those bytes and its standard error."""
    tool = subprocess.Popen(COMMAND + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, cwd=cwd)
    head = tool.stdout.read(10)
    tool.stdout.close()
    try:
        _, err = tool.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        tool.kill()
        tool.communicate()
        raise
    return tool.returncode, head.decode("ascii"), err.decode("ascii", "replace")


def under_wine():
    return COMMAND[-1].endswith(".exe")


def under_wasi():
    return COMMAND[-1].endswith(".wasm")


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
    pick = random.Random(25)
    for i in range(60):
        runs.append([ALGORITHMS[i % 5], "--pixels"] + [str(pick.randrange(500)) for _ in range(4)])
    return runs


ALGORITHMS = ["dda", "bresenham-line", "bresenham-circle", "midpoint-circle", "midpoint-ellipse"]
# The four the desktop program does not have, after the five in every list.
MORE_ALGORITHMS = ["wu-line", "scanline-fill", "flood-fill-4", "flood-fill-8"]

# Figures of the four, whose bytes every build must give alike: a Wu line with both ends on
# half cells and a steep one, a concave polygon from cells and from pixels, and the two
# fills of one circle, the 8-connected one leaking through its diagonal gaps.
MORE_RUNS = [["wu-line", "2.5", "3.5", "8.5", "6.5"],
             ["wu-line", "--pixels", "66", "398", "180", "90", "--colour", "#0080ff"],
             ["scanline-fill", "2", "2", "12", "2", "12", "10", "7", "5", "2", "10"],
             ["scanline-fill", "--pixels", "40", "460", "400", "300", "250", "250", "420", "60",
              "90", "120"],
             ["flood-fill-4", "12", "12", "--over", "bresenham-circle", "12", "12", "19", "13"],
             ["flood-fill-8", "12", "12", "--over", "bresenham-circle", "12", "12", "19", "13",
              "--colour", "#3080ee"]]

# Decimals that are hard to round to single precision: a tie between two floats (it goes
# to the even one), the same tie pushed up by a last digit far out, long expansions, and
# the smallest magnitude taken.
HARD_DECIMALS = [
    ["dda", "999999.03125", "0", "999999.03125000000000000000001", "1"],
    ["dda", "2.675", "1.005", "9.995", "+3.335"],
    ["bresenham-line", "3.14159265358979323846264338327950288419716939937510", ".5",
     "-0", "24.4999999999999999999999999"],
    ["midpoint-ellipse", "0." + "0" * 36 + "1", "-7.0000002384185791015625", "0.1",
     "7.00000023841857910156250001"],
]


def golden_commands():
    """Every command whose output the digest covers, in order."""
    commands = []
    for args in golden_runs():
        commands += [args + ["--json"], args]
    # The teaching formats on a share of the same picks: every hand-picked one and every
    # third of the sweep.
    runs = golden_runs()
    for args in runs[:5] + runs[5::3]:
        commands += [args + ["--csv"], args + ["--markdown"], args + ["--svg", "-"]]
    for args in runs[:5]:
        commands.append(args + ["--svg", "-", "--step", "0"])
    commands += [args + ["--json"] for args in HARD_DECIMALS]
    for first, second, points in [
            ("bresenham-circle", "midpoint-circle", ["12", "12", "16", "12"]),
            ("bresenham-circle", "midpoint-circle", ["3", "20", "9.6", "23.7"]),
            ("dda", "bresenham-line", ["0.5", "0.5", "23.4", "9.5"]),
            ("midpoint-ellipse", "midpoint-circle", ["--pixels", "120", "360", "320", "240"]),
            ("bresenham-line", "midpoint-ellipse", ["1", "1", "24", "24"])]:
        commands += [["compare", first, second] + points,
                     ["compare", first, second] + points + ["--json"]]
    for seed, algorithm in enumerate(ALGORITHMS):
        commands.append(["worksheet", algorithm, "--count", "8", "--seed", str(seed * 1000003),
                         "--answers"])
    commands.append(["worksheet", "dda", "--count", "3", "--seed", "4294967295"])
    for args in MORE_RUNS:
        commands += [args + ["--json"], args, args + ["--csv"], args + ["--svg", "-", "--step", "3"]]
    commands += [["compare", "flood-fill-4", "flood-fill-8"] + MORE_RUNS[4][1:] + ["--json"],
                 ["compare", "wu-line", "dda", "2.5", "3.5", "8.5", "6.5"]]
    return commands


GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden.sha256")


def command_name(args):
    """A golden command as a shell would write it: its arguments, quoted where they must be."""
    return " ".join(arg if re.fullmatch(r"[-\w.,=+/]+", arg) else "'" + arg + "'"
                    for arg in args)


class Golden(unittest.TestCase):
    """Each command's output has its digest, named by the command, so that a change says
    which command's bytes changed."""

    def test_outputs_match_the_recorded_digests(self):
        commands = golden_commands()
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            results = list(pool.map(lambda args: run(*args), commands))
        digests = {}
        for args, (code, out, err) in zip(commands, results):
            self.assertEqual(code, 0, (args, err))
            digests[command_name(args)] = hashlib.sha256(out.encode("ascii")).hexdigest()
        if os.environ.get("GRIDWELL_RECORD_GOLDEN"):
            with open(GOLDEN, "w") as f:
                f.writelines("%s  %s\n" % (digest, name) for name, digest in digests.items())
        with open(GOLDEN) as f:
            recorded = dict(reversed(line.rstrip("\n").split("  ", 1)) for line in f)
        self.assertEqual(sorted(recorded), sorted(digests), "the golden commands changed")
        changed = [name for name in digests if recorded[name] != digests[name]]
        self.assertEqual(changed, [], "these commands' outputs changed")


class Numbers(unittest.TestCase):
    def test_decimals_are_rounded_correctly(self):
        t = trace(*HARD_DECIMALS[0][:5])
        self.assertEqual(t["first"], [999999.0, 0])  # the tie goes to the even float
        self.assertEqual([f32(v) for v in t["second"]], [999999.0625, 1])
        t = trace(*HARD_DECIMALS[2][:5])
        self.assertEqual([f32(v) for v in t["first"]], [f32(3.14159265358979), 0.5])
        self.assertEqual(t["second"], [0, 24.5])  # the float nearest to 24.4999...
        t = trace(*HARD_DECIMALS[3][:5])
        self.assertEqual([f32(v) for v in t["first"]], [f32(1e-37), -7.0])
        self.assertEqual([f32(v) for v in t["second"]], [f32(0.1), 7.000000476837158])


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
        for option in ["--csv", "--markdown", "--svg FILE", "--step N", "compare", "worksheet",
                       "#rrggbb: red, green, blue", "0xBBGGRR: blue, green, red",
                       "symbolic link", "cannot write standard output"]:
            self.assertIn(option, out)


def octants(cx, cy, a, b):
    """The eight cells a circle step plots, in the drawers' order."""
    cells = [(cx + a, cy + b), (cx - a, cy + b), (cx + a, cy - b), (cx - a, cy - b),
             (cx + b, cy + a), (cx - b, cy + a), (cx + b, cy - a), (cx - b, cy - a)]
    return ";".join(f"{x} {y}" for x, y in cells)


def quadrants(cx, cy, a, b):
    cells = [(cx + a, cy + b), (cx - a, cy + b), (cx + a, cy - b), (cx - a, cy - b)]
    return ";".join(f"{x} {y}" for x, y in cells)


DDA_STEP = "Flag==1\nix+=idx\nY+=dy,X=ix"
BL_MINOR = "X=X+sx\n NError += 2 * dy\n"
BL_BOTH = "NError >=0\nFlag==0\nY=Y+sy\n NError -= 2 * dx\nX=X+sx\n NError += 2 * dy\n"
BC_LOW, BC_HIGH = "d<=0, d+=4*x + 6\n", "d>0, d+=4*(x-y) + 10\n"
MC_LOW, MC_HIGH = "d<=0\n", "d>0, d+=2*(x-y) + 5\n"
OCTANTS, QUADRANTS = "<Copy to eight octant>\n", "<Copy to 4 quadrant>\n"
ME_STAGE2 = ("a^2*(y-0.5)<=b^2*(x+1)\nd=b^2*(x+0.5)^2+a^2*(y-1)^2-a^2*b^2\n"
             "Enter Stage 2\n")
ME_X, ME_XY = "d<0, d+=b_2 * (2*x+3)\n", "d>=0, d+=b^2*(2*x+3)+a^2*(-2*y+2)\n"
ME_XY2, ME_Y2 = "d<0, d+=b^2*(2*x+2)+a^2*(-2*y+3)\n", "d>=0, d+=a^2*(-2*y+3)\n"

# The worked examples as step tables: arguments, row 0 (explanation, parameters), then
# each step's (cells, explanation, parameters).
WORKED = [
    (["dda", "--pixels", "66", "398", "234", "322"],
     ("DDA " + INIT.replace("\r\n", "\n"), "[Init]:dx:8.40, dy:0.45, Length:09"),
     [(f"{x} {y}", DDA_STEP, f"[{k + 1:02d}]:x:{x + 1:02d}, y:{ny:02d}, Flag:1")
      for k, (x, y, ny) in enumerate([(2, 4, 4), (3, 4, 5), (4, 5, 5), (5, 5, 6), (6, 6, 6),
                                      (7, 6, 7), (8, 7, 7), (9, 7, 8), (10, 8, 8), (11, 8, 8)])]),
    (["bresenham-line", "2", "3", "9", "6"],
     ("Bresenham " + INIT.replace("\r\n", "\n"), "[Init]:dx:07, dy:03, NError:-1"),
     [("2 3", BL_MINOR, "[01]:x:03, y:03, NError:05"), ("3 3", BL_BOTH, "[02]:x:04, y:04, NError:-3"),
      ("4 4", BL_MINOR, "[03]:x:05, y:04, NError:03"), ("5 4", BL_BOTH, "[04]:x:06, y:05, NError:-5"),
      ("6 5", BL_MINOR, "[05]:x:07, y:05, NError:01"), ("7 5", BL_BOTH, "[06]:x:08, y:06, NError:-7"),
      ("8 6", BL_MINOR, "[07]:x:09, y:06, NError:-1"), ("9 6", BL_MINOR, "[08]:x:10, y:06, NError:05")]),
    (["bresenham-circle", "12", "12", "17", "12"],
     ("Bresenham " + INIT.replace("\r\n", "\n"), "[Init]:r:05, d:-7, (12,17)"),
     [(octants(12, 12, 0, 5), BC_LOW + OCTANTS, "x:13, y:17, d:-1"),
      (octants(12, 12, 1, 5), BC_LOW + OCTANTS, "x:14, y:17, d:09"),
      (octants(12, 12, 2, 5), BC_HIGH + OCTANTS, "x:15, y:16, d:07"),
      ("15 16;9 16;15 8;9 8;16 15;8 15;16 9;8 9", BC_HIGH + OCTANTS, "x:16, y:15, d:13")]),
    (["midpoint-circle", "12", "12", "16", "12"],
     ("Mid-Point " + INIT.replace("\r\n", "\n"), "[Init]:r:04, d:-3, (12,16)"),
     [(octants(12, 12, 0, 4), MC_LOW + OCTANTS, "x:13, y:16, d:00"),
      (octants(12, 12, 1, 4), MC_LOW + OCTANTS, "x:14, y:16, d:05"),
      (octants(12, 12, 2, 4), MC_HIGH + OCTANTS, "x:15, y:15, d:06"),
      (octants(12, 12, 3, 3), MC_HIGH + OCTANTS, "x:16, y:14, d:11")]),
    (["midpoint-ellipse", "--pixels", "120", "360", "320", "240"],
     ("Mid-Point " + INIT.replace("\r\n", "\n"), "[Init]:a:5.00, b:3.00, d:-59.75"),
     [(quadrants(10, 9, 0, 3), "Enter Stage 1\n" + QUADRANTS, "x:10, y:12, d:-59.75, Stage:1"),
      (quadrants(10, 9, 1, 3), ME_X + QUADRANTS, "x:11, y:12, d:-32.75, Stage:1"),
      (quadrants(10, 9, 2, 3), ME_X + QUADRANTS, "x:12, y:12, d:12.25, Stage:1"),
      (quadrants(10, 9, 3, 2), ME_XY + QUADRANTS, "x:13, y:11, d:-24.75, Stage:1"),
      (quadrants(10, 9, 4, 2), ME_X + ME_STAGE2 + QUADRANTS, "x:14, y:11, d:-17.75, Stage:2"),
      (quadrants(10, 9, 5, 1), ME_XY2 + QUADRANTS, "x:15, y:10, d:47.25, Stage:2"),
      (quadrants(10, 9, 5, 0), ME_Y2 + QUADRANTS, "x:15, y:09, d:72.25, Stage:2"),
      ("15 8;5 8;15 10;5 10", ME_Y2 + QUADRANTS, "x:15, y:08, d:147.25, Stage:3")]),
]


def expected_rows(init, steps):
    return [["step", "cells", "explanation", "parameters"], ["0", ""] + list(init)] + \
           [[str(k + 1)] + list(row) for k, row in enumerate(steps)]


def read_csv(text):
    return list(csv.reader(io.StringIO(text, newline="")))


def markdown_cell(text):
    return (text.replace("\n", "<br>").replace("|", "\\|").replace("<", "&lt;")
            .replace(">", "&gt;").replace("&lt;br&gt;", "<br>"))


class StepTables(unittest.TestCase):
    def test_csv_of_the_worked_examples(self):
        for args, init, steps in WORKED:
            with self.subTest(args=args):
                code, out, err = run(*args, "--csv")
                self.assertEqual(code, 0, err)
                self.assertNotIn("\r", out)
                self.assertTrue(out.endswith("\n"))
                self.assertEqual(read_csv(out), expected_rows(init, steps))

    def test_csv_quotes_fields_with_commas_and_line_breaks(self):
        _, out, _ = run("bresenham-line", "2", "3", "9", "6", "--csv")
        self.assertEqual(out.splitlines()[:5], [
            "step,cells,explanation,parameters",
            '0,,"Bresenham Initialized.', 'Please Click [Next] or [Fast Forward]",'
            '"[Init]:dx:07, dy:03, NError:-1"',
            '1,2 3,"X=X+sx', ' NError += 2 * dy'])

    def test_csv_lists_cells_off_the_board(self):
        _, out, _ = run("midpoint-ellipse", "0.6", "3", "23.95", "9", "--csv")
        rows = read_csv(out)
        self.assertEqual(len(rows), 1 + 15)
        cells = [c.split(" ") for row in rows[1:] for c in row[1].split(";")]
        self.assertIn(["25", "6"], cells)

    def test_markdown_of_the_worked_examples(self):
        for args, init, steps in WORKED:
            with self.subTest(args=args):
                code, out, err = run(*args, "--markdown")
                self.assertEqual(code, 0, err)
                lines = out.split("\n")
                self.assertEqual(lines[:2], ["| step | cells | explanation | parameters |",
                                             "|---|---|---|---|"])
                self.assertEqual(lines[-1], "")
                rows = expected_rows(init, steps)[1:]
                self.assertEqual(lines[2:-1],
                                 ["| " + " | ".join(markdown_cell(f) for f in row) + " |"
                                  for row in rows])

    def test_markdown_shows_angle_brackets_as_entities(self):
        _, out, _ = run("midpoint-circle", "12", "12", "16", "12", "--markdown")
        self.assertEqual(out.splitlines()[3],
                         "| 1 | 12 16;12 16;12 8;12 8;16 12;8 12;16 12;8 12 | "
                         "d&lt;=0<br>&lt;Copy to eight octant&gt;<br> | x:13, y:16, d:00 |")


def distance_to_ellipse(cx, cy, a, b, x, y):
    """From (x, y) to the ellipse of semi-axes a, b round (cx, cy): its outline sampled, then
    narrowed in on by ternary search round each sample nearer than its neighbours."""
    def at(t):
        return math.hypot(cx + a * math.cos(t) - x, cy + b * math.sin(t) - y)
    step = 2 * math.pi / 720
    best = math.inf
    for i in range(720):
        if at(i * step) > min(at((i - 1) * step), at((i + 1) * step)):
            continue
        low, high = (i - 1) * step, (i + 1) * step
        for _ in range(60):
            m1, m2 = low + (high - low) / 3, high - (high - low) / 3
            if at(m1) < at(m2):
                high = m2
            else:
                low = m1
        best = min(best, at((low + high) / 2))
    return best


class Why(unittest.TestCase):
    """--why: each step's why and error, the same in every output, which is otherwise the
    output without it."""
    ELLIPSE = ["midpoint-ellipse", "5", "6", "15", "12"]

    def outputs(self, figure, *options):
        code, out, err = run(*figure, *options)
        self.assertEqual(code, 0, err)
        return out

    def test_every_output_gives_each_steps_why_and_error(self):
        for figure in [self.ELLIPSE, ["dda", "2.3", "4.1", "10.7", "7.9"],
                       ["bresenham-circle", "3", "3", "9", "3"]]:
            with self.subTest(figure=figure):
                raw = self.outputs(figure, "--json", "--why")
                steps = json.loads(raw)["steps"]
                whys = [s.pop("why") for s in steps]
                errors = re.findall(r'"error": (\d+\.\d{3})\}', raw)
                self.assertEqual(len(errors), len(steps))
                for s in steps:
                    del s["error"]
                plain = json.loads(self.outputs(figure, "--json"))
                self.assertEqual(steps, plain["steps"])

                rows = read_csv(self.outputs(figure, "--csv", "--why"))
                self.assertEqual(rows[0], ["step", "cells", "explanation", "parameters", "why",
                                           "error"])
                self.assertEqual(rows[1][4:], ["", ""])
                self.assertEqual([r[4:] for r in rows[2:]], [list(p) for p in zip(whys, errors)])
                self.assertEqual([r[:4] for r in rows], read_csv(self.outputs(figure, "--csv")))

                lines = self.outputs(figure, "--markdown", "--why").split("\n")
                self.assertEqual(lines[:2], ["| step | cells | explanation | parameters | why | "
                                             "error |", "|---|---|---|---|---|---|"])
                tails = [" " + markdown_cell(w) + " | " + e + " |" for w, e in zip(whys, errors)]
                self.assertTrue(lines[2].endswith("|  |  |"), lines[2])
                self.assertEqual([l[-len(t):] for l, t in zip(lines[3:], tails)], tails)
                plain_lines = self.outputs(figure, "--markdown").split("\n")
                self.assertEqual([lines[2][:-len("  |  |")]] + [l[:-len(t)] for l, t in
                                                               zip(lines[3:], tails)],
                                 plain_lines[2:3 + len(tails)])

                table = self.outputs(figure, "--why").split("\n")
                self.assertEqual([l[len("  why: "):] for l in table if l.startswith("  why: ")],
                                 whys)
                self.assertEqual([l[len("  error: "):] for l in table
                                  if l.startswith("  error: ")], errors)
                self.assertEqual([l for l in table if not l.startswith(("  why: ", "  error: "))],
                                 self.outputs(figure).split("\n"))

    def test_an_ellipses_errors_are_its_cells_distances_from_the_ideal_ellipse(self):
        t = trace(*self.ELLIPSE, "--why")
        (sx, sy), (ex, ey) = t["start"], t["end"]
        for step in t["steps"]:
            cells = [c[1:3] for c in step["calls"] if c[0] == "PlotCell"]
            largest = max(distance_to_ellipse((sx + ex) / 2, (sy + ey) / 2, abs(ex - sx) / 2,
                                              abs(ey - sy) / 2, x, y) for x, y in cells)
            self.assertAlmostEqual(step["error"], largest, delta=0.0005 + 1e-6)
        self.assertEqual([s["error"] for s in t["steps"]],
                         [0.0, 0.06, 0.243, 0.362, 0.158, 0.25, 0.0, 0.25])

    def test_a_fill_has_its_why_but_no_error(self):
        fill = ["flood-fill-4", "12", "12", "--over", "bresenham-circle", "12", "12", "15", "12"]
        steps = trace(*fill, "--why")["steps"]
        self.assertEqual([s["error"] for s in steps], [None] * len(steps))
        self.assertTrue(all(s["why"] for s in steps))
        table = self.outputs(fill, "--why")
        self.assertIn("  why: ", table)
        self.assertNotIn("  error: ", table)
        rows = read_csv(self.outputs(fill, "--csv", "--why"))
        self.assertEqual({r[5] for r in rows[1:]}, {""})

    def test_the_why_names_the_decision_with_its_numbers(self):
        t = trace("bresenham-line", "2", "3", "9", "6", "--why")
        self.assertEqual(t["steps"][6]["why"],
                         "NError -7 < 0: lit (8, 6); X = 8 + 1 = 9, Y stays 6; "
                         "NError = -7 + 2 * 3 = -1; step 7")


SVG = "{http://www.w3.org/2000/svg}"


def hex_colour(colour):
    return "#%02x%02x%02x" % (colour & 255, colour >> 8 & 255, colour >> 16 & 255)


def lit_after(t, steps):
    """The board cells lit after the first `steps` steps of a JSON trace, last colour kept."""
    lit = {}
    for step in t["steps"][:steps]:
        for call in step["calls"]:
            if call[0] == "PlotCell" and 0 <= call[1] < 25 and 0 <= call[2] < 25:
                lit[(call[1], call[2])] = call[3]
    return lit


def svg_of(*args):
    code, out, err = run(*args)
    assert code == 0, err
    return ET.fromstring(out)


def group(svg, name):
    return next(g for g in svg.iter(SVG + "g") if g.get("id") == name)


class Svg(unittest.TestCase):
    FIGURES = [["bresenham-circle", "12", "12", "17", "12"],
               ["midpoint-ellipse", "0.6", "3", "23.95", "9"],
               ["dda", "--pixels", "66", "398", "234", "322", "--colour", "0x000000"],
               ["bresenham-line", "20", "2", "23", "24", "--colour", "0xFF0080"]]

    def test_circles_are_the_lit_cells(self):
        for args in self.FIGURES:
            t = trace(*args)
            for steps in sorted({0, 1, 2, len(t["steps"])}):
                with self.subTest(args=args, steps=steps):
                    svg = svg_of(*args, "--svg", "-", "--step", str(steps))
                    circles = list(group(svg, "cells"))
                    self.assertTrue(all(c.tag == SVG + "circle" for c in circles))
                    self.assertTrue(all(c.get("stroke") == "#000000" for c in circles))
                    self.assertTrue(all(c.get("r") == "10" for c in circles))
                    drawn = [(int(c.get("cx")), int(c.get("cy")), c.get("fill")) for c in circles]
                    self.assertEqual(len(drawn), len(set(drawn)))  # a cell lit twice: one circle
                    self.assertEqual(set(drawn), {((x + 1) * 20, (24 - y) * 20, hex_colour(c))
                                                  for (x, y), c in lit_after(t, steps).items()})

    def test_mark_step_rings_the_steps_own_cells_more_heavily(self):
        for args in self.FIGURES:
            t = trace(*args)
            for steps in sorted({0, 1, 2, len(t["steps"])}):
                with self.subTest(args=args, steps=steps):
                    marked = svg_of(*args, "--svg", "-", "--step", str(steps), "--mark-step")
                    heavy = {(int(c.get("cx")), int(c.get("cy"))) for c in group(marked, "cells")
                             if c.get("stroke-width") == "2.5"}
                    plots = [] if steps == 0 else [
                        call[1:3] for call in t["steps"][steps - 1]["calls"] if call[0] == "PlotCell"]
                    own = {((x + 1) * 20, (24 - y) * 20) for x, y in plots
                           if 0 <= x < 25 and 0 <= y < 25}
                    self.assertEqual(heavy, own)
        code, _, err = run(*self.FIGURES[0], "--mark-step")
        self.assertEqual((code, err.strip()), (2, "gridwell-trace: --mark-step needs --svg (try --help)"))

    def test_the_finished_figure_by_default(self):
        args = self.FIGURES[0]
        self.assertEqual(run(*args, "--svg", "-"), run(*args, "--svg", "-", "--step", "4"))
        self.assertEqual(len(group(svg_of(*args, "--svg", "-"), "cells")), 28)
        self.assertEqual(len(group(svg_of(*args, "--svg", "-", "--step", "1"), "cells")), 4)

    def test_picture_and_grid(self):
        svg = svg_of("midpoint-ellipse", "5", "6", "15", "12", "--svg", "-")
        self.assertEqual((svg.get("width"), svg.get("height"), svg.get("viewBox")),
                         ("500", "500", "0 0 500 500"))
        lines = list(group(svg, "grid"))
        self.assertEqual(len(lines), 48)
        self.assertEqual({l.get("stroke") for l in lines}, {"#c8c8c8"})
        self.assertEqual(sorted(int(l.get("y1")) for l in lines if l.get("y1") == l.get("y2")),
                         list(range(20, 500, 20)))
        self.assertIsNotNone(group(svg, "grid").get("stroke-dasharray"))

    def test_ideal_figure_and_labelled_points(self):
        cases = [
            (["bresenham-circle", "12", "12", "17", "12"],
             [("line", {"x1": "260", "y1": "240", "x2": "260", "y2": "140"}),
              ("circle", {"cx": "260", "cy": "240", "r": "100", "fill": "none"})],
             ["R: 5 ", "(12,12) ", "(12,17) "]),
            (["midpoint-ellipse", "--pixels", "120", "360", "320", "240"],
             [("ellipse", {"cx": "220", "cy": "300", "rx": "100", "ry": "60", "fill": "none"})],
             ["(5,6) ", "(15,12) "]),
            (["dda", "--pixels", "66", "398", "234", "322"],
             [("line", {"x1": "60", "y1": "400", "x2": "240", "y2": "320"})],
             ["(2,4) ", "(11,8) "]),
        ]
        for args, outlines, labels in cases:
            with self.subTest(args=args):
                figure = group(svg_of(*args, "--svg", "-"), "figure")
                drawn = [e for e in figure if e.get("stroke") == "#681414"]
                self.assertEqual(len(drawn), len(outlines))
                for element, (tag, attributes) in zip(drawn, outlines):
                    self.assertEqual(element.tag, SVG + tag)
                    for name, value in attributes.items():
                        self.assertEqual(element.get(name), value, name)
                texts = figure.findall(SVG + "text")
                self.assertEqual([t.text for t in texts], labels)
                boxes = figure.findall(SVG + "rect")
                for box, text in zip(boxes, texts):
                    self.assertEqual(int(box.get("width")), 5 * len(text.text))
                    self.assertEqual(box.get("height"), "9")
                    self.assertEqual(text.get("textLength"), box.get("width"))
                    self.assertEqual(text.get("fill"), "#ffffff")
                self.assertEqual(boxes[-2].get("fill"), "#eb9743")  # start point
                self.assertEqual(boxes[-1].get("fill"), "#467393")  # end point
                crosses = [e for e in figure if e.get("stroke") == "#ff0000"]
                self.assertEqual(len(crosses), 2 * len(labels))

    def test_written_to_a_file(self):
        args = ["midpoint-circle", "12", "12", "16", "12"]
        _, picture, _ = run(*args, "--svg", "-", "--step", "2")
        _, csv_text, _ = run(*args, "--csv")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "board.svg")
            with open(path, "w") as f:
                f.write("an older picture, longer than nothing" * 1000)
            # A file by the name a temporary file would take first is someone else's.
            with open(path + ".1.tmp", "w") as f:
                f.write("not the tool's")
            self.assertEqual(run(*args, "--svg", "board.svg", "--step", "2", cwd=folder),
                             (0, "", ""))
            with open(path, newline="") as f:
                self.assertEqual(f.read(), picture)
            self.assertEqual(sorted(os.listdir(folder)), ["board.svg", "board.svg.1.tmp"])
            with open(path + ".1.tmp") as f:
                self.assertEqual(f.read(), "not the tool's")
            self.assertEqual(run(*args, "--csv", "--svg", "board.svg", cwd=folder),
                             (0, csv_text, ""))
            os.mkdir(os.path.join(folder, "slides"))
            self.assertEqual(run(*args, "--svg", "slides/board.svg", "--markdown", cwd=folder)[0], 0)
            self.assertTrue(os.path.exists(os.path.join(folder, "slides", "board.svg")))


    def test_colour_in_either_order(self):
        """#rrggbb is red, green, blue as in CSS; 0xBBGGRR blue, green, red."""
        for option, colour in [("--colour", "#0080ff"), ("--color", "#0080FF"),
                               ("--colour", "0xFF8000"), ("--color", "0xff8000")]:
            with self.subTest(option=option, colour=colour):
                args = ["bresenham-line", "2", "3", "9", "6", option, colour]
                self.assertEqual({c[2] for c in trace(*args)["cells"]}, {0xFF8000})
                circles = group(svg_of(*args, "--svg", "-"), "cells")
                self.assertEqual({c.get("fill") for c in circles}, {"#0080ff"})


def cells_of(t):
    return {(c[0], c[1]) for c in t["cells"]}


class Compare(unittest.TestCase):
    def test_circles_of_radius_4_differ(self):
        code, out, err = run("compare", "bresenham-circle", "midpoint-circle", "12", "12", "16",
                             "12", "--json")
        self.assertEqual(code, 0, err)
        self.assertEqual(out.count("\n"), 1)
        c = json.loads(out)
        self.assertEqual((c["first"], c["second"]), ("bresenham-circle", "midpoint-circle"))
        mirrors = lambda a, b: sorted({tuple(map(int, p.split())) for p in octants(12, 12, a, b).split(";")})
        self.assertEqual(c["only_first"], [list(p) for p in mirrors(2, 3)])
        self.assertEqual(c["only_second"], [list(p) for p in mirrors(2, 4)])
        self.assertEqual(len(c["both"]), 16)

    def test_lists_are_sorted_board_cells(self):
        cases = [("bresenham-circle", "midpoint-circle", ["12", "12", "17", "12"]),
                 ("midpoint-circle", "bresenham-circle", ["12", "12", "13", "12"]),
                 ("dda", "bresenham-line", ["--pixels", "66", "398", "234", "322"]),
                 ("midpoint-ellipse", "bresenham-circle", ["0.6", "3", "23.95", "9"])]
        for first, second, points in cases:
            with self.subTest(first=first, second=second, points=points):
                c = json.loads(run("compare", first, second, *points, "--json")[1])
                a, b = cells_of(trace(first, *points)), cells_of(trace(second, *points))
                for name, cells in [("both", a & b), ("only_first", a - b), ("only_second", b - a)]:
                    self.assertEqual(c[name], [list(p) for p in sorted(cells)], name)
        c = json.loads(run("compare", "midpoint-circle", "bresenham-circle", "12", "12", "13",
                           "12", "--json")[1])
        self.assertEqual(c["only_first"], [[11, 11], [11, 13], [13, 11], [13, 13]])
        self.assertEqual(c["only_second"], [])

    def test_table_and_board(self):
        code, out, err = run("compare", "bresenham-circle", "midpoint-circle", "12", "12", "16",
                             "12")
        self.assertEqual(code, 0, err)
        self.assertIn("\nboth                     16  (8,11) (8,12)", out)
        self.assertIn("\nonly bresenham-circle     8  (9,10) (9,14)", out)
        self.assertIn("\nonly midpoint-circle      8  (8,10) (8,14)", out)
        board = {int(line[:3]): line[3:].split() for line in out.splitlines()
                 if re.match(r"^[ \d]\d  [.#12]", line)}
        self.assertEqual(sorted(board), list(range(25)))
        self.assertEqual(board[16][10:15], ["2", "#", "#", "#", "2"])
        self.assertEqual(board[15][9:16], ["#", "1", ".", ".", ".", "1", "#"])


class MoreAlgorithms(unittest.TestCase):
    """Wu's line, the scan-line polygon fill and the two seed fills through every output of
    the tool: what the JSON carries beyond the five's, the table's board, the pictures, and
    the comparison of the two fills."""

    def test_wu_cells_are_drawn_in_the_colour_mixed_by_their_intensity(self):
        t = trace("wu-line", "2.5", "3.5", "8.5", "6.5", "--colour", "#0080ff")
        self.check_shape_of(t, "Wu")
        first = t["steps"][0]["calls"]
        # (0, 128, 255) at 0.25 over white is (191, 223, 255), at 0.75 (64, 160, 255).
        self.assertEqual(first[:2], [["PlotCell", 3, 3, 0xFFDFBF], ["PlotCell", 3, 4, 0xFFA040]])
        self.assertEqual(first[3], ["AddParameter", "[01]:x:03, y:03, I:0.25, 0.75"])
        self.assertNotIn("vertices", t)
        self.assertNotIn("board", t)

    def check_shape_of(self, t, message):
        self.assertEqual(t["init"]["calls"][1], ["SetStatusText", message + " " + INIT])
        self.assertFalse(t["steps"][-1]["result"])
        self.assertEqual(t["steps"][-1]["calls"][-1], ["SetStatusText", "Finished\r\n"])
        self.assertEqual(t["after"], {"result": False, "calls": []})

    def test_a_polygon_from_cells_or_pixels(self):
        t = trace(*MORE_RUNS[2])
        self.check_shape_of(t, "Scan-Line")
        self.assertEqual(t["vertices"], [[2, 2], [12, 2], [12, 10], [7, 5], [2, 10]])
        self.assertEqual((t["first"], t["second"]), ([2, 2], [12, 2]))
        self.assertEqual(t["init"]["calls"][2], ["AddParameter", "[Init]:edges:04, y:02 to 09"])
        self.assertEqual(len(t["steps"]), 8)
        self.assertEqual(len(t["cells"]), 4 * 10 + 8 + 6 + 4 + 2)
        pixels = trace("scanline-fill", "--pixels", "40", "460", "400", "300", "250", "250")
        self.assertEqual(pixels["vertices"], [[1, 1], [19, 9], [11.5, 11.5]])

    def test_a_fill_starts_on_the_board_its_over_figures_leave(self):
        t = trace(*MORE_RUNS[4])
        self.check_shape_of(t, "Flood Fill")
        circle = trace("bresenham-circle", "12", "12", "19", "13")
        self.assertEqual(t["board"], circle["cells"])
        self.assertEqual(t["first"], t["second"])
        self.assertEqual(t["init"]["calls"][2], ["AddParameter", "[Init]:seed:(12,12), stack:1"])
        filled = [c for s in t["steps"] for c in s["calls"] if c[0] == "PlotCell"]
        self.assertEqual(len(filled), len(t["steps"]) - 1)  # a cell a step, then the empty stack
        self.assertEqual(cells_of(t), cells_of(circle) | {(c[1], c[2]) for c in filled})
        # Several, each on the board the ones before left: a fill over a fill.
        two = trace("flood-fill-8", "0", "0", "--over", "dda", "0", "4", "4", "0",
                    "--over", "flood-fill-4", "0", "0")
        self.assertEqual(len(two["board"]), 5 + 10)
        self.assertEqual(len(two["cells"]), 15)
        # An --over figure in a colour of its own, after its points.
        red = trace("flood-fill-4", "12", "12", "--over", "bresenham-circle", "12", "12", "19",
                    "13", "#ff0000")
        self.assertEqual({c[2] for c in red["board"]}, {0x0000FF})
        self.assertEqual(red["board"], trace("flood-fill-4", "12", "12", "--over",
                                             "bresenham-circle", "12", "12", "19", "13",
                                             "0x0000FF")["board"])
        # A fill with --pixels takes its seed and its figures' points as pixels.
        self.assertEqual(trace("flood-fill-4", "--pixels", "260", "240", "--over",
                               "bresenham-circle", "260", "240", "400", "220")["board"],
                         circle["cells"])

    def test_the_table_marks_the_cells_lit_before_the_first_step(self):
        code, out, err = run(*MORE_RUNS[4])
        self.assertEqual(code, 0, err)
        self.assertTrue(out.startswith("flood-fill-4 from (12, 12) over bresenham-circle from "
                                       "(12, 12) to (19, 13)\n"), out[:100])
        self.assertIn("Board (# lit cell, + lit before the first step)", out)
        rows = {int(line[:3]): line[3:].split() for line in out.splitlines()
                if re.match(r"^[ \d]\d  [.#+]", line)}
        self.assertEqual(rows[12][12], "#")
        self.assertEqual(rows[12][19], "+")
        self.assertEqual(rows[12][20], ".")
        code, out, _ = run(*MORE_RUNS[2])
        self.assertTrue(out.startswith("scanline-fill through (2, 2), (12, 2), (12, 10), "
                                       "(7, 5), (2, 10)\n"))

    def test_pictures_show_the_board_before_and_the_figure(self):
        svg = svg_of(*MORE_RUNS[4], "--svg", "-", "--step", "0")
        self.assertEqual(len(group(svg, "cells")), len(trace(*MORE_RUNS[4])["board"]))
        texts = [t.text for t in group(svg, "figure").findall(SVG + "text")]
        self.assertEqual(texts, ["(12,12) "])
        figure = group(svg_of(*MORE_RUNS[2], "--svg", "-"), "figure")
        edges = [(l.get("x1"), l.get("y1"), l.get("x2"), l.get("y2"))
                 for l in figure.findall(SVG + "line") if l.get("stroke") == "#681414"]
        self.assertEqual(edges, [("60", "440", "260", "440"), ("260", "440", "260", "280"),
                                 ("260", "280", "160", "380"), ("160", "380", "60", "280"),
                                 ("60", "280", "60", "440")])

    def test_the_two_fills_compared_leave_the_boundary_out(self):
        c = json.loads(run("compare", "flood-fill-4", "flood-fill-8", *MORE_RUNS[4][1:],
                           "--json")[1])
        four = trace(*MORE_RUNS[4])
        inside = {(c[1], c[2]) for s in four["steps"] for c in s["calls"] if c[0] == "PlotCell"}
        self.assertEqual({tuple(p) for p in c["both"]}, inside)
        self.assertEqual(c["only_first"], [])
        self.assertEqual(len(c["both"]) + len(c["only_second"]) + len(four["board"]), 625)

    def test_each_output_form(self):
        for args in MORE_RUNS:
            with self.subTest(args=args):
                t = trace(*args)
                code, out, err = run(*args, "--csv")
                self.assertEqual(code, 0, err)
                rows = list(csv.reader(io.StringIO(out)))
                self.assertEqual(len(rows), 2 + len(t["steps"]))
                code, out, err = run(*args, "--markdown")
                self.assertEqual((code, len(out.splitlines())), (0, 3 + len(t["steps"])))

    def test_the_picture_beside_the_json_is_the_one_beside_the_table(self):
        """The JSON is written as the figure runs, its picture from a figure run afresh."""
        with tempfile.TemporaryDirectory() as folder:
            for args in MORE_RUNS:
                pictures = []
                for form in [[], ["--json"]]:
                    with self.subTest(args=args, form=form):
                        code, _, err = run(*args, *form, "--svg", "board.svg", "--step", "2",
                                           "--mark-step", cwd=folder)
                        self.assertEqual(code, 0, err)
                        with open(os.path.join(folder, "board.svg")) as f:
                            pictures.append(f.read())
                self.assertEqual(pictures[0], pictures[1], args)

    def test_too_many_steps_exit_1(self):
        for args in [["scanline-fill", "0", "0", "1", "0", "0", "200000"],
                     ["flood-fill-4", "1", "1", "--over", "dda", "0", "0", "200000", "0"]]:
            with self.subTest(args=args):
                code, out, err = run(*args, "--json")
                self.assertEqual(code, 1)
                self.assertIn("100000", err)


def exercises(sheet):
    """(heading number, points line, board lines, table lines) of each exercise."""
    found = []
    for part in sheet.split("\n## Exercise ")[1:]:
        number, _, body = part.partition("\n\n")
        points, _, rest = body.partition("\n\n")
        board, _, after = rest.partition("```\n")
        table = [line for line in after.split("\n") if line.startswith("|")]
        found.append((int(number), points, board.split("\n"), table))
    return found


POINTS = re.compile(r"^([a-z-]+) from \((\d+), (\d+)\) to \((\d+), (\d+)\)$")


class Worksheet(unittest.TestCase):
    def test_sheet_of_exercises(self):
        code, sheet, err = run("worksheet", "bresenham-line", "--count", "5", "--seed", "0")
        self.assertEqual(code, 0, err)
        found = exercises(sheet)
        self.assertEqual([f[0] for f in found], [1, 2, 3, 4, 5])
        for _, points, board, table in found:
            match = POINTS.match(points)
            self.assertIsNotNone(match, points)
            self.assertEqual(match.group(1), "bresenham-line")
            self.assertTrue(all(0 <= int(v) <= 24 for v in match.groups()[1:]))
            self.assertEqual(board[0], "```text")
            rows = [line for line in board if re.match(r"^[ \d]\d  \.", line)]
            self.assertEqual(len(rows), 25)
            self.assertTrue(all(set(row[3:]) == {" ", "."} for row in rows))
            self.assertEqual(table, [])

    def test_same_seed_same_sheet(self):
        args = ["worksheet", "midpoint-ellipse", "--count", "6", "--seed", "4294967295"]
        first = run(*args)
        self.assertEqual(first[0], 0)
        self.assertEqual(run(*args), first)
        self.assertNotEqual(run("worksheet", "midpoint-ellipse", "--count", "6", "--seed", "0"),
                            first)

    def test_answers_are_the_figures_step_tables(self):
        args = ["worksheet", "midpoint-circle", "--count", "3", "--seed", "77"]
        plain = exercises(run(*args)[1])
        answered = exercises(run(*args, "--answers")[1])
        self.assertEqual([f[:3] for f in plain], [f[:3] for f in answered])
        for _, points, _, table in answered:
            algorithm, *cells = POINTS.match(points).groups()
            _, markdown, _ = run(algorithm, *cells, "--markdown")
            self.assertEqual(table, markdown.splitlines())

    def test_every_figure_fits(self):
        """A full sheet of each algorithm: different figures, each on the board and 4 to 20
        steps long."""
        for seed, algorithm in enumerate(ALGORITHMS):
            with self.subTest(algorithm=algorithm):
                code, sheet, err = run("worksheet", algorithm, "--count", "100", "--seed",
                                       str(seed), "--answers")
                self.assertEqual(code, 0, err)
                found = exercises(sheet)
                self.assertEqual(len(found), 100)
                self.assertEqual(len({f[1] for f in found}), 100)
                for _, points, _, table in found:
                    self.assertTrue(4 <= len(table) - 3 <= 20, points)
                    for row in table[3:]:
                        for cell in row.split(" | ")[1].split(";"):
                            x, y = map(int, cell.split(" "))
                            self.assertTrue(0 <= x <= 24 and 0 <= y <= 24, points)


def snapshot(folder):
    """Each entry of folder: a link's target, "directory", "fifo" or a file's bytes."""
    found = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.islink(path):
            found[name] = "link to " + os.readlink(path)
        elif os.path.isdir(path):
            found[name] = "directory"
        elif stat.S_ISFIFO(os.stat(path).st_mode):
            found[name] = "fifo"
        else:
            with open(path, "rb") as f:
                found[name] = f.read()
    return found


def small_files():
    """In the tool's process: a file may hold 1000 bytes; a longer write is past the limit,
    which sends SIGXFSZ, whose default is to end the process without a word."""
    resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))


def folder_with_pictures(folder):
    """An older picture, and one reached through a symbolic link, both longer than a full
    disk lets through."""
    for name in ["kept.svg", "target.svg"]:
        with open(os.path.join(folder, name), "w") as f:
            f.write(name * 1000)
    os.symlink("target.svg", os.path.join(folder, "link.svg"))
    return snapshot(folder)


FIGURE = ["dda", "2.3", "4.1", "10.7", "7.9"]


class AllOrNothing(unittest.TestCase):
    def test_a_full_disk_leaves_every_file_as_it_was(self):
        if under_wine():
            self.skipTest("under Wine the size limit would also bind the Wine server the run "
                          "may start, for the rest of the tests")
        with tempfile.TemporaryDirectory() as folder:
            before = folder_with_pictures(folder)
            for name in ["new.svg", "kept.svg", "link.svg"]:
                with self.subTest(name=name):
                    done = subprocess.run(COMMAND + FIGURE + ["--csv", "--svg", name],
                                          capture_output=True, cwd=folder, timeout=120,
                                          preexec_fn=small_files)
                    self.assertEqual((done.returncode, done.stdout), (2, b""))
                    self.assertEqual(done.stderr.decode().strip().splitlines(),
                                     [f"gridwell-trace: cannot write {name}: File too large"])
                    self.assertEqual(snapshot(folder), before)

    def test_standard_output_failing_leaves_every_file_as_it_was(self):
        """A full device or a pipe closed early: the picture is not written either. Large
        step tables, so that the pipe cannot take them whole."""
        long_figure = ["dda", "0", "0", "5000", "0", "--csv"]
        with tempfile.TemporaryDirectory() as folder:
            before = folder_with_pictures(folder)
            full_output = run(*long_figure)[1]
            for name in ["new.svg", "kept.svg", "link.svg"]:
                with self.subTest(output="closed pipe", name=name):
                    code, head, err = run_into_closed_pipe(*long_figure, "--svg", name,
                                                           cwd=folder)
                    self.assertEqual((code, head), (2, full_output[:10]))
                    self.assertStandardOutputFailed(err)
                    self.assertEqual(snapshot(folder), before)
            with self.subTest(output="/dev/full"), open("/dev/full", "wb") as full:
                done = subprocess.run(COMMAND + FIGURE + ["--csv", "--svg", "kept.svg"],
                                      stdout=full, stderr=subprocess.PIPE, cwd=folder,
                                      timeout=120)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
                self.assertEqual(snapshot(folder), before)

    def test_a_pipe_closed_early_is_reported(self):
        args = ["worksheet", "dda", "--count", "100", "--seed", "1", "--answers"]
        code, head, err = run_into_closed_pipe(*args)
        self.assertEqual((code, head), (2, run(*args)[1][:10]))
        self.assertStandardOutputFailed(err)

    def assertStandardOutputFailed(self, err):
        """One line, with the reason the system gave."""
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertRegex(err, r"^gridwell-trace: cannot write standard output: \w")

    def test_only_a_regular_file_is_replaced(self):
        """A FIFO (which would block the opening), a device or a directory, or a link to
        one, is refused without being opened."""
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "slides"))
            os.symlink("slides", os.path.join(folder, "to-slides"))
            os.mkfifo(os.path.join(folder, "fifo"))
            os.symlink("fifo", os.path.join(folder, "to-fifo"))
            before = snapshot(folder)
            names = ["slides", "slides/", "to-slides", "fifo", "to-fifo"]
            if len(COMMAND) == 1:  # the other builds see no /dev
                names.append("/dev/full")
            for name in names:
                with self.subTest(name=name):
                    if "fifo" in name and under_wine():
                        self.skipTest("Wine shows Windows programs no FIFO: stat finds nothing "
                                      "there, so the tool takes it for a new file")
                    code, out, err = run(*FIGURE, "--csv", "--svg", name, cwd=folder)
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(len(err.strip().splitlines()), 1, err)
                    self.assertEqual(snapshot(folder), before)
            self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))

    def test_a_symbolic_link_is_replaced_and_what_it_names_kept(self):
        _, picture, _ = run(*FIGURE, "--svg", "-")
        with tempfile.TemporaryDirectory() as folder:
            before = folder_with_pictures(folder)
            os.symlink("missing.svg", os.path.join(folder, "dangling.svg"))
            for name in ["link.svg", "dangling.svg"]:
                with self.subTest(name=name):
                    self.assertEqual(run(*FIGURE, "--svg", name, cwd=folder), (0, "", ""))
            after = snapshot(folder)
            self.assertEqual(after, dict(before, **{"link.svg": picture.encode(),
                                                    "dangling.svg": picture.encode()}))


def on_linux_natively():
    return len(COMMAND) == 1 and sys.platform == "linux"


class Interrupted(unittest.TestCase):
    LONG_FIGURE = ["dda", "0", "0", "5000", "0", "--csv"]  # more than a pipe holds

    def test_a_signal_while_standard_output_is_blocked_leaves_every_file_as_it_was(self):
        """Interrupted, terminated, hung up or killed while its reader reads nothing: no
        FILE, no other file, and an old FILE as it was."""
        if not on_linux_natively():
            self.skipTest("on Linux, where the new file has no name until it is complete")
        with tempfile.TemporaryDirectory() as folder:
            before = folder_with_pictures(folder)
            for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGKILL):
                for name in ("new.svg", "kept.svg"):
                    with self.subTest(signal=signum.name, name=name):
                        tool = subprocess.Popen(COMMAND + self.LONG_FIGURE + ["--svg", name],
                                                stdout=subprocess.PIPE, cwd=folder)
                        # Standard output is written once the picture is in its new file.
                        self.assertEqual(len(tool.stdout.read(10)), 10)
                        tool.send_signal(signum)
                        self.assertEqual(tool.wait(60), -signum)
                        tool.stdout.close()
                        self.assertEqual(snapshot(folder), before)

    def test_stale_temporary_files_are_no_obstacle(self):
        if not on_linux_natively():
            self.skipTest("on Linux, where the new file needs no name of its own")
        with tempfile.TemporaryDirectory() as folder:
            for n in range(1, 101):
                with open(os.path.join(folder, f"new.svg.{n}.tmp"), "w") as f:
                    f.write("stale")
            before = snapshot(folder)
            self.assertEqual(run(*FIGURE, "--svg", "new.svg", cwd=folder), (0, "", ""))
            self.assertEqual(snapshot(folder), dict(before, **{
                "new.svg": run(*FIGURE, "--svg", "-")[1].encode()}))

    def test_closed_standard_output_is_an_error_and_writes_no_file(self):
        """The WebAssembly build included, whose runner is handed /dev/null for it; nor may
        the file the tool opens take its place and receive standard output."""
        if under_wine():
            self.skipTest("Wine gives a Windows program a console of its own for it")
        with tempfile.TemporaryDirectory() as folder:
            before = folder_with_pictures(folder)
            for extra in ([], ["--svg", "new.svg"], ["--svg", "kept.svg"]):
                with self.subTest(extra=extra):
                    done = subprocess.run(COMMAND + FIGURE + ["--csv"] + extra, cwd=folder,
                                          stderr=subprocess.PIPE, timeout=120,
                                          preexec_fn=lambda: os.close(1))
                    self.assertEqual(done.returncode, 2)
                    self.assertEqual(done.stderr.decode().splitlines(), [
                        "gridwell-trace: cannot write standard output: Bad file descriptor"])
                    self.assertEqual(snapshot(folder), before)


def small_memory():
    """In the tool's process: 48 MB of address space, less than a long figure's run takes."""
    resource.setrlimit(resource.RLIMIT_AS, (48 << 20, 48 << 20))


def peak_memory(args):
    """The most RAM the tool held for args, in bytes, its output thrown away."""
    # AddressSanitizer holds freed memory back for a while; without that, the resident
    # memory is the tool's own.
    options = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=0"]))
    tool = subprocess.Popen(COMMAND + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=dict(os.environ, ASAN_OPTIONS=options))
    _, _, usage = os.wait4(tool.pid, 0)
    return usage.ru_maxrss << 10


class Limits(unittest.TestCase):
    CAPPED_CIRCLE = ["bresenham-circle", "12", "12", "999999", "12"]  # 100000 steps, then cut

    def test_running_out_of_memory_is_one_line_and_exit_2(self):
        if subprocess.run(COMMAND + ["--help"], capture_output=True,
                          preexec_fn=small_memory).returncode != 0:
            self.skipTest("this build cannot start within 48 MB of address space (a "
                          "sanitizer's shadow memory, Wine, node)")
        done = subprocess.run(COMMAND + self.CAPPED_CIRCLE + ["--csv"], capture_output=True,
                              timeout=120, preexec_fn=small_memory)
        self.assertEqual((done.returncode, done.stderr), (2, b"gridwell-trace: out of memory\n"))

    def test_json_is_written_as_the_figure_runs(self):
        """46 MB of JSON in the memory a few steps take."""
        small = peak_memory(["dda", "1", "1", "2", "2", "--json"])
        large = peak_memory(self.CAPPED_CIRCLE + ["--json"])
        self.assertLess(large - small, 8 << 20, (small, large))


class BadArguments(unittest.TestCase):
    CASES = [
        ["circle", "1", "2", "3", "4"],
        ["dda", "1", "2", "3"],
        ["dda", "1", "2", "3", "4", "5"],
        ["dda", "1", "x", "3", "4"],
        ["dda", "1", "2e", "3", "4"],
        ["dda", "nan", "2", "3", "4"],
        ["dda", "1e30", "2", "3", "4"],
        ["dda", "1.2.3", "2", "3", "4"],
        ["dda", ".", "2", "3", "4"],
        ["dda", "+-1", "2", "3", "4"],
        ["dda", "0x10", "2", "3", "4"],
        ["dda", " 1", "2", "3", "4"],
        ["dda", "1000000.1", "2", "3", "4"],
        ["dda", "0." + "0" * 37 + "1", "2", "3", "4"],
        ["dda", "--pixels", "1", "2", "3", "500"],
        ["dda", "--pixels", "-1", "2", "3", "4"],
        ["dda", "--pixels", "1.5", "2", "3", "4"],
        ["dda", "1", "2", "3", "4", "--colour"],
        ["dda", "1", "2", "3", "4", "--colour", "red"],
        ["dda", "1", "2", "3", "4", "--colour", "0x1000000"],
        ["dda", "1", "2", "3", "4", "--colour", "#0080f"],
        ["dda", "1", "2", "3", "4", "--colour", "#0080ff0"],
        ["dda", "1", "2", "3", "4", "--colour", "#0080fg"],
        ["dda", "1", "2", "3", "4", "--colour", "#-080ff"],
        ["dda", "1", "2", "3", "4", "--colour", "#+080ff"],
        ["dda", "1", "2", "3", "4", "--colour", "0080ff"],
        ["dda", "1", "2", "3", "4", "--colour", "#0x80ff"],
        ["dda", "1", "2", "3", "4", "--frobnicate"],
        [],
        ["dda", "1", "2", "3", "4", "--json", "--csv"],
        ["dda", "1", "2", "3", "4", "--csv", "--markdown"],
        ["dda", "1", "2", "3", "4", "--markdown", "--json"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--csv"],
        ["dda", "1", "2", "3", "4", "--svg"],
        ["dda", "1", "2", "3", "4", "--svg", "--json"],
        ["dda", "1", "2", "3", "4", "--step", "2"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--step"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--step", "-1"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--step", "x"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--step", "4"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--step", "99999999999"],
        ["dda", "1", "2", "3", "4", "--answers"],
        ["dda", "1", "2", "3", "4", "--count", "3"],
        ["compare", "dda", "circle", "1", "2", "3", "4"],
        ["compare", "dda", "bresenham-line", "1", "2", "3"],
        ["compare", "dda", "bresenham-line", "1", "2", "3", "4", "5"],
        ["compare", "dda", "1", "2", "3", "4"],
        ["compare", "dda", "dda", "1", "2", "3", "4", "--csv"],
        ["compare", "dda", "dda", "1", "2", "3", "4", "--svg", "-"],
        ["worksheet", "dda", "--count", "0", "--seed", "1"],
        ["worksheet", "dda", "--count", "101", "--seed", "1"],
        ["worksheet", "dda", "--count", "5"],
        ["worksheet", "dda", "--seed", "5"],
        ["worksheet", "dda", "--count", "5", "--seed", "-1"],
        ["worksheet", "dda", "--count", "5", "--seed", "4294967296"],
        ["worksheet", "dda", "--count", "5", "--seed", "x"],
        ["worksheet", "dda", "--count", "--seed", "5"],
        ["worksheet", "dda", "--count", "5", "--seed", "1", "extra"],
        ["worksheet", "ellipse", "--count", "5", "--seed", "1"],
        ["worksheet", "dda", "--count", "5", "--seed", "1", "--json"],
        ["dda", "1", "2", "3", "4", "--svg", "-", "--why"],
        ["compare", "dda", "dda", "1", "2", "3", "4", "--why"],
        ["worksheet", "dda", "--count", "5", "--seed", "1", "--why"],
        ["wu-line", "1", "2", "3"],
        ["scanline-fill", "1", "2", "3", "4"],
        ["scanline-fill", "1", "2", "3", "4", "5"],
        ["scanline-fill", "1", "2", "3", "4", "5", "6", "7"],
        ["scanline-fill"] + ["1"] * 66,
        ["flood-fill-4", "1", "2", "3", "4"],
        ["flood-fill-4", "1"],
        ["flood-fill-4", "1", "2", "--over"],
        ["flood-fill-4", "1", "2", "--over", "circle", "1", "2", "3", "4"],
        ["flood-fill-4", "1", "2", "--over", "dda", "1", "2", "3"],
        ["flood-fill-4", "1", "2", "--over", "dda", "1", "2", "3", "x"],
        ["dda", "1", "2", "3", "4", "--over", "dda", "1", "2", "3", "4"],
        ["compare", "dda", "flood-fill-4", "1", "2", "3", "4"],
        ["compare", "scanline-fill", "wu-line", "1", "2", "3", "4", "5", "6"],
        ["worksheet", "flood-fill-4", "--count", "5", "--seed", "1"],
        ["worksheet", "scanline-fill", "--count", "5", "--seed", "1"],
    ]

    def test_bad_arguments_exit_2_with_one_line(self):
        for args in self.CASES:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertEqual(len(err.strip().splitlines()), 1, err)

    def test_unknown_algorithm_lists_the_names(self):
        every = ALGORITHMS + MORE_ALGORITHMS
        names = ", ".join(every[:-1]) + " or " + every[-1]
        for args in [["spline", "1", "2", "3", "4"],
                     ["compare", "dda", "spline", "1", "2", "3", "4"],
                     ["worksheet", "spline", "--count", "5", "--seed", "1"]]:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual((code, out), (2, ""))
                self.assertEqual(err.splitlines(), [f"gridwell-trace: unknown algorithm spline; "
                                                    f"choose {names} (try --help)"])

    def test_control_characters_in_arguments_are_escaped(self):
        cases = [(["spl\nine", "1", "2", "3", "4"], "unknown algorithm spl\\nine;"),
                 (["dda", "1\t", "2", "3", "4"], "cell coordinate 1\\x09 is"),
                 (["dda", "1", "2", "3", "4", "--a\x01b\x1f\x7f"], "option --a\\x01b\\x1f\\x7f (try"),
                 (["dda", "1", "2", "3", "4", "--svg", "no\r\nsuch/board.svg"],
                  "cannot write no\\x0d\\nsuch/board.svg: ")]
        for args, shown in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                code, out, err = run(*args, cwd=folder)
                self.assertEqual((code, out), (2, ""))
                self.assertEqual(len(err.strip().splitlines()), 1, err)
                self.assertIn(shown, err)

    def test_arguments_are_cut_to_80_characters_and_escaped(self):
        x = "x" * 20000
        cases = [(["dda", "1", "2", "3", "4", "--" + "x" * 78], "option --" + "x" * 78 + " (try"),
                 (["dda", "1", "2", "3", "4", "--" + "x" * 79], "option --" + "x" * 78 + "... (try"),
                 (["spline" + x, "1", "2", "3", "4"], "algorithm spline" + "x" * 74 + "...;"),
                 (["dda", "1", "2", "3", "4", "--svg", "missing/" + x],
                  "cannot write missing/" + "x" * 72 + "...: "),
                 (["dda", "1", "2", "3", "4", "--svg", "-", "--step", "99999999999"],
                  "--step 99999999999: step number too large (try")]
        if not under_wine():  # a Windows program's arguments are in its code page
            cases += [(["spl" + chr(c) + "ine", "1", "2", "3", "4"],
                       "algorithm spl\\u%04xine;" % c)
                      for c in [0x80, 0x9B, 0x9F, 0x200E, 0x200F, *range(0x202A, 0x202F),
                                *range(0x2066, 0x206A)]]
            cases += [(["\u00e9" * 81, "1", "2", "3", "4"], "algorithm " + "\u00e9" * 80 + "...;"),
                      (["dda", "1", "2", "3", "4", "--\u05d0\u202e"], "option --\u05d0\\u202e (try")]
        if len(COMMAND) == 1:  # node's arguments are text: a byte that is not UTF-8 is gone
            cases.append(([b"spl\xffine", "1", "2", "3", "4"], "algorithm spl\\xffine;"))
        for args, shown in cases:
            with self.subTest(args=[str(arg)[:40] for arg in args]):
                done = subprocess.run(COMMAND + args, capture_output=True, timeout=120)
                err = done.stderr.decode("utf-8")
                self.assertEqual((done.returncode, done.stdout), (2, b""))
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertLess(len(err), 300)
                self.assertIn(shown, err)

    def test_no_file_for_bad_arguments(self):
        with tempfile.TemporaryDirectory() as folder:
            kept = os.path.join(folder, "kept.svg")
            with open(kept, "w") as f:
                f.write("kept")
            for args in [["--step", "11"], ["--step", "-1"], ["--json", "--markdown"],
                         ["--colour", "red"], ["--frobnicate"], ["--pixels"]]:
                for name in ["new.svg", "kept.svg"]:
                    with self.subTest(args=args, name=name):
                        code, out, err = run("dda", "2.3", "4.1", "10.7", "7.9", "--svg", name,
                                             *args, cwd=folder)
                        self.assertEqual((code, out), (2, ""))
                        self.assertEqual(len(err.strip().splitlines()), 1, err)
            self.assertEqual(os.listdir(folder), ["kept.svg"])
            with open(kept) as f:
                self.assertEqual(f.read(), "kept")

    def test_a_file_that_cannot_be_written(self):
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run("dda", "2.3", "4.1", "10.7", "7.9", "--csv", "--svg",
                                 "missing/board.svg", cwd=folder)
            self.assertEqual((code, out), (2, ""))
            # What failed and why; no hint at the arguments, which were right.
            self.assertRegex(err, r"^gridwell-trace: cannot write missing/board.svg: \w[^\n]*\n$")
            self.assertNotIn("--help", err)
            self.assertEqual(os.listdir(folder), [])

    def test_a_failed_write_is_reported_and_the_partial_file_removed(self):
        if len(COMMAND) != 1 or not os.path.exists("/dev/full") or os.name != "posix":
            self.skipTest("natively on Linux only")
        with tempfile.TemporaryDirectory() as folder:
            done = subprocess.run(COMMAND + ["dda", "2.3", "4.1", "10.7", "7.9", "--csv",
                                             "--svg", "board.svg"],
                                  capture_output=True, cwd=folder, preexec_fn=small_files)
            self.assertEqual((done.returncode, done.stdout), (2, b""))
            self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
            self.assertEqual(os.listdir(folder), [])
        # A device is not the tool's to remove.
        code, out, err = run("dda", "2.3", "4.1", "10.7", "7.9", "--svg", "/dev/full")
        self.assertEqual((code, out), (2, ""))
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertTrue(os.path.exists("/dev/full"))

    def test_output_that_cannot_be_written_is_no_success(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run(COMMAND + ["dda", "2.3", "4.1", "10.7", "7.9", "--csv"],
                                  stdout=full, stderr=subprocess.PIPE, timeout=120)
        self.assertEqual(done.returncode, 2)
        self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)

    def test_too_many_steps_exit_1(self):
        code, _, err = run("dda", "0", "0", "200000", "0", "--json")
        self.assertEqual(code, 1)
        self.assertIn("100000", err)
        with tempfile.TemporaryDirectory() as folder:
            for args in [["--svg", "board.svg"], ["--svg", "-", "--step", "3"]]:
                code, out, err = run("dda", "0", "0", "200000", "0", *args, cwd=folder)
                self.assertEqual((code, out), (1, ""))
                self.assertIn("100000", err)
            self.assertEqual(os.listdir(folder), [])
        code, out, err = run("compare", "dda", "bresenham-line", "0", "0", "200000", "0")
        self.assertEqual((code, out), (1, ""))
        self.assertIn("100000", err)

    def test_failing_exit_holds_over_many_runs(self):
        """Under node's WASI a nonzero exit crashed node (SIGSEGV) now and then: just after
        some work (here output that cannot be written) or after a long run (here too many
        steps). Many runs of each, four at a time."""
        if not any(part.endswith("wasi-run.mjs") for part in COMMAND):
            self.skipTest("the exit races are node's")
        cases = [(["dda", "2.3", "4.1", "10.7", "7.9", "--csv"], "/dev/full", 2, 50),
                 (["compare", "dda", "bresenham-line", "0", "0", "200000", "0"], os.devnull,
                  1, 8)]

        def exit_code(args, output):
            with open(output, "wb") as sink:
                return subprocess.run(COMMAND + args, stdout=sink, stderr=subprocess.DEVNULL,
                                      timeout=120).returncode

        for args, output, code, runs in cases:
            with self.subTest(args=args), concurrent.futures.ThreadPoolExecutor(4) as pool:
                codes = pool.map(lambda _: exit_code(args, output), range(runs))
                self.assertEqual(collections.Counter(codes), {code: runs})


def summary(result):
    """The line test.sh counts: the tests that passed and failed, subtests counted once."""
    def tests(outcomes):
        return {getattr(test, "test_case", test).id() for test, _ in outcomes}
    failed = tests(result.failures + result.errors)
    passed = result.testsRun - len(failed) - len(tests(result.skipped) - failed)
    return f"trace: {passed} passed, {len(failed)} failed"


if __name__ == "__main__":
    COMMAND = sys.argv[1:]
    del sys.argv[1:]
    result = unittest.main(verbosity=1, exit=False).result
    print(summary(result))
    sys.exit(0 if result.wasSuccessful() else 1)
