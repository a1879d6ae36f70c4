#!/usr/bin/env python3
"""Writes the page, build/web/index.html: one file that holds the styles, the script and the
WebAssembly module. Its three windows are laid out from the program's own dialog templates
(res/gridwell.rc and res/ColorSelDlg.rc), so the page has the desktop's controls, texts and
places.

Usage: build_page.py --wasm MODULE --source CHECKOUT --out index.html
"""
import argparse
import base64
import html
import json
import os
import re

# CSS pixels per dialog unit: the base units of 8-point "MS Sans Serif" at 96 dots per inch
# are 6 x 13 pixels, a dialog unit being a quarter of the width and an eighth of the height.
UNIT_X = 1.5
UNIT_Y = 1.625
CAPTION_HEIGHT = 22  # the title bar drawn above each window

CHANNELS = "rgbhsv"

# Web-only parts and the places that make room for them, in dialog units.
PREVIOUS_STEP = (196, 4, 55, 14)
COORDINATES = (8, 4, 186, 14)  # narrowed from 241 so that Previous Step fits
COMBO_HEIGHT = 14  # a closed drop-down list is as tall as a button
ABOUT_KEYS_HEIGHT = 72  # the key list added to the About box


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


# The core's sizes, read from its headers: kBoardPixels, kGridCells, kPickerFrame (the
# colour square's frame and the hue bar's height), kPalettePitch, kPaletteColumns, ...
CORE = {}


def read_constants(text):
    """The whole-number constants of C++ headers, "constexpr int NAME = VALUE;"."""
    return {name: int(value) for name, value in re.findall(r"constexpr int (\w+) = (\d+);", text)}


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


def read_enum(text, name):
    """The members of a C++ enumeration "enum class NAME : type { A = 1, ... };"."""
    body = re.search(r"enum class %s\b[^{]*\{(.*?)\};" % name, text, re.S)
    if not body:
        raise SystemExit("no enumeration " + name)
    without_comments = re.sub(r"//[^\n]*", "", body.group(1))
    return {member: int(value) for member, value in re.findall(r"(\w+)\s*=\s*(\d+)", without_comments)}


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


def vocabulary(queue_header, session_header):
    """The page's copy of the codes the module and the page share, as a script."""
    words = {"Op": read_enum(queue_header, "Op"), "Scene": read_enum(queue_header, "SceneCode"),
             "BoardKey": read_enum(session_header, "BoardKey"),
             "SaveKind": read_enum(session_header, "SaveKind")}
    return "const Vocabulary = Object.freeze(%s);" % json.dumps(words, sort_keys=True)


def place(left, top, width, height):
    return "left:%dpx;top:%dpx;width:%dpx;height:%dpx" % (left, top, width, height)


def place_units(units, height_units=None):
    x, y, width, height = units
    if height_units is not None:
        height = height_units
    return place(pixels_x(x), pixels_y(y), pixels_x(width), pixels_y(height))


def attributes(**values):
    out = []
    for name, value in values.items():
        name = name.rstrip("_").replace("_", "-")
        if value is True:
            out.append(name)
        elif value is not None and value is not False:
            out.append('%s="%s"' % (name, html.escape(str(value))))
    return " ".join(out)


def button_text(caption):
    """A caption with its mnemonic ("&About...") shown underlined, and the mnemonic."""
    if "&" not in caption:
        return html.escape(caption), None
    before, after = caption.split("&", 1)
    return (html.escape(before) + "<u>" + html.escape(after[0]) + "</u>" + html.escape(after[1:]),
            after[0].lower())


def button(ident, caption, style, control=None, classes=""):
    text, key = button_text(caption)
    disabled = control is not None and control.has("WS_DISABLED")
    if control is not None and control.has("BS_DEFPUSHBUTTON"):
        classes += " default"
    return "<button %s>%s</button>" % (
        attributes(type="button", id=ident, class_=classes.strip() or None, style=style,
                   accesskey=key, disabled=disabled), text)


def label(control, target=None):
    align = "right" if control.has("SS_RIGHT") else None
    tag = "label" if target else "span"
    return "<%s %s>%s</%s>" % (tag, attributes(class_="label" + (" right" if align else ""),
                                                for_=target, style=place_units(control.units)),
                               html.escape(control.caption), tag)


def group(control):
    return '<div %s><span class="legend">%s</span></div>' % (
        attributes(class_="group", role="group", aria_label=control.caption,
                   style=place_units(control.units)), html.escape(control.caption))


def client(dialog, inner, extra_height=0, ident=None, close=None):
    """The window's title bar (with a close box for a dialog) and its client area."""
    width, height = dialog.units
    box = ('<button %s>&#x2715;</button>' % attributes(type="button", id=close, class_="close",
                                                       aria_label="Close", tabindex=-1)
           if close else "")
    return ('<div class="caption">%s%s</div><div %s>%s</div>'
            % (html.escape(dialog.caption), box,
               attributes(class_="client", id=ident,
                          style="width:%dpx;height:%dpx" % (pixels_x(width),
                                                           pixels_y(height) + extra_height)),
               "\n".join(inner)))


