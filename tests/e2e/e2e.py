"""End-to-end scenarios: gridwell.exe under Wine, driven with xdotool, checked through
screenshots and through gridwell-probe's reading of the window's controls.

Usage: e2e.py WINE GRIDWELL_EXE PROBE_EXE OUTPUT_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import traceback

WINE, GRIDWELL, PROBE, OUT = sys.argv[1:5]
DRAWER_COLOUR = (238, 156, 48)
FIGURE_COLOUR = (104, 20, 20)
RED = (255, 0, 0)


RUNNING = []  # the programs the scenarios started, ended after a failing scenario


class Failure(Exception):
    pass


def probe():
    # Output through a file, not a pipe: Wine's helper processes may inherit the pipe
    # and keep it open long after the probe has finished.
    with tempfile.TemporaryFile() as out:
        subprocess.run([WINE, PROBE], stdin=subprocess.DEVNULL, stdout=out,
                       stderr=subprocess.DEVNULL, timeout=60)
        out.seek(0)
        return json.loads(out.read().decode("ascii"))


def wait_for(what, condition, timeout=30):
    """Polls until condition() gives a true value and returns it."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = condition()
            if last:
                return last
        except (KeyError, TypeError, ValueError, json.JSONDecodeError):
            pass
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


def xdotool(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, timeout=30)


def screenshot(name=None):
    """The whole screen as rows of (r, g, b); saved as PNG too when named."""
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True,
                         check=True, timeout=60).stdout
    if name:
        os.makedirs(OUT, exist_ok=True)
        subprocess.run(["convert", "ppm:-", os.path.join(OUT, name + ".png")], input=ppm,
                       check=True, timeout=60)
    parts = ppm.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    data = parts[4]
    return lambda x, y: tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3])


