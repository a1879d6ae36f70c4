"""Startup of gridwell.exe under Wine, from launch to the first painted board, as a ratio
to starting and ending a windowless Wine program (gridwell-probe) in the same run.

Usage: startup_bench.py WINE GRIDWELL_EXE PROBE_EXE   (DISPLAY set to an X server)
"""
import json
import statistics
import subprocess
import sys
import tempfile
import time

WINE, GRIDWELL, PROBE = sys.argv[1:4]
ROUNDS = 5


def quiet(*args):
    return subprocess.run(list(args), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=60)


def launch():
    return subprocess.Popen([WINE, GRIDWELL], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window_id():
    found = subprocess.run(["xdotool", "search", "--name", "^Gridwell By Tovren$"],
                           capture_output=True, text=True, timeout=30).stdout.split()
    return found[0] if found else None


def close(program):
    quiet("xdotool", "windowfocus", "--sync", window_id())
    quiet("xdotool", "key", "Escape")
    program.wait(timeout=60)


def board_column(rect):
    """Screen pixels of the board's first grid line, x = 20, rows 100 to 199."""
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "-crop",
                          "1x100+%d+%d" % (rect[0] + 20, rect[1] + 100), "ppm:-"],
                         capture_output=True, timeout=60).stdout
    return ppm.split(maxsplit=4)[4]


def board_rect():
    with tempfile.TemporaryFile() as out:
        subprocess.run([WINE, PROBE], stdin=subprocess.DEVNULL, stdout=out,
                       stderr=subprocess.DEVNULL, timeout=60)
        out.seek(0)
        return json.loads(out.read().decode("ascii"))["main"]["controls"]["1021"]["rect"]


def startup(rect):
    begin = time.perf_counter()
    program = launch()
    while b"\xc8\xc8\xc8" not in board_column(rect):  # the grid's grey dots
        time.sleep(0.002)
    painted = time.perf_counter() - begin
    close(program)
    return painted


def plain_start():
    begin = time.perf_counter()
    quiet(WINE, PROBE)
    return time.perf_counter() - begin


def main():
    program = launch()  # the window opens centred, in the same place every time
    while not window_id():
        time.sleep(0.01)
    time.sleep(1)
    rect = board_rect()
    close(program)

    starts = [startup(rect) for _ in range(ROUNDS)]
    plains = [plain_start() for _ in range(ROUNDS)]
    s, p = statistics.median(starts), statistics.median(plains)
    print("startup to the first painted board: %.0f ms (median of %d); a windowless Wine "
          "program: %.0f ms; ratio %.2f" % (s * 1000, ROUNDS, p * 1000, s / p))


if __name__ == "__main__":
    main()