def main_window(dialog):
    """Dialog 129 as the page's window area."""
    ids = {"ID_APP_ABOUT": "about", "IDC_COLOUR_BUTTON": "colour", "IDC_NEXT_STEP": "next-step",
           "IDC_FAST_FORWARD": "fast-forward", "IDC_CLEAR": "clear"}
    label_for = {"Drawing Algorithm:": "algorithm", "Current Status:": "status",
                 "Parameters:": "parameters"}
    inner = []
    for c in dialog.controls:
        x, y = pixels_x(c.units[0]), pixels_y(c.units[1])
        if c.ident == "IDC_NEXT_STEP":
            inner.append(button("previous-step", "Previous Step", place_units(PREVIOUS_STEP),
                                control=c))
        if c.ident in ids:
            inner.append(button(ids[c.ident], c.caption, place_units(c.units), control=c))
        elif c.ident == "IDC_BOARD":
            # The placeholder's corner, the board's 500 x 500 pixels.
            side, cells = CORE["kBoardPixels"], CORE["kGridCells"]
            inner.append('<canvas %s></canvas>' % attributes(
                id="board", width=side, height=side, role="img",
                aria_label="Board of %d by %d cells" % (cells, cells),
                style=place(x, y, side, side)))
        elif c.ident == "IDC_COLOUR_SWATCH":
            inner.append('<div %s></div>' % attributes(id="swatch", class_="frame",
                                                       style=place_units(c.units)))
        elif c.ident == "IDC_ALGORITHM":
            inner.append('<select %s></select>' % attributes(
                id="algorithm", style=place_units(c.units, COMBO_HEIGHT)))
        elif c.ident == "IDC_PARAMETERS":
            inner.append('<select %s></select>' % attributes(
                id="parameters", size=2, class_="list", style=place_units(c.units)))
        elif c.ident == "IDC_STATUS":
            inner.append('<output %s></output>' % attributes(
                id="status", role="status", aria_live="polite", tabindex=0, class_="text",
                style=place_units(c.units)))
        elif c.ident == "IDC_COORDINATES":
            inner.append('<output %s></output>' % attributes(
                id="coordinates", aria_live="off", tabindex=0, class_="text line",
                style=place_units(COORDINATES)))
        elif c.kind == "Static":
            inner.append(label(c, label_for.get(c.caption)))
        else:
            raise SystemExit("no place in the page for control %s" % c.ident)
    return client(dialog, inner, ident="window-area")


def about_box(dialog, icon):
    inner = []
    for c in dialog.controls:
        if c.ident == "IDOK":
            x, y, width, height = c.units
            style = place(pixels_x(x), pixels_y(y) + ABOUT_KEYS_HEIGHT, pixels_x(width),
                          pixels_y(height))
            inner.append(button("about-ok", c.caption, style, control=c))
        elif c.has("SS_ICON"):
            x, y = pixels_x(c.units[0]), pixels_y(c.units[1])
            inner.append('<img %s>' % attributes(src="data:image/x-icon;base64," + icon, alt="",
                                                 width=32, height=32, style=place(x, y, 32, 32)))
        elif c.kind == "Static":
            inner.append(label(c).replace('class="label', 'class="label credit', 1)
                         if "\n" in c.caption else label(c))
        else:
            raise SystemExit("no place in the About box for control %s" % c.ident)
    # Below the credit text, where the OK button was; the button moves down.
    # The page's script lists its keys there.
    inner.append('<dl class="keys" id="about-keys" style="%s"></dl>'
                 % place(pixels_x(51), pixels_y(72), pixels_x(171), ABOUT_KEYS_HEIGHT))
    return client(dialog, inner, extra_height=ABOUT_KEYS_HEIGHT, close="about-close")


