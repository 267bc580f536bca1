#!/usr/bin/env python3
"""Draws the application icon: keldocreator.png (256 x 256) and keldocreator.ico (PNG images
of 16 to 256 pixels, as Windows Vista and later read them). The program draws the same picture
in code for its window; run this again after changing either.
"""
import struct
import zlib

DARK, LIGHT = (44, 85, 154), (231, 240, 255)
FACES = [  # polygon in a 100 x 100 box, colour
    ([(50, 34), (80, 48), (50, 62), (20, 48)], (120, 156, 219)),
    ([(20, 48), (50, 62), (50, 90), (20, 76)], LIGHT),
    ([(80, 48), (50, 62), (50, 90), (80, 76)], (176, 199, 238)),
    ([(44, 10), (78, 24), (52, 36), (18, 22)], (205, 221, 250)),
]


def inside(poly, x, y):
    hit, j = False, len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def in_rounded_square(x, y):
    r, lo, hi = 18, 2, 98
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def pixel(x, y):
    if not in_rounded_square(x, y):
        return None
    colour = DARK
    for poly, fill in FACES:
        if inside(poly, x, y):
            colour = fill
    return colour


def png(size, ss=4):
    rows = b""
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc, alpha = [0, 0, 0], 0
            for sy in range(ss):
                for sx in range(ss):
                    c = pixel((px + (sx + 0.5) / ss) * 100 / size, (py + (sy + 0.5) / ss) * 100 / size)
                    if c:
                        alpha += 1
                        for i in range(3):
                            acc[i] += c[i]
            if alpha:
                row += bytes(round(v / alpha) for v in acc) + bytes([round(255 * alpha / ss / ss)])
            else:
                row += bytes(4)
        rows += bytes(row)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


images = {size: png(size) for size in (16, 32, 48, 256)}
open("keldocreator.png", "wb").write(images[256])
entries, data, offset = b"", b"", 6 + 16 * len(images)
for size, image in images.items():
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
    data += image
    offset += len(image)
open("keldocreator.ico", "wb").write(struct.pack("<HHH", 0, 1, len(images)) + entries + data)
