#!/usr/bin/env python3
"""Draws the programs' pictures from the manifest and writes the resource files that carry them.

    draw_pictures.py --manifest pictures.manifest [--group NAME] --out DIR [--qrc NAME.qrc] [--lang-qrc Lang.qrc]
                     [--qm /lang/PixmoorGlint_en=FILE ...] [--sheet contact.png]

The manifest holds the pictures of every program, in resource sets ("@group NAME"; the viewer's "PixmoorGlint"
comes first); one run draws one set. A painter may compose other pictures of the manifest, from any set.

Each manifest line names one resource path (brace groups expand to every combination; $1, $2 ... in the
arguments stand for the choice of the first, second ... group), its size in pixels, the painter that draws it
and the painter's arguments. Pictures are drawn four times larger and reduced, so edges are smooth. What a user
can click is opaque; everything else is transparent, because the program hit-tests on the alpha channel.
"""
import argparse
import itertools
import math
import os
import re
import sys

try:
    from PIL import Image, ImageDraw, ImageFont, PngImagePlugin
except ImportError:  # pragma: no cover
    sys.exit("draw_pictures.py needs the Python imaging library (Debian package python3-pil)")

SS = 4  # supersampling factor

FONT_SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
FONT_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

# Palette shared by every picture.
SLATE = (55, 71, 79, 255)
SLATE_LIGHT = (96, 125, 139, 255)
GREY = (176, 190, 197, 255)
PALE = (236, 239, 241, 255)
WHITE = (255, 255, 255, 255)
BLUE = (30, 136, 229, 255)
BLUE_DARK = (21, 101, 192, 255)
BLUE_PALE = (187, 222, 251, 255)
RED = (229, 57, 53, 255)
ORANGE = (251, 140, 0, 255)
GREEN = (67, 160, 71, 255)


