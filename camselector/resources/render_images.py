#!/usr/bin/env python3
"""Draws the camera-switching window's pictures: the state check, the camera kind and link icons, the close
button and the loader animation. Standard library only; each shape is a distance test sampled 4 x 4 per pixel.

    python3 camselector/resources/render_images.py      # rewrites the PNG and GIF files next to this script
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel along each axis

SLATE = (55, 71, 79)
BLUE = (30, 136, 229)
GREEN = (67, 160, 71)
WHITE = (255, 255, 255)


# ---- shapes: functions of (x, y) in pixel units returning True inside ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2


def segment(ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= (w / 2) ** 2
    return inside


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return inside


def arc(cx, cy, r, w, half_angle):
    """Ring segment around the upward direction with round ends."""
    band = ring(cx, cy, r, w)
    ends = [circle(cx + s * r * math.sin(half_angle), cy - r * math.cos(half_angle), w / 2) for s in (-1, 1)]

    def inside(x, y):
        a = math.atan2(x - cx, cy - y)
        return (abs(a) <= half_angle and band(x, y)) or any(e(x, y) for e in ends)
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


# ---- canvas ----

class Canvas:
    def __init__(self, size, background=None):
        self.size = size
        bg = background + (1.0,) if background else (0, 0, 0, 0.0)
        self.px = [[list(bg) for _ in range(size)] for _ in range(size)]

    def fill(self, shape, color, alpha=1.0):
        n = self.size
        for j in range(n):
            for i in range(n):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if shape(i + (sx + 0.5) / SS, j + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                p = self.px[j][i]
                out_a = a + p[3] * (1 - a)
                for k in range(3):
                    p[k] = (color[k] * a + p[k] * p[3] * (1 - a)) / out_a if out_a else 0
                p[3] = out_a

    def rgba_rows(self):
        return [bytes(b for p in row for b in (round(p[0]), round(p[1]), round(p[2]), round(p[3] * 255)))
                for row in self.px]


def write_png(path, canvas):
    raw = b"".join(b"\x00" + row for row in canvas.rgba_rows())

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    n = canvas.size
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- GIF (for the animation) ----

def lzw(indices, min_size=8):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, width):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    table = {bytes([i]): i for i in range(clear)}
    width, next_code = min_size + 1, end + 1
    emit(clear, width)
    cur = b""
    for v in indices:
        cand = cur + bytes([v])
        if cand in table:
            cur = cand
            continue
        emit(table[cur], width)
        if next_code < 4096:
            table[cand] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = {bytes([i]): i for i in range(clear)}
            width, next_code = min_size + 1, end + 1
        cur = bytes([v])
    if cur:
        emit(table[cur], width)
    emit(end, width)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, frames, size, palette, delay_cs):
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", size, size, 0xF7, 0, 0))
    for c in palette:
        data += bytes(c)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for indices in frames:
        data += b"\x21\xF9\x04\x00" + struct.pack("<H", delay_cs) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, size, size, 0) + b"\x08"
        stream = lzw(indices)
        for k in range(0, len(stream), 255):
            block = stream[k:k + 255]
            data += bytes([len(block)]) + block
        data += b"\x00"
    data += b"\x3B"
    with open(path, "wb") as f:
        f.write(bytes(data))


# ---- the pictures ----

def check_icon():
    c = Canvas(60)
    c.fill(circle(30, 30, 27), GREEN)
    c.fill(segment(17, 31, 26, 40, 6), WHITE)
    c.fill(segment(26, 40, 43, 21, 6), WHITE)
    return c


def web_cam_icon():
    c = Canvas(60)
    c.fill(rrect(18, 48, 42, 54, 3), SLATE)
    c.fill(segment(30, 40, 30, 49, 5), SLATE)
    c.fill(circle(30, 24, 18), SLATE)
    c.fill(circle(30, 24, 10), WHITE)
    c.fill(circle(30, 24, 6), BLUE)
    c.fill(circle(27.5, 21.5, 1.8), WHITE)
    return c


def doc_cam_icon():
    c = Canvas(60)
    c.fill(rrect(6, 47, 54, 54, 3), SLATE)             # base
    c.fill(rrect(24, 40, 50, 47, 1), BLUE, 0.35)       # the page under the camera
    c.fill(segment(14, 48, 14, 12, 5), SLATE)          # arm
    c.fill(segment(14, 12, 36, 10, 5), SLATE)
    c.fill(rrect(30, 6, 48, 17, 4), SLATE)             # head
    c.fill(circle(39, 19, 3.5), BLUE)                  # lens facing down
    return c


def usb_con_icon():
    c = Canvas(60)
    c.fill(segment(30, 14, 30, 46, 4), SLATE)
    c.fill(polygon([(30, 4), (37, 15), (23, 15)]), SLATE)
    c.fill(circle(30, 49, 5), SLATE)
    c.fill(segment(30, 37, 18, 28, 3.5), SLATE)
    c.fill(segment(18, 28, 18, 22, 3.5), SLATE)
    c.fill(circle(18, 20, 3.8), SLATE)
    c.fill(segment(30, 32, 42, 24, 3.5), SLATE)
    c.fill(segment(42, 24, 42, 19, 3.5), SLATE)
    c.fill(rrect(38.5, 12, 45.5, 19, 0.5), SLATE)
    return c


def wifi_con_icon():
    c = Canvas(60)
    half = math.radians(45)
    for r in (10, 19, 28):
        c.fill(arc(30, 48, r, 5, half), BLUE)
    c.fill(circle(30, 48, 4), BLUE)
    return c


def close_icon():
    c = Canvas(48)
    c.fill(circle(24, 24, 22), SLATE)
    c.fill(segment(16, 16, 32, 32, 4.5), WHITE)
    c.fill(segment(32, 16, 16, 32, 4.5), WHITE)
    return c


def loader_frames(size=60, dots=12):
    """A ring of dots whose brightness runs round; frames are grey levels 0 (white) to 255 (full blue)."""
    frames = []
    for f in range(dots):
        c = Canvas(size, WHITE)
        for d in range(dots):
            a = 2 * math.pi * d / dots
            level = ((d - f) % dots) / (dots - 1)
            strength = 0.15 + 0.85 * level
            c.fill(circle(size / 2 + 20 * math.sin(a), size / 2 - 20 * math.cos(a), 4.2), BLUE, strength)
        # Back to a palette index: how far each pixel went from white towards blue.
        indices = bytearray()
        for row in c.px:
            for p in row:
                t = (255 - p[0]) / (255 - BLUE[0])
                indices.append(max(0, min(255, round(t * 255))))
        frames.append(bytes(indices))
    palette = [tuple(round(255 + (BLUE[k] - 255) * i / 255) for k in range(3)) for i in range(256)]
    return frames, palette


def main():
    for name, draw in (("check_icon", check_icon), ("web_cam_icon", web_cam_icon), ("doc_cam_icon", doc_cam_icon),
                       ("usb_con_icon", usb_con_icon), ("wifi_con_icon", wifi_con_icon), ("close1", close_icon)):
        write_png(os.path.join(HERE, name + ".png"), draw())
    frames, palette = loader_frames()
    write_gif(os.path.join(HERE, "loader.gif"), frames, 60, palette, 8)


if __name__ == "__main__":
    main()
