#!/usr/bin/python3
"""Draws the settings tool's pictures with Pillow (python3-pil): the previews of the two dial-menu skins, the
maker's logo and the About page's title (a general and a Chinese variant). Every shape is drawn four times too
large and scaled down, for smooth edges.

    /usr/bin/python3 settingtool/resources/render_images.py      # rewrites the PNG files next to this script
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4
SANS_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

NAVY = (22, 52, 96)
BLUE = (30, 136, 229)
WHITE = (255, 255, 255)
DIAL = 290  # drawn size of the dial inside its 300 x 300 picture


def canvas(w, h, fill=(0, 0, 0, 0)):
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def finish(img, w, h, name):
    img.resize((w, h), Image.LANCZOS).save(os.path.join(HERE, name))


def disc(d, cx, cy, r, fill, outline=None, width=0):
    d.ellipse([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], fill=fill, outline=outline,
              width=int(width * SS))


def line(d, pts, fill, width):
    d.line([(x * SS, y * SS) for x, y in pts], fill=fill, width=int(width * SS), joint="curve")
    for x, y in (pts[0], pts[-1]):
        disc(d, x, y, width / 2, fill)


def poly(d, pts, fill):
    d.polygon([(x * SS, y * SS) for x, y in pts], fill=fill)


def rect(d, x0, y0, x1, y1, fill=None, outline=None, width=0, radius=0):
    d.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], radius=radius * SS, fill=fill, outline=outline,
                        width=int(width * SS))


# ---- glyphs of the dial's buttons, drawn around (cx, cy) within a radius of about 12 ----

def glyph_pen(d, cx, cy, c):
    line(d, [(cx - 8, cy + 8), (cx + 7, cy - 7)], c, 4)
    poly(d, [(cx - 11, cy + 11), (cx - 9, cy + 5), (cx - 5, cy + 9)], c)


def glyph_marker(d, cx, cy, c):
    line(d, [(cx - 6, cy + 6), (cx + 6, cy - 6)], c, 8)
    line(d, [(cx - 12, cy + 12), (cx + 2, cy + 12)], c, 3)


def glyph_eraser(d, cx, cy, c):
    poly(d, [(cx - 11, cy + 3), (cx - 1, cy - 9), (cx + 11, cy + 1), (cx + 1, cy + 11)], c)


def glyph_camera(d, cx, cy, c, back):
    rect(d, cx - 12, cy - 7, cx + 12, cy + 9, fill=c, radius=3)
    rect(d, cx - 5, cy - 11, cx + 5, cy - 6, fill=c, radius=1)
    disc(d, cx, cy + 1, 5, back)
    disc(d, cx, cy + 1, 3, c)


def glyph_board(d, cx, cy, c):
    rect(d, cx - 12, cy - 9, cx + 12, cy + 6, outline=c, width=2.5, radius=2)
    line(d, [(cx - 6, cy + 6), (cx - 9, cy + 12)], c, 2.5)
    line(d, [(cx + 6, cy + 6), (cx + 9, cy + 12)], c, 2.5)
    line(d, [(cx - 6, cy - 1), (cx + 6, cy - 3)], c, 2)


def glyph_capture(d, cx, cy, c):
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = cx + 11 * sx, cy + 11 * sy
            line(d, [(x, y - 6 * sy), (x, y), (x - 6 * sx, y)], c, 2.5)
    disc(d, cx, cy, 4, c)


def glyph_record(d, cx, cy, c):
    disc(d, cx, cy, 10, None, outline=c, width=2.5)
    disc(d, cx, cy, 5.5, (229, 57, 53, 255))


def glyph_menu(d, cx, cy, c):
    for dy in (-7, 0, 7):
        line(d, [(cx - 9, cy + dy), (cx + 9, cy + dy)], c, 3)


GLYPHS = [glyph_pen, glyph_marker, glyph_eraser, glyph_board, glyph_capture, glyph_record, glyph_menu, None]


def dial(name, body, rim, button, button_rim, glyph_colour, centre, centre_glyph, highlight):
    """A round dial: eight buttons on a ring around a large centre button (the camera)."""
    w = h = 300
    img, d = canvas(w, h)
    cx = cy = 150
    disc(d, cx, cy + 3, 140, (0, 0, 0, 60))          # soft shadow
    disc(d, cx, cy, 140, body, outline=rim, width=4)
    disc(d, cx, cy, 96, None, outline=rim, width=2)
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        bx, by = cx + 118 * math.cos(a), cy + 118 * math.sin(a)
        fill = highlight if i == 0 else button
        disc(d, bx, by, 19, fill, outline=button_rim, width=2)
        g = GLYPHS[i]
        if g is None:
            # the camera-setting button: a small gear of dots
            for k in range(8):
                t = k * math.pi / 4
                disc(d, bx + 8 * math.cos(t), by + 8 * math.sin(t), 2.6, glyph_colour)
            disc(d, bx, by, 4, glyph_colour)
        else:
            g(d, bx, by, WHITE + (255,) if i == 0 else glyph_colour)
    disc(d, cx, cy, 62, centre, outline=button_rim, width=3)
    # the centre shows the camera mode, drawn twice as large
    big, bd = canvas(40, 40)
    glyph_camera(bd, 20, 21, centre_glyph, centre)
    big = big.resize((64 * SS, 64 * SS), Image.LANCZOS)
    img.alpha_composite(big, ((cx - 32) * SS, (cy - 32) * SS))
    # A small transparent border around the dial.
    inner = img.resize((DIAL * SS, DIAL * SS), Image.LANCZOS)
    out, _ = canvas(w, h)
    out.alpha_composite(inner, (((w - DIAL) // 2) * SS, ((h - DIAL) // 2) * SS))
    finish(out, w, h, name)


def logo():
    w, h = 238, 49
    img, d = canvas(w, h)
    rect(d, 2, 4, 46, 45, fill=NAVY + (255,), radius=9)
    poly(d, [(12, 14), (36, 14), (36, 20), (27, 20), (27, 37), (21, 37), (21, 20), (12, 20)], WHITE + (255,))
    font = ImageFont.truetype(SANS_BOLD, 38 * SS)
    d.text((56 * SS, 25 * SS), "TAVO", font=font, fill=NAVY + (255,), anchor="lm")
    small = ImageFont.truetype(SANS, 11 * SS)
    d.text((174 * SS, 17 * SS), "document", font=small, fill=BLUE + (255,), anchor="lm")
    d.text((174 * SS, 32 * SS), "cameras", font=small, fill=BLUE + (255,), anchor="lm")
    finish(img, w, h, "PXG_V2_set-TAVO_LOGO.png")


def title(name, subtitle=None):
    w, h = 510, 60
    img, d = canvas(w, h)
    top, bottom = (33, 93, 160), NAVY
    for y in range(h * SS):
        t = y / (h * SS - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        d.line([(0, y), (w * SS, y)], fill=colour)
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=10 * SS, fill=255)
    img.putalpha(mask)
    d = ImageDraw.Draw(img)
    disc(d, 34, 30, 17, None, outline=WHITE + (255,), width=3)
    disc(d, 34, 30, 7, WHITE + (255,))
    if subtitle:
        font = ImageFont.truetype(SANS_BOLD, 26 * SS)
        d.text((64 * SS, 21 * SS), "TAVO Orvane Suite", font=font, fill=WHITE + (255,), anchor="lm")
        cjk = ImageFont.truetype(CJK_BOLD, 14 * SS)
        d.text((64 * SS, 45 * SS), subtitle, font=cjk, fill=(200, 225, 250, 255), anchor="lm")
    else:
        font = ImageFont.truetype(SANS_BOLD, 30 * SS)
        d.text((64 * SS, 30 * SS), "TAVO Orvane Suite", font=font, fill=WHITE + (255,), anchor="lm")
    finish(img, w, h, name)


def main():
    dial("OVS_def.png", body=(38, 50, 56, 255), rim=(84, 110, 122, 255), button=(55, 71, 79, 255),
         button_rim=(120, 144, 156, 255), glyph_colour=(236, 239, 241, 255), centre=(30, 136, 229, 255),
         centre_glyph=(255, 255, 255, 255), highlight=(30, 136, 229, 255))
    dial("OVS_skin.png", body=(250, 250, 250, 255), rim=(255, 167, 38, 255), button=(255, 243, 224, 255),
         button_rim=(255, 183, 77, 255), glyph_colour=(121, 85, 72, 255), centre=(255, 152, 0, 255),
         centre_glyph=(255, 255, 255, 255), highlight=(255, 112, 67, 255))
    logo()
    title("TITLE_ovs.png")
    title("TITLE_ovs_zh.png", "实物展台课堂演示软件")


if __name__ == "__main__":
    main()