def _read_inks():
    """The pen colour words and their colours, as the programs hold them (PenInks.h beside this script)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "PenInks.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("kColours[]"):text.index("};", text.index("kColours[]"))]
    rows = re.findall(r'\{"(\w+)",\s*(\d+),\s*(\d+),\s*(\d+)\}', table)
    if not rows:
        sys.exit("draw_pictures.py: no colour rows in " + path)
    return {word: (int(r), int(g), int(b), 255) for word, r, g, b in rows}


INK = _read_inks()

# Faces of a button by state: (face, border, glyph colour).
STATES = {
    "n": (WHITE, SLATE, SLATE),
    "s": (BLUE, BLUE_DARK, WHITE),
    "p": (BLUE_PALE, BLUE, BLUE_DARK),
    "d": (SLATE, SLATE, WHITE),       # side-menu default
    "press": (BLUE, BLUE_DARK, WHITE),
    "select": (ORANGE, (230, 81, 0, 255), WHITE),
    "hover": (SLATE_LIGHT, SLATE, WHITE),
    "off": (PALE, GREY, GREY),
}
# Numbered picture states: 1 normal, 2 hover or on, 3 pressed; "def" is the side menu's resting face.
STATES.update({"1": STATES["n"], "2": STATES["p"], "3": STATES["s"], "def": STATES["d"]})


def font(size, bold=True, cjk=False):
    path = FONT_CJK if cjk else (FONT_BOLD if bold else FONT_SANS)
    return ImageFont.truetype(path, max(1, int(size)))


# ---------------------------------------------------------------------------------------------------------------
# Glyphs: each draws into the box (x0, y0, x1, y1) of the supersampled canvas in colour c.
# ---------------------------------------------------------------------------------------------------------------

def _u(box):
    x0, y0, x1, y1 = box
    s = min(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return cx, cy, s


def _pt(cx, cy, s, x, y):
    """Unit coordinates (-0.5 .. 0.5) to canvas."""
    return (cx + x * s, cy + y * s)


def _line(d, cx, cy, s, pts, c, w):
    p = [_pt(cx, cy, s, x, y) for x, y in pts]
    d.line(p, fill=c, width=max(1, int(w * s)), joint="curve")
    r = w * s / 2
    for x, y in (p[0], p[-1]):
        d.ellipse((x - r, y - r, x + r, y + r), fill=c)


def _poly(d, cx, cy, s, pts, c):
    d.polygon([_pt(cx, cy, s, x, y) for x, y in pts], fill=c)


def _circle(d, cx, cy, s, x, y, r, c, width=None):
    px, py = _pt(cx, cy, s, x, y)
    rr = r * s
    if width is None:
        d.ellipse((px - rr, py - rr, px + rr, py + rr), fill=c)
    else:
        d.ellipse((px - rr, py - rr, px + rr, py + rr), outline=c, width=max(1, int(width * s)))


def _rect(d, cx, cy, s, x0, y0, x1, y1, c, width=None, radius=0.0):
    a, b = _pt(cx, cy, s, x0, y0), _pt(cx, cy, s, x1, y1)
    if width is None:
        d.rounded_rectangle((a[0], a[1], b[0], b[1]), radius=radius * s, fill=c)
    else:
        d.rounded_rectangle((a[0], a[1], b[0], b[1]), radius=radius * s, outline=c, width=max(1, int(width * s)))


def _arc(d, cx, cy, s, x, y, r, a0, a1, c, w):
    px, py = _pt(cx, cy, s, x, y)
    rr = r * s
    d.arc((px - rr, py - rr, px + rr, py + rr), a0, a1, fill=c, width=max(1, int(w * s)))


def _text(d, box, text, c, scale=0.5, cjk=False):
    cx, cy, s = _u(box)
    f = font(s * scale, cjk=cjk)
    d.text((cx, cy), text, fill=c, font=f, anchor="mm")


def g_pen(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.30, 0.22), (0.16, -0.24), (0.28, -0.12), (-0.18, 0.34)], c)
    _poly(d, cx, cy, s, [(-0.30, 0.22), (-0.18, 0.34), (-0.36, 0.40)], c)
    _poly(d, cx, cy, s, [(0.20, -0.28), (0.26, -0.34), (0.38, -0.22), (0.32, -0.16)], c)


def g_marker(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.12, 0.10), (0.18, -0.30), (0.36, -0.14), (0.04, 0.24)], c)
    _poly(d, cx, cy, s, [(-0.12, 0.10), (0.04, 0.24), (-0.10, 0.32), (-0.24, 0.20)], c)
    _rect(d, cx, cy, s, -0.42, 0.34, 0.06, 0.42, c, radius=0.03)


def g_eraser(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.36, 0.12), (0.06, -0.30), (0.36, 0.00), (-0.06, 0.42)], c)
    bg = (255, 255, 255, 0)
    _line(d, cx, cy, s, [(-0.14, -0.10), (0.16, 0.20)], bg, 0.06)
    _line(d, cx, cy, s, [(-0.06, 0.42), (0.40, 0.42)], c, 0.05)


def g_clear(d, box, c):
    """Erase all: a sheet with a cross."""
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.28, -0.36, 0.28, 0.36, c, width=0.07, radius=0.04)
    _line(d, cx, cy, s, [(-0.14, -0.14), (0.14, 0.14)], c, 0.08)
    _line(d, cx, cy, s, [(0.14, -0.14), (-0.14, 0.14)], c, 0.08)


def g_select(d, box, c):
    """Arrow pointer over a dashed frame."""
    cx, cy, s = _u(box)
    for i in range(4):
        t0 = -0.38 + i * 0.2
        _line(d, cx, cy, s, [(t0, -0.38), (t0 + 0.1, -0.38)], c, 0.05)
        _line(d, cx, cy, s, [(-0.38, t0), (-0.38, t0 + 0.1)], c, 0.05)
    _poly(d, cx, cy, s, [(-0.16, -0.16), (0.36, 0.06), (0.12, 0.12), (0.26, 0.36), (0.16, 0.40),
                         (0.04, 0.18), (-0.10, 0.34)], c)


def g_undo(d, box, c):
    cx, cy, s = _u(box)
    _arc(d, cx, cy, s, 0.04, 0.06, 0.28, 200, 470, c, 0.09)
    _poly(d, cx, cy, s, [(-0.40, -0.06), (-0.10, -0.08), (-0.26, 0.18)], c)


def g_record(d, box, c):
    cx, cy, s = _u(box)
    _circle(d, cx, cy, s, 0, 0, 0.36, c, width=0.07)
    _circle(d, cx, cy, s, 0, 0, 0.22, RED if c != WHITE else WHITE)


def g_recording(d, box, c):
    cx, cy, s = _u(box)
    _circle(d, cx, cy, s, 0, 0, 0.36, c, width=0.07)
    _rect(d, cx, cy, s, -0.15, -0.15, 0.15, 0.15, RED if c != WHITE else WHITE, radius=0.03)


def g_modes(d, box, c):
    """Four small panes: the mode chooser."""
    cx, cy, s = _u(box)
    for x in (-0.2, 0.2):
        for y in (-0.2, 0.2):
            _rect(d, cx, cy, s, x - 0.15, y - 0.15, x + 0.15, y + 0.15, c, radius=0.04)


def g_capture(d, box, c):
    """Screen corners around a dot: take a screen shot."""
    cx, cy, s = _u(box)
    for sx in (-1, 1):
        for sy in (-1, 1):
            _line(d, cx, cy, s, [(sx * 0.38, sy * 0.16), (sx * 0.38, sy * 0.34), (sx * 0.20, sy * 0.34)], c, 0.07)
    _circle(d, cx, cy, s, 0, 0, 0.13, c)


def g_camera(d, box, c):
    """A document camera: base, arm and head."""
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.36, 0.28, 0.30, 0.38, c, radius=0.04)
    _line(d, cx, cy, s, [(0.16, 0.28), (0.16, -0.14), (-0.10, -0.30)], c, 0.08)
    _rect(d, cx, cy, s, -0.34, -0.38, -0.02, -0.20, c, radius=0.04)
    _line(d, cx, cy, s, [(-0.22, -0.18), (-0.22, -0.08)], c, 0.05)


def g_monitor(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.40, -0.32, 0.40, 0.20, c, width=0.08, radius=0.04)
    _rect(d, cx, cy, s, -0.06, 0.20, 0.06, 0.32, c)
    _rect(d, cx, cy, s, -0.22, 0.30, 0.22, 0.38, c, radius=0.03)


def g_pcdraw(d, box, c):
    """Drawing on the computer screen."""
    g_monitor(d, box, c)
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    g_pen(d, (x0 + w * 0.34, y0 - h * 0.02, x1 + w * 0.02, y0 + h * 0.64), c)


def g_whiteboard(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.40, -0.34, 0.40, 0.18, c, width=0.07, radius=0.03)
    _line(d, cx, cy, s, [(-0.24, -0.02), (-0.08, -0.16), (0.06, -0.04), (0.22, -0.18)], c, 0.06)
    _line(d, cx, cy, s, [(-0.24, 0.18), (-0.34, 0.40)], c, 0.06)
    _line(d, cx, cy, s, [(0.24, 0.18), (0.34, 0.40)], c, 0.06)


def g_picture(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.40, -0.30, 0.40, 0.30, c, width=0.07, radius=0.04)
    _poly(d, cx, cy, s, [(-0.30, 0.22), (-0.08, -0.06), (0.06, 0.08), (0.14, 0.00), (0.30, 0.22)], c)
    _circle(d, cx, cy, s, 0.18, -0.14, 0.07, c)


def g_folder(d, box, c):
    """Teaching material: a folder with a picture."""
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.40, -0.30), (-0.12, -0.30), (-0.04, -0.20), (0.40, -0.20), (0.40, 0.32),
                         (-0.40, 0.32)], c)
    bg = (255, 255, 255, 0)
    _poly(d, cx, cy, s, [(-0.24, 0.22), (-0.06, 0.00), (0.06, 0.12), (0.12, 0.06), (0.26, 0.22)], bg)


def g_front(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.36, -0.02, 0.10, 0.36, c, width=0.06, radius=0.03)
    _rect(d, cx, cy, s, -0.10, -0.36, 0.36, 0.04, c, radius=0.03)


def g_back(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.10, -0.36, 0.36, 0.04, c, width=0.06, radius=0.03)
    _rect(d, cx, cy, s, -0.36, -0.02, 0.10, 0.36, c, radius=0.03)


def g_copy(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.34, -0.34, 0.12, 0.18, c, width=0.06, radius=0.03)
    _rect(d, cx, cy, s, -0.12, -0.12, 0.34, 0.38, c, radius=0.03)


def g_exit(d, box, c):
    cx, cy, s = _u(box)
    _arc(d, cx, cy, s, 0, 0.04, 0.32, 300, 600, c, 0.09)
    _line(d, cx, cy, s, [(0, -0.40), (0, -0.04)], c, 0.09)


def g_note(d, box, c):
    """Sticky note with lines of text."""
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.36, -0.36), (0.36, -0.36), (0.36, 0.14), (0.14, 0.36), (-0.36, 0.36)], c)
    bg = (255, 255, 255, 0)
    for y in (-0.20, -0.04, 0.12):
        _line(d, cx, cy, s, [(-0.22, y), (0.20 if y < 0.1 else 0.02, y)], bg, 0.06)


def g_area(d, box, c):
    """Dashed selection with a crop mark."""
    cx, cy, s = _u(box)
    steps = 4
    for i in range(steps):
        a = -0.36 + i * 0.72 / steps
        b = a + 0.72 / steps * 0.6
        for p, q in (((a, -0.36), (b, -0.36)), ((a, 0.36), (b, 0.36)), ((-0.36, a), (-0.36, b)),
                     ((0.36, a), (0.36, b))):
            _line(d, cx, cy, s, [p, q], c, 0.06)
    _circle(d, cx, cy, s, 0, 0, 0.12, c)


def g_camset(d, box, c):
    """Camera with setting sliders."""
    cx, cy, s = _u(box)
    for i, (y, k) in enumerate(((-0.26, -0.1), (0.0, 0.16), (0.26, -0.2))):
        _line(d, cx, cy, s, [(-0.36, y), (0.36, y)], c, 0.06)
        _circle(d, cx, cy, s, k, y, 0.10, c)


def g_refine(d, box, c):
    """Narrow down: a funnel."""
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.38, -0.32), (0.38, -0.32), (0.08, 0.04), (0.08, 0.36), (-0.08, 0.28),
                         (-0.08, 0.04)], c)


def g_cameraswitch(d, box, c):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    g_camera(d, (x0, y0, x0 + w * 0.72, y0 + h * 0.72), c)
    cx, cy, s = _u(box)
    _arc(d, cx, cy, s, 0.18, 0.18, 0.18, 330, 600, c, 0.07)
    _poly(d, cx, cy, s, [(0.40, 0.20), (0.32, 0.34), (0.26, 0.18)], c)


def g_dial(d, box, c):
    """Hand over to the dial: a ring of segments."""
    cx, cy, s = _u(box)
    for k in range(8):
        a = k * 45
        _arc(d, cx, cy, s, 0, 0, 0.30, a + 6, a + 39, c, 0.12)
    _circle(d, cx, cy, s, 0, 0, 0.10, c)


def g_highlight(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.40, 0.10, 0.40, 0.30, (255, 235, 59, 255), radius=0.04)
    g_marker(d, (box[0], box[1] - (box[3] - box[1]) * 0.1, box[2], box[3] - (box[3] - box[1]) * 0.1), c)


def g_mask(d, box, c):
    """Cover part of the screen: a sheet half drawn over."""
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.38, -0.34, 0.38, 0.34, c, width=0.06, radius=0.03)
    _rect(d, cx, cy, s, -0.38, -0.34, 0.38, 0.06, c, radius=0.03)
    _line(d, cx, cy, s, [(-0.10, 0.16), (0.10, 0.16)], c, 0.06)


def g_magnifier(d, box, c, sign=None):
    cx, cy, s = _u(box)
    _circle(d, cx, cy, s, -0.08, -0.08, 0.24, c, width=0.08)
    _line(d, cx, cy, s, [(0.10, 0.10), (0.34, 0.34)], c, 0.12)
    if sign:
        _line(d, cx, cy, s, [(-0.20, -0.08), (0.04, -0.08)], c, 0.06)
        if sign == "+":
            _line(d, cx, cy, s, [(-0.08, -0.20), (-0.08, 0.04)], c, 0.06)


def g_scroll(d, box, c):
    g_magnifier(d, box, c)
    cx, cy, s = _u(box)
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        x, y = -0.08 + dx * 0.1, -0.08 + dy * 0.1
        _poly(d, cx, cy, s, [(x + dx * 0.06, y + dy * 0.06), (x - dy * 0.05, y + dx * 0.05),
                             (x + dy * 0.05, y - dx * 0.05)], c)


def g_plus(d, box, c):
    cx, cy, s = _u(box)
    _line(d, cx, cy, s, [(-0.30, 0), (0.30, 0)], c, 0.12)
    _line(d, cx, cy, s, [(0, -0.30), (0, 0.30)], c, 0.12)


def g_minus(d, box, c):
    cx, cy, s = _u(box)
    _line(d, cx, cy, s, [(-0.30, 0), (0.30, 0)], c, 0.12)


def g_prev(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(0.22, -0.30), (0.22, 0.30), (-0.22, 0)], c)
    _rect(d, cx, cy, s, -0.34, -0.30, -0.24, 0.30, c)


def g_next(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.22, -0.30), (-0.22, 0.30), (0.22, 0)], c)
    _rect(d, cx, cy, s, 0.24, -0.30, 0.34, 0.30, c)


def g_play(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.20, -0.32), (-0.20, 0.32), (0.32, 0)], c)


def g_pause(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.26, -0.30, -0.06, 0.30, c, radius=0.03)
    _rect(d, cx, cy, s, 0.06, -0.30, 0.26, 0.30, c, radius=0.03)


def g_info(d, box, c):
    cx, cy, s = _u(box)
    _circle(d, cx, cy, s, 0, 0, 0.40, c, width=0.08)
    _circle(d, cx, cy, s, 0, -0.18, 0.06, c)
    _line(d, cx, cy, s, [(0, -0.02), (0, 0.22)], c, 0.10)


def g_viewer(d, box, c):
    """Show the viewer again: a window with an eye."""
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.42, 0), (-0.2, -0.22), (0.2, -0.22), (0.42, 0), (0.2, 0.22), (-0.2, 0.22)], c)
    _circle(d, cx, cy, s, 0, 0, 0.16, WHITE if c != WHITE else SLATE)
    _circle(d, cx, cy, s, 0, 0, 0.08, c)


def g_rotate(d, box, c):
    cx, cy, s = _u(box)
    _arc(d, cx, cy, s, 0, 0.02, 0.28, 150, 420, c, 0.09)
    _poly(d, cx, cy, s, [(-0.40, -0.02), (-0.10, 0.00), (-0.26, 0.22)], c)


def g_freeze(d, box, c):
    cx, cy, s = _u(box)
    for k in range(3):
        a = math.radians(k * 60)
        dx, dy = math.cos(a) * 0.36, math.sin(a) * 0.36
        _line(d, cx, cy, s, [(-dx, -dy), (dx, dy)], c, 0.07)
        for sg in (-1, 1):
            bx, by = sg * dx * 0.62, sg * dy * 0.62
            for t in (-1, 1):
                b = a + t * math.radians(45)
                _line(d, cx, cy, s, [(bx, by), (bx + sg * math.cos(b) * 0.14, by + sg * math.sin(b) * 0.14)], c,
                      0.05)


def g_af(d, box, c):
    cx, cy, s = _u(box)
    for sx in (-1, 1):
        for sy in (-1, 1):
            _line(d, cx, cy, s, [(sx * 0.40, sy * 0.18), (sx * 0.40, sy * 0.34), (sx * 0.24, sy * 0.34)], c, 0.06)
    _text(d, box, "AF", c, 0.36)


def g_sun(d, box, c, full=True):
    cx, cy, s = _u(box)
    if full:
        _circle(d, cx, cy, s, 0, 0, 0.16, c)
    else:
        _circle(d, cx, cy, s, 0, 0, 0.15, c, width=0.06)
    for k in range(8):
        a = math.radians(k * 45)
        _line(d, cx, cy, s, [(math.cos(a) * 0.26, math.sin(a) * 0.26), (math.cos(a) * 0.38, math.sin(a) * 0.38)],
              c, 0.06 if full else 0.04)


def g_close(d, box, c):
    cx, cy, s = _u(box)
    _line(d, cx, cy, s, [(-0.22, -0.22), (0.22, 0.22)], c, 0.10)
    _line(d, cx, cy, s, [(0.22, -0.22), (-0.22, 0.22)], c, 0.10)


def g_check(d, box, c):
    cx, cy, s = _u(box)
    _line(d, cx, cy, s, [(-0.30, 0.02), (-0.08, 0.24), (0.32, -0.24)], c, 0.12)


def g_return(d, box, c):
    cx, cy, s = _u(box)
    _line(d, cx, cy, s, [(0.30, -0.30), (0.30, 0.10), (-0.24, 0.10)], c, 0.09)
    _poly(d, cx, cy, s, [(-0.38, 0.10), (-0.16, -0.08), (-0.16, 0.28)], c)


def g_trash(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.26, -0.22, 0.26, 0.38, c, radius=0.05)
    _rect(d, cx, cy, s, -0.34, -0.32, 0.34, -0.26, c, radius=0.02)
    _rect(d, cx, cy, s, -0.10, -0.40, 0.10, -0.32, c, radius=0.02)
    bg = (255, 255, 255, 0)
    for x in (-0.12, 0, 0.12):
        _line(d, cx, cy, s, [(x, -0.10), (x, 0.26)], bg, 0.04)


def g_compare(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.42, -0.26, -0.04, 0.26, c, radius=0.03)
    _rect(d, cx, cy, s, 0.04, -0.26, 0.42, 0.26, c, width=0.06, radius=0.03)


def g_shortcut(d, box, c):
    """Background shortcut: a star on a page."""
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.36, -0.30, 0.36, 0.30, c, width=0.06, radius=0.03)
    pts = []
    for k in range(10):
        r = 0.20 if k % 2 == 0 else 0.08
        a = math.radians(-90 + k * 36)
        pts.append((math.cos(a) * r, math.sin(a) * r + 0.02))
    _poly(d, cx, cy, s, pts, c)


def g_star(d, box, c):
    cx, cy, s = _u(box)
    pts = []
    for k in range(10):
        r = 0.40 if k % 2 == 0 else 0.17
        a = math.radians(-90 + k * 36)
        pts.append((math.cos(a) * r, math.sin(a) * r + 0.04))
    _poly(d, cx, cy, s, pts, c)


def g_clock(d, box, c):
    """Recent content: a clock face."""
    cx, cy, s = _u(box)
    _circle(d, cx, cy, s, 0, 0, 0.36, c, width=0.08)
    _line(d, cx, cy, s, [(0, -0.22), (0, 0), (0.16, 0.10)], c, 0.07)


def g_video(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.40, -0.24, 0.16, 0.24, c, radius=0.05)
    _poly(d, cx, cy, s, [(0.16, -0.02), (0.40, -0.20), (0.40, 0.20), (0.16, 0.02)], c)


def g_photo(d, box, c):
    cx, cy, s = _u(box)
    _rect(d, cx, cy, s, -0.40, -0.22, 0.40, 0.30, c, radius=0.06)
    _rect(d, cx, cy, s, -0.16, -0.34, 0.16, -0.18, c, radius=0.03)
    _circle(d, cx, cy, s, 0, 0.04, 0.15, WHITE if c != WHITE else SLATE)
    _circle(d, cx, cy, s, 0, 0.04, 0.08, c)


def g_pages(d, box, c):
    """Several whiteboard pages."""
    cx, cy, s = _u(box)
    for k, x in enumerate((-0.26, 0.0, 0.26)):
        _rect(d, cx, cy, s, x - 0.14, -0.22 + k * 0.04, x + 0.14, 0.22 + k * 0.04, c, width=0.05, radius=0.03)


def g_up(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.30, 0.14), (0.30, 0.14), (0, -0.18)], c)


def g_down(d, box, c):
    cx, cy, s = _u(box)
    _poly(d, cx, cy, s, [(-0.30, -0.14), (0.30, -0.14), (0, 0.18)], c)


def g_width(d, box, c, n=None):
    """A stroke whose thickness shows the width word; none given: three strokes."""
    cx, cy, s = _u(box)
    if n is None:
        for k, y in enumerate((-0.22, 0.0, 0.24)):
            _line(d, cx, cy, s, [(-0.30, y), (0.30, y)], c, 0.04 + k * 0.05)
        return
    # Thinnest "1" to thickest "5", as the whiteboard page draws them; not the thickness numbers the settings
    # store for the words (PenInks.h).
    thick = {1: 0.05, 2: 0.10, 3: 0.16, 4: 0.22, 5: 0.28}[n]
    _line(d, cx, cy, s, [(-0.26, 0.08), (-0.06, -0.10), (0.10, 0.06), (0.28, -0.12)], c, thick)


def g_swatch(d, box, c, ink=None, marker=False):
    cx, cy, s = _u(box)
    col = INK.get(ink, c)
    if marker:
        col = col[:3] + (255,)
        _rect(d, cx, cy, s, -0.40, -0.24, 0.40, 0.24, col, radius=0.08)
        _rect(d, cx, cy, s, -0.40, -0.24, 0.40, 0.24, c, width=0.05, radius=0.08)
    else:
        _circle(d, cx, cy, s, 0, 0, 0.38, col)
        _circle(d, cx, cy, s, 0, 0, 0.38, c, width=0.05)


GLYPHS = {
    "pen": g_pen, "marker": g_marker, "eraser": g_eraser, "clear": g_clear, "select": g_select,
    "undo": g_undo, "record": g_record, "recording": g_recording, "modes": g_modes, "capture": g_capture,
    "camera": g_camera, "monitor": g_monitor, "pcdraw": g_pcdraw, "whiteboard": g_whiteboard,
    "picture": g_picture, "folder": g_folder, "front": g_front, "back": g_back, "copy": g_copy, "exit": g_exit,
    "note": g_note, "area": g_area, "camset": g_camset, "refine": g_refine, "cameraswitch": g_cameraswitch,
    "dial": g_dial, "highlight": g_highlight, "mask": g_mask, "scroll": g_scroll, "plus": g_plus,
    "minus": g_minus, "prev": g_prev, "next": g_next, "play": g_play, "pause": g_pause, "info": g_info,
    "viewer": g_viewer, "rotate": g_rotate, "freeze": g_freeze, "af": g_af,
    "zoomin": lambda d, b, c: g_magnifier(d, b, c, "+"), "zoomout": lambda d, b, c: g_magnifier(d, b, c, "-"),
    "sun": lambda d, b, c: g_sun(d, b, c, True), "sundark": lambda d, b, c: g_sun(d, b, c, False),
    "close": g_close, "check": g_check, "return": g_return, "trash": g_trash, "compare": g_compare,
    "shortcut": g_shortcut, "star": g_star, "clock": g_clock, "video": g_video, "photo": g_photo,
    "pages": g_pages, "up": g_up, "down": g_down, "widths": g_width,
}
# Mode and command words used as glyph names in the manifest.
GLYPHS.update({"image": g_folder, "wb": g_whiteboard, "pc": g_monitor, "information": g_info})


def glyph(d, name, box, c):
    """Draws a named glyph; "ink:red", "mink:red", "width:3", "text:1.5x" are parameterised."""
    if name.startswith("ink:"):
        g_swatch(d, box, c, name[4:])
    elif name.startswith("mink:"):
        g_swatch(d, box, c, name[5:], marker=True)
    elif name.startswith("width:"):
        g_width(d, box, c, int(name[6:]))
    elif name.startswith("text:"):
        _text(d, box, name[5:].replace("_", " "), c, 0.42)
    elif name:
        GLYPHS[name](d, box, c)


# ---------------------------------------------------------------------------------------------------------------
# Painters: each gets the picture size and the arguments of its manifest line, and returns an RGBA image.
# ---------------------------------------------------------------------------------------------------------------

def canvas(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def finish(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def face_colours(args):
    return STATES[args.get("state", "n")]


def sector(d, cx, cy, r0, r1, a0, a1, fill, outline, ow):
    """Annular sector, angles in degrees clockwise from the x axis (screen coordinates)."""
    steps = max(8, int(abs(a1 - a0) / 2))
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r1 * math.cos(a), cy + r1 * math.sin(a)))
    for i in range(steps + 1):
        a = math.radians(a1 - (a1 - a0) * i / steps)
        pts.append((cx + r0 * math.cos(a), cy + r0 * math.sin(a)))
    d.polygon(pts, fill=fill)
    if outline and ow:
        d.line(pts + [pts[0]], fill=outline, width=ow, joint="curve")


def p_dialseg(w, h, a):
    """A segment of the round dial, cut out of the dial's own coordinates: rect=x,y of the picture in the dial,
    r=inner,outer radius, ang=start,end angle, centre=cx,cy (default 150,150), glyph, state."""
    img, d = canvas(w, h)
    ox, oy = (float(v) for v in a["rect"].split(","))
    r0, r1 = (float(v) for v in a["r"].split(","))
    a0, a1 = (float(v) for v in a["ang"].split(","))
    ccx, ccy = (float(v) for v in a.get("centre", "150,150").split(","))
    scale = float(a.get("scale", "1"))
    gap = float(a.get("gap", "1.2"))
    face, border, ink = face_colours(a)
    cx, cy = (ccx - ox) * SS * scale, (ccy - oy) * SS * scale
    sector(d, cx, cy, r0 * SS * scale, r1 * SS * scale, a0 + gap, a1 - gap, border, None, 0)
    bw = 2.2 * SS * scale
    sector(d, cx, cy, r0 * SS * scale + bw, r1 * SS * scale - bw, a0 + gap + 0.9, a1 - gap - 0.9, face, None, 0)
    # Glyph in the middle of the band.
    mid = math.radians((a0 + a1) / 2)
    rm = (r0 + r1) / 2 * SS * scale
    gs = min(r1 - r0, (r0 + r1) / 2 * math.radians(abs(a1 - a0)) * 0.7) * SS * scale * float(a.get("gscale", "0.8"))
    gx, gy = cx + rm * math.cos(mid), cy + rm * math.sin(mid)
    glyph(d, a.get("glyph", ""), (gx - gs / 2, gy - gs / 2, gx + gs / 2, gy + gs / 2), ink)
    return finish(img, w, h)


def p_pieslice(w, h, a):
    """A slice of a pie of buttons round the dial's centre, cut out of the dial's own coordinates: rect=x,y of the
    picture in the dial, r=outer radius, ang=start,end angle, apart=how far each slice stands off the centre (the
    gap between two slices), glyph of box gsize= centred at gr= from the centre, state."""
    img, d = canvas(w, h)
    ox, oy = (float(v) for v in a["rect"].split(","))
    r1 = float(a["r"])
    a0, a1 = (float(v) for v in a["ang"].split(","))
    apart = float(a.get("apart", "3"))
    face, border, ink = face_colours(a)
    mid = math.radians((a0 + a1) / 2)
    ux, uy = math.cos(mid), math.sin(mid)
    edge = 2.2 / math.sin(math.radians(abs(a1 - a0) / 2))  # apex shift that keeps a 2.2 border on the sides

    def wedge(off, radius, fill):
        x, y = (150 - ox + off * ux) * SS, (150 - oy + off * uy) * SS
        d.pieslice((x - radius * SS, y - radius * SS, x + radius * SS, y + radius * SS), a0, a1, fill=fill)

    wedge(apart, r1 - apart, border)
    wedge(apart + edge, r1 - 2.2 - apart - edge, face)
    gs = float(a.get("gsize", "36")) * SS
    gr = float(a.get("gr", "44"))
    gx, gy = (150 - ox + gr * ux) * SS, (150 - oy + gr * uy) * SS
    glyph(d, a.get("glyph", ""), (gx - gs / 2, gy - gs / 2, gx + gs / 2, gy + gs / 2), ink)
    # The reduction leaves a faint fringe a few pixels out, which would reach into the next slice's gap: a press
    # there must belong to no slice.
    out = finish(img, w, h)
    alpha = out.getchannel("A").point(lambda v: 0 if v < 24 else v)
    out.putalpha(alpha)
    return out


def p_disc(w, h, a):
    """A round button filling the picture (or the part given by box=x,y,w,h), with a glyph."""
    img, d = canvas(w, h)
    face, border, ink = face_colours(a)
    bx, by, bw_, bh = (float(v) for v in a.get("box", "0,0,%d,%d" % (w, h)).split(","))
    inset = float(a.get("inset", "1"))
    box = ((bx + inset) * SS, (by + inset) * SS, (bx + bw_ - inset) * SS, (by + bh - inset) * SS)
    d.ellipse(box, fill=border)
    bw = max(2, min(bw_, bh) * SS * 0.045)
    d.ellipse((box[0] + bw, box[1] + bw, box[2] - bw, box[3] - bw), fill=face)
    gs = float(a.get("gscale", "0.62"))
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    r = min(box[2] - box[0], box[3] - box[1]) * gs / 2
    glyph(d, a.get("glyph", ""), (cx - r, cy - r, cx + r, cy + r), ink)
    return finish(img, w, h)


def p_halfdisc(w, h, a):
    """Left or right half of the dial's centre disc: the current colour or width."""
    img, d = canvas(w, h)
    side = a["side"]
    face, border, ink = face_colours(a)
    R = h * SS / 2 - SS
    # A half-width picture holds one half of the disc; a square one holds its half in place.
    cx = w * SS / 2 if w == h else (w * SS if side == "left" else 0)
    cy = h * SS / 2
    start, end = (90, 270) if side == "left" else (-90, 90)
    d.pieslice((cx - R, cy - R, cx + R, cy + R), start, end, fill=border)
    bw = 2.5 * SS
    d.pieslice((cx - R + bw, cy - R + bw, cx + R - bw, cy + R - bw), start, end, fill=face)
    half = R if w == h else w * SS
    gw = half * 0.7
    gx = cx - half * 0.46 if side == "left" else cx + half * 0.46
    glyph(d, a.get("glyph", ""), (gx - gw / 2, cy - gw / 2, gx + gw / 2, cy + gw / 2), ink)
    return finish(img, w, h)


