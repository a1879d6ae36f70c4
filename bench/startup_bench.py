"""Startup of gridwell.exe under Wine, from launch to the first painted board, as a ratio
to a minimal Win32 program (minimal_dialog.exe: a one-control dialog from a template that
ends once it is painted), started the same way in the same run, prefix and display.

The board counts as painted when the grey dots of its first grid line reach the X
server's screen; the screen is read straight through Xlib, so each look takes well under
a millisecond.

Usage: startup_bench.py WINE GRIDWELL_EXE PROBE_EXE MINIMAL_DIALOG_EXE   (DISPLAY set)
Prints its times, then a "figure NAME RATIO" line for tools/run-benchmarks.sh.
"""
import ctypes
import json
import statistics
import subprocess
import sys
import time

WINE, GRIDWELL, PROBE, MINIMAL = sys.argv[1:5]
ROUNDS = 9
GRID_GREY = 0xC8C8C8
Z_PIXMAP = 2


class Screen:
    """The root window of the X display in DISPLAY, read pixel by pixel."""

    def __init__(self):
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XGetPixel.restype = ctypes.c_ulong
        x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit("startup_bench: no X display")
        self.root = x.XDefaultRootWindow(self.display)

    def column(self, left, top, height):
        """The colours 0xRRGGBB of a column of pixels, top to bottom."""
        image = self.x.XGetImage(self.display, self.root, left, top, 1, height, 0xFFFFFFFF,
                                 Z_PIXMAP)
        if not image:
            return []
        colours = [self.x.XGetPixel(image, 0, y) & 0xFFFFFF for y in range(height)]
        self.x.XDestroyImage(image)
        return colours


def quiet(*args):
    return subprocess.run(list(args), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=60)


def launch(program):
    return subprocess.Popen([WINE, program], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main_window():
    """What gridwell-probe says of the running Gridwell's main window, or None."""
    out = subprocess.run([WINE, PROBE], stdin=subprocess.DEVNULL, capture_output=True,
                         timeout=60).stdout
    return json.loads(out.decode("ascii"))["main"]


def close(program):
    """Esc ends Gridwell; a program that does not end is killed."""
    found = subprocess.run(["xdotool", "search", "--name", "^Gridwell By Tovren$"],
                           capture_output=True, text=True, timeout=30).stdout.split()
    if found:
        quiet("xdotool", "windowfocus", "--sync", found[0])
        quiet("xdotool", "key", "Escape")
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()


def board_rect():
    """The board's screen rectangle; the window opens centred, in the same place each time."""
    program = launch(GRIDWELL)
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            time.sleep(0.2)
            window = main_window()
            if window:
                return window["controls"]["1021"]["rect"]
        sys.exit("startup_bench: the main window did not appear")
    finally:
        close(program)


def gridwell_start(screen, rect):
    """Seconds from launch until the board's first grid line shows on the screen."""
    begin = time.perf_counter()
    program = launch(GRIDWELL)
    try:
        deadline = begin + 60
        while GRID_GREY not in screen.column(rect[0] + 20, rect[1] + 100, 100):
            if time.perf_counter() > deadline:
                sys.exit("startup_bench: the board was not painted")
            time.sleep(0.0005)
        return time.perf_counter() - begin
    finally:
        close(program)


def minimal_start():
    """Seconds from launch until the minimal dialog program has ended."""
    begin = time.perf_counter()
    quiet(WINE, MINIMAL)
    return time.perf_counter() - begin


def main():
    screen = Screen()
    rect = board_rect()  # also the warm-up of gridwell.exe
    minimal_start()  # and of the minimal program
    starts, minimals = [], []
    for _ in range(ROUNDS):  # interleaved, so both see the machine alike
        starts.append(gridwell_start(screen, rect))
        minimals.append(minimal_start())
    s, m = statistics.median(starts), statistics.median(minimals)
    print("startup to the first painted board: %.0f ms (median of %d); the minimal dialog "
          "program: %.0f ms; ratio %.2f" % (s * 1000, ROUNDS, m * 1000, s / m))
    print("figure startup_vs_minimal_dialog %.3f" % (s / m))


if __name__ == "__main__":
    main()
