#!/usr/bin/env python3
"""Writes the page, build/web/index.html: one file that holds the styles, the script and the
WebAssembly module. Its three windows are made from the program's own dialog templates
(res/gridwell.rc and res/ColorSelDlg.rc): the desktop's controls and texts, in the order of
their places, which is also the order Tab visits them. The stylesheet arranges them for the
screen; the colour dialog's picture keeps the template's pixels.

Usage: build_page.py --wasm MODULE --source CHECKOUT --out index.html
"""
import argparse
import ast
import base64
import gzip
import html
import json
import os
import re

# CSS pixels per dialog unit, for the colour dialog's picture: the base units of 8-point "MS Sans Serif" at 96 dots per inch
# are 6 x 13 pixels, a dialog unit being a quarter of the width and an eighth of the height.
UNIT_X = 1.5
UNIT_Y = 1.625

CHANNELS = "rgbhsv"

# The page's script, one file per role, joined in this order into the page: what the
# others use comes first, start-up last.
SCRIPT_MODULES = ["dom.js", "bridge.js", "board-marks.js", "board-view.js", "colour-view.js",
                  "teaching-view.js", "error-view.js", "exercise-view.js", "sharing.js",
                  "address.js", "apply.js", "inputs.js", "start.js"]
# The stylesheets, joined in this order.
STYLE_SHEETS = ["page.css", "exercise.css"]
COMBO_HEIGHT = 14  # a closed drop-down list is as tall as a button


def pixels_x(units):
    return int(units * UNIT_X + 0.5)  # rounded as MulDiv rounds


def pixels_y(units):
    return int(units * UNIT_Y + 0.5)


class Control:
    def __init__(self, caption, ident, kind, styles, x, y, width, height):
        self.caption, self.ident, self.kind, self.styles = caption, ident, kind, styles
        self.units = (x, y, width, height)

    def has(self, style):
        return style in self.styles


class Dialog:
    def __init__(self, name, width, height):
        self.name, self.units = name, (width, height)
        self.caption = ""
        self.controls = []


# The core's sizes, read from its headers: every name the page's build uses, each of which
# must be there, written as a whole number (decimal or hexadecimal) or an expression of
# whole numbers and constants read before it.
CORE = {}
CORE_CONSTANTS = {
    "core/GridCell.h": ["kGridCells"],
    "board/BoardGrid.h": ["kBoardPixels"],
    "colour/ColorSelModel.h": ["kPickerFrame", "kPaletteColumns", "kPaletteRows",
                               "kPalettePitch"],
}
CONSTANT = re.compile(r"constexpr\s+(?:int|unsigned|std::u?int32_t|std::size_t)\s+(\w+)\s*=\s*"
                      r"([^;{}]+);")


def evaluate(expression, known, where):
    """A constant's value: whole numbers, names already known, + - * / % and brackets."""
    def value(node):
        if isinstance(node, ast.Expression):
            return value(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name) and node.id in known:
            return known[node.id]
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -value(node.operand)
        if isinstance(node, ast.BinOp):
            a, b = value(node.left), value(node.right)
            ops = {ast.Add: lambda: a + b, ast.Sub: lambda: a - b, ast.Mult: lambda: a * b,
                   ast.Div: lambda: int(a / b), ast.FloorDiv: lambda: a // b,
                   ast.Mod: lambda: a % b}
            if type(node.op) in ops:
                return ops[type(node.op)]()
        raise ValueError
    text = re.sub(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]*\b", r"\1", expression.strip())
    try:
        return value(ast.parse(text, mode="eval"))
    except (SyntaxError, ValueError, ZeroDivisionError):
        raise SystemExit("%s: cannot read the constant %s" % (where, expression.strip()))


def read_constants(text, path, wanted):
    """The named constants of a C++ header; the build stops at one it cannot read."""
    known = {}
    for name, expression in CONSTANT.findall(text):
        try:
            known[name] = evaluate(expression, known, "%s: %s" % (path, name))
        except SystemExit:
            if name in wanted:
                raise
    for name in wanted:
        if name not in known:
            raise SystemExit("%s: no constant %s the page needs" % (path, name))
    return {name: known[name] for name in wanted}


