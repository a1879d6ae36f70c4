#!/usr/bin/env python3
"""Draws Gridwell's icon, a small board with a line of lit cells, and writes it as an
icon file with images of 48, 32 and 16 pixels, each at 8 and 32 bits per pixel, or, with
--png SIZE, as one PNG image of SIZE x SIZE pixels (the page's app icons).

    python3 tools/make-icon/make_icon.py res/gridwell.ico
    python3 tools/make-icon/make_icon.py --png 192 res/gridwell-192.png
"""
import math
import struct
import sys
import zlib

FRAME = (47, 58, 74)
BOARD = (255, 255, 255)
GRID = (190, 196, 204)
CELL = (238, 156, 48)
CELL_EDGE = (40, 40, 40)
FIGURE = (104, 20, 20)

SUPERSAMPLES = 4  # per axis


def lit_cells(cells):
    """The cells a Bresenham line lights from the bottom-left to near the top-right."""
    x1, y1 = cells - 1, cells - 2
    dx, dy = x1, y1
    error, y, lit = dx // 2, 0, []
    for x in range(dx + 1):
        lit.append((x, y))
        error -= dy
        if error < 0:
            y += 1
            error += dx
    return lit


def shade(u, v, size, cells):
    """Colour and opacity at (u, v) in [0, 1]^2, v growing downwards."""
    margin = 0.04
    frame = max(1.0 / size, 0.05)
    if not (margin <= u <= 1 - margin and margin <= v <= 1 - margin):
        return None
    if u < margin + frame or u > 1 - margin - frame or v < margin + frame or v > 1 - margin - frame:
        return FRAME
    inner = 1 - 2 * (margin + frame)
    bu = (u - margin - frame) / inner  # board coordinates, 0..1
    bv = (v - margin - frame) / inner
    cell = 1.0 / cells
    lit = lit_cells(cells)

    def centre(cx, cy):
        return (cx + 0.5) * cell, 1 - (cy + 0.5) * cell

    small = size < 32
    # The ideal line between the first and last lit cell, on top of everything; too
    # fine to read in the smallest image, where the cells are plain squares instead.
    (ax, ay), (bx, by) = centre(*lit[0]), centre(*lit[-1])
    lx, ly = bx - ax, by - ay
    t = max(0.0, min(1.0, ((bu - ax) * lx + (bv - ay) * ly) / (lx * lx + ly * ly)))
    if not small and math.hypot(bu - (ax + t * lx), bv - (ay + t * ly)) < max(0.6 / size, 0.022):
        return FIGURE
    for cx, cy in lit:
        px, py = centre(cx, cy)
        if small:
            if max(abs(bu - px), abs(bv - py)) <= cell * 0.5:
                return CELL
            continue
        distance = math.hypot(bu - px, bv - py)
        radius = cell * 0.46
        if distance <= radius:
            return CELL_EDGE if distance > radius - max(0.7 / size, 0.05 * cell) else CELL
    gridline = max(0.5 / size, 0.012)
    if min(bu % cell, cell - bu % cell) < gridline or min(bv % cell, cell - bv % cell) < gridline:
        return GRID
    return BOARD


def render(size):
    """Rows top-down of (r, g, b, a) pixels."""
    cells = 5 if size >= 32 else 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = a = 0
            for sy in range(SUPERSAMPLES):
                for sx in range(SUPERSAMPLES):
                    colour = shade((x + (sx + 0.5) / SUPERSAMPLES) / size,
                                   (y + (sy + 0.5) / SUPERSAMPLES) / size, size, cells)
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            if a:
                row.append((round(r / a), round(g / a), round(b / a),
                            round(255 * a / SUPERSAMPLES ** 2)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


# The 8-bit images use a fixed palette: a 6 x 6 x 6 colour cube and a ramp of greys.
PALETTE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
PALETTE += [(round(i * 255 / 39),) * 3 for i in range(40)]


def nearest(colour):
    return min(range(len(PALETTE)),
               key=lambda i: sum((p - c) ** 2 for p, c in zip(PALETTE[i], colour)))


def mask_rows(rows):
    """The AND mask, bottom-up, 1 where the icon is transparent."""
    size = len(rows)
    stride = ((size + 31) // 32) * 4
    data = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += bytes(bits)
    return data


def image(rows, bits):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0,
                         256 if bits == 8 else 0, 0)
    if bits == 32:
        pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
        return header + pixels + mask_rows(rows)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    pixels = b""
    for row in reversed(rows):
        line = bytes(nearest(p[:3]) if p[3] >= 128 else 0 for p in row)
        pixels += line + bytes((-len(line)) % 4)
    return header + palette + pixels + mask_rows(rows)


def png(rows):
    """A PNG file of 8-bit RGBA pixels, each row unfiltered."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))
    size = len(rows)
    raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main(path):
    images = []
    for size in (48, 32, 16):
        rows = render(size)
        for bits in (8, 32):
            images.append((size, bits, image(rows, bits)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, payload = b"", b""
    for size, bits, data in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
        payload += data
    with open(path, "wb") as out:
        out.write(directory + entries + payload)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--png":
        with open(sys.argv[3], "wb") as out:
            out.write(png(render(int(sys.argv[2]))))
    else:
        main(sys.argv[1] if len(sys.argv) > 1 else "gridwell.ico")
