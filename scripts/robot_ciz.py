#!/usr/bin/env python3
"""Draws the floating asdiraret button's robot (resources/logos/robot.png): 80 x 80, transparent around it.

Plain Python (zlib) so it runs anywhere: each shape is a signed-distance test, sampled 4 x 4 per pixel for
smooth edges. Run from the repository root: python3 scripts/robot_ciz.py
"""
import struct
import zlib

N = 80
SS = 4

def yuvarlak_dikdortgen(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1

def daire(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

# Shapes from back to front: (test, colour RGBA).
LACIVERT = (44, 62, 80, 255)
MAVI = (52, 152, 219, 255)
ACIK = (168, 216, 234, 255)
BEYAZ = (255, 255, 255, 255)
PEMBE = (243, 186, 214, 255)

SEKILLER = [
    (lambda x, y: daire(x, y, 40, 8, 4.5), PEMBE),                                      # antenna tip
    (lambda x, y: 38.5 <= x <= 41.5 and 10 <= y <= 20, LACIVERT),                        # antenna
    (lambda x, y: yuvarlak_dikdortgen(x, y, 4, 30, 12, 50, 3), LACIVERT),               # left ear
    (lambda x, y: yuvarlak_dikdortgen(x, y, 68, 30, 76, 50, 3), LACIVERT),              # right ear
    (lambda x, y: yuvarlak_dikdortgen(x, y, 9, 18, 71, 70, 16), LACIVERT),              # head rim
    (lambda x, y: yuvarlak_dikdortgen(x, y, 12, 21, 68, 67, 13), MAVI),                 # head
    (lambda x, y: yuvarlak_dikdortgen(x, y, 18, 29, 62, 54, 9), ACIK),                  # face plate
    (lambda x, y: daire(x, y, 30, 40, 6), LACIVERT),                                    # eyes
    (lambda x, y: daire(x, y, 50, 40, 6), LACIVERT),
    (lambda x, y: daire(x, y, 31.8, 38.2, 2), BEYAZ),
    (lambda x, y: daire(x, y, 51.8, 38.2, 2), BEYAZ),
    (lambda x, y: yuvarlak_dikdortgen(x, y, 32, 47.5, 48, 50.5, 1.5), LACIVERT),        # mouth
    (lambda x, y: daire(x, y, 21, 49, 3), PEMBE),                                       # cheeks
    (lambda x, y: daire(x, y, 59, 49, 3), PEMBE),
    (lambda x, y: yuvarlak_dikdortgen(x, y, 28, 58, 52, 63, 2.5), LACIVERT),            # chin light bar
    (lambda x, y: 31 <= x <= 49 and 59.5 <= y <= 61.5, ACIK),
]

def piksel(px, py):
    r = g = b = a = 0.0
    for sy in range(SS):
        for sx in range(SS):
            x = px + (sx + 0.5) / SS
            y = py + (sy + 0.5) / SS
            renk = None
            for test, c in SEKILLER:
                if test(x, y):
                    renk = c
            if renk:
                r += renk[0]; g += renk[1]; b += renk[2]; a += renk[3]
    n = SS * SS
    if a == 0:
        return (0, 0, 0, 0)
    # Colour weighted by coverage, alpha by coverage.
    k = a / 255.0
    return (round(r / k), round(g / k), round(b / k), round(a / n))

def png(yol):
    satirlar = b""
    for y in range(N):
        satirlar += b"\x00" + b"".join(bytes(piksel(x, y)) for x in range(N))
    def parca(tur, veri):
        return struct.pack(">I", len(veri)) + tur + veri + struct.pack(">I", zlib.crc32(tur + veri) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)
    with open(yol, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + parca(b"IHDR", ihdr) + parca(b"IDAT", zlib.compress(satirlar, 9)) +
                parca(b"IEND", b""))

if __name__ == "__main__":
    png("resources/logos/robot.png")