def colour_dialog(dialog):
    """Dialog 201 with the picture's canvases in its frames."""
    inner = []
    slider_of = {"IDC_SLIDER_" + letter.upper(): letter for letter in CHANNELS}
    field_of = {"IDC_FIELD_" + letter.upper(): letter for letter in CHANNELS}
    square = bar = None
    frame = CORE["kPickerFrame"]  # the square's side and the bar's height, frame included
    for c in dialog.controls:
        x, y, width, height = c.units
        left, top = pixels_x(x), pixels_y(y)
        if c.ident in ("IDOK", "IDCANCEL"):
            inner.append(button("ok" if c.ident == "IDOK" else "cancel", c.caption,
                                place_units(c.units), control=c))
        elif c.has("BS_GROUPBOX"):
            inner.append(group(c))
        elif c.ident == "IDC_SV_SQUARE":
            square = (left, top)
            inner.append('<div class="frame" style="%s"></div>'
                         % place(left, top, frame, frame))
            inner.append('<canvas %s></canvas>' % attributes(
                id="square", width=frame - 2, height=frame - 2, class_="picture",
                style=place(left + 1, top + 1, frame - 2, frame - 2)))
        elif c.ident == "IDC_HUE_BAR":
            bar = (left, top, pixels_x(width))
            inner.append('<div class="frame" style="%s"></div>'
                         % place(left, top, pixels_x(width), frame))
            inner.append('<canvas %s></canvas>' % attributes(
                id="hue-bar", width=pixels_x(width) - 2, height=frame - 2, class_="picture",
                style=place(left + 1, top + 1, pixels_x(width) - 2, frame - 2)))
        elif c.ident in ("IDC_CURRENT_SWATCH", "IDC_BEFORE_SWATCH"):
            inner.append('<div %s></div>' % attributes(
                id="current" if c.ident == "IDC_CURRENT_SWATCH" else "before", class_="frame",
                style=place_units(c.units)))
        elif c.ident in slider_of:
            letter = slider_of[c.ident]
            inner.append('<input %s>' % attributes(
                type="range", id=letter + "-slider", min=0, max=0, step=1,
                aria_label=letter.upper(), style=place_units(c.units)))
        elif c.ident in field_of:
            letter = field_of[c.ident]
            inner.append('<input %s>' % attributes(
                type="text", id=letter, inputmode="numeric", autocomplete="off",
                spellcheck="false", class_="field", aria_label=letter.upper(),
                style=place_units(c.units)))
        elif c.ident == "IDC_PALETTE_AREA":
            # The area marks where the palette's cells start; their frames reach one pixel
            # past it, so the picture is one pixel larger on every side.
            width = CORE["kPalettePitch"] * CORE["kPaletteColumns"] + 1
            height = CORE["kPalettePitch"] * CORE["kPaletteRows"] + 1
            inner.append('<div %s><canvas %s></canvas></div>' % (
                attributes(id="palette", style=place_units(c.units)),
                attributes(width=width, height=height, class_="picture",
                           style=place(-1, -1, width, height))))
        elif c.kind == "Static":
            letter = c.caption[:-1].lower() if re.fullmatch(r"[RGBHSV]:", c.caption) else None
            inner.append(label(c, letter))
        else:
            raise SystemExit("no place in the colour dialog for control %s" % c.ident)
    # The strip between square and bar in which the hue marker moves.
    square_right = square[0] + frame - 1
    bar_top, bar_bottom = bar[1] + 1, bar[1] + frame - 1
    strip_left = square_right + 1
    inner.append('<canvas %s></canvas>' % attributes(
        id="hue-marker", class_="picture", width=bar[0] + 1 - 2 - strip_left,
        height=bar_bottom + 5 - (bar_top - 4),
        style=place(strip_left, bar_top - 4, bar[0] + 1 - 2 - strip_left,
                    bar_bottom + 5 - (bar_top - 4))))
    return client(dialog, inner, close="colour-close")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--source", required=True, help="the checkout")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    def read(*parts, mode="r"):
        with open(os.path.join(args.source, *parts), mode) as f:
            return f.read()

    CORE.update(read_constants(read("board", "BoardGrid.h") + read("colour", "ColorSelModel.h")))
    rc = read("res", "gridwell.rc") + "\n" + read("res", "ColorSelDlg.rc")
    defines = read_defines(rc)
    dialogs = read_dialogs(rc, defines)
    icon = base64.b64encode(read("res", "gridwell.ico", mode="rb")).decode("ascii")
    with open(args.wasm, "rb") as f:
        wasm = f.read()
    if module_imports(wasm):
        raise SystemExit("%s imports %d functions; the page gives it none"
                         % (args.wasm, module_imports(wasm)))
    module = base64.b64encode(wasm).decode("ascii")
    script = read("web", "page", "page.js")
    check_calls(script, module_exports(wasm))

    main_dialog = dialogs["IDD_MAINDLG"]
    page = read("web", "page", "index.html")
    replacements = {
        "@TITLE@": html.escape(main_dialog.caption),
        "@ABOUT_TITLE@": html.escape(dialogs["IDD_ABOUTBOX"].caption, quote=True),
        "@COLOUR_TITLE@": html.escape(dialogs["IDD_COLORSEL"].caption, quote=True),
        "@ICON@": icon,
        "@STYLE@": read("web", "page", "page.css"),
        "@MAIN@": main_window(main_dialog),
        "@ABOUT@": about_box(dialogs["IDD_ABOUTBOX"], icon),
        "@COLOUR@": colour_dialog(dialogs["IDD_COLORSEL"]),
        "@MODULE@": module,
        "@SCRIPT@": vocabulary(read("web", "session", "OutputQueue.h"),
                               read("web", "session", "WebSession.h")) + "\n" + script,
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