def p_rim(w, h, a):
    """The rim laid over the dial's centre: a thin ring, transparent inside and out."""
    img, d = canvas(w, h)
    R = min(w, h) * SS / 2 - SS
    cx, cy = w * SS / 2, h * SS / 2
    d.ellipse((cx - R, cy - R, cx + R, cy + R), outline=SLATE, width=int(3 * SS))
    return finish(img, w, h)


def p_spark(w, h, a):
    """A small glowing point in the middle: marks the centre without covering what lies beside it."""
    img, d = canvas(w, h)
    cx, cy = w * SS / 2, h * SS / 2
    for k in range(8):
        rr = (12 - k) * SS
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=BLUE[:3] + (20 + k * 10,))
    rr = 4 * SS
    d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=BLUE)
    return finish(img, w, h)


def p_mask(w, h, a):
    """Alpha mask of the dial: a disc of radius r around the centre, opaque."""
    img, d = canvas(w, h)
    r = float(a["r"]) * SS
    cx, cy = w * SS / 2, h * SS / 2
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=SLATE)
    return finish(img, w, h)


def p_effect(w, h, a):
    """A soft halo ring (decoration shown behind the centre)."""
    img, d = canvas(w, h)
    cx, cy = w * SS / 2, h * SS / 2
    R = min(w, h) * SS / 2
    for k in range(12):
        t = k / 12
        rr = R * (1 - t * 0.35)
        alpha = int(30 + 90 * t)
        d.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), outline=BLUE[:3] + (alpha,), width=int(R * 0.03) + 1)
    return finish(img, w, h)