def read_defines(text):
    defines = {}
    for name, value in re.findall(r"^#define\s+(\w+)\s+(.+?)\s*$", text, re.M):
        defines[name] = value
    return defines


def decode_caption(token):
    if not token.startswith(("\"", "L\"")):
        return token  # a resource name, as for an icon
    body = token[token.index("\"") + 1:-1]
    body = re.sub(r"\\x([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), body)
    return body.replace("\\n", "\n").replace("\\\"", "\"").replace("\\\\", "\\")


def style_set(expression, defines):
    """The style names of an expression such as "GRIDWELL_FRAME | NOT WS_VISIBLE"."""
    for _ in range(4):  # the scripts' own macros stand for lists of styles
        expression = re.sub(r"\b(GRIDWELL_\w+)\b", lambda m: defines.get(m.group(1), m.group(1)),
                            expression)
    styles, removed = set(), set()
    for negated, name in re.findall(r"(NOT\s+)?\b([A-Z][A-Z0-9_]*)\b", expression):
        (removed if negated else styles).add(name)
    return styles - removed


def read_dialogs(text, defines):
    dialogs = {}
    for match in re.finditer(r"^(\w+)\s+DIALOGEX\s+\d+\s*,\s*\d+\s*,\s*(\d+)\s*,\s*(\d+)(.*?)^END",
                             text, re.M | re.S):
        dialog = Dialog(match.group(1), int(match.group(2)), int(match.group(3)))
        body = match.group(4)
        caption = re.search(r"^CAPTION\s+(\"[^\"]*\")", body, re.M)
        dialog.caption = decode_caption(caption.group(1)) if caption else ""
        for line in re.findall(r"^\s*CONTROL\s+(.+)$", body, re.M):
            control = re.match(r"(L?\"(?:[^\"\\]|\\.)*\"|\w+)\s*,\s*(\w+)\s*,\s*\"([^\"]*)\"\s*,\s*(.+)",
                               line)
            caption, ident, kind, rest = control.groups()
            fields = [f.strip() for f in rest.split(",")]
            x, y, width, height = (int(f) for f in fields[-4:])
            dialog.controls.append(Control(decode_caption(caption), ident, kind,
                                           style_set(",".join(fields[:-4]), defines),
                                           x, y, width, height))
        dialogs[dialog.name] = dialog
    return dialogs


def leb128(data, at):
    """An unsigned LEB128 number at data[at:] and where it ends."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def module_imports(module):
    """How many imports a WebAssembly module has: the page instantiates it with none."""
    if module[:4] != b"\0asm":
        raise SystemExit("not a WebAssembly module")
    at = 8
    while at < len(module):
        section = module[at]
        size, at = leb128(module, at + 1)
        if section == 2:  # the import section: its count comes first
            return leb128(module, at)[0]
        at += size
    return 0


def module_exports(module):
    """The names a WebAssembly module exports."""
    at, names = 8, []
    while at < len(module):
        section = module[at]
        size, at = leb128(module, at + 1)
        end = at + size
        if section == 7:  # the export section: count, then name, kind, index per export
            count, at = leb128(module, at)
            for _ in range(count):
                length, at = leb128(module, at)
                names.append(module[at:at + length].decode("utf-8"))
                at = leb128(module, at + length + 1)[1]
        at = end
    return names


def check_calls(script, exports):
    """The script calls only what the module exports, and the module exports nothing the
    script does not call: a name that is wrong on either side stops the build."""
    called = set(re.findall(r"\b(gw_\w+)", script))
    exported = {name for name in exports if name.startswith("gw_")}
    if called - exported:
        raise SystemExit("the page calls what the module does not export: "
                         + ", ".join(sorted(called - exported)))
    if exported - called:
        raise SystemExit("the module exports what the page never calls: "
                         + ", ".join(sorted(exported - called)))


# The page's words, as web/session/Vocabulary.h lists them: the script's name for each list
# and the list's macro.
VOCABULARY = "web/session/Vocabulary.h"
WORD_LISTS = {"Op": "GRIDWELL_OPS", "Scene": "GRIDWELL_SCENE_CODES",
              "BoardKey": "GRIDWELL_BOARD_KEYS", "SaveKind": "GRIDWELL_SAVE_KINDS",
              "PaletteKey": "GRIDWELL_PALETTE_KEYS", "MarkKind": "GRIDWELL_MARK_KINDS"}


def read_word_list(text, macro):
    """The entries X(Name, code) of a list macro; any other entry stops the build."""
    match = re.search(r"^#define %s\(X\)((?:.*\\\n)*.*)$" % macro, text, re.M)
    if not match:
        raise SystemExit("%s: no list %s" % (VOCABULARY, macro))
    body = re.sub(r"/\*.*?\*/", " ", match.group(1).replace("\\\n", " "), flags=re.S)
    words, codes = {}, {}
    for entry in re.findall(r"X\(([^)]*)\)", body):
        parts = [part.strip() for part in entry.split(",")]
        if len(parts) != 2 or not re.fullmatch(r"[A-Za-z]\w*", parts[0]) \
                or not re.fullmatch(r"\d+", parts[1]):
            raise SystemExit("%s: %s entry X(%s) is not X(Name, code)" % (VOCABULARY, macro, entry))
        name, code = parts[0], int(parts[1])
        if name in words:
            raise SystemExit("%s: %s names %s twice" % (VOCABULARY, macro, name))
        if code in codes:
            raise SystemExit("%s: %s gives %s the code of %s" % (VOCABULARY, macro, name,
                                                                codes[code]))
        words[name], codes[code] = code, name
    if re.sub(r"X\([^)]*\)", "", body).strip():
        raise SystemExit("%s: %s holds something other than X(Name, code) entries"
                         % (VOCABULARY, macro))
    return words


def vocabulary(header, board_scene, modules):
    """The page's copy of the words it shares with the module, as a script. Every word a
    module uses must be in its list, and every operation needs its case in the operation
    switch."""
    words = {name: read_word_list(header, macro) for name, macro in WORD_LISTS.items()}
    for path, script in modules:
        for kind, word in re.findall(r"\b(%s)\.(\w+)" % "|".join(WORD_LISTS), script):
            if word not in words[kind]:
                raise SystemExit("%s: %s.%s is not in %s" % (path, kind, word, VOCABULARY))
    cases = set()
    for path, script in modules:
        cases |= set(re.findall(r"\bcase Op\.(\w+):", script))
    for op in words["Op"]:
        if op not in cases:
            raise SystemExit("%s: Op.%s has no case in the operation switch" % (VOCABULARY, op))
    characters = re.search(r'constexpr char kLabelCharacters\[\] = "([^"\\]*)";', board_scene)
    if not characters:
        raise SystemExit("board/BoardScene.h: no kLabelCharacters the page needs")
    words["LabelCharacters"] = characters.group(1)
    return "const Vocabulary = Object.freeze(%s);" % json.dumps(words, sort_keys=True)


def attributes(**values):
    out = []
    for name, value in values.items():
        name = name.rstrip("_").replace("_", "-")
        if value is True:
            out.append(name)
        elif value is not None and value is not False:
            out.append('%s="%s"' % (name, html.escape(str(value))))
    return " ".join(out)


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")


def button_text(caption):
    """A caption with its mnemonic ("&About...") shown underlined, and the mnemonic."""
    if "&" not in caption:
        return html.escape(caption), None
    before, after = caption.split("&", 1)
    return (html.escape(before) + "<u>" + html.escape(after[0]) + "</u>" + html.escape(after[1:]),
            after[0].lower())


def button(ident, caption, control=None, classes=""):
    text, key = button_text(caption)
    disabled = control is not None and control.has("WS_DISABLED")
    if control is not None and control.has("BS_DEFPUSHBUTTON"):
        classes += " default"
    return "<button %s>%s</button>" % (
        attributes(type="button", id=ident, class_=classes.strip() or None, accesskey=key,
                   disabled=disabled), text)


def label(control, target=None, classes="label"):
    tag = "label" if target else "span"
    return "<%s %s>%s</%s>" % (tag, attributes(class_=classes, for_=target),
                               html.escape(control.caption), tag)


def rows(controls, height=lambda c: c.units[3]):
    """Controls in rows, top to bottom: a row is a control and those whose middles lie
    within its height, left to right. This is the order in which the page lays them out and Tab visits them."""
    ordered = sorted(controls, key=lambda c: (c.units[1], c.units[0]))
    result = []
    for c in ordered:
        middle = c.units[1] + height(c) / 2
        first = result[-1][0] if result else None
        if first and first.units[1] <= middle < first.units[1] + height(first):
            result[-1].append(c)
        else:
            result.append([c])
    return [sorted(row, key=lambda c: c.units[0]) for row in result]


class Places:
    """Rules that put elements at the pixels of their template, relative to a container:
    the colour dialog's picture and its Predefined group keep the dialog's own geometry,
    for the module is told where their parts are in those pixels."""

    def __init__(self):
        self.rules = []

    def add(self, selector, left, top, width, height):
        self.rules.append("%s { left: %dpx; top: %dpx; width: %dpx; height: %dpx; }"
                          % (selector, left, top, width, height))

    def size(self, selector, width, height):
        self.rules.append("%s { width: %dpx; height: %dpx; }" % (selector, width, height))

    def css(self):
        return "\n".join(self.rules)


def main_window(dialog):
    """Dialog 129 as the page's window area: the row above the board (its part over the
    board, then its part over the column), the board, then the column: the step buttons
    with the progress through the figure, the explanation, then the template's other
    controls in the order of their places. The stylesheet arranges them for the screen:
    the column beside the board on a screen wider than tall, under it otherwise."""
    ids = {"ID_APP_ABOUT": "about", "IDC_COLOUR_BUTTON": "colour", "IDC_NEXT_STEP": "next-step",
           "IDC_FAST_FORWARD": "fast-forward", "IDC_CLEAR": "clear"}
    label_for = {"Drawing Algorithm:": "algorithm", "Current Status:": "status",
                 "Parameters:": "parameters"}
    board = next(c for c in dialog.controls if c.ident == "IDC_BOARD")
    board_left, board_top, board_width, _ = board.units
    board_right = board_left + board_width

    def html_of(c):
        if c.ident == "IDC_NEXT_STEP":
            return (button("previous-step", "Previous Step", control=c) + "\n"
                    + button(ids[c.ident], c.caption, control=c))
        if c.ident == "IDC_COLOUR_BUTTON":
            return button(ids[c.ident], c.caption, control=c).replace(
                "<button ", '<button aria-label="Choose the drawing colour" ', 1)
        if c.ident in ids:
            return button(ids[c.ident], c.caption, control=c)
        if c.ident == "IDC_COLOUR_SWATCH":
            # Its colour is its content: named with it, as the script sets.
            return '<div %s></div>' % attributes(id="swatch", class_="frame", role="img",
                                                  aria_label="Drawing colour")
        if c.ident == "IDC_ALGORITHM":
            return '<select %s></select>' % attributes(id="algorithm")
        if c.ident == "IDC_PARAMETERS":
            # A long figure's list leaves out its first lines, and says so above them.
            return ('<p %s></p>\n' % attributes(id="parameters-left-out", class_="notice")
                    + '<select %s></select>' % attributes(id="parameters", size=2, class_="list",
                                                       aria_describedby="parameters-left-out"))
        if c.ident == "IDC_STATUS":
            # Not a live region: each step is said through #announce, with its numbers.
            # Beside the explanation, what the step did with its numbers.
            return ('<output %s></output>\n' % attributes(
                id="status", aria_live="off", tabindex=0, class_="text")
                + '<p %s></p>' % attributes(id="why", class_="text why"))
        if c.ident == "IDC_COORDINATES":
            return '<output %s></output>' % attributes(
                id="coordinates", aria_live="off", tabindex=0, class_="text line")
        if c.kind == "Static":
            return label(c, label_for.get(c.caption))
        raise SystemExit("no place in the page for control %s" % c.ident)

    above = [c for c in dialog.controls if c.units[1] + c.units[3] <= board_top]
    beside = [c for c in dialog.controls if c.units[0] >= board_right and c not in above]
    placed = set(map(id, above + beside + [board]))
    for c in dialog.controls:
        if id(c) not in placed:
            raise SystemExit("no place in the page for control %s" % c.ident)
    over_board = sorted((c for c in above if c.units[0] < board_right), key=lambda c: c.units[0])
    over_column = sorted((c for c in above if c.units[0] >= board_right), key=lambda c: c.units[0])
    # The coordinates line stays over the board; its step buttons lead the column.
    line = [c for c in over_board if c.kind != "Button"]
    steps = [c for c in over_board if c.kind == "Button"]
    combo_height = lambda c: COMBO_HEIGHT if c.ident == "IDC_ALGORITHM" else c.units[3]
    explanation, others = [], []
    for row in rows(beside, combo_height):
        inner = "\n".join(map(html_of, row))
        html_row = inner if len(row) == 1 else '<div class="row">%s</div>' % inner
        told = any(c.ident == "IDC_STATUS" or c.caption == "Current Status:" for c in row)
        (explanation if told else others).append(html_row)
    side, cells = CORE["kBoardPixels"], CORE["kGridCells"]
    # A guess's score goes right under them, near the board where the student looks.
    step_group = ('<div class="steps" role="group" aria-label="Steps">%s\n%s</div>\n'
                  '<div class="progress"><span %s>%s</span><input %s></div>\n<p %s></p>'
                  % ("\n".join(map(html_of, steps)),
                     '<button type="button" id="play" disabled>Play</button>',
                     attributes(id="step-count"), "",
                     attributes(type="range", id="scrubber", min=0, max=0, step=1, value=0,
                                disabled=True, aria_label="Step"),
                     attributes(id="score", class_="score")))
    column = [step_group] + explanation + others
    inner = [
        '<div class="bar over-board">%s</div>' % "\n".join(map(html_of, line)),
        # Clear, then the presentation's switch, then About.
        '<div class="bar over-column">%s</div>' % "\n".join(
            [html_of(over_column[0]),
             '<button type="button" id="present" aria-pressed="false">Present</button>']
            + [html_of(c) for c in over_column[1:]]),
        # The board's backing store follows its size on the screen; these are its pixels
        # until the script has measured it.
        '<div class="board-area"><canvas %s></canvas>\n<p %s></p></div>' % (
            attributes(id="board", width=side, height=side, tabindex=0, role="application",
                       aria_label="Board of %d by %d cells" % (cells, cells),
                       aria_describedby="board-cells"),
            attributes(id="board-cells", class_="visually-hidden")),
        '<div class="column">%s</div>' % "\n".join(column),
    ]
    return ('<div class="caption"><h1 class="title">%s</h1></div>\n'
            '<div class="client" id="window-area">\n%s\n</div>\n'
            '<p %s></p>'
            % (html.escape(dialog.caption), "\n".join(inner),
               attributes(id="announce", class_="visually-hidden", aria_live="polite")))


def dialog_frame(dialog, ident, inner, buttons, classes, scrolls_by_keys=False):
    """A dialog's title bar with its close box, its client area, which scrolls when the
    screen is smaller than the dialog, and its row of buttons, which stays in view. A
    client with nothing to focus in it is a stop of its own, so that its keys scroll it."""
    tag = "section" if scrolls_by_keys else "div"
    body = attributes(class_="dialog-body", tabindex=0 if scrolls_by_keys else None,
                      aria_labelledby=ident + "-title" if scrolls_by_keys else None)
    return ('<div class="caption"><h2 class="title" id="%s-title">%s</h2>'
            '<button %s>&#x2715;</button></div>\n'
            '<%s %s><div class="client %s">\n%s\n</div></%s>\n'
            '<div class="buttons">%s</div>'
            % (ident, html.escape(dialog.caption),
               attributes(type="button", id=ident + "-close", class_="close",
                          aria_label="Close", tabindex=-1),
               tag, body, classes, "\n".join(inner), tag, "\n".join(buttons)))


def about_box(dialog, icon):
    texts, buttons = [], []
    for c in sorted(dialog.controls, key=lambda c: (c.units[1], c.units[0])):
        if c.ident == "IDOK":
            buttons.append(button("about-ok", c.caption, control=c))
        elif c.has("SS_ICON"):
            texts.insert(0, '<img %s>' % attributes(
                src="data:image/x-icon;base64," + icon, alt="", width=32, height=32,
                class_="icon"))
        elif c.kind == "Static":
            texts.append('<p %s>%s</p>' % (
                attributes(class_="label credit" if "\n" in c.caption else "label"),
                html.escape(c.caption)))
        else:
            raise SystemExit("no place in the About box for control %s" % c.ident)
    # Below the credit text the page's script lists its keys.
    texts.append('<dl class="keys" id="about-keys"></dl>')
    return dialog_frame(dialog, "about", texts, buttons, "about-client", scrolls_by_keys=True)


def colour_dialog(dialog, places):
    """Dialog 201: the picture (the square, the hue marker's strip and the hue bar) at the
    template's pixels, then its groups with the controls inside them. The Predefined group
    keeps the template's pixels too; the Info group's rows are laid out by the
    stylesheet."""
    slider_of = {"IDC_SLIDER_" + letter.upper(): letter for letter in CHANNELS}
    field_of = {"IDC_FIELD_" + letter.upper(): letter for letter in CHANNELS}
    frame = CORE["kPickerFrame"]  # the square's side and the bar's height, frame included
    by_ident = {c.ident: c for c in dialog.controls}
    groups = [c for c in dialog.controls if c.has("BS_GROUPBOX")]
    buttons = [button("ok" if c.ident == "IDOK" else "cancel", c.caption, control=c)
               for c in sorted(dialog.controls, key=lambda c: c.units[0])
               if c.ident in ("IDOK", "IDCANCEL")]

    # The picture: the square's frame and canvas, the strip between square and bar in
    # which the hue marker moves, the bar's frame and canvas.
    square, bar = by_ident["IDC_SV_SQUARE"], by_ident["IDC_HUE_BAR"]
    square_left, square_top = pixels_x(square.units[0]), pixels_y(square.units[1])
    bar_left, bar_top = pixels_x(bar.units[0]), pixels_y(bar.units[1])
    bar_width = pixels_x(bar.units[2])
    strip_left = square_left + frame
    strip_top = bar_top + 1 - 4
    strip_width = bar_left + 1 - 2 - strip_left
    strip_height = bar_top + frame - 1 + 5 - strip_top
    origin_x, origin_y = square_left, min(square_top, strip_top)
    picture_right, picture_bottom = bar_left + bar_width, max(square_top + frame,
                                                              strip_top + strip_height)

    def at(selector, left, top, width, height, origin=(origin_x, origin_y)):
        places.add(selector, left - origin[0], top - origin[1], width, height)

    places.size(".picture-area", picture_right - origin_x, picture_bottom - origin_y)
    at(".square-frame", square_left, square_top, frame, frame)
    at("#square", square_left + 1, square_top + 1, frame - 2, frame - 2)
    # The hue's control is where a press sets the hue: the bar and the strip beside it.
    zone = (strip_left, strip_top)
    at("#hue", strip_left, strip_top, picture_right - strip_left, strip_height)
    at("#hue-marker", strip_left, strip_top, strip_width, strip_height, zone)
    at(".hue-bar-frame", bar_left, bar_top, bar_width, frame, zone)
    at("#hue-bar", bar_left + 1, bar_top + 1, bar_width - 2, frame - 2, zone)
    picture = [
        '<div class="frame square-frame"></div>',
        '<canvas %s></canvas>' % attributes(
            id="square", width=frame - 2, height=frame - 2, class_="picture", tabindex=0,
            role="application", aria_label="Saturation and value",
            aria_describedby="square-keys"),
        '<div %s>%s</div>' % (
            attributes(id="hue", tabindex=0, role="application", aria_label="Hue",
                       aria_describedby="hue-keys"),
            '<canvas %s></canvas><div class="frame hue-bar-frame"></div><canvas %s></canvas>' % (
                attributes(id="hue-marker", class_="picture", width=strip_width,
                           height=strip_height),
                attributes(id="hue-bar", width=bar_width - 2, height=frame - 2,
                           class_="picture"))),
        '<p class="visually-hidden" id="square-keys">Arrow keys change saturation and value.</p>',
        '<p class="visually-hidden" id="hue-keys">Up and Down arrows change the hue.</p>',
    ]
    inner = ['<div class="picture-area">%s</div>' % "\n".join(picture)]

    def inside(c, g):
        x, y, w, h = c.units
        gx, gy, gw, gh = g.units
        return c is not g and gx <= x and gy <= y and x + w <= gx + gw and y + h <= gy + gh

    handled = {id(c) for c in [square, bar] + groups}
    handled |= {id(c) for c in dialog.controls if c.ident in ("IDOK", "IDCANCEL")}
    group_html = []
    for g in sorted(groups, key=lambda c: (c.units[1], c.units[0])):
        name = slug(g.caption)
        gx, gy = pixels_x(g.units[0]), pixels_y(g.units[1])
        members = [c for c in dialog.controls if inside(c, g)]
        handled |= {id(c) for c in members}
        body = []
        kept = name != "info"  # the Info group's rows flow; the others keep their pixels
        if kept:
            places.size(".group.%s" % name, pixels_x(g.units[2]), pixels_y(g.units[3]))
        for row in rows(members):
            cells = []
            for c in row:
                x, y, width, height = c.units
                left, top = pixels_x(x) - gx, pixels_y(y) - gy
                if c.ident in ("IDC_CURRENT_SWATCH", "IDC_BEFORE_SWATCH"):
                    ident = "current" if c.ident == "IDC_CURRENT_SWATCH" else "before"
                    cells.append('<div %s></div>' % attributes(id=ident, class_="frame"))
                    places.add("#" + ident, left, top, pixels_x(width), pixels_y(height))
                elif c.ident in slider_of:
                    letter = slider_of[c.ident]
                    cells.append('<input %s>' % attributes(
                        type="range", id=letter + "-slider", min=0, max=0, step=1,
                        aria_label=letter.upper()))
                elif c.ident in field_of:
                    letter = field_of[c.ident]
                    cells.append('<input %s>' % attributes(
                        type="text", id=letter, inputmode="numeric", autocomplete="off",
                        spellcheck="false", class_="field", aria_label=letter.upper()))
                elif c.ident == "IDC_PALETTE_AREA":
                    # The area marks where the palette's cells start; their frames reach
                    # one pixel past it, so the picture is one pixel larger on every side.
                    width = CORE["kPalettePitch"] * CORE["kPaletteColumns"] + 1
                    height = CORE["kPalettePitch"] * CORE["kPaletteRows"] + 1
                    cells.append('<div %s><canvas %s></canvas></div>' % (
                        attributes(id="palette", tabindex=0, role="application",
                                   aria_label="Predefined colors",
                                   aria_describedby="palette-keys"),
                        attributes(width=width, height=height, class_="picture")))
                    cells.append('<p class="visually-hidden" id="palette-keys">Arrow keys'
                                 ' choose a color, Enter or Space takes it.</p>')
                    places.add("#palette", left, top, pixels_x(c.units[2]),
                               pixels_y(c.units[3]))
                    places.add("#palette canvas", -1, -1, width, height)
                elif c.kind == "Static":
                    letter = c.caption[:-1].lower() if re.fullmatch(r"[RGBHSV]:", c.caption) else None
                    cls = "label label-" + (slug(c.caption) or "unit")
                    cells.append(label(c, letter, cls))
                    if kept:
                        places.add(".label-" + slug(c.caption), left, top, pixels_x(width),
                                   pixels_y(height))
                else:
                    raise SystemExit("no place in the colour dialog for control %s" % c.ident)
            body.append("\n".join(cells) if kept else '<div class="row">%s</div>' % "".join(cells))
        group_html.append('<div %s><span class="legend" id="%s-legend">%s</span>\n%s</div>' % (
            attributes(class_="group " + name, role="group", aria_labelledby=name + "-legend"),
            name, html.escape(g.caption), "\n".join(body)))
    for c in dialog.controls:
        if id(c) not in handled:
            raise SystemExit("no place in the colour dialog for control %s" % c.ident)
    inner.append('<div class="groups">%s</div>' % "\n".join(group_html))
    # The client's margins and the gap between picture and groups, as in the template.
    first_left = min(pixels_x(g.units[0]) for g in groups)
    first_top = min(pixels_y(g.units[1]) for g in groups)
    places.rules.append(".colour-client { --left: %dpx; --top: %dpx; --gap: %dpx; "
                        "--groups-top: %dpx; }"
                        % (square_left, origin_y, first_left - picture_right, first_top - origin_y))
    return dialog_frame(dialog, "colour", inner, buttons, "colour-client")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--source", required=True, help="the checkout")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    def read(*parts, mode="r"):
        with open(os.path.join(args.source, *parts), mode) as f:
            return f.read()

    for path, names in CORE_CONSTANTS.items():
        CORE.update(read_constants(read(*path.split("/")), path, names))
    rc = read("res", "gridwell.rc") + "\n" + read("res", "ColorSelDlg.rc")
    defines = read_defines(rc)
    dialogs = read_dialogs(rc, defines)
    icon = base64.b64encode(read("res", "gridwell.ico", mode="rb")).decode("ascii")
    with open(args.wasm, "rb") as f:
        wasm = f.read()
    if module_imports(wasm):
        raise SystemExit("%s imports %d functions; the page gives it none"
                         % (args.wasm, module_imports(wasm)))
    # Compressed without a time stamp, so that the page's bytes follow from the module's.
    module = base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0)).decode("ascii")
    modules = [("web/page/" + name, read("web", "page", name)) for name in SCRIPT_MODULES]
    unlisted = set(os.listdir(os.path.join(args.source, "web", "page"))) - set(SCRIPT_MODULES)
    for name in sorted(unlisted):
        if name.endswith(".js"):
            raise SystemExit("web/page/%s: a script the page's build does not join" % name)
    # One scope for the page's modules, none of it on window.
    script = "(() => {\n'use strict';\n%s\n})();" % "\n".join(text for _, text in modules)
    check_calls(script, module_exports(wasm))

    main_dialog = dialogs["IDD_MAINDLG"]
    page = read("web", "page", "index.html")
    places = Places()
    colour = colour_dialog(dialogs["IDD_COLORSEL"], places)
    replacements = {
        "@TITLE@": html.escape(main_dialog.caption),
        "@ICON@": icon,
        "@STYLE@": "\n".join(read("web", "page", name) for name in STYLE_SHEETS),
        "@PLACES@": places.css(),
        "@MAIN@": main_window(main_dialog),
        "@TEACHING@": read("web", "page", "teaching.html"),
        "@ABOUT@": about_box(dialogs["IDD_ABOUTBOX"], icon),
        "@COLOUR@": colour,
        "@MODULE@": module,
        "@SCRIPT@": vocabulary(read(*VOCABULARY.split("/")), read("board", "BoardScene.h"),
                               modules) + "\n" + script,
    }
    for key in replacements:
        if key not in page:
            raise SystemExit("the page template has no " + key)
    # One pass, so that nothing inserted is read as a placeholder.
    page = re.sub("|".join(replacements), lambda m: replacements[m.group(0)], page)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    temporary = args.out + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(temporary, args.out)


if __name__ == "__main__":
    main()