class Gridwell:
    def __init__(self):
        # Keep the pointer off the window while it opens, and tell Wine so.
        # (Wine puts the X pointer back where it last knew it when a program starts.)
        subprocess.run([WINE, PROBE, "--pointer", "0", "0"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        xdotool("mousemove", 0, 0)
        self.process = subprocess.Popen([WINE, GRIDWELL], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        RUNNING.append(self.process)
        state = wait_for("the main window", lambda: (s := probe())["main"] and s)
        self.board = state["main"]["controls"]["1021"]["rect"]

    def state(self):
        return probe()

    def key(self, name, title="^Gridwell By Tovren$"):
        # No window manager runs in Xvfb, so give the window the X input focus first.
        window = subprocess.run(["xdotool", "search", "--name", title],
                                capture_output=True, text=True, timeout=30).stdout.split()
        if window:
            xdotool("windowfocus", "--sync", window[0])
        xdotool("key", name)

    def control_centre(self, control_id, state=None):
        r = (state or self.state())["main"]["controls"][str(control_id)]["rect"]
        return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2

    def board_xy(self, px, py):
        return self.board[0] + px, self.board[1] + py

    def move(self, px, py):
        xdotool("mousemove", *self.board_xy(px, py))

    def click_control(self, control_id, button=1):
        xdotool("mousemove", *self.control_centre(control_id))
        xdotool("click", button)

    def drag(self, start, end):
        self.move(*start)
        xdotool("mousedown", 1)
        for i in range(1, 5):
            self.move(start[0] + (end[0] - start[0]) * i // 4,
                      start[1] + (end[1] - start[1]) * i // 4)
        xdotool("mouseup", 1)

    def pixel(self, px, py, name=None):
        return screenshot(name)(*self.board_xy(px, py))

    def wait_pixel(self, px, py, colour, name):
        wait_for("pixel %d,%d to be %s" % (px, py, colour),
                 lambda: self.pixel(px, py) == colour)

    def wait_exit(self):
        try:
            return self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("the program did not exit")


def expect(condition, message):
    if not condition:
        raise Failure(message)


def texts(state):
    c = state["main"]["controls"]
    return c["1028"]["text"], c["1029"]["text"]


def scenario_line_step_by_step():
    g = Gridwell()
    s = g.state()
    c = s["main"]["controls"]
    # (The coordinates line is not checked here: Wine may report a pointer move where it
    # last saw the pointer when the window opens. The window tests check it.)
    expect(texts(s)[0] == "Ready.\n", "start-up status: %r" % (texts(s),))
    expect(not c["1024"]["enabled"] and not c["1025"]["enabled"], "step buttons disabled")
    expect(s["algorithm"]["label"] == "Line:DDA", "Line:DDA selected")
    shot = screenshot("start")
    grid = [shot(*g.board_xy(20, y)) for y in range(100, 140)]
    expect((200, 200, 200) in grid, "a dotted grid line at x = 20")
    expect(all(shot(*g.board_xy(10, y)) == (255, 255, 255) for y in range(100, 140)),
           "no grid line at x = 10")

    g.move(110, 390)
    wait_for("the coordinates line", lambda: texts(g.state())[1].startswith(
        "Current:(5,5) Start:(5,5)"))

    g.drag((60, 420), (200, 360))
    s = wait_for("Next Step enabled", lambda: (s := g.state())["main"]["controls"]["1024"]["enabled"] and s)
    expect(texts(s)[0] == "DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]", "init text")
    expect(s["parameters"] == ["[Init]:dx:7.00, dy:0.43, Length:07"], "init line %r" % s["parameters"])
    expect(g.pixel(60, 420, "picked") == RED, "the start marker's cross")
    line = screenshot()
    expect(any(line(*g.board_xy(130, y)) == FIGURE_COLOUR for y in range(385, 395)),
           "the ideal line crosses x = 130")

    g.click_control(1024)
    wait_for("the first step", lambda: len(g.state()["parameters"]) == 2)
    g.wait_pixel(63, 426, DRAWER_COLOUR, "first cell")

    g.click_control(1025)
    s = wait_for("Fast Forward", lambda: (s := g.state()) and not s["main"]["controls"]["1024"]["enabled"] and s)
    expect(texts(s)[0] == "Finished\r\n", "finished text %r" % texts(s)[0])
    expect(len(s["parameters"]) == 9 and s["parameters"][-1] == "[08]:x:10, y:06, Flag:1",
           "Parameters after Fast Forward: %r" % s["parameters"])
    expect(not s["main"]["controls"]["1025"]["enabled"], "Fast Forward disabled")
    g.wait_pixel(203, 366, DRAWER_COLOUR, "last cell")

    g.move(300, 100)
    xdotool("click", 3)
    g.wait_pixel(63, 426, (255, 255, 255), "cleared")
    expect(texts(g.state())[0] == "Finished\r\n", "a right click keeps the status text")

    g.key("Escape")
    expect(g.wait_exit() == 2, "Esc ends the program with exit code 2")


def scenario_circle_from_the_list():
    g = Gridwell()
    g.click_control(1023)
    for _ in range(3):
        g.key("Down")
    g.key("Return")
    wait_for("Circule:Mid-Point", lambda: g.state()["algorithm"]["label"] == "Circule:Mid-Point")
    g.drag((260, 240), (340, 240))
    wait_for("Fast Forward enabled", lambda: g.state()["main"]["controls"]["1025"]["enabled"])
    g.click_control(1025)
    s = wait_for("the finished circle", lambda: (s := g.state()) and texts(s)[0] == "Finished\r\n" and s)
    expect(s["parameters"] == ["[Init]:r:04, d:-3, (12,16)", "x:13, y:16, d:00", "x:14, y:16, d:05",
                               "x:15, y:15, d:06", "x:16, y:14, d:11"], "circle lines %r" % s["parameters"])
    g.wait_pixel(266, 163, DRAWER_COLOUR, "circle")

    g.click_control(1031)
    g.wait_pixel(266, 163, (255, 255, 255), "clear")

    g.click_control(57664)
    about = wait_for("the About box", lambda: g.state()["about"])
    main = g.state()["main"]["rect"]
    centre = lambda r: ((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
    expect(abs(centre(about["rect"])[0] - centre(main)[0]) <= 1 and
           abs(centre(about["rect"])[1] - centre(main)[1]) <= 1, "About is centred over the window")
    expect(not g.state()["main"]["enabled"], "the main window is blocked while About is open")
    g.key("Escape", "^About$")
    wait_for("About closed", lambda: g.state()["about"] is None)

    # Tab from "&About..." past "..." to the algorithm list, then Enter: IDOK.
    g.key("Tab")
    g.key("Tab")
    wait_for("the list focused", lambda: g.state()["focus"] == 1023)
    g.key("Return")
    expect(g.wait_exit() == 1, "Enter on the algorithm list ends the program with exit code 1")


PICKED_COLOUR = (0, 153, 0)  # palette column 5, row 2: hue 120 at value 0.6


def centre(r):
    return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


def click_at(x, y):
    xdotool("mousemove", x, y)
    xdotool("click", 1)


def colour_dialog():
    return wait_for("the colour dialog", lambda: probe()["colour"])


def rgb_fields(dialog):
    return [dialog["controls"][str(i)]["text"] for i in (1009, 1010, 1011)]


def pick_from_palette(dialog, column, row, rgb):
    """Presses a palette cell; the palette's cells start at control 1019's corner."""
    area = dialog["controls"]["1019"]["rect"]
    click_at(area[0] + 13 * column + 5, area[1] + 13 * row + 5)
    return wait_for("the fields to show %s" % (rgb,),
                    lambda: (d := probe()["colour"]) and rgb_fields(d) == rgb and d)


def close_colour_dialog(dialog, button):
    click_at(*centre(dialog["controls"][str(button)]["rect"]))
    wait_for("the colour dialog to close", lambda: probe()["colour"] is None)


def swatch_colour(g):
    return screenshot()(*centre(g.state()["main"]["controls"]["1030"]["rect"]))


def scenario_colour_from_the_palette():
    g = Gridwell()
    expect(swatch_colour(g) == DRAWER_COLOUR, "the swatch shows the drawer's colour")

    g.click_control(1000)
    d = colour_dialog()
    expect(rgb_fields(d) == ["238", "156", "48"], "opened with the drawer's colour: %r" % rgb_fields(d))
    expect(not g.state()["main"]["enabled"], "the main window is blocked while the dialog is open")
    d = pick_from_palette(d, 5, 2, ["0", "153", "0"])
    shot = screenshot("colour-picked")
    expect(shot(*centre(d["controls"]["1017"]["rect"])) == PICKED_COLOUR, "the Current swatch")
    expect(shot(*centre(d["controls"]["1018"]["rect"])) == DRAWER_COLOUR, "the Before swatch")
    close_colour_dialog(d, 1)
    wait_for("the main swatch in the new colour", lambda: swatch_colour(g) == PICKED_COLOUR)

    g.drag((60, 420), (200, 360))
    wait_for("Next Step enabled", lambda: g.state()["main"]["controls"]["1024"]["enabled"])
    g.click_control(1024)
    g.wait_pixel(60, 426, PICKED_COLOUR, "first cell in the new colour")

    # Cancel after picking another cell leaves the colour as it was.
    g.click_control(1000)
    d = colour_dialog()
    expect(rgb_fields(d) == ["0", "153", "0"], "reopened with the new colour: %r" % rgb_fields(d))
    d = pick_from_palette(d, 9, 0, ["0", "0", "255"])
    close_colour_dialog(d, 2)
    expect(swatch_colour(g) == PICKED_COLOUR, "Cancel keeps the swatch")
    g.click_control(1025)
    wait_for("Fast Forward done", lambda: not g.state()["main"]["controls"]["1025"]["enabled"])
    g.wait_pixel(200, 366, PICKED_COLOUR, "last cell in the colour chosen with OK")
    expect(g.pixel(60, 426, "colour-done") == PICKED_COLOUR, "the first cell keeps its colour")

    # Fast Forward, disabled at the end, held the focus; Clear takes it for the Esc.
    g.click_control(1031)
    g.key("Escape")
    expect(g.wait_exit() == 2, "Esc ends the program with exit code 2")


SCENARIOS = [scenario_line_step_by_step, scenario_circle_from_the_list,
             scenario_colour_from_the_palette]


def main():
    passed = failed = 0
    for scenario in SCENARIOS:
        name = scenario.__name__
        try:
            scenario()
            passed += 1
            print("ok   " + name)
        except Exception:
            failed += 1
            print("FAIL " + name)
            traceback.print_exc()
            try:
                screenshot("failed-" + name)
            except Exception:
                pass
            for process in RUNNING:
                if process.poll() is None:
                    process.kill()
    print("e2e: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