def p_button(w, h, a):
    """A rounded square button with a glyph (side menu, bottom menu, player, panels)."""
    img, d = canvas(w, h)
    face, border, ink = face_colours(a)
    radius = float(a.get("radius", "0.18")) * min(w, h) * SS
    m = float(a.get("margin", "2")) * SS
    box = (m, m, w * SS - m, h * SS - m)
    d.rounded_rectangle(box, radius=radius, fill=border)
    bw = max(SS, min(w, h) * SS * 0.04)
    d.rounded_rectangle((box[0] + bw, box[1] + bw, box[2] - bw, box[3] - bw), radius=max(0, radius - bw), fill=face)
    gs = float(a.get("gscale", "0.6"))
    cx, cy = w * SS / 2, h * SS / 2
    label = a.get("label")
    if label:
        cy -= h * SS * 0.09
    r = min(w, h) * SS * gs / 2
    glyph(d, a.get("glyph", ""), (cx - r, cy - r, cx + r, cy + r), ink)
    if label:
        f = font(h * SS * 0.16)
        d.text((w * SS / 2, h * SS * 0.84), label.replace("_", " "), fill=ink, font=f, anchor="mm")
    return finish(img, w, h)


def p_label(w, h, a):
    """A flat rounded button carrying its caption in the program (Apply, Default, Auto, Start recording)."""
    img, d = canvas(w, h)
    face, border, ink = face_colours(a)
    radius = h * SS * float(a.get("radius", "0.3"))
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius, fill=border)
    bw = max(SS, 1.5 * SS)
    d.rounded_rectangle((bw, bw, w * SS - 1 - bw, h * SS - 1 - bw), radius=max(0, radius - bw), fill=face)
    if "glyph" in a:
        r = h * SS * 0.34
        glyph(d, a["glyph"], (w * SS / 2 - r, h * SS / 2 - r, w * SS / 2 + r, h * SS / 2 + r), ink)
    return finish(img, w, h)


