#!/usr/bin/env python3
"""Draws images/window_shadow.png: the main window's drop shadow as a
nine-patch (BorderImage) picture. It gives the same pixels as six translucent
rounded rectangles (card radius 12, reach 6, strength 0.22), but the software
renderer then copies a picture instead of filling six window-sized rounded
shapes at every frame. The card covers the middle, which is left clear."""
import struct
import sys
import zlib

RADIUS, SPREAD, STRENGTH = 12, 6, 0.22
BORDER = RADIUS + SPREAD          # the BorderImage's border on every side
SIZE = 2 * BORDER + 2             # two middle pixels to stretch
SAMPLES = 8                       # per axis, for smooth edges


def inside(px, py, left, top, right, bottom, radius):
    if px < left or px > right or py < top or py > bottom:
        return False
    cx = min(max(px, left + radius), right - radius)
    cy = min(max(py, top + radius), bottom - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2


def alpha_at(x, y):
    card = (SPREAD, SPREAD, SIZE - SPREAD, SIZE - SPREAD)
    layers = [SPREAD - i for i in range(SPREAD)]  # reach of each layer
    clear = 1.0
    for reach in layers:
        left, top, right, bottom = card[0] - reach, card[1] - reach, card[2] + reach, card[3] + reach
        hits = 0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                px = x + (sx + 0.5) / SAMPLES
                py = y + (sy + 0.5) / SAMPLES
                hits += inside(px, py, left, top, right, bottom, RADIUS + reach)
        clear *= 1.0 - STRENGTH / SPREAD * hits / SAMPLES ** 2
    # Under the card nothing shows: keep it clear, so the middle costs nothing.
    if inside(x + 0.5, y + 0.5, card[0] + 1, card[1] + 1, card[2] - 1, card[3] - 1, RADIUS - 1):
        return 0
    return round((1.0 - clear) * 255)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


rows = []
for y in range(SIZE):
    row = []
    for x in range(SIZE):
        row += [0, 0, 0, alpha_at(x, y)]
    rows.append(row)
with open(sys.argv[1] if len(sys.argv) > 1 else "images/window_shadow.png", "wb") as out:
    out.write(png(SIZE, SIZE, rows))
