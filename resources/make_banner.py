#!/usr/bin/env python3
"""Draws banner_left.bmp, the Modern UI welcome/finish bitmap (164 x 314, 24-bit).

A dark-blue gradient with an open parcel whose lid rises out of it: a setup program unpacking.
Run it again after changing the drawing; the bitmap is committed beside this script.
"""
import struct
import sys

W, H = 164, 314
SS = 4  # supersampling per axis


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


TOP, BOTTOM = (44, 85, 154), (21, 44, 92)
FACE_LEFT, FACE_RIGHT, FACE_TOP = (231, 240, 255), (176, 199, 238), (120, 156, 219)
LID, LINE = (205, 221, 250), (231, 240, 255)

cx, cy, s = 82, 150, 46  # centre of the box's top, half width of a face
top = [(cx, cy - s // 2), (cx + s, cy), (cx, cy + s // 2), (cx - s, cy)]
left = [(cx - s, cy), (cx, cy + s // 2), (cx, cy + s // 2 + 56), (cx - s, cy + 56)]
right = [(cx + s, cy), (cx, cy + s // 2), (cx, cy + s // 2 + 56), (cx + s, cy + 56)]
lid = [(cx - 8, cy - s // 2 - 40), (cx + s - 4, cy - 26), (cx + 6, cy - 4), (cx - s - 2, cy - 30)]
shapes = [(top, FACE_TOP), (left, FACE_LEFT), (right, FACE_RIGHT), (lid, LID)]


def colour(x, y):
    c = lerp(TOP, BOTTOM, y / H)
    for poly, fill in shapes:
        if inside(poly, x, y):
            c = fill
    # three rising sparks between lid and box
    for k, (sx, sy) in enumerate([(cx - 20, cy - 52), (cx + 22, cy - 58), (cx + 2, cy - 78)]):
        if (x - sx) ** 2 + (y - sy) ** 2 <= (3 - k * 0.5) ** 2:
            c = LINE
    # a thin rule under the drawing
    if 262 <= y < 263.5 and 30 <= x < W - 30:
        c = LINE
    return c


rows = []
for py in range(H - 1, -1, -1):  # BMP rows run bottom-up
    row = bytearray()
    for px in range(W):
        acc = [0, 0, 0]
        for sy in range(SS):
            for sx in range(SS):
                c = colour(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                for i in range(3):
                    acc[i] += c[i]
        r, g, b = (round(v / (SS * SS)) for v in acc)
        row += bytes((b, g, r))
    row += b"\0" * ((4 - len(row) % 4) % 4)
    rows.append(bytes(row))

pixels = b"".join(rows)
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
out = sys.argv[1] if len(sys.argv) > 1 else "banner_left.bmp"
with open(out, "wb") as f:
    f.write(header + info + pixels)