def p_panel(w, h, a):
    """A window background: rounded, light, with a header band when header= is given."""
    img, d = canvas(w, h)
    radius = float(a.get("radius", "12")) * SS
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius, fill=GREY)
    d.rounded_rectangle((SS, SS, w * SS - 1 - SS, h * SS - 1 - SS), radius=radius - SS,
                        fill=a.get("fill") == "white" and WHITE or PALE)
    hh = float(a.get("header", "0")) * SS
    if hh:
        d.rounded_rectangle((SS, SS, w * SS - 1 - SS, hh), radius=radius - SS, fill=WHITE)
        d.rectangle((SS, hh - radius, w * SS - 1 - SS, hh), fill=WHITE)
        d.line((SS * 8, hh, w * SS - SS * 8, hh), fill=GREY, width=SS)
    return finish(img, w, h)


def p_field(w, h, a):
    """A dark field behind white text (combo boxes, value labels, lists)."""
    img, d = canvas(w, h)
    radius = float(a.get("radius", "4")) * SS
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius, fill=SLATE)
    d.rounded_rectangle((SS, SS, w * SS - 1 - SS, h * SS - 1 - SS), radius=max(0, radius - SS), fill=SLATE_LIGHT
                        if a.get("light") else (69, 90, 100, 255))
    return finish(img, w, h)


def p_track(w, h, a):
    """The groove behind a slider."""
    img, d = canvas(w, h)
    th = h * SS * 0.16
    cy = h * SS / 2
    d.rounded_rectangle((4 * SS, cy - th, w * SS - 4 * SS, cy + th), radius=th, fill=PALE, outline=GREY, width=SS)
    for k in range(11):
        x = 4 * SS + (w - 8) * SS * k / 10
        d.line((x, cy + th + 2 * SS, x, cy + th + 5 * SS), fill=GREY, width=SS)
    return finish(img, w, h)


def p_knob(w, h, a):
    img, d = canvas(w, h)
    face, border, _ = face_colours(a)
    d.ellipse((SS, SS, w * SS - SS, h * SS - SS), fill=border)
    b = w * SS * 0.14
    d.ellipse((SS + b, SS + b, w * SS - SS - b, h * SS - SS - b), fill=face)
    return finish(img, w, h)


def p_radio(w, h, a):
    img, d = canvas(w, h)
    on = a.get("on") == "2"
    d.ellipse((SS, SS, w * SS - SS, h * SS - SS), fill=BLUE if on else SLATE_LIGHT)
    b = w * SS * 0.1
    d.ellipse((SS + b, SS + b, w * SS - SS - b, h * SS - SS - b), fill=WHITE)
    if on:
        b = w * SS * 0.28
        d.ellipse((SS + b, SS + b, w * SS - SS - b, h * SS - SS - b), fill=BLUE)
    return finish(img, w, h)


def p_glyph(w, h, a):
    """A bare glyph on transparent ground (combo-box arrows, marks)."""
    img, d = canvas(w, h)
    face, border, ink = face_colours(a)
    if a.get("bg"):
        d.ellipse((SS, SS, w * SS - SS, h * SS - SS), fill=face, outline=border, width=2 * SS)
    r = min(w, h) * SS * float(a.get("gscale", "0.8")) / 2
    glyph(d, a["glyph"], (w * SS / 2 - r, h * SS / 2 - r, w * SS / 2 + r, h * SS / 2 + r), ink)
    return finish(img, w, h)


def p_number(w, h, a):
    """A numbered disc (compare marks, whiteboard page marks)."""
    img, d = canvas(w, h)
    face, border, ink = face_colours(a)
    d.ellipse((SS, SS, w * SS - SS, h * SS - SS), fill=border)
    b = min(w, h) * SS * 0.07
    d.ellipse((SS + b, SS + b, w * SS - SS - b, h * SS - SS - b), fill=face)
    f = font(min(w, h) * SS * 0.56)
    d.text((w * SS / 2, h * SS / 2), a["text"], fill=ink, font=f, anchor="mm")
    return finish(img, w, h)


