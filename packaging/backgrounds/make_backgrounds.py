#!/usr/bin/env python3
"""Draws the four default whiteboard backgrounds that the install root ships (the viewer copies them into the
user's MyBackground/default folder): make_backgrounds.py OUT_DIR"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "pictures"))
import draw_pictures  # noqa: E402

BACKGROUNDS = [
    ("Background_grid.png", "grid"),
    ("Background_line.png", "lines"),
    ("Background_graph.png", "axes"),
    ("WritingPaper.jpg", "writing"),
]

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name, kind in BACKGROUNDS:
    img = draw_pictures.p_paper(1920, 1080, {"kind": kind})
    path = os.path.join(out, name)
    if name.endswith(".jpg"):
        img.convert("RGB").save(path, quality=90)
    else:
        img.save(path)