def p_tab(w, h, a):
    """A vertical tab of the content browser with its glyph and caption (label=, "_" for a space) in the language
    lang= (English when absent). A Latin caption runs up the tab, on two lines when one line would be too small;
    a Japanese or Chinese one stands upright, one character under the other. The caption is kept in the PNG as
    its "Caption" text."""
    img, d = canvas(w, h)
    face, border, ink = face_colours(a)
    r = w * SS * 0.18
    d.rounded_rectangle((0, 0, w * SS + r, h * SS - 1), radius=r, fill=border)
    d.rounded_rectangle((SS * 2, SS * 2, w * SS + r, h * SS - 1 - SS * 2), radius=r, fill=face)
    gs = w * SS * 0.5
    cx, cy = w * SS / 2 + SS, h * SS * 0.32
    glyph(d, a["glyph"], (cx - gs / 2, cy - gs / 2, cx + gs / 2, cy + gs / 2), ink)
    text = a["label"].replace("_", " ")
    size = w * SS * 0.19
    room = h * SS * 0.5
    if a.get("lang", "")[:2] in ("ja", "zh"):
        step = min(size * 1.15, room / len(text))
        f = font(step * 0.92, cjk=True)
        top = h * SS * 0.70 - step * len(text) / 2
        for i, ch in enumerate(text):
            d.text((cx, top + step * (i + 0.5)), ch, fill=ink, font=f, anchor="mm")
    else:
        measure = ImageDraw.Draw(img)
        lines = [text]
        if measure.textlength(text, font=font(size)) > room * 1.25 and " " in text:
            cut = min((i for i, ch in enumerate(text) if ch == " "), key=lambda i: abs(i - len(text) / 2))
            lines = [text[:cut], text[cut + 1:]]
        longest = max(measure.textlength(line, font=font(size)) for line in lines)
        f = font(size * min(1.0, room / longest))
        layer = Image.new("RGBA", (h * SS, w * SS), (0, 0, 0, 0))
        ld = ImageDraw.Draw(layer)
        spacing = size * 1.15
        for i, line in enumerate(lines):
            y = w * SS / 2 + SS + (i - (len(lines) - 1) / 2) * spacing
            ld.text((h * SS * 0.30, y), line, fill=ink, font=f, anchor="mm")
        layer = layer.rotate(90, expand=True)
        img.alpha_composite(layer, (0, 0))
    out = finish(img, w, h)
    out.info["Caption"] = text
    return out


def p_fill(w, h, a):
    """A full-window background: a soft vertical gradient."""
    img = Image.new("RGBA", (w, h))
    top = tuple(int(v) for v in a.get("top", "250,250,250").split(","))
    bottom = tuple(int(v) for v in a.get("bottom", "220,226,230").split(","))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line((0, y, w, y), fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    if a.get("line"):
        d.line((0, h - 2, w, h - 2), fill=GREY, width=2)
    return img


def p_frame(w, h, a):
    """The compare frame: a dashed outline on translucent white."""
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=8 * SS, fill=(255, 255, 255, 200))
    step = 16 * SS
    x = 4 * SS
    while x < w * SS - 4 * SS:
        d.line((x, 4 * SS, min(x + step / 2, w * SS - 4 * SS), 4 * SS), fill=SLATE_LIGHT, width=2 * SS)
        d.line((x, h * SS - 4 * SS, min(x + step / 2, w * SS - 4 * SS), h * SS - 4 * SS), fill=SLATE_LIGHT,
               width=2 * SS)
        x += step
    y = 4 * SS
    while y < h * SS - 4 * SS:
        d.line((4 * SS, y, 4 * SS, min(y + step / 2, h * SS - 4 * SS)), fill=SLATE_LIGHT, width=2 * SS)
        d.line((w * SS - 4 * SS, y, w * SS - 4 * SS, min(y + step / 2, h * SS - 4 * SS)), fill=SLATE_LIGHT,
               width=2 * SS)
        y += step
    return finish(img, w, h)


def p_bar(w, h, a):
    """The whiteboard bar: a strip (collapsed) or a tray (open) with a handle."""
    img, d = canvas(w, h)
    r = 14 * SS
    d.rounded_rectangle((0, 0, w * SS - 1, h * SS + r), radius=r, fill=SLATE)
    d.rounded_rectangle((SS, SS, w * SS - 1 - SS, h * SS + r), radius=r - SS, fill=(69, 90, 100, 255))
    gs = min(h, 60) * SS * 0.6
    cx = w * SS / 2
    cy = min(h, 60) * SS / 2
    glyph(d, "pages", (cx - 3.5 * gs, cy - gs / 2, cx - 2.5 * gs, cy + gs / 2), WHITE)
    glyph(d, "down" if a.get("open") else "up", (cx - gs / 2, cy - gs / 2, cx + gs / 2, cy + gs / 2), WHITE)
    f = font(gs * 0.6)
    d.text((cx + gs, cy), "1 2 3 4", fill=WHITE, font=f, anchor="lm")
    return finish(img, w, h)


def p_paper(w, h, a):
    """Default whiteboard backgrounds: grid, lines, axes, writing paper and two coloured boards."""
    img = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    kind = a["kind"]
    light = (144, 202, 249, 255)
    if kind == "grid":
        for x in range(0, w, 20):
            d.line((x, 0, x, h), fill=light)
        for y in range(0, h, 20):
            d.line((0, y, w, y), fill=light)
    elif kind == "lines":
        for y in range(30, h, 30):
            d.line((0, y, w, y), fill=light, width=2)
    elif kind == "axes":
        for x in range(0, w, 20):
            d.line((x, 0, x, h), fill=(227, 242, 253, 255))
        for y in range(0, h, 20):
            d.line((0, y, w, y), fill=(227, 242, 253, 255))
        d.line((w // 2, 10, w // 2, h - 10), fill=SLATE, width=3)
        d.line((10, h // 2, w - 10, h // 2), fill=SLATE, width=3)
        d.polygon([(w // 2, 4), (w // 2 - 7, 18), (w // 2 + 7, 18)], fill=SLATE)
        d.polygon([(w - 4, h // 2), (w - 18, h // 2 - 7), (w - 18, h // 2 + 7)], fill=SLATE)
    elif kind == "writing":
        for y in range(40, h - 20, 48):
            d.line((20, y, w - 20, y), fill=(239, 83, 80, 255), width=2)
            d.line((20, y + 16, w - 20, y + 16), fill=light, width=1)
            d.line((20, y + 32, w - 20, y + 32), fill=(239, 83, 80, 255), width=2)
    elif kind == "seyes":  # the French ruling: lines of four and a margin
        for y in range(24, h, 8):
            major = (y - 24) % 32 == 0
            d.line((0, y, w, y), fill=(94, 53, 177, 255) if major else (206, 147, 216, 255), width=2 if major else 1)
        for x in range(60, w, 32):
            d.line((x, 0, x, h), fill=(206, 147, 216, 255))
        d.line((56, 0, 56, h), fill=(229, 57, 53, 255), width=2)
    elif kind == "green":
        d.rectangle((0, 0, w, h), fill=(38, 77, 55, 255))
        d.rectangle((0, 0, w - 1, h - 1), outline=(121, 85, 72, 255), width=14)
    elif kind == "blue":
        for y in range(h):
            t = y / h
            d.line((0, y, w, y), fill=(int(227 - 60 * t), int(242 - 50 * t), 253, 255))
    return img


def p_icon(w, h, a):
    """The application icon: the dial in the maker's blue."""
    img, d = canvas(w, h)
    W = w * SS
    d.rounded_rectangle((0, 0, W - 1, W - 1), radius=W * 0.22, fill=BLUE)
    c = W / 2
    for k in range(8):
        sector(d, c, c, W * 0.24, W * 0.42, k * 45 - 90 + 4, k * 45 - 45 - 4, WHITE, None, 0)
    d.ellipse((c - W * 0.17, c - W * 0.17, c + W * 0.17, c + W * 0.17), fill=WHITE)
    g_pen(d, (c - W * 0.13, c - W * 0.13, c + W * 0.13, c + W * 0.13), BLUE_DARK)
    return finish(img, w, h)


def p_splash(w, h, a):
    """Splash picture: the suite's name (never translated) over the dial, with a subtitle in the variant's
    language and an edition mark."""
    img = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / h
        d.line((0, y, w, y), fill=(int(13 + 20 * t), int(71 + 30 * t), int(161 + 40 * t), 255))
    icon = p_icon(150, 150, {})
    img.alpha_composite(icon, (40, 70))
    d.text((215, 110), "TAVO Orvane Suite", fill=WHITE, font=font(40), anchor="lm")
    cjk = a.get("lang") == "zh_CN"
    subtitle = "实物展示台课堂演示软件" if cjk else "Classroom presentation with document cameras"
    d.text((217, 162), subtitle, fill=(227, 242, 253, 255), font=font(24 if cjk else 16, cjk=cjk), anchor="lm")
    edition = a.get("edition")
    if edition:
        text = {"sample": ("SAMPLE", "样品"), "preview": ("PREVIEW", "预览版")}[edition][1 if cjk else 0]
        d.rounded_rectangle((w - 190, 20, w - 20, 64), radius=10, fill=ORANGE)
        d.text((w - 105, 42), text, fill=WHITE, font=font(24, cjk=cjk), anchor="mm")
    d.line((40, h - 70, w - 40, h - 70), fill=(144, 202, 249, 255), width=2)
    return img


# ---------------------------------------------------------------------------------------------------------------
# The camera-switching window: state check, camera kinds, links, close button (drawn on a 60-unit grid) and the
# loader animation.
# ---------------------------------------------------------------------------------------------------------------

def _grid(w, units=60.0):
    return w * SS / units


def _g_disc(d, k, x, y, r, c):
    d.ellipse(((x - r) * k, (y - r) * k, (x + r) * k, (y + r) * k), fill=c)


def _g_seg(d, k, pts, c, wd):
    d.line([(x * k, y * k) for x, y in pts], fill=c, width=max(1, int(wd * k)), joint="curve")
    for x, y in (pts[0], pts[-1]):
        _g_disc(d, k, x, y, wd / 2, c)


def _g_rrect(d, k, x0, y0, x1, y1, r, c):
    d.rounded_rectangle((x0 * k, y0 * k, x1 * k, y1 * k), radius=r * k, fill=c)


def sel_check(d, k):
    _g_disc(d, k, 30, 30, 27, GREEN)
    _g_seg(d, k, [(17, 31), (26, 40), (43, 21)], WHITE, 6)


def sel_webcam(d, k):
    _g_rrect(d, k, 18, 48, 42, 54, 3, SLATE)
    _g_seg(d, k, [(30, 40), (30, 49)], SLATE, 5)
    _g_disc(d, k, 30, 24, 18, SLATE)
    _g_disc(d, k, 30, 24, 10, WHITE)
    _g_disc(d, k, 30, 24, 6, BLUE)
    _g_disc(d, k, 27.5, 21.5, 1.8, WHITE)


def sel_doccam(d, k):
    _g_rrect(d, k, 6, 47, 54, 54, 3, SLATE)                  # base
    _g_rrect(d, k, 24, 40, 50, 47, 1, BLUE[:3] + (90,))      # the page under the camera
    _g_seg(d, k, [(14, 48), (14, 12), (36, 10)], SLATE, 5)   # arm
    _g_rrect(d, k, 30, 6, 48, 17, 4, SLATE)                  # head
    _g_disc(d, k, 39, 19, 3.5, BLUE)                         # lens facing down


def sel_usb(d, k):
    _g_seg(d, k, [(30, 14), (30, 46)], SLATE, 4)
    d.polygon([(30 * k, 4 * k), (37 * k, 15 * k), (23 * k, 15 * k)], fill=SLATE)
    _g_disc(d, k, 30, 49, 5, SLATE)
    _g_seg(d, k, [(30, 37), (18, 28), (18, 22)], SLATE, 3.5)
    _g_disc(d, k, 18, 20, 3.8, SLATE)
    _g_seg(d, k, [(30, 32), (42, 24), (42, 19)], SLATE, 3.5)
    _g_rrect(d, k, 38.5, 12, 45.5, 19, 0.5, SLATE)


def sel_wifi(d, k):
    for r in (10, 19, 28):
        box = ((30 - r) * k, (48 - r) * k, (30 + r) * k, (48 + r) * k)
        d.arc(box, 225, 315, fill=BLUE, width=int(5 * k))
        for a in (225, 315):
            t = math.radians(a)
            _g_disc(d, k, 30 + r * math.cos(t), 48 + r * math.sin(t), 2.5, BLUE)
    _g_disc(d, k, 30, 48, 4, BLUE)


def sel_close(d, k):
    _g_disc(d, k, 30, 30, 27.5, SLATE)
    _g_seg(d, k, [(20, 20), (40, 40)], WHITE, 5.6)
    _g_seg(d, k, [(40, 20), (20, 40)], WHITE, 5.6)


SELECTOR_ICONS = {"check": sel_check, "webcam": sel_webcam, "doccam": sel_doccam, "usb": sel_usb, "wifi": sel_wifi,
                  "close": sel_close}


def p_selicon(w, h, a):
    """An icon of the camera-switching window, drawn on a 60 x 60 grid: kind=check|webcam|doccam|usb|wifi|close."""
    img, d = canvas(w, h)
    SELECTOR_ICONS[a["kind"]](d, _grid(w))
    return finish(img, w, h)


def p_loader(w, h, a):
    """The waiting animation (a GIF): a ring of dots whose brightness runs round, on white. dots=12."""
    dots = max(2, int(a.get("dots", "12")))
    frames = []
    for f in range(dots):
        img = Image.new("RGBA", (w * SS, h * SS), WHITE)
        d = ImageDraw.Draw(img)
        k = _grid(w)
        for i in range(dots):
            t = 2 * math.pi * i / dots
            level = 0.15 + 0.85 * ((i - f) % dots) / (dots - 1)
            colour = tuple(round(255 + (BLUE[j] - 255) * level) for j in range(3)) + (255,)
            _g_disc(d, k, 30 + 20 * math.sin(t), 30 - 20 * math.cos(t), 4.2, colour)
        frames.append(finish(img, w, h))
    return frames


# ---------------------------------------------------------------------------------------------------------------
# The settings tool: the maker's logo, the About page's title and the previews of the two dials.
# ---------------------------------------------------------------------------------------------------------------

NAVY = (22, 52, 96, 255)


def p_logo(w, h, a):
    """The maker's logo: a T on a navy tile, the name and "document cameras"."""
    img, d = canvas(w, h)
    d.rounded_rectangle((2 * SS, 4 * SS, 46 * SS, 45 * SS), radius=9 * SS, fill=NAVY)
    d.polygon([(x * SS, y * SS) for x, y in ((12, 14), (36, 14), (36, 20), (27, 20), (27, 37), (21, 37), (21, 20),
                                             (12, 20))], fill=WHITE)
    d.text((56 * SS, 25 * SS), "TAVO", font=font(38 * SS), fill=NAVY, anchor="lm")
    small = font(11 * SS, bold=False)
    d.text((174 * SS, 17 * SS), "document", font=small, fill=BLUE, anchor="lm")
    d.text((174 * SS, 32 * SS), "cameras", font=small, fill=BLUE, anchor="lm")
    return finish(img, w, h)


def p_title(w, h, a):
    """The About page's title band: the suite's name, with a Chinese subtitle in the Chinese variant."""
    img, d = canvas(w, h)
    top, bottom = (33, 93, 160), NAVY
    for y in range(h * SS):
        t = y / (h * SS - 1)
        d.line([(0, y), (w * SS, y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=10 * SS, fill=255)
    img.putalpha(mask)
    d = ImageDraw.Draw(img)
    d.ellipse((17 * SS, 13 * SS, 51 * SS, 47 * SS), outline=WHITE, width=3 * SS)
    d.ellipse((27 * SS, 23 * SS, 41 * SS, 37 * SS), fill=WHITE)
    if a.get("lang") == "zh":
        d.text((64 * SS, 21 * SS), "TAVO Orvane Suite", font=font(26 * SS), fill=WHITE, anchor="lm")
        d.text((64 * SS, 45 * SS), "实物展台课堂演示软件", font=font(14 * SS, cjk=True), fill=(200, 225, 250, 255),
               anchor="lm")
    else:
        d.text((64 * SS, 30 * SS), "TAVO Orvane Suite", font=font(30 * SS), fill=WHITE, anchor="lm")
    return finish(img, w, h)


def p_preview(w, h, a):
    """A dial as the viewer lays it out, from the dial's own pictures: dial=/Dial_def, show=NAME,NAME... (each
    a picture of that dial with a rect=x,y in the dial's 300 x 300 design units), reduced to the picture size."""
    size = int(a.get("design", "300"))
    margin = int(a.get("margin", "6"))
    board = Image.new("RGBA", (size + 2 * margin, size + 2 * margin), (0, 0, 0, 0))
    for name in a["show"].split(","):
        part = ENTRIES[a["dial"] + "/" + name]
        x, y = (int(float(v)) for v in part["args"]["rect"].split(","))
        board.alpha_composite(draw(part), (x + margin, y + margin))
    return board.resize((w, h), Image.LANCZOS)


PAINTERS = {
    "dialseg": p_dialseg, "pieslice": p_pieslice, "disc": p_disc, "halfdisc": p_halfdisc, "mask": p_mask,
    "rim": p_rim, "spark": p_spark, "effect": p_effect,
    "button": p_button, "label": p_label, "panel": p_panel, "field": p_field, "track": p_track, "knob": p_knob,
    "radio": p_radio, "glyph": p_glyph, "number": p_number, "tab": p_tab, "fill": p_fill, "frame": p_frame,
    "bar": p_bar, "paper": p_paper, "icon": p_icon, "splash": p_splash, "selicon": p_selicon, "loader": p_loader,
    "logo": p_logo, "title": p_title, "preview": p_preview,
}
# Every picture of the manifest by resource path (the general variant), for painters that compose others.
ENTRIES = {}
_DRAWN = {}


def draw(entry):
    """The picture of a manifest entry, drawn once; an animation is a list of frames."""
    key = id(entry)
    if key not in _DRAWN:
        _DRAWN[key] = PAINTERS[entry["painter"]](entry["w"], entry["h"], entry["args"])
    return _DRAWN[key]


# ---------------------------------------------------------------------------------------------------------------
# Manifest
# ---------------------------------------------------------------------------------------------------------------

BRACE = re.compile(r"\{([^{}]*)\}")


def expand(line):
    """Every combination of the brace groups of the path; $k in the rest stands for the k-th group's choice."""
    path, rest = line.split(None, 1)
    groups = [g.split(",") for g in BRACE.findall(path)]
    if not groups:
        return [(path, rest)]
    out = []
    for combo in itertools.product(*groups):
        it = iter(combo)
        p = BRACE.sub(lambda m: next(it), path)
        r = rest
        for k in range(len(combo), 0, -1):
            r = r.replace("$%d" % k, combo[k - 1])
        out.append((p, r))
    return out


def parse_manifest(text):
    entries = []
    defaults = {}
    group = "PixmoorGlint"
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("@group"):  # "@group NAME": the resource set of the lines that follow
            group = line.split()[1]
            defaults = {}
            continue
        if line.startswith("@"):  # "@set key=value" applies to the following lines until changed
            for kv in line[1:].split()[1:]:
                k, v = kv.split("=", 1)
                if v:
                    defaults[k] = v
                else:
                    defaults.pop(k, None)
            continue
        for path, rest in expand(line):
            fields = rest.split()
            size, painter = fields[0], fields[1]
            w, h = (int(v) for v in size.split("x"))
            args = dict(defaults)
            for kv in fields[2:]:
                k, v = kv.split("=", 1)
                args[k] = v
            if painter not in PAINTERS:
                raise SystemExit("manifest line %d: unknown painter %s" % (n, painter))
            entries.append({"path": path, "w": w, "h": h, "painter": painter, "args": args, "group": group})
    seen = set()
    for e in entries:
        key = (e["path"], e["args"].get("lang", ""))
        if key in seen:
            raise SystemExit("manifest: %s listed twice" % e["path"])
        seen.add(key)
    return entries


def file_name(entry):
    lang = entry["args"].get("lang")
    name, ext = os.path.splitext(entry["path"].lstrip("/").replace("/", "__"))
    if ext not in (".png", ".gif"):
        name, ext = name + ext, ".png"
    return name + ("@" + lang if lang else "") + ext


def save(img, path):
    """A picture as PNG, or an animation (a list of frames) as a looping GIF at 80 ms a frame."""
    if isinstance(img, list):
        img[0].convert("RGB").save(path, save_all=True, append_images=[f.convert("RGB") for f in img[1:]],
                                   duration=80, loop=0, optimize=False)
    else:
        info = PngImagePlugin.PngInfo()
        for key in ("Caption",):
            if key in img.info:
                info.add_itxt(key, img.info[key])
        img.save(path, optimize=True, pnginfo=info)


def write_qrc(path, entries, extra):
    """One <qresource> per folder and language; the alias is the picture's name inside its folder."""
    groups = {}
    for e in entries:
        folder, _, name = e["path"].rpartition("/")
        groups.setdefault((folder or "/", e["args"].get("lang", "")), []).append((name, file_name(e)))
    for alias_path, file_path in extra:
        folder, _, name = alias_path.rpartition("/")
        groups.setdefault((folder or "/", ""), []).append((name, file_path))
    lines = ["<!DOCTYPE RCC>", '<RCC version="1.0">']
    for (folder, lang), files in sorted(groups.items()):
        attr = ' lang="%s"' % lang if lang else ""
        lines.append('  <qresource prefix="%s"%s>' % (folder, attr))
        for name, f in files:
            lines.append('    <file alias="%s">%s</file>' % (name, f))
        lines.append("  </qresource>")
    lines.append("</RCC>")
    text = "\n".join(lines) + "\n"
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w") as fh:
            fh.write(text)


def contact_sheet(entries, images, path):
    """Every picture on a checkerboard (so transparency shows), labelled with its path."""
    cell_w, cell_h, cols = 230, 170, 8
    rows = (len(entries) + cols - 1) // cols
    sheet = Image.new("RGBA", (cell_w * cols, cell_h * rows), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    f = font(11, bold=False)
    for i, (e, img) in enumerate(zip(entries, images)):
        x0, y0 = (i % cols) * cell_w, (i // cols) * cell_h
        box_w, box_h = cell_w - 10, cell_h - 30
        im = (img[0] if isinstance(img, list) else img).copy()
        im.thumbnail((box_w, box_h))
        bx, by = x0 + 5 + (box_w - im.width) // 2, y0 + 5 + (box_h - im.height) // 2
        for cy in range(by, by + im.height, 8):
            for cx in range(bx, bx + im.width, 8):
                if ((cx - bx) // 8 + (cy - by) // 8) % 2:
                    d.rectangle((cx, cy, min(cx + 7, bx + im.width - 1), min(cy + 7, by + im.height - 1)),
                                fill=(220, 220, 220, 255))
        sheet.alpha_composite(im, (bx, by))
        label = e["path"] + (" [%s]" % e["args"]["lang"] if e["args"].get("lang") else "")
        d.text((x0 + cell_w // 2, y0 + cell_h - 14), label, fill=(0, 0, 0, 255), font=f, anchor="mm")
    sheet.convert("RGB").save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--group", default="PixmoorGlint", help="the resource set to draw (\"@group\" in the manifest)")
    ap.add_argument("--out", required=True)
    ap.add_argument("--qrc")
    ap.add_argument("--lang-qrc", help="resource file for the pictures that have language variants")
    ap.add_argument("--qm", action="append", default=[], help="RESOURCE_PATH=FILE added to --qrc")
    ap.add_argument("--sheet")
    ap.add_argument("--list", action="store_true", help="print the resource paths and exit")
    opt = ap.parse_args()

    every = parse_manifest(open(opt.manifest, encoding="utf-8").read())
    for e in every:
        if not e["args"].get("lang"):
            ENTRIES.setdefault(e["path"], e)
    entries = [e for e in every if e["group"] == opt.group]
    if not entries:
        raise SystemExit("manifest: no pictures in group %s" % opt.group)
    if opt.list:
        for e in entries:
            print(e["path"])
        return
    os.makedirs(opt.out, exist_ok=True)
    images = []
    for e in entries:
        img = draw(e)
        assert all(f.size == (e["w"], e["h"]) for f in (img if isinstance(img, list) else [img])), e["path"]
        save(img, os.path.join(opt.out, file_name(e)))
        images.append(img)
    if opt.qrc:
        lang_paths = {e["path"] for e in entries if e["args"].get("lang")}
        main_entries = [e for e in entries if e["path"] not in lang_paths] if opt.lang_qrc else entries
        extra = [tuple(q.split("=", 1)) for q in opt.qm]
        write_qrc(opt.qrc, main_entries, extra)
        if opt.lang_qrc:
            write_qrc(opt.lang_qrc, [e for e in entries if e["path"] in lang_paths], [])
    if opt.sheet:
        contact_sheet(entries, images, opt.sheet)


if __name__ == "__main__":
    main()
